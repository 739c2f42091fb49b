// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/edit_menu.h"
#include "app/grids/grid_fixture.h"

#include <QMenu>
#include <QVBoxLayout>

using quill::tables::CellPosition;
using namespace quill::app;
using namespace quill::apptest;

namespace {

class EditMenu : public GridFixture {
protected:
    // The window is declared before the menu, so it already exists when the initializer passes its
    // address to createEditMenu with the fixture's undo stack.
    EditMenu() : menu(createEditMenu(&stack, &window))
    {
        auto* layout = new QVBoxLayout(&window);
        view.setParent(&window);
        layout->addWidget(&view);
        // Adding the menu's actions to the window lets their shortcuts fire from the grid without
        // any menu bar.
        window.addActions(menu->actions());
    }
    // The view belongs to the fixture, so it is taken back from the window before the window's
    // destruction would delete it along with its other children.
    ~EditMenu() override { view.setParent(nullptr); }

    // The menu's actions in order: undo first, then redo, as the first test checks.
    QAction* undo() const { return menu->actions().at(0); }
    QAction* redo() const { return menu->actions().at(1); }

    // Key clicks only reach the grid in an active window, so the test waits for activation before
    // it gives the view the focus.
    void showWindowFocused()
    {
        window.resize(500, 250);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        view.setFocus();
    }

    QWidget window;
    QMenu* menu;
};

} // namespace

TEST_F(EditMenu, NamesWhatUndoAndRedoWouldDo)
{
    EXPECT_EQ(menu->title(), "Edit");
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(undo()->text(), "Undo");
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_EQ(redo()->text(), "Redo");
    EXPECT_FALSE(redo()->isEnabled());
    EXPECT_EQ(undo()->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)});
    EXPECT_EQ(redo()->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));

    // The paste puts 5 over cell 2,2, whose text before it is 2.2, as the undo shows; the step is
    // named after the paste.
    clipboard().setText(QStringLiteral("5"));
    view.showCell({2, 2});
    view.pasteAction()->trigger();
    EXPECT_EQ(undo()->text(), "Undo Paste");
    EXPECT_TRUE(undo()->isEnabled());
    undo()->trigger();
    EXPECT_EQ(text(2, 2), "2.2");
    EXPECT_EQ(undo()->text(), "Undo");
    EXPECT_EQ(redo()->text(), "Redo Paste");
    redo()->trigger();
    EXPECT_EQ(text(2, 2), "5");
}

TEST_F(EditMenu, KeysUndoAndRedoFromTheGrid)
{
    showWindowFocused();
    view.showCell({3, 4});
    type("12");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Return commits the cell editor, and the undo text names the table and the column of the
    // edited cell.
    EXPECT_EQ(undo()->text(), "Undo Edit weapons cell fRange");

    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(3, 4), "4.3");
    QTest::keyClick(&view, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(text(3, 4), "12");
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    // Undo followed by Ctrl+Shift+Z, the second redo shortcut, brings the 12 back.
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(text(3, 4), "12");

    // In an open editor, Ctrl+Z undoes the editor's own typing.
    view.showCell({2, 2});
    type("ab");
    // The key goes to the open line editor rather than to the window's undo action, so the editor
    // stays open and the committed 12 is untouched.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(view.isEditing());
    EXPECT_EQ(text(3, 4), "12");
}
