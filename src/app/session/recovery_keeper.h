// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/user_channel.h"
#include "document/document.h"
#include "document/recovery.h"

#include <QObject>

#include <chrono>
#include <filesystem>
#include <optional>

class QTimer;

namespace quill::app {

// Keeps the unsaved edits of the open document in its recovery file a few
// seconds after the last edit, so that an editor that crashes or is killed
// loses at most those seconds; no handler has to run at the end for that.
// When a file is opened whose recovery file is there, it offers the edits.
class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultDelay{3000};

    RecoveryKeeper(document::Document& document, UserChannel& channel, QObject* parent = nullptr);

    // The application-data folder the recovery files live under; by default appDataFolder().
    void setDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
    std::filesystem::path dataFolder() const;
    // How long after the last edit the edits are kept.
    void setDelay(std::chrono::milliseconds delay);
    // The open file's recovery file; empty when no file is open.
    std::filesystem::path recoveryFile() const;

    // An edit was made: the edits are kept once the delay passes without another.
    void editMade();
    // Nothing is kept until the next edit (a save is writing the file).
    void hold();
    // Keeps the edits now, as the delay's end does. A failure is told once
    // until keeping works again or another file is opened; one because the
    // file changed on disk is left to the window's bar about that file.
    document::RecoveryKept keepNow();
    // For the file just opened: when its recovery file is there, asks whether
    // to recover its edits, and applies them or removes the file. True when
    // edits were applied; they are then unsaved.
    bool offer();
    // The open file's edits are saved or given up: its recovery file goes.
    void forget();

private:
    QString question(const document::Recovery& recovery) const;

    document::Document& document_;
    UserChannel& channel_;
    QTimer* timer_;
    std::optional<std::filesystem::path> dataFolder_;
    bool failureTold_ = false;
};

} // namespace quill::app
