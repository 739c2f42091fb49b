// SPDX-License-Identifier: GPL-3.0-or-later
// The editor as the program builds it, shown offscreen for a window benchmark:
// anything it tells the user is a failure of the run and ends it.
#pragma once

#include "app/support/editor.h"

#include <QApplication>

#include <stdexcept>

namespace quill::bench {

class ShownEditor {
public:
    ShownEditor()
    {
        channel_.onMessage = [](const QString& text) { throw std::runtime_error(text.toStdString()); };
        editor_.window().show();
        QApplication::processEvents();
    }

    app::MainWindow& window() const { return editor_.window(); }
    app::EditorSession& session() const { return editor_.session(); }

private:
    apptest::RecordingChannel channel_;
    apptest::Editor editor_{channel_};
};

} // namespace quill::bench
