// SPDX-License-Identifier: GPL-3.0-or-later
// The session keeping the user's work safe, with no window: a file changed,
// removed or hard-linked on disk before Save, the backup of the original, and
// the recovery file of unsaved edits.
#include "app/session/app_paths.h"
#include "app/session/editor_session.h"
#include "app/session/recovery_keeper.h"
#include "app/support/recording_channel.h"
#include "app/support/test_gui_application.h"

#include "document/document.h"
#include "document/recovery.h"
#include "support/session.h"
#include "support/synth.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

using namespace quill::app;
using quill::apptest::RecordingChannel;
using quill::document::RecoveryKept;
using quill::dtz::DiskChange;
using quill::dtz::WorkMode;
using quill::tables::CellPosition;
using quill::tables::Game;
using quill::tables::TableKind;
using namespace quill::testsupport;

namespace {

// The weapons grid and the cell that every test here edits.
constexpr GridRef kWeapons{TableKind::Weapons, Game::Lcs};
constexpr CellPosition kCell{2, 2};
// The recovery delay the tests set, so a recovery file appears well within waitFor's five seconds.
constexpr std::chrono::milliseconds kShortDelay{50};

// The exact question the tests expect when the file on disk differs from the one that was opened.
const QString kOverwrite = QStringLiteral("game.dtz was changed by another program since it was opened. Overwrite it?");

// Runs the event loop until `done` holds or five seconds pass.
bool waitFor(const std::function<bool()>& done)
{
    // Polls in 20 ms slices of event processing with 5 ms sleeps, so queued timers and file-watch
    // signals are delivered. It tests done() once more at the end, so a condition met at the
    // deadline still counts.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

// A session as the editor makes one, with its recovery files in a test folder
// and kept soon after an edit.
struct TestSession {
    // The data folder and delay are set in the constructor, before any file is opened, so a second
    // session opening the same game looks for recovery files in the same folder.
    TestSession(RecordingChannel& channel, const std::filesystem::path& dataFolder) : session(channel)
    {
        session.recovery().setDataFolder(dataFolder);
        session.recovery().setDelay(kShortDelay);
    }
    EditorSession session;
};

class FileSafetyTest : public ::testing::Test {
protected:
    // Each test starts with the original image open and clean, and read holds the cell's text as
    // opened.
    FileSafetyTest()
    {
        writeFile(game, original);
        EXPECT_TRUE(session.open(fromPath(game)));
        read = text();
    }

    // A static overload, so a test can also read the cell in a second session.
    static std::string text(const EditorSession& of)
    {
        return of.document().tables().grid(kWeapons.kind, kWeapons.game).text(kCell.column, kCell.row);
    }
    std::string text() const { return text(session); }
    // Changes the one cell as a single undo step labelled "Paste".
    void edit(const std::string& text) { session.changeCells(kWeapons, {{kCell, {}, text}}, QStringLiteral("Paste")); }
    // The file as another program leaves it: `cellText` in the cell, saved with no backup.
    std::vector<std::uint8_t> changeOnDisk(const std::string& cellText)
    {
        // Returns the bytes now on disk, so a test can compare the file with them after a refused
        // save.
        return changeWeaponsCellOnDisk(game, kCell, cellText);
    }
    std::string textOnDisk() const { return weaponsTextOnDisk(game, kCell); }
    // The path is derived from the data folder and the game path, so every session using dir /
    // "data" finds the same recovery file.
    std::filesystem::path recoveryFile() const { return quill::document::recoveryFilePath(dir / "data", game); }

    TempDir dir;
    std::filesystem::path game = dir / "game.dtz";
    std::vector<std::uint8_t> original = makeGameDtz(WorkMode::LcsPs2);
    RecordingChannel channel;
    // first owns the session, and session is a reference to it, so tests address it as in the
    // other fixtures. channel is declared before first because the session takes it.
    TestSession first{channel, dir / "data"};
    EditorSession& session = first.session;
    std::string read; // the cell as the file holds it
};

} // namespace

TEST_F(FileSafetyTest, AFileChangedOnDiskIsOverwrittenOnlyWhenTheUserSaysSo)
{
    edit("12.5");
    // The edit exists only in memory when another program writes 99 into the same cell.
    const auto theirs = changeOnDisk("99");
    std::vector<DiskChange> told;
    // told collects the disk-state changes from here on; the last check expects exactly Changed,
    // then Unchanged.
    QObject::connect(&session, &EditorSession::diskChanged, [&](DiskChange change) { told.push_back(change); });

    // Cancel at the overwrite question leaves the other program's bytes on disk and the edit
    // unsaved.
    channel.answers = {QStringLiteral("Cancel")};
    EXPECT_FALSE(session.save().fileWritten);
    EXPECT_EQ(channel.questions, QStringList{kOverwrite});
    EXPECT_EQ(readFile(game), theirs);
    EXPECT_TRUE(session.hasUnsavedChanges());
    EXPECT_EQ(session.diskState(), DiskChange::Changed);

    // Closing with the edits unsaved: Save, then Cancel at the overwrite question, keeps the file open.
    channel.saveChangesAnswer = UnsavedAnswer::Save;
    channel.answers = {QStringLiteral("Cancel")};
    EXPECT_FALSE(session.maySetAside());
    EXPECT_EQ(readFile(game), theirs);

    // Cleared so the next check sees only the question asked by this save.
    channel.questions.clear();
    channel.answers = {QStringLiteral("Overwrite")};
    EXPECT_TRUE(session.save().fileWritten);
    EXPECT_EQ(channel.questions, QStringList{kOverwrite});
    EXPECT_EQ(textOnDisk(), "12.5");
    EXPECT_FALSE(session.hasUnsavedChanges());
    // After the overwrite, the file on disk is the one the session wrote, so the state returns to
    // Unchanged.
    EXPECT_EQ(session.diskState(), DiskChange::Unchanged);
    EXPECT_EQ(told, (std::vector{DiskChange::Changed, DiskChange::Unchanged}));
    // The backup holds the file as it was before this first save over it: the other program's.
    EXPECT_EQ(readFile(dir / "game.dtz.bak"), theirs);
    EXPECT_TRUE(channel.messages.isEmpty()) << channel.messages.join('\n').toStdString();
}

TEST_F(FileSafetyTest, AFileOnlyTouchedIsSavedWithoutAQuestion)
{
    edit("12.5");
    // Only the modification time moves an hour ahead while the bytes stay the same. A newer time
    // alone does not lead to the overwrite question.
    std::filesystem::last_write_time(game, std::filesystem::last_write_time(game) + std::chrono::hours(1));
    EXPECT_TRUE(session.save().fileWritten);
    EXPECT_TRUE(channel.questions.isEmpty());
    EXPECT_EQ(textOnDisk(), "12.5");
}

TEST_F(FileSafetyTest, AFileThatIsGoneIsWrittenAnewAfterAsking)
{
    edit("12.5");
    std::filesystem::remove(game);
    // checkDisk updates diskState at once, without waiting for the watch.
    session.checkDisk();
    EXPECT_EQ(session.diskState(), DiskChange::Gone);

    channel.answers = {QStringLiteral("Cancel")};
    EXPECT_FALSE(session.save().fileWritten);
    ASSERT_EQ(channel.questions.size(), 1);
    EXPECT_TRUE(channel.questions[0].startsWith(
        "game.dtz is no longer there: it was deleted or moved away since it was opened. Save it anew as "));
    // Cancel writes nothing, so the file is still missing.
    EXPECT_FALSE(std::filesystem::exists(game));

    channel.answers = {QStringLiteral("Save")};
    EXPECT_TRUE(session.save().fileWritten);
    EXPECT_EQ(textOnDisk(), "12.5");
    // No backup is made, since there was no file left to back up.
    EXPECT_FALSE(std::filesystem::exists(dir / "game.dtz.bak"));
    EXPECT_EQ(session.diskState(), DiskChange::Unchanged);
    EXPECT_TRUE(channel.messages.isEmpty()) << channel.messages.join('\n').toStdString();
}

TEST_F(FileSafetyTest, TheBackupIsTheOriginalWrittenOnceAndNeverOverwritten)
{
    edit("12.5");
    ASSERT_TRUE(session.save().fileWritten);
    // The first save copies the file as it was opened into game.dtz.bak.
    EXPECT_EQ(readFile(dir / "game.dtz.bak"), original);
    edit("13.5");
    ASSERT_TRUE(session.save().fileWritten);
    // A later save leaves the backup alone, so it still holds the original rather than the first
    // save's result.
    EXPECT_EQ(readFile(dir / "game.dtz.bak"), original);
    EXPECT_EQ(textOnDisk(), "13.5");
}

TEST_F(FileSafetyTest, WithBackupsTurnedOffNoneIsWritten)
{
    // With backups off and no hard links, the save writes without asking anything.
    session.setKeepBackup(false);
    edit("12.5");
    ASSERT_TRUE(session.save().fileWritten);
    EXPECT_FALSE(std::filesystem::exists(dir / "game.dtz.bak"));
    EXPECT_TRUE(channel.questions.isEmpty());
}

#ifndef _WIN32
TEST_F(FileSafetyTest, AHardLinkedFileWithoutBackupIsWrittenInPlaceOnlyAfterAsking)
{
    // A second name for the same file. Once backups are off, saving into it needs the user's
    // consent.
    std::filesystem::create_hard_link(game, dir / "other-name.dtz");
    session.setKeepBackup(false);
    edit("12.5");

    channel.answers = {QStringLiteral("Cancel")};
    EXPECT_FALSE(session.save().fileWritten);
    ASSERT_EQ(channel.questions.size(), 1);
    EXPECT_TRUE(channel.questions[0].startsWith("game.dtz has other names (hard links)"));
    // After Cancel, the other name still shows the original bytes.
    EXPECT_EQ(readFile(dir / "other-name.dtz"), original);

    channel.answers = {QStringLiteral("Save in place")};
    // "Save in place" writes into the shared file, so both names show the new bytes.
    EXPECT_TRUE(session.save().fileWritten);
    EXPECT_EQ(textOnDisk(), "12.5");
    EXPECT_EQ(readFile(dir / "other-name.dtz"), readFile(game));
    EXPECT_FALSE(std::filesystem::exists(dir / "game.dtz.bak"));
}
#endif

TEST_F(FileSafetyTest, TheWatchNoticesAnotherProgramsWrite)
{
    // No checkDisk here: the watch alone must notice the change, and waitFor runs the event loop
    // so its notifications arrive.
    changeOnDisk("99");
    EXPECT_TRUE(waitFor([&] { return session.diskState() == DiskChange::Changed; }));
    std::filesystem::remove(game);
    EXPECT_TRUE(waitFor([&] { return session.diskState() == DiskChange::Gone; }));
    // Opened again, the file is the one the editor knows.
    writeFile(game, original);
    // Opening again resets the disk state to Unchanged.
    ASSERT_TRUE(session.open(fromPath(game)));
    EXPECT_EQ(session.diskState(), DiskChange::Unchanged);
}

TEST_F(FileSafetyTest, UnsavedEditsAreKeptSoonAfterAnEditAndGoWithTheSave)
{
    edit("12.5");
    // The recovery file appears on its own, about kShortDelay after the edit.
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(recoveryFile()); }));
    const auto kept = quill::document::readRecoveryFile(recoveryFile());
    ASSERT_TRUE(kept);
    // The patch holds one cell change, carrying the new text.
    ASSERT_EQ(kept->patch.cells.size(), 1U);
    EXPECT_EQ(kept->patch.cells[0].newText, "12.5");

    // Undone, there is nothing left to keep.
    session.undoStack().undo();
    // Undoing back to the saved state removes the recovery file.
    EXPECT_TRUE(waitFor([&] { return !std::filesystem::exists(recoveryFile()); }));

    session.undoStack().redo();
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(recoveryFile()); }));
    ASSERT_TRUE(session.save().fileWritten);
    // Saving removes the recovery file at once, without waiting for the delay.
    EXPECT_FALSE(std::filesystem::exists(recoveryFile()));
}

TEST_F(FileSafetyTest, DiscardCloseAndACleanEndRemoveTheRecoveryFile)
{
    // Three ways of leaving the edited file: discard and close, a plain close, and opening a file
    // again. Each should remove the recovery file.
    const std::function<void()> endings[] = {
        [&] {
            channel.saveChangesAnswer = UnsavedAnswer::Discard;
            ASSERT_TRUE(session.maySetAside());
            session.close();
        },
        [&] { session.close(); },
        [&] { ASSERT_TRUE(session.open(fromPath(game))); }, // another file opened, here the same again
    };
    // Each ending gets a fresh edit, and the session is reopened when the previous ending closed
    // it.
    for (const auto& end : endings) {
        if (!session.isOpen()) {
            ASSERT_TRUE(session.open(fromPath(game)));
        }
        // The new text always differs from the cell's current one, so the change really is an
        // edit.
        edit(text() == "12.5" ? "13.5" : "12.5");
        // keepNow writes the recovery file at once instead of waiting for the delay.
        ASSERT_EQ(session.recovery().keepNow(), RecoveryKept::Written);
        ASSERT_TRUE(std::filesystem::exists(recoveryFile()));
        end();
        EXPECT_FALSE(std::filesystem::exists(recoveryFile()));
    }

    // A clean end: the session goes after the user saved or discarded.
    {
        // The second session is destroyed at the end of the block with its edit unsaved, and its
        // recovery file goes with it.
        TestSession second{channel, dir / "data"};
        ASSERT_TRUE(second.session.open(fromPath(game)));
        second.session.changeCells(kWeapons, {{kCell, {}, "14.5"}}, QStringLiteral("Paste"));
        ASSERT_EQ(second.session.recovery().keepNow(), RecoveryKept::Written);
    }
    EXPECT_FALSE(std::filesystem::exists(recoveryFile()));
}

TEST_F(FileSafetyTest, AfterACrashTheEditsAreOfferedAndRecovered)
{
    edit("12.5");
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(recoveryFile()); }));

    // The first session is left as it was, as a killed editor leaves it; a second one opens the file.
    channel.answers = {QStringLiteral("Recover")};
    // The second session uses the same data folder, so opening the game finds the file the first
    // session left and asks whether to recover.
    TestSession second{channel, dir / "data"};
    ASSERT_TRUE(second.session.open(fromPath(game)));
    ASSERT_EQ(channel.questions.size(), 1);
    EXPECT_TRUE(channel.questions[0].startsWith("Recover the unsaved changes to game.dtz from "));
    // The recovered edit is applied with no undo steps, yet the session counts it as unsaved.
    EXPECT_EQ(text(second.session), "12.5");
    EXPECT_TRUE(second.session.hasUnsavedChanges());
    EXPECT_EQ(second.session.undoStack().count(), 0);
    // Recovery changes only the document in memory; the disk still holds the text as first read,
    // and the recovery file stays until a save.
    EXPECT_EQ(textOnDisk(), read);
    EXPECT_TRUE(std::filesystem::exists(recoveryFile()));

    // Saving writes the recovered edit and removes the recovery file.
    ASSERT_TRUE(second.session.save().fileWritten);
    EXPECT_EQ(textOnDisk(), "12.5");
    EXPECT_FALSE(std::filesystem::exists(recoveryFile()));
    EXPECT_TRUE(channel.messages.isEmpty()) << channel.messages.join('\n').toStdString();
}

TEST_F(FileSafetyTest, RecoveredEditsCanBeDiscarded)
{
    edit("12.5");
    // Written at once, so the second session finds it without waiting.
    ASSERT_EQ(session.recovery().keepNow(), RecoveryKept::Written);

    // Discard opens the file as it is on disk and removes the recovery file.
    channel.answers = {QStringLiteral("Discard")};
    TestSession second{channel, dir / "data"};
    ASSERT_TRUE(second.session.open(fromPath(game)));
    EXPECT_EQ(channel.questions.size(), 1);
    EXPECT_EQ(text(second.session), read);
    EXPECT_FALSE(second.session.hasUnsavedChanges());
    EXPECT_FALSE(std::filesystem::exists(recoveryFile()));
}

TEST_F(FileSafetyTest, EditsThatNoLongerApplyAreRefusedAndKeptAside)
{
    edit("12.5");
    ASSERT_EQ(session.recovery().keepNow(), RecoveryKept::Written);
    // Another program changes the same cell before the editor is started again.
    changeOnDisk("99");

    channel.answers = {QStringLiteral("Recover")};
    TestSession second{channel, dir / "data"};
    ASSERT_TRUE(second.session.open(fromPath(game)));
    // Recovery is refused: the document shows the disk's 99, nothing is unsaved, and one message
    // explains why.
    EXPECT_EQ(text(second.session), "99");
    EXPECT_FALSE(second.session.hasUnsavedChanges());
    ASSERT_EQ(channel.messages.size(), 1);
    const QString& told = channel.messages[0];
    EXPECT_TRUE(told.startsWith("The unsaved changes to game.dtz from ")) << told.toStdString();
    EXPECT_TRUE(told.contains("no longer apply: the file has changed since.")) << told.toStdString();
    // The recovery file is set aside under the name the message gives.
    EXPECT_FALSE(std::filesystem::exists(recoveryFile()));
    // The recovery folder then holds exactly one file, the one set aside, and the message names
    // its path.
    const auto folder = recoveryFile().parent_path();
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++aside;
        EXPECT_TRUE(told.contains(fromPath(entry.path()))) << told.toStdString();
    }
    EXPECT_EQ(aside, 1);
}

TEST_F(FileSafetyTest, EditsThatCannotBeKeptAreToldOnce)
{
    // A recovery folder that cannot be made: a file stands where it would be.
    writeFile(dir / "data", {});
    // Each keepNow fails because a file stands where the data folder would be made.
    edit("12.5");
    EXPECT_EQ(session.recovery().keepNow(), RecoveryKept::Failed);
    edit("13.5");
    EXPECT_EQ(session.recovery().keepNow(), RecoveryKept::Failed);
    // The second failure adds no message, so the user is told only once.
    ASSERT_EQ(channel.messages.size(), 1);
    EXPECT_TRUE(channel.messages[0].startsWith("The unsaved changes could not be kept for recovery after a crash. "))
        << channel.messages[0].toStdString();
}

TEST_F(FileSafetyTest, EditsNotKeptBecauseTheFileChangedAreLeftToTheBar)
{
    edit("12.5");
    changeOnDisk("99");
    // A file changed on disk also makes keepNow fail, but without any message and without writing
    // a recovery file.
    EXPECT_EQ(session.recovery().keepNow(), RecoveryKept::Failed);
    EXPECT_TRUE(channel.messages.isEmpty()) << channel.messages.join('\n').toStdString();
    EXPECT_FALSE(std::filesystem::exists(recoveryFile()));
}
