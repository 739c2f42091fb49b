// SPDX-License-Identifier: GPL-3.0-or-later
// The editor as the program builds it: the session and its companions beside
// the main window, all talking to the user through a recording channel that
// outlives them, so that a test can close the editor and start it again.
#pragma once

#include "app/main_window/main_window.h"
#include "app/session/editor_parts.h"
#include "app/support/recording_channel.h"

#include <memory>

namespace quill::apptest {

class Editor {
public:
    explicit Editor(RecordingChannel& channel) : channel_(channel) { restart(); }

    // The main window, as `editor->` in the tests.
    app::MainWindow* operator->() const { return &running_->window; }
    app::MainWindow& operator*() const { return running_->window; }
    app::MainWindow* get() const { return &running_->window; }
    app::MainWindow& window() const { return running_->window; }
    app::EditorSession& session() const { return running_->parts.session(); }

    // A new session and window, as after the program was started again.
    void restart()
    {
        running_.reset();
        running_ = std::make_unique<Running>(channel_);
    }

private:
    struct Running {
        explicit Running(RecordingChannel& channel) : parts(channel) {}
        app::EditorParts parts;
        app::MainWindow window{parts};
    };

    RecordingChannel& channel_;
    std::unique_ptr<Running> running_;
};

} // namespace quill::apptest
