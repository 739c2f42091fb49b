// SPDX-License-Identifier: GPL-3.0-or-later
// A game.dtz opened and saved inside a disc image: the document reads and
// writes it through the image, the saved file holds the bytes a save of the
// same edits gives a game.dtz of its own, every other file of the image stays
// as it was, and what cannot be written is refused before a byte changes.
#include "disc/journal.h"
#include "disc/names.h"
#include "document/document.h"
#include "document/image_source.h"
#include "document/recovery.h"
#include "tables/layouts.h"
#include "textures/dictionary.h"

#include "support/disc_checks.h"

using namespace quill;
using namespace quill::disctest;
using document::Document;
using document::LoadOutcome;
using document::Location;

namespace {

// The ISO sector size; every room and padding value in these tests is in these units.
constexpr std::uint64_t kSector = 2048;
// Every game.dtz here is built for this mode, so a loose save and a save inside an image pack the
// same bytes.
constexpr dtz::WorkMode kMode = dtz::WorkMode::LcsPs2;
// Noise put into the image so that a save's stream outgrows the file.
constexpr std::size_t kNoiseBytes = 12000;

// The same edits on any document: a weapons cell and a stretch of noise that
// makes the stream grow by about kNoiseBytes.
void edit(Document& document)
{
    // Changes column 2 of row 3 in the weapons table to "9"; the reopen checks look for this
    // value.
    document.grid(tables::TableKind::Weapons).setText(3, 2, "9");
    // Random bytes compress badly, so the saved stream grows by roughly their length. They are
    // written halfway into the image, inside the hud's bytes.
    document.putTextureBytes(textures::Dictionary::Hud, document.image().size() / 2,
                             testsupport::randomBytes(kNoiseBytes, 11));
}

// A game.dtz whose stream is followed by zeros up to `size` bytes: a save
// writes its stream over them, as over any file.
std::vector<std::uint8_t> paddedGame(std::size_t size)
{
    auto game = testsupport::makeGameDtz(kMode);
    // A requested size below the real stream's size would cut off data, so it is refused.
    if (game.size() > size)
        throw std::logic_error("padding shorter than the stream");
    game.resize(size, 0);
    return game;
}

// What a save of edit() leaves in a game.dtz of its own holding `game`.
std::vector<std::uint8_t> looseSave(const std::vector<std::uint8_t>& game)
{
    // Saves in a separate temp folder with no backup, so the reference bytes come from the
    // ordinary loose-file path.
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "game.dtz", game);
    Document document;
    EXPECT_TRUE(document.open(dir / "game.dtz").ok());
    edit(document);
    // SaveTheRest lets the save go ahead even when a dictionary is oversized.
    EXPECT_TRUE(document.save(document::OversizedDictionary::SaveTheRest, {.keepBackup = false}).fileWritten);
    return testsupport::readFile(dir / "game.dtz");
}

// The size of the stream a save of edit() writes.
std::size_t savedStreamSize()
{
    // Computed once and reused, because building the reference needs a full open, edit and save.
    static const std::size_t size = looseSave(testsupport::makeGameDtz(kMode)).size();
    return size;
}

// Joins the result's messages into one text with a newline after each, which is why the expected
// messages end in "\n".
std::string failureTexts(const document::SaveResult& result)
{
    std::string texts;
    for (const quill::text::UserText& text : result.texts())
        texts += text.english() + "\n";
    return texts;
}

} // namespace

// The same game.dtz opened from a plain ISO, a CSO and a ZSO image, on both disc forms, must give
// the same image bytes as the loose file, plus status texts and paths that name the container.
TEST(DiscDocument, OpensTheGameDtzInsideEveryContainerAsTheFileItself)
{
    const auto game = testsupport::makeGameDtz(kMode);
    testsupport::TempDir loose;
    testsupport::writeFile(loose / "game.dtz", game);
    Document reference;
    ASSERT_TRUE(reference.open(loose / "game.dtz").ok());

    for (const DiscForm form : {DiscForm::Psp, DiscForm::Ps2}) {
        // The trailing 2 is the number of free sectors left after the game file.
        GameDisc disc(testsupport::gameDisc(form, game, 2));
        testsupport::compressIso(disc.iso, disc.dir / "game.cso", testsupport::BlockFormat::Cso, 2048);
        testsupport::compressIso(disc.iso, disc.dir / "game.zso", testsupport::BlockFormat::Zso, 2048);
        for (const char* name : {"game.iso", "game.cso", "game.zso"}) {
            SCOPED_TRACE(std::string(formName(form)) + ", " + name);
            Document document;
            const auto loaded = document.open(disc.dir / name);
            ASSERT_TRUE(loaded.ok()) << loaded.text().english();
            // The name begins with three spaces and uses '›' to separate the image name from the
            // path inside it.
            EXPECT_EQ(loaded.status.fileName.english(), std::string("   ") + name + " \u203A DATA/GAME.DTZ");
            EXPECT_EQ(loaded.status.packedSize.english(), "Packed size: " + std::to_string(game.size()));
            EXPECT_EQ(loaded.status.workMode.english(), "Work Mode: LCS PS2");
            EXPECT_EQ(document.location(), (Location{disc.dir / name, "DATA/GAME.DTZ"}));
            EXPECT_EQ(document.filePath(), disc.dir / name);
            EXPECT_EQ(document.fileName(), "GAME.DTZ");
            // The backup sits beside the container, named after it with the inner file's name
            // appended.
            EXPECT_EQ(document.backupFile(), disc.dir / (std::string(name) + ".GAME.DTZ.bak"));
            EXPECT_TRUE(std::ranges::equal(document.image().bytes(), reference.image().bytes()));
            // The rest of the file's last sector and the two free sectors after it.
            const std::uint64_t rest = (kSector - game.size() % kSector) % kSector;
            EXPECT_EQ(document.roomOnDisc(), rest + 2 * kSector);
            EXPECT_EQ(document.diskChange(), dtz::DiskChange::Unchanged);
        }
    }
    // A loose game.dtz is not inside an image and has no room to report.
    EXPECT_EQ(reference.roomOnDisc(), std::nullopt);
    EXPECT_EQ(reference.backupFile(), loose / "game.dtz.bak");
}

TEST(DiscDocument, ASaveLandsWhereItFitsAndNowhereElse)
{
    // Sizes are derived from the real saved length so that each case lands on a sector edge
    // whatever that length is.
    const std::size_t stream = savedStreamSize();
    // Old files ending in the sector the new stream ends in, or two sectors before it.
    const std::size_t lastSectorStart = (stream - 1) / kSector * kSector;
    // One byte into that sector: the old file ends in the same sector as the new stream, so the
    // growth fits inside its last sector.
    const std::size_t sameSector = lastSectorStart + 1;
    // Two sectors earlier plus one byte. With the 18432 example that is 14337 bytes, which take 8
    // sectors where the new stream needs 10, so 2 more sectors must be free.
    const std::size_t twoSectorsShort = lastSectorStart - 2 * kSector + 1;
    // The old file must be shorter than the new stream, or the first case would not grow at all.
    ASSERT_GT(stream, sameSector);
    // paddedGame throws when the size is below the unpadded game, so the short size must still be
    // larger.
    ASSERT_GT(twoSectorsShort, testsupport::makeGameDtz(kMode).size());

    const struct {
        const char* what;
        std::size_t oldSize;
        std::uint64_t gapSectors;
        bool moveIfNeeded;
        bool written;
        bool moved;
    } cases[] = {
        {"grows into the rest of its last sector", sameSector, 0, false, true, false},
        {"grows into the free sectors after it", twoSectorsShort, 3, false, true, false},
        {"does not fit", twoSectorsShort, 0, false, false, false},
        {"does not fit, so it moves to the end", twoSectorsShort, 0, true, true, true},
    };
    for (const DiscForm form : {DiscForm::Psp, DiscForm::Ps2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(formName(form)) + ": " + c.what);
            const auto game = paddedGame(c.oldSize);
            // The bytes that any successful disc save must leave in GAME.DTZ.
            const auto expected = looseSave(game);
            GameDisc disc(testsupport::gameDisc(form, game, c.gapSectors));
            const auto before = testsupport::readImage(disc.iso);

            Document document;
            ASSERT_TRUE(document.open(disc.iso).ok());
            edit(document);
            // Predicts the room left in place for the stream this save would write. A negative
            // value means it needs more than the room it has.
            const auto predicted = document.roomLeftAfterSave(document::deflatedSize(*document.imageAsSaved()));
            ASSERT_TRUE(predicted);
            // The prediction is non-negative only when the case fits in place. It is negative for
            // the moved case as well.
            EXPECT_EQ(*predicted >= 0, c.written && !c.moved);
            const auto result =
                document.save(document::OversizedDictionary::SaveTheRest, {.moveIfNeeded = c.moveIfNeeded});
            EXPECT_EQ(result.fileWritten, c.written) << failureTexts(result);
            // A refused case and the moved case both report that the file does not fit in place.
            EXPECT_EQ(result.doesNotFitInPlace, !c.written);
            EXPECT_EQ(result.movedToEnd, c.moved);
            if (!c.written) {
                // With no free sectors the room is the old size rounded up to whole sectors; for
                // example, 14337 bytes round up to 16384.
                const std::size_t wholeSectors = (c.oldSize + kSector - 1) / kSector * kSector;
                EXPECT_EQ(failureTexts(result), "DATA/GAME.DTZ needs " + disc::groupedNumber(expected.size()) +
                                                    " bytes, but only " + disc::groupedNumber(wholeSectors) +
                                                    " fit where it lies on the disc; nothing was written.\n");
                // A refused save changes no byte of the image and leaves no backup.
                EXPECT_TRUE(testsupport::readImage(disc.iso) == before) << "the image is byte-identical";
                EXPECT_FALSE(fs::exists(disc.dir / "game.iso.GAME.DTZ.bak"));
                continue;
            }
            auto files = disc.files;
            files["DATA/GAME.DTZ"] = expected;
            // Readers must see every other file unchanged and GAME.DTZ with exactly the loose
            // save's bytes.
            expectReadersSee(disc.iso, form, files);
            // The backup holds the old padded game.dtz.
            EXPECT_EQ(testsupport::readFile(disc.dir / "game.iso.GAME.DTZ.bak"), game);
            if (!c.moved) {
                // After an in-place save the room left equals the prediction made before the save.
                EXPECT_EQ(document.roomOnDisc(), static_cast<std::uint64_t>(*predicted));
            }
            // The document's own save does not count as a change made by someone else.
            EXPECT_EQ(document.diskChange(), dtz::DiskChange::Unchanged);

            Document again;
            ASSERT_TRUE(again.open(disc.iso).ok());
            EXPECT_EQ(again.grid(tables::TableKind::Weapons).text(3, 2), "9");
        }
    }
}

TEST(DiscDocument, ACompressedImageIsRewrittenWithProgress)
{
    // 100 bytes shorter than the saved stream, so the save has to grow into the rest of the sector
    // or the single free sector.
    const auto game = paddedGame(savedStreamSize() - 100);
    const auto expected = looseSave(game);
    for (const auto format : {testsupport::BlockFormat::Cso, testsupport::BlockFormat::Zso}) {
        const bool cso = format == testsupport::BlockFormat::Cso;
        SCOPED_TRACE(cso ? "CSO" : "ZSO");
        GameDisc disc(testsupport::gameDisc(DiscForm::Ps2, game, 1));
        const fs::path packed = disc.dir / (cso ? "game.cso" : "game.zso");
        testsupport::compressIso(disc.iso, packed, format, 2048);

        Document document;
        ASSERT_TRUE(document.open(packed).ok());
        edit(document);
        std::uint64_t lastDone = 0;
        std::uint64_t lastTotal = 0;
        // Checks that progress never goes backwards and ends at its total.
        const auto result = document.save(document::OversizedDictionary::SaveTheRest,
                                          {.progress = [&](std::uint64_t done, std::uint64_t total) {
                                               EXPECT_GE(done, lastDone);
                                               lastDone = done;
                                               lastTotal = total;
                                           }});
        ASSERT_TRUE(result.fileWritten) << failureTexts(result);
        // A nonzero total proves that progress was reported at all.
        EXPECT_GT(lastTotal, 0u);
        EXPECT_EQ(lastDone, lastTotal);

        // The image is unpacked so the disc readers can check it like a plain ISO.
        testsupport::writeFile(disc.dir / "unpacked.iso", testsupport::decompressImage(packed));
        auto files = disc.files;
        files["DATA/GAME.DTZ"] = expected;
        expectReadersSee(disc.dir / "unpacked.iso", DiscForm::Ps2, files);
        EXPECT_EQ(testsupport::readFile(disc.dir / (packed.filename().string() + ".GAME.DTZ.bak")), game);
    }
}

TEST(DiscDocument, SaveAsFromAnImageWritesAGameDtzOfItsOwn)
{
    const auto game = testsupport::makeGameDtz(kMode);
    GameDisc disc(testsupport::gameDisc(DiscForm::Psp, game, 0));
    const auto before = testsupport::readImage(disc.iso);

    Document document;
    ASSERT_TRUE(document.open(disc.iso).ok());
    edit(document);
    // A copy saved as another file is a loose game.dtz with the same bytes as a loose save, and
    // the image is left untouched.
    auto result = document.saveCopyAs(disc.dir / "copy.dtz");
    ASSERT_TRUE(result.fileWritten) << failureTexts(result);
    EXPECT_EQ(testsupport::readFile(disc.dir / "copy.dtz"), looseSave(game));
    EXPECT_TRUE(testsupport::readImage(disc.iso) == before);

    // Saving the copy onto the image it came from is refused, and nothing is written.
    result = document.saveCopyAs(disc.iso);
    EXPECT_FALSE(result.fileWritten);
    EXPECT_EQ(failureTexts(result), "game.iso is the disc image GAME.DTZ is in; save the copy as another file.\n");
    EXPECT_TRUE(testsupport::readImage(disc.iso) == before);
}

TEST(DiscDocument, SeveralGameFilesAreNamedAndOneIsChosenByItsPath)
{
    testsupport::DiscContents contents = testsupport::gameDisc(DiscForm::Ps2, testsupport::makeGameDtz(kMode));
    // A second game.dtz, in VCS mode, under another folder.
    contents.files.push_back({"EXTRA/GAME.DTZ", testsupport::makeGameDtz(dtz::WorkMode::VcsPs2)});
    GameDisc disc(contents);

    Document document;
    auto loaded = document.open(disc.iso);
    // Opening by the image alone is refused and lists every match, leaving the document closed.
    EXPECT_EQ(loaded.outcome, LoadOutcome::SeveralInImage);
    EXPECT_EQ(loaded.message.english(), "game.iso holds more than one GAME.DTZ: DATA/GAME.DTZ, EXTRA/GAME.DTZ.");
    EXPECT_EQ(loaded.pathsInImage, (std::vector<std::string>{"DATA/GAME.DTZ", "EXTRA/GAME.DTZ"}));
    EXPECT_FALSE(document.isOpen());

    for (const auto& [path, mode] : {std::pair{"EXTRA/GAME.DTZ", "Work Mode: VCS PS2"},
                                     std::pair{"data/game.dtz", "Work Mode: LCS PS2"}}) {
        // The path is matched without regard to letter case, and the location keeps the spelling
        // found on the disc.
        loaded = document.open(Location{disc.iso, path});
        ASSERT_TRUE(loaded.ok()) << loaded.text().english();
        EXPECT_EQ(loaded.status.workMode.english(), mode);
    }
    EXPECT_EQ(document.location().pathInImage, "DATA/GAME.DTZ");

    // Each keeps its unsaved edits apart.
    const auto dataFolder = disc.dir / "data";
    // Each path inside one image gets its own recovery file, so unsaved edits of one never land on
    // the other.
    EXPECT_NE(document::recoveryFilePath(dataFolder, Location{disc.iso, "DATA/GAME.DTZ"}),
              document::recoveryFilePath(dataFolder, Location{disc.iso, "EXTRA/GAME.DTZ"}));
    // The first 17 characters of the name are skipped; the rest is the image name, then the inner
    // name, then .json.
    EXPECT_EQ(document::recoveryFilePath(dataFolder, Location{disc.iso, "DATA/GAME.DTZ"}).filename().string().substr(17),
              "game.iso.GAME.DTZ.json");
}

TEST(DiscDocument, WhatIsNoGameImageIsSaid)
{
    testsupport::TempDir dir;
    testsupport::DiscContents contents;
    contents.files = {{"SYSTEM.CNF", {'B', 'O', 'O', 'T', '\n'}}};
    testsupport::buildDiscImage(contents, dir / "other.iso");
    // A 64-byte file beginning with "DAX" and a zero byte, copied as 4 characters.
    std::vector<std::uint8_t> dax(64, 0);
    std::copy_n("DAX\0", 4, dax.begin());
    testsupport::writeFile(dir / "game.dax", dax);
    testsupport::writeFile(dir / "game.dtz", testsupport::makeGameDtz(kMode));

    const struct {
        Location location;
        LoadOutcome outcome;
        const char* message;
    } cases[] = {
        {{dir / "other.iso", ""}, LoadOutcome::ImageError, "There is no GAME.DTZ in other.iso."},
        {{dir / "other.iso", "DATA/GAME.DTZ"}, LoadOutcome::ImageError, "There is no DATA/GAME.DTZ in other.iso."},
        {{dir / "game.dax", ""}, LoadOutcome::ImageError,
         "game.dax is a DAX image, which this program cannot open; convert it to CSO, ZSO or a plain ISO image."},
        {{dir / "game.dtz", "DATA/GAME.DTZ"}, LoadOutcome::ImageError,
         "game.dtz is a zlib stream, such as a game.dtz, not a disc image; open it as a game.dtz."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Document document;
        const auto loaded = document.open(c.location);
        EXPECT_EQ(loaded.outcome, c.outcome);
        EXPECT_EQ(loaded.text().english(), c.message);
        // After a failed open the status shows no file.
        EXPECT_EQ(loaded.status.fileName.english(), "File: none");
    }
}

TEST(DiscDocument, AnUnfinishedWriteIsToldAndIsFinishedOrPutBack)
{
    const auto game = testsupport::makeGameDtz(kMode);
    const auto content = looseSave(game);
    for (const bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "finished" : "put back");
        GameDisc disc(testsupport::gameDisc(DiscForm::Psp, game, 20));
        const auto before = testsupport::readImage(disc.iso);
        // Simulates a write that stopped after its data step and before the records were updated,
        // so the image is left with a pending write.
        ASSERT_TRUE(writeKilledAfter(disc.iso, content, disc::Placement::InPlaceOnly, disc::WriteStep::DataWritten,
                                     std::nullopt));

        Document document;
        const auto loaded = document.open(disc.iso);
        // The open is stopped, reporting the pending write and whether it can be finished.
        EXPECT_EQ(loaded.outcome, LoadOutcome::UnfinishedWrite);
        EXPECT_EQ(loaded.message.english(), "game.iso has an unfinished write of DATA/GAME.DTZ: its new content is on disc, "
                                  "its records may not be; finish it or put the original back.");
        EXPECT_TRUE(loaded.writeCanFinish);

        // Exactly one of finishing or putting back runs, chosen by the loop value.
        finish ? document::finishUnfinishedWrite(disc.iso) : document::putBackUnfinishedWrite(disc.iso);
        ASSERT_TRUE(document.open(disc.iso).ok());
        auto files = disc.files;
        if (finish)
            files["DATA/GAME.DTZ"] = content;
        expectReadersSee(disc.iso, DiscForm::Psp, files);
        if (!finish) {
            // Putting back restores the image byte for byte.
            EXPECT_TRUE(testsupport::readImage(disc.iso) == before);
        }
    }
}

TEST(DiscDocument, AnImageChangedOrGoneSinceItWasOpenedIsNotWrittenUnasked)
{
    GameDisc disc(testsupport::gameDisc(DiscForm::Psp, testsupport::makeGameDtz(kMode), 8));
    Document document;
    ASSERT_TRUE(document.open(disc.iso).ok());
    edit(document);
    // Right after opening, a save has no risk to report.
    EXPECT_TRUE(document.writeRisks({}).empty());

    // Another program writes a file of the image: the save asks, and once agreed writes over the change.
    {
        // A second DiscImage stands in for another program. It overwrites AFTER.BIN in place with
        // new random bytes of the same length.
        disc::DiscImage other(disc.iso);
        const auto after = onlyFile(other, "AFTER.BIN");
        const auto replaced = testsupport::randomBytes(static_cast<std::size_t>(after.size), 5);
        disc::writeFile(other, after, replaced, disc::Placement::InPlaceOnly);
        disc.files["DATA/AFTER.BIN"] = replaced;
    }
    EXPECT_EQ(document.diskChange(), dtz::DiskChange::Changed);
    // The change shows up as a risk the caller is asked about before saving.
    EXPECT_EQ(document.writeRisks({}), std::vector{document::WriteRisk::ChangedOnDisk});
    // With the risk accepted, a default save writes over the change, and the other program's
    // AFTER.BIN survives, as the readers check below.
    const auto result = document.save();
    ASSERT_TRUE(result.fileWritten) << failureTexts(result);
    auto files = disc.files;
    files["DATA/GAME.DTZ"] = looseSave(testsupport::makeGameDtz(kMode));
    expectReadersSee(disc.iso, DiscForm::Psp, files);
    // After the save the document's view of the image is fresh again.
    EXPECT_EQ(document.diskChange(), dtz::DiskChange::Unchanged);

    // A gone image cannot be written anew: the save says so.
    fs::rename(disc.iso, disc.dir / "moved.iso");
    EXPECT_EQ(document.diskChange(), dtz::DiskChange::Gone);
    // A gone image is reported by diskChange, not listed as a write risk.
    EXPECT_TRUE(document.writeRisks({}).empty());
    // Even when writing a gone file is allowed, an image cannot be written anew; the save fails
    // and creates nothing at the old path.
    const auto gone = document.save(document::OversizedDictionary::SaveTheRest, {.writeGoneFile = true});
    EXPECT_FALSE(gone.fileWritten);
    EXPECT_EQ(failureTexts(gone), "game.iso is no longer there: it was deleted or moved away since it was opened. "
                                  "Nothing was written.\n");
    EXPECT_FALSE(fs::exists(disc.iso));
}

TEST(DiscDocument, UnsavedEditsAreKeptAndRecoveredForAFileInAnImage)
{
    GameDisc disc(testsupport::gameDisc(DiscForm::Ps2, testsupport::makeGameDtz(kMode), 0));
    const auto dataFolder = disc.dir / "data";
    Document document;
    ASSERT_TRUE(document.open(disc.iso).ok());
    document.grid(tables::TableKind::Weapons).setText(3, 2, "9");
    // The edit is kept in a recovery file under the data folder, keyed by the image and the path
    // inside it.
    EXPECT_EQ(document::keepUnsavedEdits(document, dataFolder).kept, document::RecoveryKept::Written);

    Document reopened;
    ASSERT_TRUE(reopened.open(disc.iso).ok());
    // A new document opened on the same image finds the recovery file through its own location,
    // which proves that the key depends only on where the file is.
    const auto recovery = document::readRecoveryFile(document::recoveryFilePath(dataFolder, reopened.location()));
    ASSERT_TRUE(recovery);
    EXPECT_TRUE(document::applyRecovery(reopened, *recovery).applied);
    EXPECT_EQ(reopened.grid(tables::TableKind::Weapons).text(3, 2), "9");
}
