// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool on disc images: every command that takes a game.dtz
// takes an image holding one and gives what it gives for the file itself;
// get and put copy the file out and in; an interrupted write is recovered;
// patch-image makes a patch the real xdelta3 applies back.
#include "disc/names.h"
#include "document/document.h"

#include "support/cli_runner.h"
#include "support/disc_checks.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

using namespace quill;
using namespace quill::disctest;
using testsupport::runCli;

namespace {

constexpr dtz::WorkMode kMode = dtz::WorkMode::LcsPs2;

std::string pathText(const fs::path& path)
{
    return path.string();
}

// A game disc beside a game.dtz of its own holding the same bytes.
struct DiscAndFile {
    // The members start in the order they are declared, so game is already built when the
    // constructor passes it to gameDisc, and disc.dir exists before loose is formed from it.
    std::vector<std::uint8_t> game = testsupport::makeGameDtz(kMode);
    GameDisc disc;
    fs::path loose = disc.dir / "loose.dtz";

    // gapSectors goes to gameDisc as given. The same bytes that go on the disc are also written as
    // loose.dtz in the disc's folder, so each test can run one command on both and compare the
    // results.
    explicit DiscAndFile(DiscForm form = DiscForm::Psp, std::uint64_t gapSectors = 0)
        : disc(testsupport::gameDisc(form, game, gapSectors))
    {
        testsupport::writeFile(loose, game);
    }
    // The image path as text, the form every command takes as its argument.
    std::string iso() const { return pathText(disc.iso); }
};

// A game.dtz with a weapons cell changed, made by the document as the editor saves it.
std::vector<std::uint8_t> editedGame(const std::vector<std::uint8_t>& game)
{
    // Document opens a path, so the bytes pass through a temporary game.dtz. The TempDir is
    // removed on return, after edited.dtz has been read back.
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "game.dtz", game);
    document::Document document;
    EXPECT_TRUE(document.open(dir / "game.dtz").ok());
    // Column 3, row 2 of the weapons grid is set to "9".
    document.grid(tables::TableKind::Weapons).setText(3, 2, "9");
    // Saved as a copy, so the returned bytes are exactly what the editor's own save writes, with
    // the one changed cell.
    EXPECT_TRUE(document.saveCopyAs(dir / "edited.dtz").fileWritten);
    return testsupport::readFile(dir / "edited.dtz");
}

} // namespace

TEST(CliDisc, ReadingCommandsGiveForAnImageWhatTheyGiveForTheFile)
{
    DiscAndFile both(DiscForm::Ps2);
    const std::vector<std::vector<std::string>> commands = {
        {"table", "FILE", "weapons"},
        {"fields", "FILE", "weapons", "--row", "2", "--json"},
        {"textures", "FILE", "--dict", "fonts"},
        {"diff", "FILE", "FILE"},
    };
    // args is taken by value, so its FILE placeholders can be replaced without touching commands.
    // onImage is copied before that replacement, so it still holds FILE for the image path.
    for (auto args : commands) {
        SCOPED_TRACE(args.front());
        auto onImage = args;
        // Every FILE is replaced, so diff compares the loose file with itself in one run and the
        // image with itself in the other.
        std::ranges::replace(args, std::string("FILE"), pathText(both.loose));
        std::ranges::replace(onImage, std::string("FILE"), both.iso());
        const auto fromFile = runCli(args);
        const auto fromImage = runCli(onImage);
        EXPECT_EQ(fromImage.status, 0) << fromImage.err;
        EXPECT_EQ(fromImage.out, fromFile.out);
    }
    // export writes a file rather than printing, so from the image it is only checked to succeed.
    const auto exported = runCli({"export", both.iso(), "--dict", "hud", "--index", "0", pathText(both.disc.dir / "hud.tm2")});
    EXPECT_EQ(exported.status, 0) << exported.err;

    // The room is what is left in the last 2048-byte sector. For example, a 5000-byte file gives
    // 5000 % 2048 = 904 and 2048 − 904 = 1144 bytes free. A 4096-byte file gives 2048 − 0 = 2048,
    // which the outer % 2048 turns into 0.
    const std::uint64_t room = (2048 - both.game.size() % 2048) % 2048;
    auto run = runCli({"info", both.iso()});
    EXPECT_EQ(run.status, 0) << run.err;
    // From an image, info prints the same first three lines as for a loose file. It then adds a
    // line naming the image › path inside it and a room line formatted by groupedNumber.
    EXPECT_EQ(run.out, "Work Mode: LCS PS2\nUnpacked size: " + std::to_string(testsupport::makeImage(kMode).size()) +
                           "\nPacked size: " + std::to_string(both.game.size()) +
                           "\n   game.iso \u203A DATA/GAME.DTZ\nRoom on disc: " + disc::groupedNumber(room) +
                           " bytes free after game.dtz\n");
    run = runCli({"info", both.iso(), "--json"});
    // The JSON form gives the room as a plain number and uses the same image › path text as the
    // fileName.
    EXPECT_EQ(nlohmann::json::parse(run.out)["roomOnDisc"], room);
    EXPECT_EQ(nlohmann::json::parse(run.out)["fileName"], "game.iso \u203A DATA/GAME.DTZ");
}

TEST(CliDisc, SavingCommandsWriteTheImageAsTheFile)
{
    // gapSectors is 4 here.
    DiscAndFile both(DiscForm::Ps2, 4);
    // The weapons grid with one cell changed, as apply takes it.
    auto grid = nlohmann::json::parse(runCli({"table", pathText(both.loose), "weapons"}).out);
    // The JSON grid is a list of rows, so this changes row 2, column 3.
    grid[2][3] = "9";
    const fs::path edits = both.disc.dir / "weapons.json";
    // The dumped JSON text is written out as raw bytes.
    testsupport::writeFile(edits, std::span(reinterpret_cast<const std::uint8_t*>(grid.dump().data()), grid.dump().size()));

    for (const char* command : {"save", "apply"}) {
        SCOPED_TRACE(command);
        // Each command gets its own disc and loose file. Otherwise the save of one pass would
        // leave a changed file and an existing .bak for the next pass.
        DiscAndFile fresh(DiscForm::Ps2, 4);
        std::vector<std::string> onFile{command, pathText(fresh.loose)};
        if (std::string(command) == "apply")
            onFile.insert(onFile.end(), {"weapons", pathText(edits)});
        auto onImage = onFile;
        // Only the path argument differs between the two runs. apply's table name and JSON file
        // are shared.
        onImage[1] = fresh.iso();
        // The loose run comes first because its result is the content DATA/GAME.DTZ is expected to
        // have in the image.
        ASSERT_EQ(runCli(onFile).status, 0);
        const auto run = runCli(onImage);
        ASSERT_EQ(run.status, 0) << run.err;
        // files maps each path in the image to its expected bytes. Only GAME.DTZ is replaced, so
        // expectReadersSee also checks that every other file kept its bytes.
        auto files = fresh.disc.files;
        files["DATA/GAME.DTZ"] = testsupport::readFile(fresh.loose);
        expectReadersSee(fresh.disc.iso, DiscForm::Ps2, files);
        // Writing into an image keeps the old file's bytes beside the image, in a file named from
        // both: game.iso.GAME.DTZ.bak.
        EXPECT_EQ(testsupport::readFile(fresh.disc.dir / "game.iso.GAME.DTZ.bak"), fresh.game);
    }

    // -o from an image writes a game.dtz of its own.
    const auto copy = runCli({"save", both.iso(), "-o", pathText(both.disc.dir / "copy.dtz")});
    ASSERT_EQ(copy.status, 0) << copy.err;
    // A plain in-place save of the loose file gives the bytes that the -o copy from the image must
    // equal. --no-backup keeps it from leaving a .bak.
    ASSERT_EQ(runCli({"save", pathText(both.loose), "--no-backup"}).status, 0);
    EXPECT_EQ(testsupport::readFile(both.disc.dir / "copy.dtz"), testsupport::readFile(both.loose));
}

TEST(CliDisc, AFileThatDoesNotFitIsRefusedUnlessItMayMove)
{
    DiscAndFile both;
    // The whole image is kept so the refused put can be shown to have written nothing.
    const auto before = testsupport::readImage(both.disc.iso);
    // A game.dtz two sectors larger than the old one's sectors.
    auto larger = editedGame(both.game);
    // For a 5000-byte game: 5000 / 2048 = 2, plus 2 makes 4 sectors, which is 8192 bytes, plus 1
    // gives 8193. That needs 5 sectors where the old file took 3. The zeros are appended after the
    // edited content.
    larger.resize((both.game.size() / 2048 + 2) * 2048 + 1, 0);
    testsupport::writeFile(both.disc.dir / "larger.dtz", larger);

    // Without --move-if-needed, a file that does not fit its old place is refused.
    auto run = runCli({"put", both.iso(), pathText(both.disc.dir / "larger.dtz")});
    EXPECT_EQ(run.status, 1);
    // The size that fits is the old size rounded up to whole sectors: (5000 + 2047) / 2048 * 2048
    // = 6144.
    EXPECT_EQ(run.err, "DATA/GAME.DTZ needs " + disc::groupedNumber(larger.size()) + " bytes, but only " +
                           disc::groupedNumber((both.game.size() + 2047) / 2048 * 2048) +
                           " fit where it lies on the disc; nothing was written.\nRun it again with --move-if-needed "
                           "to move the file to the end of the image; a loader that reads it by its sector address "
                           "may then fail to find it.\n");
    EXPECT_TRUE(testsupport::readImage(both.disc.iso) == before);
    // A refused put leaves no backup behind either.
    EXPECT_FALSE(fs::exists(both.disc.dir / "game.iso.GAME.DTZ.bak"));

    // --no-backup is also given, which is why no .bak is expected after the move.
    run = runCli({"put", both.iso(), pathText(both.disc.dir / "larger.dtz"), "--move-if-needed", "--no-backup"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, pathText(both.disc.iso) + " \u203A DATA/GAME.DTZ moved to the end of the image and written (" +
                           std::to_string(larger.size()) + " bytes)\n");
    auto files = both.disc.files;
    files["DATA/GAME.DTZ"] = larger;
    // DiscAndFile defaults to DiscForm::Psp, so that is the form the readers are checked in.
    expectReadersSee(both.disc.iso, DiscForm::Psp, files);
    EXPECT_FALSE(fs::exists(both.disc.dir / "game.iso.GAME.DTZ.bak"));
}

TEST(CliDisc, GetAndPutCopyTheFileOutAndIn)
{
    DiscAndFile both(DiscForm::Ps2, 2);
    const fs::path out = both.disc.dir / "out.dtz";
    // With -o, get copies the file out byte for byte.
    auto run = runCli({"get", both.iso(), "-o", pathText(out)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testsupport::readFile(out), both.game);

    const auto edited = editedGame(both.game);
    testsupport::writeFile(out, edited);
    // Without --no-backup, put keeps the replaced bytes in game.iso.GAME.DTZ.bak.
    run = runCli({"put", both.iso(), pathText(out)});
    ASSERT_EQ(run.status, 0) << run.err;
    auto files = both.disc.files;
    files["DATA/GAME.DTZ"] = edited;
    expectReadersSee(both.disc.iso, DiscForm::Ps2, files);
    EXPECT_EQ(testsupport::readFile(both.disc.dir / "game.iso.GAME.DTZ.bak"), both.game);

    // What is no game.dtz is not put, and a file to get is no image.
    testsupport::writeFile(both.disc.dir / "junk.dtz", std::vector<std::uint8_t>{1, 2, 3});
    // Three bytes are no zlib stream, so put fails when it reads the source as a game.dtz. Only
    // the start of the message is checked.
    run = runCli({"put", both.iso(), pathText(both.disc.dir / "junk.dtz")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.substr(0, 17), "Compression error");
    // get on a loose game.dtz is refused. The message names only the file, not its folder.
    run = runCli({"get", pathText(both.loose)});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "loose.dtz is a zlib stream, such as a game.dtz, not a disc image; open it as a game.dtz.\n");
    // An image as put's source is refused as well.
    run = runCli({"put", both.iso(), both.iso()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, both.iso() + " is a disc image; put takes a game.dtz (copy one out with get).\n");
}

TEST(CliDisc, SeveralGameFilesAreNamedAndOneIsPickedByPath)
{
    // The contents are built first, so a second GAME.DTZ in another mode can be added before the
    // image is made from them.
    auto contents = testsupport::gameDisc(DiscForm::Psp, testsupport::makeGameDtz(kMode));
    contents.files.push_back({"EXTRA/GAME.DTZ", testsupport::makeGameDtz(dtz::WorkMode::VcsPsp)});
    GameDisc disc(contents);
    // With two candidates and no --path, info lists both paths and fails.
    auto run = runCli({"info", pathText(disc.iso)});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "game.iso holds more than one GAME.DTZ: DATA/GAME.DTZ, EXTRA/GAME.DTZ.\n"
                       "Name one with --path PATH-IN-IMAGE.\n");
    run = runCli({"info", pathText(disc.iso), "--path", "EXTRA/GAME.DTZ"});
    EXPECT_EQ(run.status, 0) << run.err;
    // These first 19 characters show that the VCS PSP file under EXTRA was read, not the LCS PS2
    // one.
    EXPECT_EQ(run.out.substr(0, 19), "Work Mode: VCS PSP\n");

    const fs::path out = disc.dir / "extra.dtz";
    run = runCli({"get", pathText(disc.iso), "--path", "EXTRA/GAME.DTZ", "-o", pathText(out)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testsupport::readFile(out), disc.files.at("EXTRA/GAME.DTZ"));
}

TEST(CliDisc, AnInterruptedWriteIsRefusedUntilRecovered)
{
    // gapSectors is 8 here.
    DiscAndFile both(DiscForm::Psp, 8);
    const auto before = testsupport::readImage(both.disc.iso);
    // writeKilledAfter stops an in-place write once its DataWritten step is done, leaving the
    // image as an interrupted write would leave it.
    ASSERT_TRUE(writeKilledAfter(both.disc.iso, editedGame(both.game), disc::Placement::InPlaceOnly,
                                 disc::WriteStep::DataWritten, std::nullopt));
    // Any saving command on such an image is refused with the recovery hint.
    auto run = runCli({"save", both.iso()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "game.iso has an unfinished write of DATA/GAME.DTZ: its new content is on disc, its records "
                       "may not be; finish it or put the original back.\nRun quillmore-cli recover " +
                           both.iso() + " --finish or --put-back first.\n");
    // recover with neither --finish nor --put-back is a usage error, status 2.
    EXPECT_EQ(runCli({"recover", both.iso()}).status, 2);
    run = runCli({"recover", both.iso(), "--put-back"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "game.iso: the original was put back\n");
    // Putting the original back restores every byte of the image as it was before the write.
    EXPECT_TRUE(testsupport::readImage(both.disc.iso) == before);
    // After recovery nothing is left unfinished, so --finish fails with status 1 and changes
    // nothing.
    run = runCli({"recover", both.iso(), "--finish"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "game.iso has no unfinished write; nothing was changed.\n");
}

TEST(CliDisc, APlayerPatchTurnsTheOriginalImageIntoTheEditedOne)
{
    DiscAndFile both(DiscForm::Ps2, 2);
    const fs::path original = both.disc.dir / "original.iso";
    // The unedited image is kept as the patch source before save rewrites the image in place.
    fs::copy_file(both.disc.iso, original);
    ASSERT_EQ(runCli({"save", both.iso(), "--no-backup"}).status, 0);
    const fs::path patch = both.disc.dir / "mod.xdelta";
    // The -o path already holds unrelated bytes, which patch-image must replace with the patch.
    testsupport::writeFile(patch, std::vector<std::uint8_t>{'o', 'l', 'd'});

    auto run = runCli({"patch-image", pathText(original), both.iso(), "-o", pathText(patch)});
    ASSERT_EQ(run.status, 0) << run.err;
    const fs::path rebuilt = both.disc.dir / "rebuilt.iso";
    // The real xdelta3 decodes the patch (-d) against the original (-s). The rebuilt image must
    // equal the saved image exactly.
    const auto applied = testsupport::runTool({"xdelta3", "-d", "-s", pathText(original), pathText(patch), pathText(rebuilt)});
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_TRUE(testsupport::readImage(rebuilt) == testsupport::readImage(both.disc.iso));

    // Leaving out -o is a usage error, status 2.
    EXPECT_EQ(runCli({"patch-image", pathText(original), both.iso()}).status, 2);
    // A target that cannot be read fails with status 1, and the message names it.
    run = runCli({"patch-image", pathText(original), pathText(both.disc.dir / "missing.iso"), "-o", pathText(patch)});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("missing.iso cannot be read"), std::string::npos) << run.err;

    // Without xdelta3 on the PATH the message names the package to install.
    const std::string path = std::getenv("PATH");
    // PATH is pointed at an empty folder so that no xdelta3 can be found. It is set back right
    // after the run so later tests still find the tool.
    const testsupport::TempDir empty;
    setenv("PATH", pathText(empty.path()).c_str(), 1);
    run = runCli({"patch-image", pathText(original), both.iso(), "-o", pathText(both.disc.dir / "never.xdelta")});
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Making a player patch needs xdelta3, which is not installed; on Debian and Ubuntu it comes in "
                       "the package xdelta3 (sudo apt-get install xdelta3).\n");
    // When the tool is missing, no patch file is created.
    EXPECT_FALSE(fs::exists(both.disc.dir / "never.xdelta"));
}
