// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cli_runner.h"
#include "support/synth.h"
#include "support/synth_textures.h"
#include "support/temp_dir.h"

#include "dtz/endian.h"
#include "dtz/work_mode.h"
#include "textures/dictionary.h"

#include <gtest/gtest.h>


using namespace quill::testsupport;
using quill::dtz::WorkMode;
using quill::textures::Dictionary;

namespace {

// Writes the synthetic game.dtz for the given mode into the directory under the given name,
// replacing any file already there, and returns its path for passing to the CLI.
std::string gameFile(const TempDir& dir, WorkMode mode, const char* name = "game.dtz")
{
    writeFile(dir / name, makeGameDtz(mode));
    return (dir / name).string();
}

// Splits text into the pieces each ended by a newline; a trailing piece with no newline after it
// is dropped, so "x", newline, "y" gives only "x", while a second newline after "y" gives both,
// and empty text gives no lines.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    // Each pass takes the text from start up to the next newline, then moves start just past that
    // newline; the loop ends once no newline is left.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        result.push_back(text.substr(start, end - start));
    return result;
}

} // namespace

// With no --dict the listing shows the dictionary holding radar_disc and bar_outline; each row is
// tab-separated and ends in a newline, so lines() yields exactly one entry per texture.
TEST(CliTextures, ListsADictionary)
{
    TempDir dir;
    const auto game = gameFile(dir, WorkMode::LcsPs2);
    auto run = runCli({"textures", game});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = lines(run.out);
    ASSERT_EQ(rows.size(), 4u); // "blood" is left out
    // The row is compared only up to the hex offset column: name, width, height, bits per pixel
    // and mipmap count, here 64 x 64 at 8 bits with 3 levels; the offset depends on the synthetic
    // layout and is not pinned.
    EXPECT_EQ(rows[0].substr(0, rows[0].find("\t0x")), "radar_disc\t64\t64\t8\t3");
    // The final column, read from the end of the row, is -1 for this texture, whatever the offset
    // before it.
    EXPECT_EQ(rows[0].substr(rows[0].size() - 3), "\t-1");
    // The first 20 characters cover exactly the name, 32, 16 and 4 with their tabs, leaving the
    // mipmap count and later columns unchecked.
    EXPECT_EQ(rows[1].substr(0, 20), "bar_outline\t32\t16\t4\t");
    EXPECT_EQ(rows[1].substr(rows[1].size() - 2), "\t0"); // stored unswizzled in LCS PS2

    // The same command with --json and another dictionary gives one JSON object naming the
    // dictionary and listing its textures in order.
    run = runCli({"textures", game, "--dict", "fonts", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The 91 characters are the whole literal, so font1 must be the first entry, with these fields
    // in this order and these values.
    EXPECT_EQ(run.out.substr(0, 91),
              "{\"dictionary\":\"fonts\",\"textures\":[{\"name\":\"font1\",\"width\":128,\"height\":64,\"bitsPerPixel\":4,");
    // The offset is written as a JSON string beginning 0x, not as a number; only that prefix is
    // checked.
    EXPECT_NE(run.out.find("\"name\":\"font3\",\"width\":64,\"height\":64,\"bitsPerPixel\":8,\"mipMaps\":2,\"offset\":\"0x"),
              std::string::npos);
    // The swizzle value is also a quoted string, and this one closes the last texture, the array
    // and the object.
    EXPECT_NE(run.out.find("\"swizzle\":\"0\"}]}"), std::string::npos);
}

// Zeroing the menu dictionary's position word in the raw image makes the CLI refuse that
// dictionary with status 1, the refusal text on stderr and nothing on stdout.
TEST(CliTextures, RefusedPackedDictionaryExitsWith1)
{
    TempDir dir;
    // makeImage gives the uncompressed image, so the word can be written directly before the whole
    // is zlib-compressed into a dtz.
    auto image = makeImage(WorkMode::VcsPs2);
    quill::dtz::writeU32(image, quill::textures::positionWordPlace(WorkMode::VcsPs2, Dictionary::Menu), 0);
    writeFile(dir / "game.dtz", zlibCompress(image));
    const auto run = runCli({"textures", (dir / "game.dtz").string(), "--dict", "menu"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "protected, prohibited to open\n");
    EXPECT_TRUE(run.out.empty());

    // An unknown dictionary name exits with 2, as the malformed command lines in the export tests
    // do, not with the 1 of a refusal.
    EXPECT_EQ(runCli({"textures", (dir / "game.dtz").string(), "--dict", "maps"}).status, 2);
}

// The format follows the extension of the last argument, in either case. Sizes add a 64-byte TIM2
// header or a 54-byte BMP header to palette and pixels: radar_disc at 64 x 64 and 8 bits has 4096
// pixel bytes and 256 colours x 4 = 1024; level 1 is 32 x 32, 1024 bytes; bar_outline at 4 bits
// has 16 colours x 4 = 64 and 32 x 16 / 2 = 256. The alpha view is 8-bit, 54 + 1024 = 1078. A size
// of 0 skips the size check.
TEST(CliExport, WritesTm2BmpAndPng)
{
    TempDir dir;
    const auto game = gameFile(dir, WorkMode::VcsPsp);
    const struct {
        std::vector<std::string> options;
        const char* out;
        std::size_t size;
        std::string start;
    } cases[] = {
        {{"--texture", "radar_disc"}, "radar.tm2", 64 + 4096 + 1024, "TIM2"},
        {{"--texture", "radar_disc", "--level", "1"}, "radar_1.tm2", 64 + 1024 + 1024, "TIM2"},
        {{"--index", "1"}, "bar.BMP", 54 + 64 + 256, "BM"},
        {{"--index", "0", "--view", "alpha"}, "alpha.bmp", 1078 + 4096, "BM"},
        {{"--texture", "arrow"}, "arrow.png", 0, "\x89PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        std::vector<std::string> args{"export", game, "--dict", "hud"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back((dir / c.out).string());
        const auto run = runCli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto file = readFile(dir / c.out);
        if (c.size != 0) {
            EXPECT_EQ(file.size(), c.size);
        }
        // Only the leading bytes are compared, against the signature of the chosen format.
        EXPECT_EQ(std::string(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(c.start.size())), c.start);
    }
}

// Status 1 marks a request the game file cannot meet and 2 a malformed command line (bad
// extension, both --index and --texture, --view with TM2, no --dict, a non-numeric index), whose
// message is not checked.
TEST(CliExport, RefusesWhatItCannotDo)
{
    TempDir dir;
    const auto game = gameFile(dir, WorkMode::LcsPsp);
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"export", game, "--dict", "hud", "--texture", "nope", (dir / "a.tm2").string()}, 1,
         "The hud dictionary has no texture named \"nope\".\n"},
        {{"export", game, "--dict", "hud", "--index", "9", (dir / "a.tm2").string()}, 1,
         "The hud dictionary has 4 textures; there is no index 9.\n"},
        {{"export", game, "--dict", "hud", "--index", "1", "--level", "1", (dir / "a.tm2").string()}, 1,
         "The texture \"bar_outline\" has 1 page(s), 0 to 0: page 1 does not exist.\n"},
        {{"export", game, "--dict", "hud", "--index", "1", (dir / "a.jpg").string()}, 2, ""},
        {{"export", game, "--dict", "hud", "--index", "1", "--texture", "arrow", (dir / "a.tm2").string()}, 2, ""},
        {{"export", game, "--dict", "hud", "--index", "1", "--view", "alpha", (dir / "a.tm2").string()}, 2, ""},
        {{"export", game, "--index", "1", (dir / "a.tm2").string()}, 2, ""},
        {{"export", game, "--dict", "hud", "--index", "x", (dir / "a.tm2").string()}, 2, ""},
    };
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
    }
    // After all the refusals the directory still holds only game.dtz, so no case leaves a partly
    // written output behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

// With --all, --level 1 exports only textures that have a page 1 and counts the others as skipped;
// the exported file takes a _1 suffix.
TEST(CliExport, AllTexturesOfOneOrEveryDictionary)
{
    TempDir dir;
    const auto game = gameFile(dir, WorkMode::LcsPs2);
    auto run = runCli({"export", game, "--dict", "particle", "--all", (dir / "out").string(), "--level", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "particle: 1 textures exported to " + (dir / "out").string() + " (1 without page 1 skipped)\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "smoke_1.tm2"));

    // The all dictionary writes one subdirectory per dictionary, named by dictionaryName, and
    // prints one progress line each; a line with nothing skipped has no parenthesised tail.
    run = runCli({"export", game, "--dict", "all", "--all", (dir / "every").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto progress = lines(run.out);
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_EQ(progress[3], "fonts: 2 textures exported to " + (dir / "every" / "fonts").string());
    // Every texture the synthetic image lists, in every dictionary, must exist as its name with
    // .tm2 in that dictionary's subdirectory.
    for (Dictionary dictionary : quill::textures::kDictionaries)
        for (const auto& texture : listedSynthTextures(WorkMode::LcsPs2, dictionary))
            EXPECT_TRUE(std::filesystem::exists(dir / "every" / std::string(quill::textures::dictionaryName(dictionary)) /
                                                (texture.name + ".tm2")))
                << texture.name;
}

// With the fonts position word zeroed, the all dictionary still succeeds: the refusal goes to
// stderr, fonts is reported as skipped with no subdirectory made, and other dictionaries such as
// menu are still exported.
TEST(CliExport, EveryDictionaryPassesOverARefusedOne)
{
    TempDir dir;
    auto image = makeImage(WorkMode::LcsPsp);
    quill::dtz::writeU32(image, quill::textures::positionWordPlace(WorkMode::LcsPsp, Dictionary::Fonts), 0);
    writeFile(dir / "game.dtz", zlibCompress(image));
    const auto run = runCli({"export", (dir / "game.dtz").string(), "--dict", "all", "--all", (dir / "out").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "protected, prohibited to open\n");
    const auto progress = lines(run.out);
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_EQ(progress[3], "fonts: skipped");
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "fonts"));
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "menu" / "cursor.tm2"));

    // Asked for on its own, the refused dictionary is an error and nothing is written.
    const auto alone = runCli({"export", (dir / "game.dtz").string(), "--dict", "fonts", "--all", (dir / "alone").string()});
    // The refusal comes before the output directory is created, since that directory does not
    // exist afterwards.
    EXPECT_EQ(alone.status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "alone"));
}

TEST(CliImport, ReplacesATextureAndSaves)
{
    TempDir dir;
    const auto game = gameFile(dir, WorkMode::LcsPsp);
    const auto original = readFile(game);
    const auto tm2 = (dir / "font1.tm2").string();
    ASSERT_EQ(runCli({"export", game, "--dict", "fonts", "--texture", "font1", tm2}).status, 0);
    auto edited = readFile(tm2);
    // Bytes 64 to 95 are the first pixel bytes after the 64-byte TIM2 headers; setting them to
    // 0x77 gives an edit whose survival can be checked byte for byte.
    for (std::size_t i = 64; i < 64 + 32; ++i)
        edited[i] = 0x77;
    writeFile(tm2, edited);

    // Into a copy: the game file stays as it was, the copy carries the new texture.
    const auto copy = (dir / "copy.dtz").string();
    // With -o the result goes to the copy; re-exporting font1 from it must give the edited TM2
    // exactly, which shows the import stored the pixels unchanged.
    auto run = runCli({"import", game, "--dict", "fonts", "--texture", "font1", tm2, "-o", copy});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(game), original);
    const auto again = (dir / "again.tm2").string();
    ASSERT_EQ(runCli({"export", copy, "--dict", "fonts", "--texture", "font1", again}).status, 0);
    EXPECT_EQ(readFile(again), edited);

    // In place, into the image itself.
    run = runCli({"import", game, "--dict", "hud", "--index", "0", "--level", "2", (dir / "missing.tm2").string()});
    // The TM2 path given does not exist, so the import fails with 1.
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(runCli({"export", game, "--dict", "hud", "--index", "0", "--level", "2", again}).status, 0);
    // Re-importing the unedited export of level 2 still rewrites the game file in place.
    run = runCli({"import", game, "--dict", "hud", "--index", "0", "--level", "2", again});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(readFile(game), original); // saved, with its zero runs cleared
}

TEST(CliImport, RefusedImportsWriteNothing)
{
    TempDir dir;
    const auto game = gameFile(dir, WorkMode::LcsPs2);
    const auto original = readFile(game);
    const auto tm2 = (dir / "radar.tm2").string();
    ASSERT_EQ(runCli({"export", game, "--dict", "hud", "--texture", "radar_disc", "--level", "1", tm2}).status, 0);

    // The TM2 holds level 1, 32 x 32, while the import without --level targets the full-size 64 x
    // 64 level, so it is refused with both sizes named and the game file left as it was.
    auto run = runCli({"import", game, "--dict", "hud", "--texture", "radar_disc", tm2});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "The TM2 file is 32 x 32 at 8 bits per pixel; the texture level is 64 x 64 at 8 bits per pixel.\n");
    EXPECT_EQ(readFile(game), original);

    // A fonts texture of 128 x 128 at 8 bits whose noisy pixels no longer pack
    // into the 14357 bytes reserved for LCS PSP fonts.
    auto image = makeImage(WorkMode::LcsPsp);
    // A fonts dictionary holding one 128 x 128 texture at 8 bits is built, compressed and copied
    // over the packed fonts slot of an LCS PSP image.
    std::vector<std::uint8_t> fonts(0x20, 0);
    const SynthTexture big{"big", 128, 128, 8, 1, true, 0};
    writeDictionary(fonts, WorkMode::LcsPsp, 0x20, 0x40, std::span(&big, 1));
    const auto packed = zlibCompress(fonts);
    const auto place = quill::dtz::packedPlace(WorkMode::LcsPsp, quill::dtz::PackedDictionary::Fonts);
    std::copy(packed.begin(), packed.end(), image.begin() + place.offset);
    writeFile(dir / "psp.dtz", zlibCompress(image));
    const auto psp = (dir / "psp.dtz").string();
    const auto pspOriginal = readFile(psp);

    ASSERT_EQ(runCli({"export", psp, "--dict", "fonts", "--texture", "big", tm2}).status, 0);
    auto noisy = readFile(tm2);
    // Everything after the 64-byte headers is replaced by seeded random bytes, which do not
    // compress, so the re-packed dictionary exceeds the 14357 bytes the slot allows.
    const auto noise = randomBytes(noisy.size() - 64, 3);
    std::copy(noise.begin(), noise.end(), noisy.begin() + 64);
    writeFile(tm2, noisy);
    // Both with -o and in place the import fails with 1, the message ends with the limit after >,
    // the game file is unchanged and no copy is created.
    for (bool copy : {true, false}) {
        run = copy ? runCli({"import", psp, "--dict", "fonts", "--texture", "big", tm2, "-o", (dir / "out.dtz").string()})
                   : runCli({"import", psp, "--dict", "fonts", "--texture", "big", tm2});
        EXPECT_EQ(run.status, 1);
        const std::string prefix = "Compressed size is large then possible, impossible to save: ";
        EXPECT_EQ(run.err.substr(0, prefix.size()), prefix);
        EXPECT_EQ(run.err.substr(run.err.size() - 7), ">14357\n");
        EXPECT_EQ(readFile(psp), pspOriginal);
        EXPECT_FALSE(std::filesystem::exists(dir / "out.dtz"));
    }
}
