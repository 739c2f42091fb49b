// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures in and out through the command line: PNG and BMP exports and
// imports, export --all --format and import --all.
#include "support/cli_runner.h"
#include "support/synth.h"
#include "support/synth_textures.h"
#include "support/temp_dir.h"

#include "dtz/work_mode.h"
#include "textures/image_files.h"
#include "textures/picture_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace quill::testsupport;
using quill::dtz::WorkMode;

namespace {

namespace fs = std::filesystem;

// Writes the bytes makeGameDtz gives for `mode` to `name` in the folder and returns the path. A
// second call with the same name overwrites the first, so tests that need two games pass two names
// or use two TempDirs.
std::string gameFile(const TempDir& dir, WorkMode mode, const char* name = "game.dtz")
{
    writeFile(dir / name, makeGameDtz(mode));
    return (dir / name).string();
}

// The file a plain save of `game` writes: what an import that changes nothing must give.
std::vector<std::uint8_t> plainSave(const TempDir& dir, const std::string& game)
{
    // The save goes to plain.dtz beside the game, so callers must not use that name for their own
    // outputs. A failed save is only reported through EXPECT_EQ, and the function still goes on to
    // read `out`.
    const auto out = (dir / "plain.dtz").string();
    const auto run = runCli({"save", game, "-o", out});
    EXPECT_EQ(run.status, 0) << run.err;
    return readFile(out);
}

// A colour the synthesised palettes do not hold.
constexpr quill::textures::Rgba kPaint{3, 250, 7, 255};

// Paints the top left quarter of a picture file in kPaint, so that importing
// it needs a new palette.
void paint(const fs::path& file)
{
    // Reads through readPicture, so the file may be in any format it accepts. The painted result
    // is always written back as PNG to the same path, whatever its extension.
    auto picture = quill::textures::readPicture(readFile(file)).picture;
    // Halving uses integer division. For a 64 x 64 picture, rows and columns 0 to 31 are painted,
    // 1024 pixels. With an odd side the middle row or column stays as it was, and a side of 1
    // paints nothing.
    for (std::uint32_t y = 0; y < picture.height / 2; ++y)
        for (std::uint32_t x = 0; x < picture.width / 2; ++x)
            picture.at(x, y) = kPaint;
    writeFile(file, quill::textures::encodePng(picture));
}

// Counts regular files at every depth under `folder`. Subfolders are not counted themselves, but
// their files are.
std::size_t filesIn(const fs::path& folder)
{
    std::size_t count = 0;
    // The std::filesystem iterator throws a filesystem_error if `folder` cannot be opened, so a
    // missing export folder ends the test with an exception rather than a count of 0.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        count += entry.is_regular_file() ? 1 : 0;
    return count;
}

} // namespace

// A texture exported to PNG and imported back unchanged must keep its palette, so the import's
// output equals a plain save byte for byte.
TEST(CliPictures, AnUnchangedPngImportSavesTheSameFile)
{
    // 8 bits with mip levels, 4 bits, and a texture of a packed dictionary, in every mode.
    const struct {
        const char* dictionary;
        const char* texture;
    } textures[] = {{"hud", "radar_disc"}, {"hud", "bar_outline"}, {"fonts", "font1"}};
    // Each mode gets its own TempDir and game, so `expected` is always the plain save of that
    // mode's image.
    for (WorkMode mode : quill::dtz::kGameModes) {
        SCOPED_TRACE(std::string(quill::dtz::workModeText(mode)));
        TempDir dir;
        const auto game = gameFile(dir, mode);
        const auto expected = plainSave(dir, game);
        for (const auto& t : textures) {
            SCOPED_TRACE(t.texture);
            // level.png and out.dtz are reused for every texture and overwritten by each run. The
            // game file is only read, because the import writes to -o.
            const auto png = (dir / "level.png").string();
            ASSERT_EQ(runCli({"export", game, "--dict", t.dictionary, "--texture", t.texture, png}).status, 0);
            const auto out = (dir / "out.dtz").string();
            const auto run = runCli({"import", game, "--dict", t.dictionary, "--texture", t.texture, png, "-o", out});
            ASSERT_EQ(run.status, 0) << run.err;
            // The report names the dictionary, the quoted texture and page 0. An unchanged picture
            // must give "palette kept" rather than a quantising line.
            EXPECT_EQ(run.out, std::string(t.dictionary) + " \"" + t.texture + "\" page 0: palette kept\n");
            EXPECT_EQ(readFile(out), expected);
        }
    }
}

// After painting a colour the palette lacks, import must quantise to 256 colours. With --mips it
// also rebuilds the smaller levels, and in both runs the game file stays untouched.
TEST(CliPictures, APaintedPictureIsQuantisedAndTheMipsRebuiltWhenAsked)
{
    TempDir dir;
    const auto game = gameFile(dir, WorkMode::LcsPsp);
    const auto original = readFile(game);
    const auto png = (dir / "radar.png").string();
    ASSERT_EQ(runCli({"export", game, "--dict", "hud", "--texture", "radar_disc", png}).status, 0);
    paint(png);
    const auto out = (dir / "out.dtz").string();

    // Both imports write the same out.dtz and the second overwrites the first, so the level checks
    // below see the --mips result.
    auto run = runCli({"import", game, "--dict", "hud", "--texture", "radar_disc", png, "--no-dither", "-o", out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "hud \"radar_disc\" page 0: quantised to 256 colours\n");
    run = runCli({"import", game, "--dict", "hud", "--texture", "radar_disc", png, "--mips", "-o", out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "hud \"radar_disc\" page 0: quantised to 256 colours, 2 smaller level(s) rebuilt\n");
    EXPECT_EQ(readFile(game), original);

    // The painted block comes back out close to its colour, at full size and in the rebuilt level.
    for (const char* level : {"0", "1"}) {
        const auto again = (dir / "again.png").string();
        ASSERT_EQ(runCli({"export", out, "--dict", "hud", "--texture", "radar_disc", "--level", level, again}).status, 0);
        const quill::textures::Rgba shown = quill::textures::readPicture(readFile(again)).picture.at(2, 2);
        EXPECT_NEAR(shown.r, kPaint.r, 8) << level;
        EXPECT_NEAR(shown.g, kPaint.g, 8) << level;
        EXPECT_NEAR(shown.b, kPaint.b, 8) << level;
        EXPECT_EQ(shown.a, 255) << level;
    }
}

// Each refused import must exit non-zero, print a message only on standard error, leave the game
// unchanged and create no out.dtz. This includes the case without -o.
TEST(CliPictures, RefusedPicturesWriteNothing)
{
    TempDir dir;
    const auto game = gameFile(dir, WorkMode::VcsPs2);
    const auto original = readFile(game);
    const auto small = (dir / "small.png").string();
    // Level 1 of radar_disc comes out at 32 x 32 against 64 x 64 for level 0. Importing it at
    // level 0 therefore gives the wrong size.
    ASSERT_EQ(runCli({"export", game, "--dict", "hud", "--texture", "radar_disc", "--level", "1", small}).status, 0);
    // A ten-byte file named .png that the import must refuse as a picture.
    writeFile(dir / "broken.png", std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
    const auto out = (dir / "out.dtz").string();

    // radar.jpg is never written, yet its status is 2, where missing.png gives 1. The .jpg name
    // alone is refused as a usage error.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"import", game, "--dict", "hud", "--texture", "radar_disc", small, "-o", out}, 1,
         "The picture is 32 x 32; the texture level is 64 x 64.\n"},
        {{"import", game, "--dict", "hud", "--texture", "radar_disc", small}, 1,
         "The picture is 32 x 32; the texture level is 64 x 64.\n"},
        {{"import", game, "--dict", "hud", "--texture", "radar_disc", (dir / "broken.png").string(), "-o", out}, 1, ""},
        {{"import", game, "--dict", "hud", "--texture", "radar_disc", (dir / "missing.png").string(), "-o", out}, 1, ""},
        {{"import", game, "--dict", "hud", "--texture", "radar_disc", (dir / "radar.jpg").string(), "-o", out}, 2, ""},
    };
    // An empty `err` in a case only requires that some message appears, not which one.
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_FALSE(run.err.empty());
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(readFile(game), original);
        // No case may create out.dtz, so this check holds for every case, not just the first.
        EXPECT_FALSE(fs::exists(out));
    }
}

// Export --all writes each file of hud into a folder per format, named after the texture with the
// format as its extension. hud gives 4 files in each format.
TEST(CliPictures, ExportAllWritesTheChosenFormat)
{
    TempDir dir;
    const auto game = gameFile(dir, WorkMode::LcsPs2);
    for (const char* format : {"png", "bmp", "tm2"}) {
        SCOPED_TRACE(format);
        const auto folder = dir / format;
        const auto run = runCli({"export", game, "--dict", "hud", "--all", folder.string(), "--format", format});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(fs::exists(folder / (std::string("radar_disc.") + format)));
        EXPECT_EQ(filesIn(folder), 4u);
    }
    // An unknown format, and --format with a single --index export, are usage errors with status
    // 2. The refused --all run must not create its folder.
    EXPECT_EQ(runCli({"export", game, "--dict", "hud", "--all", (dir / "x").string(), "--format", "jpg"}).status, 2);
    EXPECT_EQ(runCli({"export", game, "--dict", "hud", "--index", "0", "--format", "png", (dir / "a.png").string()}).status,
              2);
    EXPECT_FALSE(fs::exists(dir / "x"));
}

// Every dictionary is exported at level 0 as PNG and at level 1 as BMP into one folder tree, then
// the whole tree is imported. Since nothing changed, the output equals a plain save.
TEST(CliPictures, BatchImportOfAnUnchangedExportGivesTheSameFile)
{
    for (WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPsp}) {
        SCOPED_TRACE(std::string(quill::dtz::workModeText(mode)));
        TempDir dir;
        const auto game = gameFile(dir, mode);
        const auto expected = plainSave(dir, game);
        const auto folder = (dir / "textures").string();
        // With "all", each dictionary gets its own subfolder, which is why textures/menu and
        // textures/hud/... exist below.
        ASSERT_EQ(runCli({"export", game, "--dict", "all", "--all", folder, "--format", "png"}).status, 0);
        ASSERT_EQ(runCli({"export", game, "--dict", "all", "--all", folder, "--format", "bmp", "--level", "1"}).status,
                  0);

        const auto out = (dir / "out.dtz").string();
        auto run = runCli({"import", game, "--all", folder, "-o", out});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readFile(out), expected);
        // Only the first line, the hud summary, is compared exactly. Its count of 6 covers every
        // file in the hud folder of both formats. Per-file lines start with " -> ".
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "hud: 6 file(s) imported");
        EXPECT_NE(run.out.find("fonts: 3 file(s) imported\n"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(" -> fonts \"font1\" page 0: palette kept\n"), std::string::npos) << run.out;

        // One dictionary's folder on its own.
        fs::remove(out);
        // With --dict, --all points at that dictionary's own folder rather than the root of the
        // tree.
        run = runCli({"import", game, "--all", (dir / "textures" / "menu").string(), "--dict", "menu", "-o", out});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readFile(out), expected);
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "menu: 2 file(s) imported");
    }
}

// One wrong-sized picture among good ones, including a painted one that would import, must fail
// the whole batch. Nothing may be written, with or without -o.
TEST(CliPictures, BatchImportWithOneBadFileWritesNothing)
{
    TempDir dir;
    const auto game = gameFile(dir, WorkMode::LcsPsp);
    const auto original = readFile(game);
    const auto folder = dir / "textures";
    ASSERT_EQ(runCli({"export", game, "--dict", "all", "--all", folder.string(), "--format", "png"}).status, 0);
    paint(folder / "hud" / "radar_disc.png"); // a good change beside the bad file
    const auto small = (dir / "small.png").string();
    // Level 1 of font3 is 32 x 32, so copying it over font3.png leaves exactly one bad file in the
    // tree.
    ASSERT_EQ(runCli({"export", game, "--dict", "fonts", "--texture", "font3", "--level", "1", small}).status, 0);
    fs::copy_file(small, folder / "fonts" / "font3.png", fs::copy_options::overwrite_existing);

    const auto out = (dir / "out.dtz").string();
    for (const bool copy : {true, false}) {
        const auto run = copy ? runCli({"import", game, "--all", folder.string(), "-o", out})
                              : runCli({"import", game, "--all", folder.string()});
        EXPECT_EQ(run.status, 1);
        // A batch error is prefixed by the path of the file at fault.
        EXPECT_EQ(run.err, (folder / "fonts" / "font3.png").string() +
                               ": The picture is 32 x 32; the texture level is 64 x 64.\n");
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(readFile(game), original);
        EXPECT_FALSE(fs::exists(out));
    }

    // A folder without texture files, and wrong usage.
    fs::create_directories(dir / "empty" / "hud");
    // A tree whose dictionary folder holds no picture files gives status 1. Adding --texture or a
    // picture path to --all is a usage error, status 2.
    EXPECT_EQ(runCli({"import", game, "--all", (dir / "empty").string()}).status, 1);
    EXPECT_EQ(runCli({"import", game, "--all", folder.string(), "--texture", "font1"}).status, 2);
    EXPECT_EQ(runCli({"import", game, "--all", folder.string(), "extra.png"}).status, 2);
    EXPECT_EQ(readFile(game), original);
}

// Builds an LCS PSP image whose packed fonts dictionary holds one 128 x 128 texture. A noisy
// replacement of that texture then compresses too large for the fonts space.
TEST(CliPictures, BatchImportThatNoLongerPacksWritesNothing)
{
    // A fonts texture of 128 x 128 at 8 bits whose noisy pixels no longer pack
    // into the 14357 bytes reserved for LCS PSP fonts.
    TempDir dir;
    auto image = makeImage(WorkMode::LcsPsp);
    std::vector<std::uint8_t> fonts(0x20, 0);
    const SynthTexture big{"big", 128, 128, 8, 1, true, 0};
    writeDictionary(fonts, WorkMode::LcsPsp, 0x20, 0x40, std::span(&big, 1));
    const auto packed = zlibCompress(fonts);
    const auto place = quill::dtz::packedPlace(WorkMode::LcsPsp, quill::dtz::PackedDictionary::Fonts);
    // The compressed dictionary is laid over the image at the offset packedPlace gives for fonts.
    // The bytes after it keep what makeImage put there.
    std::copy(packed.begin(), packed.end(), image.begin() + static_cast<std::ptrdiff_t>(place.offset));
    writeFile(dir / "game.dtz", zlibCompress(image));
    const auto game = (dir / "game.dtz").string();
    const auto original = readFile(game);

    const auto folder = dir / "textures";
    // Without --format the export writes .tm2 files, as big.tm2 shows.
    ASSERT_EQ(runCli({"export", game, "--dict", "fonts", "--all", folder.string()}).status, 0);
    auto noisy = readFile(folder / "big.tm2");
    // The first 64 bytes stay as exported, and every byte after them is replaced by randomBytes
    // output, which compresses far worse than the synthesised pixels.
    const auto noise = randomBytes(noisy.size() - 64, 3);
    std::copy(noise.begin(), noise.end(), noisy.begin() + 64);
    writeFile(folder / "big.tm2", noisy);

    const auto out = (dir / "out.dtz").string();
    const auto run = runCli({"import", game, "--all", folder.string(), "--dict", "fonts", "-o", out});
    EXPECT_EQ(run.status, 1);
    // Only the start of the message is compared; whatever follows the final colon is not checked.
    const std::string prefix = "The fonts dictionary: Compressed size is large then possible, impossible to save: ";
    EXPECT_EQ(run.err.substr(0, prefix.size()), prefix);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(readFile(game), original);
    EXPECT_FALSE(fs::exists(out));
}
