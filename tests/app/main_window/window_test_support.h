// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests share: one application for the whole run and the main
// window with its messages recorded instead of shown.
#pragma once

#include "app/grids/table_grid.h"
#include "app/main_window/main_window.h"
#include "app/support/editor.h"
#include "app/support/test_application.h"

#include "support/synth.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace quill::testsupport {

inline std::vector<std::uint8_t> bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

using app::TableGrid;
using app::MainWindow;

// The main window with its dialogs answered by nobody and its messages kept.
class WindowTest : public ::testing::Test {
protected:
    app::EditorSession& session() const { return editor.session(); }

    template <typename T> T* child(const char* name) const
    {
        T* found = editor->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    TableGrid* grid(const char* name) const { return child<TableGrid>(name); }

    // Shows the window and gives it the focus, so that its shortcuts work.
    void activate()
    {
        editor->show();
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    }

    TempDir dir;
    apptest::RecordingChannel channel;
    QStringList& messages = channel.messages;
    apptest::Editor editor{channel};
};

} // namespace quill::testsupport
