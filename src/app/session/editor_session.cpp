// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/editor_session.h"

#include "app/session/app_paths.h"
#include "app/session/caption_text.h"
#include "app/session/cell_edit_command.h"
#include "app/session/disk_watch.h"
#include "app/session/emulator.h"
#include "app/session/recovery_keeper.h"
#include "app/session/room_on_disc.h"
#include "app/session/texture_import_command.h"
#include "document/image_source.h"
#include "document/patch.h"
#include "document/player_patch.h"
#include "dtz/file_io.h"
#include "language/shown_text.h"
#include "tables/editable_cells.h"
#include "tables/layouts.h"
#include "textures/inspection.h"
#include "textures/texture_error.h"

#include <QCursor>
#include <QEventLoop>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QThreadPool>
#include <QUndoStack>

#include <algorithm>
#include <atomic>
#include <exception>
#include <future>
#include <memory>
#include <stdexcept>

namespace quill::app {

namespace {

// Opening and saving may take a moment: the cursor says so.
class BusyCursor {
public:
    // Qt keeps override cursors on a stack: each guard pushes one wait cursor and its destructor
    // pops exactly that one, so nested guards unwind in order and an exception thrown while a
    // guard lives still restores the cursor.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Copying is deleted because a copy would pop the cursor stack a second time for a single
    // push.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

// Builds a document with no file open from the settings path and passes it to the main
// constructor, which accepts only a closed document.
EditorSession::EditorSession(UserChannel& channel, std::filesystem::path settingsPath, QObject* parent)
    : EditorSession(channel, document::Document(std::move(settingsPath)), parent)
{
}

// Every helper is created with the session as its Qt parent, so Qt deletes them with it; the undo
// stack is the one helper that the destructor also deletes by hand, earlier.
EditorSession::EditorSession(UserChannel& channel, document::Document document, QObject* parent)
    : QObject(parent), channel_(channel), document_(std::move(document)), undoStack_(new QUndoStack(this)),
      recovery_(new RecoveryKeeper(document_, channel_, this)), room_(new RoomOnDisc(document_, this)),
      emulator_(new EmulatorRun(this)), diskWatch_(new DiskWatch(this))
{
    // Every signal and flag below starts from the closed state, so a document that is already open
    // is refused before any connection is made.
    if (document_.isOpen())
        throw std::invalid_argument("a session starts with no file open");
    // The undo stack reports reaching or leaving its clean index after an undo, redo or setClean;
    // tellUnsaved merges that with the flag for changes made outside the stack.
    connect(undoStack_, &QUndoStack::cleanChanged, this, [this] { tellUnsaved(); });
    // Every change of the document counts as an edit for the recovery file.
    connect(this, &EditorSession::cellsChanged, recovery_, &RecoveryKeeper::editMade);
    connect(this, &EditorSession::tablesReset, recovery_, &RecoveryKeeper::editMade);
    connect(this, &EditorSession::texturesChanged, recovery_, &RecoveryKeeper::editMade);
    connect(this, &EditorSession::texturesReset, recovery_, &RecoveryKeeper::editMade);
    // RoomOnDisc hears the same four change signals as the recovery keeper: the two resets through
    // this loop and the two finer changes just below.
    for (const auto edited : {&EditorSession::tablesReset, &EditorSession::texturesReset})
        connect(this, edited, room_, &RoomOnDisc::editMade);
    connect(this, &EditorSession::cellsChanged, room_, &RoomOnDisc::editMade);
    connect(this, &EditorSession::texturesChanged, room_, &RoomOnDisc::editMade);
    // When the emulator program ends, its name becomes a notice, for example "ppsspp has ended.".
    connect(emulator_, &EmulatorRun::ended, this,
            [this](const QString& program) { emit notice(tr("%1 has ended.").arg(program)); });
    // Any hint from the watcher only triggers a fresh comparison with the disk; checkDisk decides
    // whether the state really changed.
    connect(diskWatch_, &DiskWatch::mayHaveChanged, this, &EditorSession::checkDisk);
    // One thread at a time: stream checks run in turn, and checkStreamInBackground drops any
    // queued check when a new file is shown.
    streamChecks_.setMaxThreadCount(1);
}

// The destructor body runs while every member still exists; the QObject base deletes the remaining
// children only afterwards.
EditorSession::~EditorSession()
{
    // A check still running posts to the session: it ends while the session is whole.
    streamChecks_.clear();
    // clear() drops checks not yet started and waitForDone() waits for a running one, whose queued
    // result is aimed at this object.
    streamChecks_.waitForDone();
    // Only a clean end gets here, the user having saved or given up the edits:
    // the recovery file goes. A crash or a kill leaves it for the next start.
    recovery_->forget();
    // The steps go quietly: nothing may answer their last signals.
    undoStack_->disconnect();
    // Deleted here rather than among the QObject children, so that its commands, which hold the
    // session, are destroyed while the document and the maps still exist.
    delete undoStack_;
}

bool EditorSession::hasUnsavedChanges() const
{
    // Unsaved means either a step exists past the clean index, or the document was changed by a
    // patch or recovered edits, which never enter the stack.
    return changedOutsideStack_ || !undoStack_->isClean();
}

// Emits only on a real transition: for example, with the outside flag set, undoing back to the
// clean index leaves hasUnsavedChanges true, so nothing is emitted.
void EditorSession::tellUnsaved()
{
    const bool unsaved = hasUnsavedChanges();
    if (unsaved == toldUnsaved_)
        return;
    toldUnsaved_ = unsaved;
    emit unsavedChanged(unsaved);
}

// Clears the outside flag before the stack, so that the cleanChanged emitted by clear() already
// reads the final state; the last tellUnsaved covers a stack that was clean all along.
void EditorSession::forgetEdits()
{
    changedOutsideStack_ = false;
    undoStack_->clear();
    unsavedTextures_.clear();
    tellUnsaved();
}

void EditorSession::markChangedOutsideStack()
{
    changedOutsideStack_ = true;
    tellUnsaved();
}

// Refused while a worker writes the image, since the document must stay open under it; in that
// case nothing at all changes.
void EditorSession::close()
{
    if (saving_)
        return;
    // The recovery file is dropped before the edits are forgotten, so nothing is left that could
    // be offered when the same file is opened again.
    recovery_->forget();
    diskWatch_->stop();
    forgetEdits();
    document_.close();
    room_->reset();
    // Raising the counter makes any stream-check result still on its way for the old file fail its
    // comparison and be dropped.
    ++shownFile_;
    setStreamWarning(QString());
    setDiskState(dtz::DiskChange::Unchanged);
    emit closed();
    // Empty status texts clear whatever status the closed file had shown.
    emit statusChanged(document::StatusTexts{});
}

// Only a real change of the disk state is emitted, so repeated checks that find the same answer
// stay silent.
void EditorSession::setDiskState(dtz::DiskChange change)
{
    if (change == diskState_)
        return;
    diskState_ = change;
    emit diskChanged(change);
}

// While saving, the comparison is skipped; the save calls it itself once the write is over.
void EditorSession::checkDisk()
{
    // While the worker writes the file it also updates what the document knows of it.
    if (!isOpen() || saving_)
        return;
    setDiskState(document_.diskChange());
}

// Refused while saving, because close() would also be refused and the new file would open over the
// old one.
bool EditorSession::open(const QString& path)
{
    if (saving_)
        return false;
    close();
    // The location starts with no path inside an image; openAsked fills it in when an image holds
    // several candidates.
    const document::LoadResult result = openAsked({toPath(path), {}});
    // Any outcome other than CannotOpen has something to show in the status, even a failed one.
    if (result.outcome != document::LoadOutcome::CannotOpen)
        emit statusChanged(result.status);
    if (!result.ok()) {
        // A choice the user cancelled needs no message.
        if (result.outcome != document::LoadOutcome::SeveralInImage &&
            result.outcome != document::LoadOutcome::UnfinishedWrite)
            channel_.showMessage(language::shownText(result.text()));
        return false;
    }
    // Watching begins only after a successful open, with the path the document actually opened.
    diskWatch_->watch(document_.filePath());
    room_->reset();
    emit opened();
    // The stream check starts only after opened() is emitted, and the check is tied to the file
    // counter as it stands now.
    checkStreamInBackground(std::move(result.streamCheck));
    // Asked with the file shown, so that the user sees whose changes are offered.
    // Recovered edits are no undo step, as an applied patch.
    if (recovery_->offer()) {
        markChangedOutsideStack();
        emit tablesReset();
        emit texturesReset();
    }
    return true;
}

// Loops until the open settles: a choice among files in an image and one settling of an unfinished
// write each lead to one more open of the same location.
document::LoadResult EditorSession::openAsked(document::Location location)
{
    bool settled = false;
    for (;;) {
        document::LoadResult result;
        {
            const BusyCursor busy;
            // The document is reopened under the wait cursor on every pass; the cursor is gone
            // again before any question is asked.
            result = document_.open(location);
        }
        if (result.outcome == document::LoadOutcome::SeveralInImage) {
            QStringList paths;
            for (const std::string& path : result.pathsInImage)
                paths << fromUtf8(path);
            // Example: for an image holding two candidates, the list shows both paths; the index
            // chosen picks the matching entry of pathsInImage, whose order the list keeps.
            const auto chosen = channel_.choose(tr("%1 Which one shall open?").arg(language::shownText(result.message)), paths);
            // No choice means the user cancelled: the SeveralInImage result goes back as it is,
            // and open() shows no message for it.
            if (!chosen)
                return result;
            location.pathInImage = result.pathsInImage[static_cast<std::size_t>(*chosen)];
            continue;
        }
        // Settled once: a write that is still there was not settled after all.
        if (result.outcome == document::LoadOutcome::UnfinishedWrite && !settled) {
            // A refusal or a failure returns the UnfinishedWrite result; a failure has already
            // been shown by settleUnfinishedWrite.
            if (!settleUnfinishedWrite(location.file, result))
                return result;
            // The flag allows a single settling: a second UnfinishedWrite returns instead of
            // asking again, so the loop cannot repeat forever.
            settled = true;
            continue;
        }
        return result;
    }
}

// Example: when the write can finish, the answers are "Finish it", "Put the original back",
// "Cancel" and Cancel is index 2; otherwise only the last two remain and Cancel is index 1.
bool EditorSession::settleUnfinishedWrite(const std::filesystem::path& image, const document::LoadResult& result)
{
    QStringList answers;
    if (result.writeCanFinish)
        answers << tr("Finish it");
    answers << tr("Put the original back") << tr("Cancel");
    // The first answer is the default and the last answer is what escape gives, so escaping always
    // cancels.
    const int answer = channel_.ask({language::shownText(result.message), answers, 0, static_cast<int>(answers.size() - 1)});
    if (answer == answers.size() - 1)
        return false;
    try {
        // Index 0 means finishing only when that answer was offered; every other answer that is
        // not Cancel puts the original back.
        if (result.writeCanFinish && answer == 0)
            document::finishUnfinishedWrite(image);
        else
            document::putBackUnfinishedWrite(image);
    } catch (const std::exception& error) {
        // A failure to finish or to put back is shown here and ends the open with the unfinished
        // result.
        channel_.showMessage(language::shownError(error));
        return false;
    }
    return true;
}

// Runs the check on the pool thread; only a warning, not the check, comes back to the main thread,
// through a queued call.
void EditorSession::checkStreamInBackground(document::StreamCheck check)
{
    // A check not yet started is of a file no longer shown.
    streamChecks_.clear();
    // The file counter is copied now, so a result for a file shown earlier can be recognised
    // later.
    streamChecks_.start([this, check = std::move(check), file = shownFile_] {
        const std::optional<text::UserText> warning = check.warning();
        if (!warning)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, file, warning = *warning] {
                // Applied only when the same file is still shown: a close, a new open or a save
                // that rewrote the stream has raised the counter meanwhile.
                if (file == shownFile_ && isOpen())
                    setStreamWarning(language::shownText(warning));
            },
            Qt::QueuedConnection);
    });
}

// Only a changed warning is emitted; an empty text means no warning.
void EditorSession::setStreamWarning(const QString& warning)
{
    if (warning == streamWarning_)
        return;
    streamWarning_ = warning;
    emit streamWarningChanged(warning);
}

// Answers whether the open file may be closed or replaced; false keeps it in place, and a save
// under way always keeps it.
bool EditorSession::maySetAside()
{
    if (saving_)
        return false;
    // Asked first, so that an edit still open in a cell editor becomes an undo step before the
    // question of unsaved changes.
    emit editsCommitRequested();
    if (!isOpen() || !hasUnsavedChanges())
        return true;
    switch (channel_.askSaveChanges(saveChangesQuestion(fromPath(document_.filePath())))) {
    case UnsavedAnswer::Cancel: return false;
    case UnsavedAnswer::Discard: return true;
    case UnsavedAnswer::Save: break;
    }
    save();
    // A save that was refused, cancelled or left the fonts or menu unpacked still leaves changes,
    // so the file is not set aside.
    return !hasUnsavedChanges();
}

// Flow: collect risks and consent, pack edits into the image under held recovery and room updates,
// write on a worker while events flow, possibly retry with a move, then record the outcome and
// refresh the disk state.
document::SaveResult EditorSession::save()
{
    document::SaveResult result;
    if (!isOpen() || saving_)
        return result;
    emit editsCommitRequested();
    // The backup setting comes from the session; mayWriteFile adds the flags the user agreed to.
    document::WriteOptions options{.keepBackup = keepBackup_};
    if (!mayWriteFile(options))
        return result;
    // Recovery and room bookkeeping are held while the write runs, because the nested event loop
    // would otherwise let their timers act on a half-saved document.
    recovery_->hold();
    room_->hold();
    {
        const BusyCursor busy;
        result = document_.putEditsIntoImage();
        // The image file is written only when packing produced tables to write.
        if (result.tablesWritten)
            writeImageKeepingEventsFlowing(result, options);
    }
    // Asked after the wait cursor is gone, so the question shows with the normal cursor.
    if (result.doesNotFitInPlace)
        offerMoveToEnd(result, options);
    noteSave(result);
    // A written file makes the room on disc start over; otherwise the edits still count against
    // it.
    if (result.fileWritten)
        room_->reset();
    else
        room_->editMade();
    if (result.fileWritten) {
        // The file now holds a stream of zlib's own.
        ++shownFile_;
        setStreamWarning(QString());
    }
    // A save replaces the file by a rename, which the watch loses.
    diskWatch_->rewatch();
    checkDisk();
    emit saved(result);
    return result;
}

// Writes a copy without marking the edits as saved: noteSave is not called, so the unsaved state
// and the recovery file stay.
void EditorSession::saveCopyAs()
{
    if (!isOpen() || saving_)
        return;
    emit editsCommitRequested();
    const QString folder = QFileInfo(fromPath(document_.filePath())).absolutePath();
    const QString chosen = channel_.askSaveFile(FilePurpose::SaveGameCopy,
                                                QDir(folder).filePath(fromUtf8(document_.fileName()).toLower()));
    if (chosen.isEmpty())
        return;
    const std::filesystem::path target = toPath(chosen);
    std::error_code ec;
    // Saving a copy over the very file that is open is just a save; the error_code overload
    // returns false instead of throwing when the target does not exist yet, so a new target takes
    // the copy path.
    if (document_.location().pathInImage.empty() && std::filesystem::equivalent(target, document_.filePath(), ec)) {
        save();
        return;
    }
    document::SaveResult result;
    {
        const BusyCursor busy;
        result = document_.saveCopyAs(target);
    }
    emit saved(result);
    if (result.fileWritten)
        emit notice(tr("A copy was saved as %1.").arg(QDir::toNativeSeparators(chosen)));
}

// The disk state is refreshed first so that what is shown agrees with the risks about to be asked;
// the first refusal stops the save.
bool EditorSession::mayWriteFile(document::WriteOptions& options)
{
    setDiskState(document_.diskChange());
    for (const document::WriteRisk risk : document_.writeRisks(options))
        if (!agreesToWrite(risk, options))
            return false;
    return true;
}

// The enum values match the order of the two buttons, so an answer of 0 is the first button.
bool EditorSession::agreesToWrite(document::WriteRisk risk, document::WriteOptions& options)
{
    const QString situation = language::shownText(document::writeRiskText(risk, document_.filePath()));
    enum { Yes, No };
    switch (risk) {
    case document::WriteRisk::ChangedOnDisk:
        // Overwriting a file that changed on disk defaults to Cancel, and escape cancels too.
        return channel_.ask({tr("%1 Overwrite it?").arg(situation),
                             {tr("Overwrite"), tr("Cancel")}, No, No}) == Yes;
    case document::WriteRisk::Gone:
        // For a file that is gone, Save is the default; the answer is also stored in the options
        // so the writer may create the file.
        options.writeGoneFile =
            channel_.ask({tr("%1 Save it anew as %2?")
                              .arg(situation, QDir::toNativeSeparators(fromPath(document_.filePath()))),
                          {tr("Save"), tr("Cancel")}, Yes, No}) == Yes;
        return options.writeGoneFile;
    case document::WriteRisk::InPlaceWithoutBackup:
        // Writing in place without a backup defaults to Cancel; consent is passed on to the writer
        // through the options.
        options.writeLinkedFileInPlace =
            channel_.ask({tr("%1 Save it in place?").arg(situation),
                          {tr("Save in place"), tr("Cancel")}, No, No}) == Yes;
        return options.writeLinkedFileInPlace;
    }
    // Reached only for a risk value not listed above, which is never agreed to.
    return false;
}

void EditorSession::offerMoveToEnd(document::SaveResult& result, document::WriteOptions& options)
{
    // The refusal becomes the question; either way it is not told again.
    QString refusal;
    // Every SaveFileError event is taken out of the result; when there are several, the text of
    // the last one becomes the question.
    std::erase_if(result.events, [&refusal](const document::SaveEvent& event) {
        const auto* error = std::get_if<document::SaveFileError>(&event);
        if (error != nullptr)
            refusal = language::shownText(error->text);
        return error != nullptr;
    });
    enum { Move, Cancel };
    const QString question = tr("%1 Move it to the end of the image? A loader that reads the file by "
                                    "its sector address may then fail to find it.")
                                     .arg(refusal);
    // Cancel is both the default and the escape answer, so anything but the move button leaves the
    // result unwritten.
    if (channel_.ask({question, {tr("Move to the end"), tr("Cancel")}, Cancel, Cancel}) != Move)
        return;
    options.moveIfNeeded = true;
    // Cleared so that the result no longer reports a refusal once the move has been tried.
    result.doesNotFitInPlace = false;
    const BusyCursor busy;
    writeImageKeepingEventsFlowing(result, options);
}

// The options are taken by value: the progress callback added here stays in this copy and never
// reaches the caller's options.
void EditorSession::writeImageKeepingEventsFlowing(document::SaveResult& result, document::WriteOptions options)
{
    std::shared_ptr<ProgressView> progress =
        channel_.showProgress(tr("Writing %1").arg(fromPath(document_.filePath().filename())), false);
    std::weak_ptr<ProgressView> shown = progress;
    // Called on the worker thread; the numbers are posted to the main thread, and the weak pointer
    // skips them once the progress view is gone.
    options.progress = [this, shown](std::uint64_t done, std::uint64_t total) {
        QMetaObject::invokeMethod(
            this,
            [shown, done, total] {
                if (const auto view = shown.lock())
                    view->setProgress(done, total);
            },
            Qt::QueuedConnection);
    };
    // The flag is set around the whole write so that, while the nested loop runs, every entry
    // point that checks it refuses.
    saving_ = true;
    runKeepingEventsFlowing([this, &result, &options] { document_.writeImageToFile(result, options); });
    saving_ = false;
}

// Blocks the caller until the work ends while the event loop keeps running; an exception thrown by
// the work is rethrown to the caller.
void EditorSession::runKeepingEventsFlowing(const std::function<void()>& work)
{
    QEventLoop loop;
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> outcome = done->get_future();
    // A pooled thread: its memory stays at hand from one save to the next.
    QThreadPool::globalInstance()->start([&work, &loop, done] {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued rather than called: if the work ends before exec() starts, the quit waits in the
        // queue and still ends the loop.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        // Last: the session waits for this before the loop goes.
        failure ? done->set_exception(failure) : done->set_value();
    });
    // Paint, resize and timer events go on; keys and clicks wait until the
    // work is done, so nothing is edited while the worker reads the image. A
    // progress dialog, once shown, takes its own.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // get() waits for the worker's final step and rethrows its exception in the caller's thread.
    outcome.get();
}

// Runs the emulator on the disc image only after a complete save, so the emulator sees exactly the
// edits shown.
void EditorSession::saveAndRun()
{
    if (!isOpen() || saving_)
        return;
    if (document_.location().pathInImage.empty()) {
        channel_.showMessage(tr("Save and run needs a disc image: open the game.dtz inside the game's "
                                            "disc image (ISO, CSO or ZSO), and the emulator runs that image."));
        return;
    }
    save();
    // A refused or partial save leaves changes, and then the emulator is not started.
    if (hasUnsavedChanges())
        return;
    const QString commandLine = emulatorCommand();
    if (commandLine.isEmpty())
        return;
    const QString image = fromPath(document_.filePath());
    const QStringList arguments = emulatorArguments(commandLine, image);
    // The program's name is taken from the first argument, or is the whole command line when it
    // splits into no arguments.
    const QString program = arguments.isEmpty() ? commandLine : QFileInfo(arguments.front()).fileName();
    QString failure;
    if (emulator_->start(arguments, failure))
        emit notice(tr("Running %1 with %2.").arg(fromPath(document_.filePath().filename()), program));
    else
        emit notice(tr("%1 could not be started: %2.").arg(program, failure));
}

// A command set in the preferences wins whenever it is not just spaces; otherwise a usual command
// for the image's console is found and offered.
QString EditorSession::emulatorCommand()
{
    if (!emulatorCommand_.trimmed().isEmpty())
        return emulatorCommand_;
    const bool ps2 = dtz::isPs2(document_.workMode());
    const QString found = usualEmulatorCommand(ps2);
    if (found.isEmpty()) {
        channel_.showMessage(tr("No emulator is set in Edit > Preferences\u2026, and none was found: %1. "
                                            "Set the command line that runs yours there.")
                                 .arg(ps2 ? tr("pcsx2-qt or pcsx2 run PS2 images")
                                          : tr("PPSSPPSDL, PPSSPPQt or ppsspp run PSP images")));
        return {};
    }
    enum { Run, Cancel };
    // Run is the default and escape cancels; agreeing also keeps the command, which emulatorChosen
    // passes on so it can be stored.
    if (channel_.ask({tr("No emulator is set in Edit > Preferences\u2026. Run the image with this command line, "
                         "and keep it there?\n\n%1")
                          .arg(found),
                      {tr("Run"), tr("Cancel")},
                      Run,
                      Cancel}) != Run)
        return {};
    emulatorCommand_ = found;
    emit emulatorChosen(found);
    return found;
}

// Makes a player patch from the original image to the saved image on disk, so the edits must be
// saved first and the document must be inside a disc image.
void EditorSession::exportPlayerPatch()
{
    if (!isOpen() || saving_)
        return;
    const QString imageName = fromPath(document_.filePath().filename());
    if (document_.location().pathInImage.empty()) {
        channel_.showMessage(tr("A player patch is made from disc images: open the game.dtz inside the "
                                            "game's disc image, save the changes there, then export the patch."));
        return;
    }
    if (hasUnsavedChanges()) {
        enum { Save, Cancel };
        if (channel_.ask({tr("The player patch is made from %1 as it is on disk. Save the changes first?")
                              .arg(imageName),
                          {tr("Save"), tr("Cancel")},
                          Save,
                          Cancel}) != Save)
            return;
        save();
        if (hasUnsavedChanges())
            return;
    }
    const QString original = channel_.askOpenFile(FilePurpose::OriginalImage);
    if (original.isEmpty())
        return;
    // completeBaseName drops only the last suffix: "game.iso" suggests "game.xdelta", and
    // "game.v2.iso" suggests "game.v2.xdelta".
    const QString out = channel_.askSaveFile(FilePurpose::PlayerPatch, QFileInfo(imageName).completeBaseName() +
                                                                           QStringLiteral(".xdelta"));
    if (out.isEmpty())
        return;

    std::shared_ptr<ProgressView> progress = channel_.showProgress(tr("Making the player patch"), true);
    std::weak_ptr<ProgressView> shown = progress;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    // Runs on the worker: it posts progress to the main thread and returns whether to go on; a
    // cancel seen there sets the shared atomic flag, so the worker stops at a later call, not at
    // this one.
    const auto tell = [this, shown, stop](std::uint64_t done, std::uint64_t total) {
        QMetaObject::invokeMethod(
            this,
            [shown, stop, done, total] {
                if (const auto view = shown.lock()) {
                    view->setProgress(done, total);
                    if (view->cancelled())
                        *stop = true;
                }
            },
            Qt::QueuedConnection);
        return !*stop;
    };
    bool made = false;
    QString failure;
    // Marked as saving so that nothing edits or closes the document while the worker reads its
    // image.
    saving_ = true;
    runKeepingEventsFlowing([&] {
        try {
            made = document::makePlayerPatch(toPath(original), document_.filePath(), toPath(out), tell);
        } catch (const document::PlayerPatchError& error) {
            // Only PlayerPatchError is caught inside the worker; any other exception is rethrown
            // by runKeepingEventsFlowing to this method's caller.
            failure = language::shownError(error);
        }
    });
    saving_ = false;
    // The session lets go of the progress view before any message or notice is shown.
    progress.reset();
    if (!failure.isEmpty()) {
        channel_.showMessage(failure);
        return;
    }
    // No error and no patch means the tell callback returned false, that is, the user stopped it.
    if (!made) {
        emit notice(tr("The player patch was not made: it was stopped."));
        return;
    }
    emit notice(tr("Player patch written to %1 (%2 bytes).")
                    .arg(QFileInfo(out).fileName(), QLocale(QLocale::English).toString(QFileInfo(out).size())));
}

// Records a save outcome: a written file makes the tables read, drops recovery and clean steps,
// unless a packed dictionary stayed edited.
void EditorSession::noteSave(const document::SaveResult& result)
{
    // A "fonts" or "menu" too large to pack back stays unsaved although the rest was written.
    if (!result.fileWritten) {
        // Still unsaved after an unwritten save: the recovery file is brought up to date with the
        // edits.
        if (hasUnsavedChanges())
            recovery_->editMade();
        return;
    }
    document_.takeSavedTablesAsRead();
    recovery_->forget();
    // Rows are kept only for dictionaries still edited after packing, so unsaved markers vanish
    // for everything the file now holds.
    std::erase_if(unsavedTextures_, [this](const auto& rows) { return !document_.isPackedEdited(rows.first); });
    if (!document_.isPackedEdited(textures::Dictionary::Fonts) && !document_.isPackedEdited(textures::Dictionary::Menu)) {
        changedOutsideStack_ = false;
        // setClean makes the current step the saved one, so undoing past it later reports unsaved
        // again.
        undoStack_->setClean();
        tellUnsaved(); // also when only the change outside the stack was unsaved
    } else {
        // A dictionary that stayed edited keeps the session unsaved, and the recovery file is kept
        // current for it.
        recovery_->editMade();
    }
}

// Each table kind sets only its own switch in the document's save switches.
void EditorSession::setDontSave(tables::TableKind kind, bool dontSave)
{
    tables::SaveSwitches& switches = document_.saveSwitches();
    switch (kind) {
    case tables::TableKind::Handling: switches.dontSaveHandling = dontSave; break;
    case tables::TableKind::Weapons: switches.dontSaveWeapons = dontSave; break;
    case tables::TableKind::Particle: switches.dontSaveParticle = dontSave; break;
    case tables::TableKind::Pedstats: switches.dontSavePedstats = dontSave; break;
    }
}

bool EditorSession::isEditableCell(GridRef grid, tables::CellPosition cell) const
{
    // Whether a cell may be set depends on the table layout for that kind and game and on the grid
    // as read now.
    return tables::maySetCell(tables::tableLayout(grid.kind, grid.game),
                              document_.tables().grid(grid.kind, grid.game), cell);
}

// Builds one undo step from many cell changes, keeping only cells that exist, are editable and
// would actually change.
void EditorSession::changeCells(GridRef grid, std::vector<CellChange> changes, const QString& text)
{
    if (saving_)
        return;
    emit editsCommitRequested();
    const tables::Grid& table = gridOf(grid);
    std::erase_if(changes, [&](CellChange& change) {
        if (!isEditableCell(grid, change.cell))
            return true;
        // The before text is always taken from the grid as it is now, whatever the caller put
        // there, so undo restores the current state.
        change.before = table.text(change.cell.column, change.cell.row);
        return change.before == change.after;
    });
    // QUndoStack::push runs the command's redo at once, so the cells change here; no change at all
    // pushes no empty step.
    if (!changes.empty())
        undoStack_->push(new CellEditCommand(*this, grid, std::move(changes), text, CellEditKind::Other));
}

// A typed change is checked on its own: an uneditable cell or the same text leaves the stack
// untouched.
void EditorSession::typeCell(GridRef grid, tables::CellPosition cell, std::string text)
{
    if (saving_ || !isEditableCell(grid, cell))
        return;
    std::string before = gridOf(grid).text(cell.column, cell.row);
    if (before == text)
        return;
    // While the push runs the command's first redo, revealChanges_ is false, and putCellTexts
    // passes that value along with cellsChanged; the rollback restores it afterwards.
    const QScopedValueRollback typing(revealChanges_, false);
    undoStack_->push(new CellEditCommand(*this, grid, {{cell, std::move(before), std::move(text)}},
                                         typedEditText(grid, cell), CellEditKind::Typed));
}

// Returns how many cells changed, or nullopt when refused; zero changes still produce a notice and
// push no step.
std::optional<std::size_t> EditorSession::changeCellValues(GridRef grid, std::span<const tables::CellPosition> cells,
                                                          const tables::BulkChange& change)
{
    if (saving_)
        return std::nullopt;
    emit editsCommitRequested();
    tables::BulkOutcome outcome = tables::bulkChange(tables::tableLayout(grid.kind, grid.game), gridOf(grid), cells, change);
    // A refusal from the bulk change is shown, and no cell changes at all.
    if (outcome.refused()) {
        channel_.showMessage(language::shownText(outcome.refusal));
        return std::nullopt;
    }
    const std::size_t changed = outcome.edits.size();
    if (changed > 0) {
        std::vector<CellChange> changes;
        changes.reserve(changed);
        for (tables::CellEdit& edit : outcome.edits)
            changes.push_back({edit.cell, std::move(edit.oldText), std::move(edit.newText)});
        const QString text =
            tr("Change %1 cells").arg(QString::fromLatin1(tables::tableKindText(grid.kind).data()));
        undoStack_->push(new CellEditCommand(*this, grid, std::move(changes), text, CellEditKind::Other));
    }
    emit notice(language::shownText(tables::changedCellsText(changed)));
    return changed;
}

// Names the undo step after the column caption in row 0.
QString EditorSession::typedEditText(GridRef grid, tables::CellPosition cell)
{
    QString caption = captionText(gridOf(grid).text(cell.column, 0));
    // Column captions are shown in brackets: "[fRange]" names the step "fRange".
    if (caption.size() >= 2 && caption.startsWith(u'[') && caption.endsWith(u']'))
        caption = caption.mid(1, caption.size() - 2);
    return tr("Edit %1 cell %2").arg(QString::fromLatin1(tables::tableKindText(grid.kind).data()), caption);
}

// Writes the after or before texts of a step and reports the smallest rectangle holding every cell
// written.
void EditorSession::putCellTexts(GridRef grid, const std::vector<CellChange>& changes, ChangeSide side)
{
    emit cellsAboutToChange(grid);
    std::optional<tables::CellPosition> topLeft;
    tables::CellPosition bottomRight;
    for (const CellChange& change : changes) {
        // A grid read again since holds other rows; cells it no longer has are left alone.
        if (!isEditableCell(grid, change.cell))
            continue;
        gridOf(grid).setText(change.cell.column, change.cell.row,
                             side == ChangeSide::After ? change.after : change.before);
        const tables::CellPosition cell = change.cell;
        // Example: cells written at column 3 row 5 and column 1 row 7 give top left column 1 row 5
        // and bottom right column 3 row 7.
        topLeft = topLeft ? tables::CellPosition{std::min(topLeft->column, cell.column), std::min(topLeft->row, cell.row)}
                          : cell;
        bottomRight = {std::max(bottomRight.column, cell.column), std::max(bottomRight.row, cell.row)};
    }
    // cellsAboutToChange is always emitted, but cellsChanged only when at least one cell was
    // written.
    if (topLeft)
        emit cellsChanged(grid, *topLeft, bottomRight, revealChanges_);
}

void EditorSession::selectDictionary(textures::Dictionary dictionary)
{
    document_.selectDictionary(dictionary);
}

// The file kind comes from the path's extension, TM2 when it is not recognised; the file is
// replaced atomically, and a row that is not shown throws TextureError.
void EditorSession::exportTexture(int row, textures::MipPage page, bool swizzled, const QString& path) const
{
    const std::vector<std::uint8_t> file =
        document_.exportTexture(shownEntry(row), page, swizzled, chosenFileKind(path));
    dtz::replaceFileAtomically(toPath(path), file);
}

// Prepares and applies in one call; the outcome is returned even when the bytes would not change
// and no step was pushed.
textures::TextureFileImport EditorSession::importTexture(int row, textures::MipPage page, bool swizzled,
                                                         textures::TextureFileKind kind,
                                                         std::span<const std::uint8_t> file,
                                                         const textures::PictureImportOptions& options)
{
    document::TextureImport import = prepareTextureImport(row, page, swizzled, kind, file, options);
    const textures::TextureFileImport outcome = import.outcome;
    applyTextureImport(row, std::move(import));
    return outcome;
}

document::TextureImport EditorSession::prepareTextureImport(int row, textures::MipPage page, bool swizzled,
                                                            textures::TextureFileKind kind,
                                                            std::span<const std::uint8_t> file,
                                                            const textures::PictureImportOptions& options) const
{
    return document_.prepareTextureImport(shownEntry(row), page, swizzled, kind, file, options);
}

// An import that changes no bytes pushes no step; otherwise the step holds the old and new bytes
// at the texture's offset in its dictionary.
void EditorSession::applyTextureImport(int row, document::TextureImport import)
{
    if (!import.changesBytes())
        return;
    const QString name = QString::fromStdString(shownEntry(row).name);
    undoStack_->push(new TextureImportCommand(*this,
                                              {.dictionary = import.dictionary,
                                               .row = row,
                                               .offset = import.offset,
                                               .before = std::move(import.before),
                                               .after = std::move(import.after)},
                                              tr("Import texture %1").arg(name)));
}

std::vector<textures::PaletteColour> EditorSession::texturePalette(int row) const
{
    return document_.texturePalette(shownEntry(row));
}

// The caller names the step; a palette equal to the current one pushes nothing.
void EditorSession::setTexturePalette(int row, std::span<const textures::PaletteColour> colours,
                                      const QString& stepName)
{
    document::TextureImport change = document_.prepareTexturePalette(shownEntry(row), colours);
    if (change.changesBytes())
        undoStack_->push(new TextureImportCommand(*this,
                                                  {.dictionary = change.dictionary,
                                                   .row = row,
                                                   .offset = change.offset,
                                                   .before = std::move(change.before),
                                                   .after = std::move(change.after)},
                                                  stepName));
}

// Rows index the shown dictionary's entries; a dictionary the browser refused has no usable rows.
const textures::TextureEntry& EditorSession::shownEntry(int row) const
{
    const textures::TextureBrowser& browser = document_.textures();
    const auto& entries = browser.index.entries;
    if (browser.refused || row < 0 || row >= static_cast<int>(entries.size()))
        throw textures::TextureError(tr("No such texture.").toStdString());
    return entries[static_cast<std::size_t>(row)];
}

// Applies one side of a texture step and keeps, per dictionary and row, the bytes as last saved.
void EditorSession::putTextureBytes(const TextureBytesChange& change, ChangeSide side)
{
    const std::vector<std::uint8_t>& bytes = side == ChangeSide::After ? change.after : change.before;
    const std::vector<std::uint8_t>& replaced = side == ChangeSide::After ? change.before : change.after;
    // The document holds the dictionary of every step on the stack, shown or
    // not, so this packs and inflates nothing and cannot fail.
    document_.putTextureBytes(change.dictionary, change.offset, bytes);
    auto& rows = unsavedTextures_[change.dictionary];
    // try_emplace stores the replaced bytes only on the first change of a row, so the map keeps
    // the saved bytes. Example: import A over O stores O; importing B keeps O; undoing back to O
    // matches and the row is dropped.
    const auto saved = rows.try_emplace(change.row, replaced).first;
    if (saved->second == bytes)
        rows.erase(saved);
    // A dictionary with no row left is removed, so unsavedImportRows and textureBytesAsRead fall
    // back to the stream.
    if (rows.empty())
        unsavedTextures_.erase(change.dictionary);
    emit texturesChanged(change.dictionary, change.row);
}

// Returns the rows of a dictionary whose bytes differ from the last save, in ascending order.
std::set<int> EditorSession::unsavedImportRows(textures::Dictionary dictionary) const
{
    std::set<int> rows;
    if (const auto found = unsavedTextures_.find(dictionary); found != unsavedTextures_.end())
        for (const auto& [row, bytes] : found->second)
            rows.insert(row);
    return rows;
}

// Returns a row's bytes as last saved: the kept copy when an import is unsaved, otherwise the
// slice of the current stream that the entry's range names.
std::vector<std::uint8_t> EditorSession::textureBytesAsRead(int row) const
{
    if (const auto found = unsavedTextures_.find(document_.textures().dictionary); found != unsavedTextures_.end())
        if (const auto saved = found->second.find(row); saved != found->second.end())
            return saved->second;
    const std::span<const std::uint8_t> stream = document_.textureStream().bytes();
    const textures::TextureBytes range = textures::textureBytes(shownEntry(row), document_.workMode(), stream.size());
    const auto bytes = stream.subspan(range.offset, range.size);
    return {bytes.begin(), bytes.end()};
}

// Writes the grid as it is now; a failure is shown, and the method returns whether the file was
// written.
bool EditorSession::exportTable(GridRef grid, const QString& path)
{
    if (!isOpen() || saving_)
        return false;
    const auto failure = writeTableFile(gridOf(grid), path);
    if (failure)
        channel_.showMessage(*failure);
    return !failure;
}

TableImport EditorSession::importTable(GridRef grid, const QString& path)
{
    TableImport outcome;
    if (!isOpen() || saving_)
        return outcome;
    emit editsCommitRequested();
    // Rows and columns of the file are matched against the current grid, and the outcome reports
    // the first bad cell the reader found.
    TableFileImport read = readTableFile(grid, gridOf(grid), path);
    outcome.badCell = read.badCell;
    // Changed reports whether the file had changes at all, before changeCells drops uneditable
    // cells or equal texts.
    outcome.changed = !read.changes.empty();
    if (outcome.changed)
        changeCells(grid, std::move(read.changes), read.stepText);
    else
        channel_.showMessage(read.message);
    return outcome;
}

document::Comparison EditorSession::compareWith(document::Document& other)
{
    return document::compareWith(document_, other);
}

// Applies a patch file directly to the document, outside the undo stack, and returns whether it
// was applied with the texts to show.
PatchApplication EditorSession::applyPatchFile(const QString& path)
{
    PatchApplication outcome;
    if (saving_) {
        // During a save the patch is refused with the refusal heading and no reasons.
        outcome.messages << language::shownText(document::patchRefusalText({}));
        return outcome;
    }
    emit editsCommitRequested();
    try {
        const auto patch = document::readPatchFile(toPath(path));
        const auto result = document::applyPatch(document_, patch, false);
        outcome.applied = result.applied;
        // Applied: the summary; refused: the heading and every reason.
        outcome.messages << language::shownText(result.summary);
    } catch (const document::PatchError& error) {
        outcome.messages << language::shownText(document::patchRefusalText({error.text()}));
    }
    if (!outcome.applied)
        return outcome;
    // A patch reaches every table and dictionary; the steps before it no longer fit.
    undoStack_->clear();
    unsavedTextures_.clear();
    // The patch counts as an unsaved change until the next save, and the resets make every view
    // reread tables and textures.
    markChangedOutsideStack();
    emit tablesReset();
    emit texturesReset();
    return outcome;
}

// Unrecognised or missing extensions fall back to TM2, so export always has a file kind.
textures::TextureFileKind chosenFileKind(const QString& path)
{
    return textures::textureFileKind(toPath(path)).value_or(textures::TextureFileKind::Tm2);
}

} // namespace quill::app
