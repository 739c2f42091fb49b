// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/document.h"
#include "dtz/endian.h"

#include "support/english_texts.h"
#include "support/synth.h"
#include "support/synth_tables.h"
#include "support/temp_dir.h"
#include "textures/texture_error.h"
#include "tables/layouts.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace quill::dtz;
using namespace quill::document;
using namespace quill::testsupport;

namespace {

// The image with its zero runs cleared, as every load and save leaves it.
std::vector<std::uint8_t> clearedImage(WorkMode mode)
{
    // clearZeroRuns works on a ByteStream in place, so the synthetic image is wrapped first and
    // its vector taken back out with release() once the runs are cleared.
    ByteStream image(makeImage(mode));
    clearZeroRuns(image, mode);
    return image.release();
}

// The image as a save without edits leaves it: zero runs cleared and the table
// bytes the writers always rewrite rewritten.
std::vector<std::uint8_t> savedImage(WorkMode mode)
{
    auto image = clearedImage(mode);
    // The order matters: the zero runs are cleared before the rewritten table bytes are applied,
    // matching the image a save without edits produces.
    applyUneditedSave(image, mode);
    return image;
}

// A saved file: zlib's level-9 stream of `image` written over `oldFile`, whose
// bytes beyond the stream stay.
std::vector<std::uint8_t> savedOver(std::vector<std::uint8_t> oldFile, const std::vector<std::uint8_t>& image)
{
    const auto stream = zlibCompress(image);
    // The old file is only grown, never cut. For example, a 100-byte old file under a 60-byte
    // stream stays 100 bytes, with bytes 60 to 99 kept. A 40-byte old file is first grown to 60 so
    // the copy stays in bounds.
    if (oldFile.size() < stream.size())
        oldFile.resize(stream.size());
    std::copy(stream.begin(), stream.end(), oldFile.begin());
    return oldFile;
}

} // namespace

TEST(Document, OpensEveryModeAndClearsItsRuns)
{
    TempDir dir;
    // Each game mode builds its own file under the same name, and SCOPED_TRACE tags any failure
    // with the mode's text.
    for (WorkMode mode : kGameModes) {
        SCOPED_TRACE(std::string(workModeText(mode)));
        const auto file = makeGameDtz(mode);
        writeFile(dir / "game.dtz", file);

        Document document;
        const LoadResult result = document.open(dir / "game.dtz");
        ASSERT_TRUE(result.ok()) << result.message.english();
        EXPECT_EQ(document.workMode(), mode);
        EXPECT_EQ(result.status.workMode.english(), workModeText(mode));
        // The packed size must be the length of the file as written to disk, byte for byte.
        EXPECT_EQ(result.status.packedSize.english(), "Packed size: " + std::to_string(file.size()));
        EXPECT_EQ(result.status.unpackedSize.english(), "Unpacked size: " + std::to_string(makeImage(mode).size()));
        // The file name is shown after three spaces and without its folder.
        EXPECT_EQ(result.status.fileName.english(), "   game.dtz");
        // The image held after opening is already cleared of its zero runs, not the raw unpacked
        // bytes.
        EXPECT_EQ(document.image().vector(), clearedImage(mode));
    }
}

TEST(Document, FailedLoadsReportAndLeaveNothingOpen)
{
    TempDir dir;
    // A valid LCS PS2 image cut to 0x4E4A30 bytes. It still unpacks, and the case table expects it
    // to be refused as TooShort rather than as a compression error.
    auto tooShort = makeImage(WorkMode::LcsPs2);
    tooShort.resize(0x4E4A30);
    // Five bytes that are no zlib stream at all.
    writeFile(dir / "notzlib.dtz", std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'});
    // A well-formed file whose image names no work mode; its case expects an unpacked size of
    // 4096.
    writeFile(dir / "unknown.dtz", makeGameDtz(WorkMode::None));
    writeFile(dir / "short.dtz", zlibCompress(tooShort));
    // Fifteen zero bytes pack and unpack without error but name no version, so the outcome is
    // UnknownVersion with an unpacked size of 15.
    writeFile(dir / "tiny.dtz", zlibCompress(std::vector<std::uint8_t>(15, 0)));
    // An empty file exists and opens, so it fails as a compression error rather than as
    // CannotOpen.
    writeFile(dir / "empty.dtz", std::vector<std::uint8_t>{});

    // Texts are compared only up to each expected prefix. "Packed size: " therefore accepts any
    // number after it, while "-1" and "none" pin the whole start of the text.
    const struct {
        const char* name;
        LoadOutcome outcome;
        std::string message;
        std::string packed;
        std::string unpacked;
    } cases[] = {
        {"notzlib.dtz", LoadOutcome::CompressionError, "Compression error", "-1", "-1"},
        {"empty.dtz", LoadOutcome::CompressionError, "Compression error", "-1", "-1"},
        {"unknown.dtz", LoadOutcome::UnknownVersion, "Unknown version", "Packed size: ", "Unpacked size: 4096"},
        {"tiny.dtz", LoadOutcome::UnknownVersion, "Unknown version", "Packed size: ", "Unpacked size: 15"},
        {"short.dtz", LoadOutcome::TooShort, "The image is too short for LCS PS2", "Packed size: ", "Unpacked size: "},
        {"missing.dtz", LoadOutcome::CannotOpen, "Cannot open", "Packed size: none", "Unpacked size: none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document document;
        const LoadResult result = document.open(dir / c.name);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.message.english().substr(0, c.message.size()), c.message);
        EXPECT_EQ(result.status.packedSize.english().substr(0, c.packed.size()), c.packed);
        EXPECT_EQ(result.status.unpackedSize.english().substr(0, c.unpacked.size()), c.unpacked);
        // Every failure, whatever its outcome, reports the work mode as none.
        EXPECT_EQ(result.status.workMode.english(), "Work Mode: none");
        EXPECT_FALSE(document.isOpen());
        EXPECT_EQ(document.image().size(), 0u);
        // Only CannotOpen leaves the file name unchecked; every other failure still names the file
        // it tried.
        if (c.outcome != LoadOutcome::CannotOpen) {
            EXPECT_EQ(result.status.fileName.english(), std::string("   ") + c.name);
        }
    }
}

TEST(Document, OpeningAnotherFileDropsTheFirst)
{
    TempDir dir;
    writeFile(dir / "a.dtz", makeGameDtz(WorkMode::LcsPsp));
    writeFile(dir / "b.dtz", makeGameDtz(WorkMode::VcsPs2));
    Document document;
    ASSERT_TRUE(document.open(dir / "a.dtz").ok());
    ASSERT_TRUE(document.open(dir / "b.dtz").ok());
    EXPECT_EQ(document.workMode(), WorkMode::VcsPs2);
    EXPECT_EQ(document.filePath(), dir / "b.dtz");
    // A failed open does not keep the earlier document: after it nothing is open, although b.dtz
    // had loaded.
    EXPECT_FALSE(document.open(dir / "missing.dtz").ok());
    EXPECT_FALSE(document.isOpen());
}

TEST(Document, SaveWithoutEditsChangesOnlyTheZeroRunsAndTheRewrittenTableBytes)
{
    TempDir dir;
    for (WorkMode mode : kGameModes) {
        SCOPED_TRACE(std::string(workModeText(mode)));
        const auto original = makeGameDtz(mode);
        writeFile(dir / "game.dtz", original);
        Document document;
        ASSERT_TRUE(document.open(dir / "game.dtz").ok());
        // The save goes back to the path that was opened, with no edits made in between.
        const SaveResult saved = document.save();
        ASSERT_TRUE(saved.fileWritten);
        // A save without edits raises no events at all.
        EXPECT_TRUE(saved.events.empty());
        // The whole file is compared, so the save must write exactly zlib's level-9 stream of the
        // saved image over the original bytes.
        EXPECT_EQ(readFile(dir / "game.dtz"), savedOver(original, savedImage(mode)));
        // This also checks that the written stream unpacks back to the same image.
        EXPECT_EQ(zlibUncompress(readFile(dir / "game.dtz")), savedImage(mode));
    }
}

TEST(Document, SaveKeepsTheOldBytesBeyondAShorterStream)
{
    TempDir dir;
    auto original = makeGameDtz(WorkMode::LcsPs2);
    // 5000 bytes of 0x77 are appended after the packed stream. The saved stream is no longer than
    // the original, so these bytes lie beyond it.
    const std::vector<std::uint8_t> tail(5000, 0x77);
    original.insert(original.end(), tail.begin(), tail.end());
    writeFile(dir / "game.dtz", original);

    Document document;
    ASSERT_TRUE(document.open(dir / "game.dtz").ok());
    ASSERT_TRUE(document.save().fileWritten);
    const auto saved = readFile(dir / "game.dtz");
    const auto stream = zlibCompress(savedImage(WorkMode::LcsPs2));
    // The size is unchanged: the save overwrites in place and does not truncate the file to the
    // new stream's length.
    ASSERT_EQ(saved.size(), original.size());
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), saved.begin()));
    // Every byte past the new stream equals the old file's byte at the same offset, including the
    // rest of the old stream.
    EXPECT_TRUE(std::equal(saved.begin() + static_cast<std::ptrdiff_t>(stream.size()), saved.end(),
                           original.begin() + static_cast<std::ptrdiff_t>(stream.size())));

    // The saved file opens again: reading stops at the end of the stream.
    Document again;
    ASSERT_TRUE(again.open(dir / "game.dtz").ok());
    EXPECT_EQ(again.image().vector(), savedImage(WorkMode::LcsPs2));
}

TEST(Document, SaveCopyLeavesTheOpenFileAlone)
{
    TempDir dir;
    const auto original = makeGameDtz(WorkMode::VcsPsp);
    writeFile(dir / "game.dtz", original);
    // The target is first filled with 10 bytes of 1. Since the expected file is built from the
    // open file's bytes, none of the target's old content may survive the copy.
    writeFile(dir / "out.dtz", std::vector<std::uint8_t>(10, 1));
    Document document;
    ASSERT_TRUE(document.open(dir / "game.dtz").ok());
    ASSERT_TRUE(document.saveCopyAs(dir / "out.dtz").fileWritten);
    EXPECT_EQ(readFile(dir / "game.dtz"), original);
    EXPECT_EQ(readFile(dir / "out.dtz"), savedOver(original, savedImage(WorkMode::VcsPsp)));
}

TEST(Document, SaveFailuresAreReportedAndLeaveTheFileAsItWas)
{
    TempDir dir;
    const auto original = makeGameDtz(WorkMode::LcsPsp);
    writeFile(dir / "game.dtz", original);
    Document document;
    ASSERT_TRUE(document.open(dir / "game.dtz").ok());

    // The file is gone: nothing is created in its place.
    std::filesystem::rename(dir / "game.dtz", dir / "moved.dtz");
    SaveResult result = document.save();
    EXPECT_FALSE(result.fileWritten);
    ASSERT_EQ(result.events.size(), 1u);
    // The single event's text names the file that could not be written.
    EXPECT_NE(result.texts()[0].english().find("game.dtz"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "game.dtz"));
    // The file is put back so the copy failure below can be checked against the untouched
    // original.
    std::filesystem::rename(dir / "moved.dtz", dir / "game.dtz");

    // A copy into a folder that does not exist.
    result = document.saveCopyAs(dir / "no-such-folder" / "out.dtz");
    EXPECT_FALSE(result.fileWritten);
    EXPECT_EQ(result.events.size(), 1u);
    EXPECT_EQ(readFile(dir / "game.dtz"), original);
    // The folder holds exactly one entry, game.dtz: neither the missing folder nor any leftover
    // file was created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

#ifndef _WIN32
TEST(Document, ReadOnlyFileIsRefused)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write to read-only files";
    TempDir dir;
    const auto original = makeGameDtz(WorkMode::LcsPsp);
    writeFile(dir / "game.dtz", original);
    Document document;
    ASSERT_TRUE(document.open(dir / "game.dtz").ok());
    // Only the owner may read, so the save cannot open the file for writing.
    std::filesystem::permissions(dir / "game.dtz", std::filesystem::perms::owner_read);
    const SaveResult result = document.save();
    EXPECT_FALSE(result.fileWritten);
    EXPECT_EQ(result.events.size(), 1u);
    EXPECT_EQ(readFile(dir / "game.dtz"), original);
}
#endif

TEST(Document, SavedFileKeepsItsPermissions)
{
    TempDir dir;
    writeFile(dir / "game.dtz", makeGameDtz(WorkMode::LcsPsp));
    // This is an uncommon set of bits. The check after saving expects exactly these, so a save
    // that changed the file's permissions would fail here.
    const auto perms = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                       std::filesystem::perms::group_read;
    std::filesystem::permissions(dir / "game.dtz", perms);
    Document document;
    ASSERT_TRUE(document.open(dir / "game.dtz").ok());
    ASSERT_TRUE(document.save().fileWritten);
    EXPECT_EQ(std::filesystem::status(dir / "game.dtz").permissions(), perms);
}

TEST(Document, OpenReadsTheTablesOfTheGameAndCloseEmptiesThem)
{
    TempDir dir;
    writeFile(dir / "game.dtz", makeGameDtz(WorkMode::VcsPs2));
    // The ini names weapon id 0 of the VCS weapons table, and the Document is built with the path
    // of this settings file.
    const std::string ini = "[weapons_vcs_id]\n0=Fists\n";
    writeFile(dir / "Settings.ini", std::vector<std::uint8_t>(ini.begin(), ini.end()));
    Document document(dir / "Settings.ini");
    ASSERT_TRUE(document.open(dir / "game.dtz").ok());
    EXPECT_EQ(document.grid(quill::tables::TableKind::Weapons).rowCount(), 42);
    // Column 0 of row 1 shows the name the ini gives to id 0.
    EXPECT_EQ(document.grid(quill::tables::TableKind::Weapons).text(0, 1), "Fists");
    EXPECT_EQ(document.grid(quill::tables::TableKind::Particle).rowCount(), 91);
    // The grids of the other game are held too: LCS handling has 2 rows while a VCS file is open.
    EXPECT_EQ(document.tables().grid(quill::tables::TableKind::Handling, quill::tables::Game::Lcs).rowCount(), 2);

    // close() leaves each grid with only its header and one empty row. The VCS weapons grid then
    // keeps its "[weapon]" caption but loses the name read from the ini.
    document.close();
    const auto& weapons = document.tables().grid(quill::tables::TableKind::Weapons, quill::tables::Game::Vcs);
    EXPECT_EQ(weapons.rowCount(), 2);
    EXPECT_EQ(weapons.text(0, 1), "");
    EXPECT_EQ(weapons.text(0, 0), "[weapon]");
}

TEST(Document, RequiredImageSizeCoversTheTables)
{
    // Each mode's required image size must reach at least the end of its tables, so a loaded image
    // can hold every table the save writes.
    for (WorkMode mode : kGameModes)
        EXPECT_GE(Document::requiredImageSize(mode), quill::tables::tablesEnd(mode));
}

TEST(Document, ABadCellStopsTheSaveAndSaysWhere)
{
    using quill::tables::TableKind;
    TempDir dir;
    const auto original = makeGameDtz(WorkMode::LcsPsp);
    writeFile(dir / "game.dtz", original);
    Document document;
    ASSERT_TRUE(document.open(dir / "game.dtz").ok());
    // Column 5 of row 3 gets text that is not a number.
    document.grid(TableKind::Handling).setText(5, 3, "abc");

    const SaveResult result = document.save();
    EXPECT_FALSE(result.fileWritten);
    // The save reports four failures, each with the same text.
    EXPECT_EQ(englishOf(result.texts()), std::vector<std::string>(4, "Error, wrong data, need to be fixed"));
    const auto failures = result.tableFailures();
    ASSERT_EQ(failures.size(), 4u);
    const TableFailure& bad = failures[0];
    EXPECT_EQ(bad.kind, TableKind::Handling);
    EXPECT_EQ(bad.game, quill::tables::Game::Lcs);
    EXPECT_EQ(bad.cell, (quill::tables::CellPosition{5, 3}));
    // Only the first failure is the cell that was edited; the later ones carry cellIsBad false.
    EXPECT_TRUE(bad.cellIsBad);
    EXPECT_EQ(bad.rowCaption, "unknown");
    EXPECT_EQ(bad.columnCaption, "[_f10]");
    EXPECT_EQ(bad.text, "abc");
    const TableFailure& later = failures[3];
    EXPECT_EQ(later.kind, TableKind::Pedstats);
    EXPECT_EQ(later.cell, (quill::tables::CellPosition{1, 1}));
    EXPECT_FALSE(later.cellIsBad);
    EXPECT_EQ(later.columnCaption, "[iNumber]");
    // A refused save leaves the file byte for byte as it was.
    EXPECT_EQ(readFile(dir / "game.dtz"), original);

    // Corrected, the next save goes through and carries the edit.
    document.grid(TableKind::Handling).setText(5, 3, "77");
    ASSERT_TRUE(document.save().fileWritten);
    auto expected = savedImage(WorkMode::LcsPsp);
    // The expected image is an unedited save with one change: the 32-bit value 77 at byte 16 of
    // handling record 2.
    quill::dtz::writeU32(expected, synthRecordOffset(TableKind::Handling, WorkMode::LcsPsp, 2) + 16, 77);
    EXPECT_EQ(zlibUncompress(readFile(dir / "game.dtz")), expected);
}

TEST(Document, WithEveryTableSwitchedOffOnlyTheZeroRunsChange)
{
    TempDir dir;
    const auto original = makeGameDtz(WorkMode::VcsPs2);
    writeFile(dir / "game.dtz", original);
    Document document;
    ASSERT_TRUE(document.open(dir / "game.dtz").ok());
    // Invalid text in pedstats would stop the save if that table were written.
    document.grid(quill::tables::TableKind::Pedstats).setText(2, 2, "bad");
    // All four tables are switched off with designated initializers, so no grid is checked or
    // written.
    document.saveSwitches() = {.dontSaveHandling = true, .dontSaveWeapons = true, .dontSaveParticle = true,
                               .dontSavePedstats = true};
    const SaveResult result = document.save();
    ASSERT_TRUE(result.fileWritten);
    EXPECT_TRUE(result.events.empty());
    // The expected image is the cleared one, not savedImage: with every table off, not even the
    // bytes an unedited save rewrites change.
    EXPECT_EQ(readFile(dir / "game.dtz"), savedOver(original, clearedImage(WorkMode::VcsPs2)));
}

// Cells saved over the open file can be taken as read afterwards.
TEST(Document, SavedCellsCanBeTakenAsRead)
{
    TempDir dir;
    writeFile(dir / "game.dtz", makeGameDtz(WorkMode::LcsPs2));
    Document document;
    ASSERT_TRUE(document.open(dir / "game.dtz").ok());
    auto& weapons = document.grid(quill::tables::TableKind::Weapons);
    // The search starts at column 1 and scans row 1 for a cell reading "0". A test on a synthetic
    // file cannot name that column in advance.
    int column = 1;
    while (column < weapons.columnCount() && weapons.text(column, 1) != "0")
        ++column;
    ASSERT_LT(column, weapons.columnCount()) << "no cell reading 0";
    weapons.setText(column, 1, "1");

    ASSERT_TRUE(document.save().fileWritten);
    EXPECT_TRUE(weapons.isChanged(column, 1)); // the save itself leaves the grids alone
    // Taking the saved tables as read clears the changed marks but keeps the saved text.
    document.takeSavedTablesAsRead();
    EXPECT_FALSE(weapons.isChanged(column, 1));
    EXPECT_EQ(weapons.text(column, 1), "1");
    // After the cells are taken as read, "1" is the reference value, so putting "0" back now
    // counts as a change.
    weapons.setText(column, 1, "0");
    EXPECT_TRUE(weapons.isChanged(column, 1));
}

// Undoing an import puts bytes back; a packed dictionary counts as edited only
// while its stream differs from what the image holds packed.
TEST(Document, PutTextureBytesKeepsTheEditedMarkOfAPackedDictionaryTrue)
{
    TempDir dir;
    writeFile(dir / "game.dtz", makeGameDtz(WorkMode::LcsPsp));
    Document document;
    ASSERT_TRUE(document.open(dir / "game.dtz").ok());
    document.selectDictionary(quill::textures::Dictionary::Fonts);
    const auto stream = document.textureStream().vector();
    // The stream must be long enough for byte 0x40 to exist.
    ASSERT_GT(stream.size(), 0x40u);
    // XOR with 0xFF always yields a byte different from the original one.
    const std::uint8_t changed[] = {static_cast<std::uint8_t>(stream[0x40] ^ 0xFF)};
    document.putTextureBytes(quill::textures::Dictionary::Fonts, 0x40, changed);
    EXPECT_TRUE(document.textures().packedEdited);
    const std::uint8_t original[] = {stream[0x40]};
    // Writing the original byte back makes the stream equal to the image's packed copy again,
    // which clears the mark.
    document.putTextureBytes(quill::textures::Dictionary::Fonts, 0x40, original);
    EXPECT_FALSE(document.textures().packedEdited);
    EXPECT_EQ(document.textureStream().vector(), stream);
    // Once reached, it is held while another is shown and takes bytes there.
    document.selectDictionary(quill::textures::Dictionary::Hud);
    document.putTextureBytes(quill::textures::Dictionary::Fonts, 0x40, changed);
    EXPECT_TRUE(document.isPackedEdited(quill::textures::Dictionary::Fonts));
    // A packed dictionary neither shown nor held cannot take bytes.
    EXPECT_THROW(document.putTextureBytes(quill::textures::Dictionary::Menu, 0x40, original),
                 quill::textures::TextureError);
}
