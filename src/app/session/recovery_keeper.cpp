// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/recovery_keeper.h"

#include "app/session/app_paths.h"
#include "language/shown_text.h"

#include <QDateTime>
#include <QTimer>

namespace quill::app {

// The timer is a child of this object, so it is destroyed with the keeper, and its timeout runs
// keepNow just as a direct call does.
RecoveryKeeper::RecoveryKeeper(document::Document& document, UserChannel& channel, QObject* parent)
    : QObject(parent), document_(document), channel_(channel), timer_(new QTimer(this))
{
    // Single-shot, and restarted by each editMade, so a burst of edits is kept once, kDefaultDelay
    // (3000 ms) after the last of them rather than every 3000 ms.
    timer_->setSingleShot(true);
    timer_->setInterval(kDefaultDelay);
    connect(timer_, &QTimer::timeout, this, [this] { keepNow(); });
}

std::filesystem::path RecoveryKeeper::dataFolder() const
{
    // A folder given to setDataFolder wins; otherwise the application-data folder is used,
    // converted to a filesystem path.
    return dataFolder_ ? *dataFolder_ : toPath(appDataFolder());
}

void RecoveryKeeper::setDelay(std::chrono::milliseconds delay)
{
    timer_->setInterval(delay);
}

std::filesystem::path RecoveryKeeper::recoveryFile() const
{
    // With no document open the path is empty, so forget and offer must not treat it as naming a
    // file.
    if (!document_.isOpen())
        return {};
    return document::recoveryFilePath(dataFolder(), document_.filePath());
}

void RecoveryKeeper::editMade()
{
    // QTimer::start on a running timer restarts it, which is what pushes the keep back on every
    // edit; edits with no open document start nothing.
    if (document_.isOpen())
        timer_->start();
}

void RecoveryKeeper::hold()
{
    timer_->stop();
}

document::RecoveryKept RecoveryKeeper::keepNow()
{
    // Stopped first so that a keep called directly is not followed by a second one when a pending
    // delay ends.
    timer_->stop();
    if (!document_.isOpen())
        return document::RecoveryKept::Removed;
    const document::RecoveryOutcome outcome = document::keepUnsavedEdits(document_, dataFolder());
    // Any outcome but Failed re-arms the one-time message, so a failure after a working keep is
    // told again.
    if (outcome.kept != document::RecoveryKept::Failed) {
        failureTold_ = false;
    } else if (!failureTold_ && document_.diskChange() == dtz::DiskChange::Unchanged) {
        // A file changed or gone on disk is told by the window's bar, which also
        // says that the edits are not kept; a box popping up while the user
        // types would only repeat it.
        failureTold_ = true;
        channel_.showMessage(tr("The unsaved changes could not be kept for recovery after a crash. %1\n\n"
                                            "They are still here in the editor; saving keeps them.")
                                 .arg(language::shownText(outcome.message)));
    }
    return outcome.kept;
}

QString RecoveryKeeper::question(const document::Recovery& recovery) const
{
    // The count of the recovery time's duration is read as seconds since the epoch and shown in
    // local time, as "yyyy-MM-dd HH:mm " followed by the zone's abbreviation.
    const QDateTime written =
        QDateTime::fromSecsSinceEpoch(recovery.written.time_since_epoch().count()).toLocalTime();
    return tr("Recover the unsaved changes to %1 from %2?")
        .arg(fromPath(document_.filePath().filename()),
             written.toString(QStringLiteral("yyyy-MM-dd HH:mm ")) + written.timeZoneAbbreviation());
}

bool RecoveryKeeper::offer()
{
    // A newly opened file gets its own one-time failure message.
    failureTold_ = false;
    const std::filesystem::path file = recoveryFile();
    std::optional<document::Recovery> recovery;
    try {
        // An empty result means there is nothing to recover; a PatchError means the file is there
        // but unreadable, and it is then left on disk.
        recovery = document::readRecoveryFile(file);
    } catch (const document::PatchError& error) {
        channel_.showMessage(tr("The unsaved changes kept in %1 cannot be recovered. %2")
                                 .arg(fromPath(file), language::shownError(error)));
        return false;
    }
    if (!recovery)
        return false;
    enum { Recover, Discard };
    // Only the Discard answer removes the recovery file; any other answer goes on to apply the
    // edits.
    if (channel_.ask({question(*recovery), {tr("Recover"), tr("Discard")}, Recover, {}}) ==
        Discard) {
        document::removeRecoveryFile(file);
        return false;
    }
    // When applying fails, the recovery file stays where it is, and the summary and then each
    // message are shown one per line.
    const document::ApplyResult result = document::applyRecovery(document_, *recovery);
    if (result.applied)
        return true;
    QStringList lines{language::shownText(result.summary)};
    for (const text::UserText& message : result.messages)
        lines << language::shownText(message);
    channel_.showMessage(lines.join(QLatin1Char('\n')));
    return false;
}

void RecoveryKeeper::forget()
{
    // Stopped before the file is removed, so that no pending keep writes the file again after it
    // has gone.
    timer_->stop();
    failureTold_ = false;
    if (document_.isOpen())
        document::removeRecoveryFile(recoveryFile());
}

} // namespace quill::app
