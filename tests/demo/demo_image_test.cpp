// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo_image.h"

#include "support/cli_runner.h"
#include "support/synth.h"
#include "support/temp_dir.h"

#include "dtz/byte_stream.h"
#include "dtz/compression.h"
#include "textures/decoder.h"
#include "textures/texture_browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

using namespace quill;
using testsupport::runCli;
using textures::Dictionary;

namespace {

// The dictionary names given to --dict and the table names given to the table command; each is
// tried on every mode's demo file.
constexpr const char* kDictionaries[] = {"hud", "generic", "particle", "fonts", "menu"};
constexpr const char* kTables[] = {"handling", "weapons", "particle", "pedstats"};

// Writes the demo dtz for the mode as game.dtz in the directory and returns its path.
std::string demoFile(const testsupport::TempDir& dir, dtz::WorkMode mode)
{
    const auto path = dir / "game.dtz";
    testsupport::writeFile(path, demo::makeDemoDtz(mode));
    return path.string();
}

// A texture's first level, decoded by the program's own code.
textures::DecodedLevel decoded(const std::vector<std::uint8_t>& demoImage, dtz::WorkMode mode,
                               Dictionary dictionary, std::string_view name)
{
    // Works on the uncompressed demo image; showDictionary fills the browser's index with the
    // dictionary's entries, and the first entry with the wanted name is decoded at full size using
    // its own swizzle flag.
    dtz::ByteStream image(demoImage);
    textures::TextureBrowser browser;
    textures::showDictionary(browser, image, mode, dictionary);
    const auto& entries = browser.index.entries;
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; });
    // A missing name gives an empty level, whose empty indices the caller's assertion then reports
    // with the name.
    if (entry == entries.end())
        return {};
    return textures::decodeLevel(textureStream(browser, image).bytes(), mode, *entry, textures::kFullSizeLevel,
                                 entry->swizzled);
}

// Counts the distinct byte values, so {0, 0, 5, 9} gives 3.
std::size_t distinctValues(const std::vector<std::uint8_t>& values)
{
    return std::set<std::uint8_t>(values.begin(), values.end()).size();
}

} // namespace

// For each game mode the demo file must work in info, which must name the mode, in textures for
// every dictionary, table for every table, export of all dictionaries and save to a copy; tables
// and export must also print nothing to stderr.
TEST(DemoImage, OpensInEveryCliCommandOfEveryMode)
{
    for (const dtz::WorkMode mode : dtz::kGameModes) {
        SCOPED_TRACE(std::string(dtz::workModeText(mode)));
        testsupport::TempDir dir;
        const auto game = demoFile(dir, mode);

        auto run = runCli({"info", game});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(std::string(dtz::workModeText(mode))), std::string::npos) << run.out;
        for (const char* dictionary : kDictionaries) {
            run = runCli({"textures", game, "--dict", dictionary});
            EXPECT_EQ(run.status, 0) << dictionary << ": " << run.err;
            EXPECT_FALSE(run.out.empty()) << dictionary;
        }
        for (const char* table : kTables) {
            run = runCli({"table", game, table, "--format", "csv"});
            EXPECT_EQ(run.status, 0) << table << ": " << run.err;
            EXPECT_TRUE(run.err.empty()) << table << ": " << run.err;
        }
        run = runCli({"export", game, "--dict", "all", "--all", (dir / "png").string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.err.empty()) << run.err;
        run = runCli({"save", game, "-o", (dir / "saved.dtz").string()});
        EXPECT_EQ(run.status, 0) << run.err;
    }
}

TEST(DemoImage, TablesHoldBelievableValues)
{
    testsupport::TempDir dir;
    const auto game = demoFile(dir, demo::kDemoMode);
    // Each search looks for a whole CSV field anywhere in the output, since a value framed by
    // commas cannot be part of a longer number.
    auto run = runCli({"table", game, "weapons", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(",30,"), std::string::npos) << run.out;  // a pistol's range
    EXPECT_NE(run.out.find(",25,"), std::string::npos) << run.out;  // and its damage
    run = runCli({"table", game, "handling", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(",1500,"), std::string::npos) << run.out; // a saloon's mass
    run = runCli({"table", game, "pedstats", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("STAT_COP"), std::string::npos) << run.out;
}

TEST(DemoImage, TexturesShowPicturesNotOneColour)
{
    const struct {
        Dictionary dictionary;
        const char* name;
    } kPictures[] = {{Dictionary::Fonts, "font1"}, {Dictionary::Fonts, "font3"}, {Dictionary::Hud, "radar_disc"},
                     {Dictionary::Hud, "arrow"},   {Dictionary::Hud, "hud_panel"}, {Dictionary::Menu, "mainsc1"}};
    // The raw image is decoded directly, without the CLI, in the demo mode.
    const auto image = demo::makeDemoImage(demo::kDemoMode);
    for (const auto& picture : kPictures) {
        const auto level = decoded(image, demo::kDemoMode, picture.dictionary, picture.name);
        ASSERT_FALSE(level.indices.empty()) << picture.name;
        // At least three distinct palette indices mean the picture is not one flat colour.
        EXPECT_GE(distinctValues(level.indices), 3u) << picture.name;
        // PS2 alpha runs from 0 to 128, and something in each picture is opaque.
        const auto opaque = std::ranges::count_if(level.palette, [](const auto& c) { return c.a == 128; });
        EXPECT_GT(opaque, 0) << picture.name;
        EXPECT_TRUE(std::ranges::all_of(level.palette, [](const auto& c) { return c.a <= 128; })) << picture.name;
    }
}
