// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/grids/table_grid.h"
#include "app/session/editor_session.h"
#include "app/support/recording_channel.h"
#include "app/support/test_application.h"

#include "document/document.h"
#include "tables/grid.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quill::apptest {


// A weapons-like table as a reader leaves it: captions in row 0 and column 0
// (column 3 is "[fRange]"), and every record cell read with the text "row.column"
// and the value 100 * row + column.
inline tables::Grid makeReadGrid(int rows = 6, int columns = 11)
{
    tables::Grid grid(columns);
    grid.setRowCount(rows);
    grid.setText(0, 0, "[weapon]");
    for (int column = 1; column < columns; ++column)
        grid.setText(column, 0, column == 3 ? "[fRange]" : "[c" + std::to_string(column) + "]");
    for (int row = 1; row < rows; ++row) {
        grid.setText(0, row, "WEAPON" + std::to_string(row) + std::string(3, '\0'));
        for (int column = 1; column < columns; ++column)
            grid.setReadText(column, row, std::to_string(row) + "." + std::to_string(column),
                             static_cast<std::uint32_t>(100 * row + column));
    }
    return grid;
}

inline QClipboard& clipboard()
{
    return *QGuiApplication::clipboard();
}

// A document with no file open whose grid `ref` is `grid`, for a session to start from.
inline document::Document documentHolding(app::GridRef ref, tables::Grid grid)
{
    document::Document document;
    document.tables().grid(ref.kind, ref.game) = std::move(grid);
    return document;
}

// The LCS weapons grid of a session whose table starts as `start`; the
// session's channel keeps what the grid tells.
class GridFixture : public ::testing::Test {
protected:
    explicit GridFixture(tables::Grid start = makeReadGrid()) : session(channel, documentHolding(kWeapons, std::move(start)))
    {
    }

    // Shows the grid as the active window with the keyboard focus, as keys need.
    void showFocused()
    {
        view.resize(500, 220);
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        view.setFocus();
    }

    // Types into the grid: the first key opens the current cell's editor,
    // which takes the rest.
    void type(const std::string& typed)
    {
        QTest::keyClicks(&view, QString::fromStdString(typed.substr(0, 1)));
        if (typed.size() > 1)
            QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(typed.substr(1)));
    }

    QModelIndex indexOf(tables::CellPosition cell) const { return view.model()->index(cell.row - 1, cell.column - 1); }

    // Selects the rectangle between two cells, `from` current.
    void selectBlock(tables::CellPosition from, tables::CellPosition to)
    {
        view.showCell(from);
        view.selectionModel()->select(QItemSelection(indexOf(from), indexOf(to)), QItemSelectionModel::Select);
    }

    std::string text(int column, int row) const { return grid.text(column, row); }

    // Gives a cell a text as an edit made before the test: the stack starts empty again.
    void putText(tables::CellPosition cell, const std::string& text)
    {
        session.changeCells(kWeapons, {{cell, {}, text}}, QStringLiteral("Paste"));
        stack.clear();
    }

    static constexpr app::GridRef kWeapons{tables::TableKind::Weapons, tables::Game::Lcs};

    RecordingChannel channel;
    app::EditorSession session;
    const tables::Grid& grid = session.document().tables().grid(kWeapons.kind, kWeapons.game);
    QUndoStack& stack = session.undoStack();
    QStringList& messages = channel.messages;
    app::TableGrid view{session, kWeapons};
};

} // namespace quill::apptest
