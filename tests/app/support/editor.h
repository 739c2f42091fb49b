// SPDX-License-Identifier: GPL-3.0-or-later
// The editor as the program builds it: a session beside its main window, both
// talking to the user through a recording channel that outlives them, so that
// a test can close the editor and start it again.
#pragma once

#include "app/main_window/main_window.h"
#include "app/session/editor_session.h"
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
    app::EditorSession& session() const { return running_->session; }

    // A new session and window, as after the program was started again.
    void restart()
    {
        running_.reset();
        running_ = std::make_unique<Running>(channel_);
    }

private:
    struct Running {
        explicit Running(RecordingChannel& channel) : session(channel) {}
        app::EditorSession session;
        app::MainWindow window{session};
    };

    RecordingChannel& channel_;
    std::unique_ptr<Running> running_;
};

} // namespace quill::apptest
