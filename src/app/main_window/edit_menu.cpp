// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/edit_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QUndoStack>

namespace quill::app {

// The menu and its actions are parented down from `parent`, so the caller frees nothing.
QMenu* createEditMenu(QUndoStack* stack, QWidget* parent)
{
    auto* menu = new QMenu(QCoreApplication::translate("quill::app::MainWindow", "Edit"), parent);
    menu->setObjectName(QStringLiteral("editMenu"));
    // The given text is only the prefix. The stack itself keeps each action's text and enabled
    // state in step with the command it would undo or redo.
    QAction* undo = stack->createUndoAction(menu, QCoreApplication::translate("quill::app::MainWindow", "Undo"));
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = stack->createRedoAction(menu, QCoreApplication::translate("quill::app::MainWindow", "Redo"));
    redo->setObjectName(QStringLiteral("redoAction"));
    // Two keys for Redo. The first one, Ctrl+Y, is the one the menu shows.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    menu->addAction(undo);
    menu->addAction(redo);
    return menu;
}

} // namespace quill::app
