// SPDX-License-Identifier: GPL-3.0-or-later
// A write killed after any of its steps loses nothing: the journal tells how
// far it went, a write whose data are whole can be finished, and any write
// can be undone to the byte.
#include "disc/disc_error.h"
#include "disc/disc_write.h"
#include "disc/journal.h"

#include "support/disc_checks.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace quill;
using namespace quill::disctest;
using disc::PendingState;
using disc::WriteStep;

namespace {

// Labels for the scoped trace. "?" covers any value outside the enumerators.
const char* stepName(WriteStep step)
{
    switch (step) {
    case WriteStep::OriginalKept:
        return "original kept";
    case WriteStep::JournalKept:
        return "journal kept";
    case WriteStep::DataPartlyWritten:
        return "data partly written";
    case WriteStep::DataWritten:
        return "data written";
    case WriteStep::RecordsWritten:
        return "records written";
    case WriteStep::OldSectorsCleared:
        return "old sectors cleared";
    case WriteStep::CopyWritten:
        return "copy written";
    }
    return "?";
}

std::vector<std::string> folderNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

} // namespace

namespace {

// Pairs the step after which the write is killed with the state pendingWrite must then report.
struct KillCase {
    WriteStep step;
    PendingState state;
};

// One disc built once, and what a write that runs to its end makes of it:
// every killed write starts again from a copy of the same original.
struct Scenario {
    GameDisc disc;
    disc::Placement placement;
    std::vector<std::uint8_t> original;
    std::vector<std::uint8_t> written;
    std::vector<std::uint8_t> content;

    // Four free sectors follow the file. The write is run once to its end here, so that `written`
    // is the reference every finished write is compared against.
    Scenario(DiscForm form, disc::Placement where) : disc(form, 10000, 4), placement(where)
    {
        // In place the content fills the free sectors after the file; moved it is three times as long.
        content = testsupport::randomBytes(where == disc::Placement::MayMoveToEnd ? 30000 : 10240 + 4 * 2048, 3);
        original = testsupport::readImage(disc.iso);
        disc::DiscImage image(disc.iso);
        disc::writeFile(image, onlyFile(image), content, placement);
        written = testsupport::readImage(disc.iso);
    }
};

// Runs the scenario's write on a fresh copy of its original image in
// `folder`, killed after `step`, then finishes it or puts it back and checks
// what is left.
void killAndRecover(const Scenario& scenario, const KillCase& c, bool keepBackup, bool finish, const fs::path& folder)
{
    // Each run gets its own folder, so a journal or backup left by one run cannot affect another.
    fs::create_directory(folder);
    const fs::path iso = folder / "game.iso";
    const fs::path backup = folder / "game.iso.GAME.DTZ.bak";
    // The original bytes are written out, not copied from disc.iso, because the constructor's
    // write has already changed disc.iso.
    testsupport::writeFile(iso, scenario.original);
    // ASSERT stops this run if the killed write could not be staged, since nothing after it would
    // mean anything.
    ASSERT_TRUE(writeKilledAfter(iso, scenario.content, scenario.placement, c.step,
                                 keepBackup ? std::optional(backup) : std::nullopt));
    const disc::PendingWrite pending = disc::pendingWrite(iso);
    EXPECT_EQ(pending.state, c.state);
    // Killed before any journal exists: the image must be untouched, and a fresh write on it must
    // give exactly `written`.
    if (c.state == PendingState::None) {
        EXPECT_EQ(testsupport::readImage(iso), scenario.original);
        // A side copy left by the killed write is no obstacle to the next.
        disc::DiscImage image(iso);
        disc::writeFile(image, onlyFile(image), scenario.content, scenario.placement);
        EXPECT_EQ(testsupport::readImage(iso), scenario.written);
        return;
    }
    EXPECT_EQ(pending.target, "DATA/GAME.DTZ");
    // An image with a pending write refuses to open, with the same text unfinishedWriteText builds
    // for it.
    try {
        disc::DiscImage image(iso);
        ADD_FAILURE() << "an image with an unfinished write opened";
    } catch (const disc::DiscError& error) {
        EXPECT_EQ(error.what(), disc::unfinishedWriteText(iso, pending).english());
    }
    // Only a write whose data are whole may be finished. Every other state must refuse, which also
    // shows that a refused finish leaves the image ready to be put back.
    if (c.state != PendingState::DataWritten) {
        EXPECT_THROW(disc::finishPendingWrite(iso), disc::DiscError);
    }
    if (finish) {
        disc::finishPendingWrite(iso);
        EXPECT_EQ(testsupport::readImage(iso), scenario.written);
    } else {
        disc::putBackPendingWrite(iso);
        EXPECT_EQ(testsupport::readImage(iso), scenario.original);
    }
    // Finishing or putting back both remove the pending state.
    EXPECT_EQ(disc::pendingWrite(iso).state, PendingState::None);
    // Only the image and, when one was kept, the backup remain.
    std::vector<std::string> left{"game.iso"};
    if (keepBackup) {
        left.push_back("game.iso.GAME.DTZ.bak");
        EXPECT_EQ(testsupport::readImage(backup), scenario.disc.game());
    }
    EXPECT_EQ(folderNames(folder), left);
}

} // namespace

TEST(Journal, AWriteKilledAfterAnyStepIsFinishedOrPutBack)
{
    // Killed after OriginalKept, nothing is pending yet. Killed after RecordsWritten, the state is
    // still DataWritten, so the write is finished by redoing it from its data.
    const KillCase inPlace[] = {
        {WriteStep::OriginalKept, PendingState::None},
        {WriteStep::JournalKept, PendingState::NothingWritten},
        {WriteStep::DataPartlyWritten, PendingState::Torn},
        {WriteStep::DataWritten, PendingState::DataWritten},
        {WriteStep::RecordsWritten, PendingState::DataWritten},
    };
    // A moved write has an extra OldSectorsCleared step, which also still reports DataWritten.
    const KillCase moved[] = {
        {WriteStep::JournalKept, PendingState::NothingWritten},
        {WriteStep::DataPartlyWritten, PendingState::Torn},
        {WriteStep::DataWritten, PendingState::DataWritten},
        {WriteStep::RecordsWritten, PendingState::DataWritten},
        {WriteStep::OldSectorsCleared, PendingState::DataWritten},
    };
    // Counts every run across all loops, so each run gets its own numbered folder.
    int run = 0;
    for (const DiscForm form : {DiscForm::Psp, DiscForm::Ps2}) {
        for (const disc::Placement placement : {disc::Placement::InPlaceOnly, disc::Placement::MayMoveToEnd}) {
            const Scenario scenario(form, placement);
            const bool isMoved = placement == disc::Placement::MayMoveToEnd;
            for (const auto& c : isMoved ? std::span<const KillCase>(moved) : std::span<const KillCase>(inPlace)) {
                // Every write can be put back, from the backup when one is kept; one whose data are whole can be finished.
                std::vector<std::pair<bool, bool>> endings{{false, false}};
                if (c.state != PendingState::None)
                    endings.push_back({true, false});
                if (c.state == PendingState::DataWritten)
                    endings.push_back({false, true});
                for (const auto& [keepBackup, finish] : endings) {
                    SCOPED_TRACE(std::string(formName(form)) + (isMoved ? ", moved" : ", in place") +
                                 (keepBackup ? ", with a backup" : ", without a backup") + ", killed after " +
                                 stepName(c.step) + (finish ? ", finished" : ", put back"));
                    killAndRecover(scenario, c, keepBackup, finish, scenario.disc.dir / std::to_string(run++));
                }
            }
        }
    }
}

TEST(Journal, ADamagedJournalIsSaidSoAndKeepsTheImageClosed)
{
    GameDisc disc(DiscForm::Psp, 10000);
    // A twelve-byte journal is written straight beside the image. Both reading it and opening the
    // image must refuse.
    testsupport::writeFile(disc::journalPath(disc.iso), std::vector<std::uint8_t>{'Q', 'M', 'J', 'O', 'U', 'R', 'N', '1', 0, 0, 0, 0});
    const std::string says = "The journal beside game.iso (game.iso.quillmore-journal) is damaged, so its unfinished write "
                             "can be neither finished nor undone; remove the journal to open the image as it is.";
    try {
        disc::pendingWrite(disc.iso);
        ADD_FAILURE() << "a damaged journal was read";
    } catch (const disc::DiscError& error) {
        EXPECT_EQ(error.what(), says);
    }
    EXPECT_THROW(disc::DiscImage image(disc.iso), disc::DiscError);
}

TEST(Journal, KeepsEveryRecordAndTellsAnyDamage)
{
    // Every field is set to a value other than its default, and the records include an empty
    // vector and a full 2048-byte one. A field the encoding dropped would therefore break the
    // round trip.
    disc::Journal journal;
    journal.target = "DATA/GAME.DTZ";
    journal.bytesBefore = 900000;
    journal.bytesAfter = 940000;
    journal.dataOffset = 897024;
    journal.dataLength = 30720;
    journal.dataCrc = 0x12345678;
    journal.oldOffset = 571392;
    journal.oldLength = 10240;
    journal.oldFileBytes = 10000;
    journal.oldCrc = 0x9ABCDEF0;
    journal.oldCopy = "/games/game.iso.quillmore-original";
    journal.oldCopyIsSide = true;
    journal.clearOld = true;
    journal.records = {{32768 + 80, {1, 2, 3}, {4, 5, 6}}, {897024 + 30720, {}, std::vector<std::uint8_t>(2048, 7)}};
    for (const bool zeroTail : {true, false}) {
        // Both a zero tail and a non-zero tail must round-trip, and damage to either must be
        // caught.
        journal.oldTail.assign(240, zeroTail ? 0 : 0x5A);
        const auto bytes = disc::encodeJournal(journal);
        EXPECT_EQ(disc::decodeJournal(bytes), journal);
        // One bit is flipped in every 97th byte, from byte 0 on, and each single flip must make
        // decoding fail.
        for (std::size_t at = 0; at < bytes.size(); at += 97) {
            auto damaged = bytes;
            damaged[at] ^= 0x10;
            EXPECT_FALSE(disc::decodeJournal(damaged)) << "byte " << at;
        }
        // Cutting off the last byte must also be refused.
        EXPECT_FALSE(disc::decodeJournal(std::span(bytes).first(bytes.size() - 1)));
    }
}
