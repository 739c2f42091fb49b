// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/edit_targets.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace quill::app {

class ComparisonState;
class EditorSession;
class FindInTablesDialog;

// The window's menu items on the tables as a whole, and the find dialog they
// open: Edit > "Find in tables…" and File > "Compare with…", "Stop comparing",
// "Export table…" and "Import table…". Export and import act on the grid the
// "settings" page shows (the one it would show when the "textures" page is in
// front). The items are enabled while a file is open, "Stop comparing" while
// comparing.
class TableMenu : public QObject {
    Q_OBJECT

public:
    using CurrentGrid = std::function<GridRef()>;

    TableMenu(EditorSession& session, ComparisonState& comparison, CurrentGrid currentGrid, QWidget* window);

    // Puts the items into the window's File and Edit menus.
    void addFileItems(QMenu& file);
    void addEditItems(QMenu& edit);

    FindInTablesDialog& findDialog() const { return *findDialog_; }

    void findInTables();
    void chooseAndCompare();
    void stopComparing();
    void exportShownTable();
    void importShownTable();

signals:
    // The page of `grid` is to be brought forward.
    void gridChosen(quill::app::GridRef grid);
    // The page of `grid` is to be brought forward with `cell` current.
    void cellChosen(quill::app::GridRef grid, quill::tables::CellPosition cell);

private:
    QAction* makeAction(const QString& text, const char* name, void (TableMenu::*run)());
    void setActionsEnabled();
    // After "Compare with…": what differs, and how to see it.
    QString comparisonSummary() const;

    EditorSession& session_;
    ComparisonState& comparison_;
    CurrentGrid currentGrid_;
    FindInTablesDialog* findDialog_;
    QAction* findInTablesAction_ = nullptr;
    QAction* compareWithAction_ = nullptr;
    QAction* stopComparingAction_ = nullptr;
    QAction* exportTableAction_ = nullptr;
    QAction* importTableAction_ = nullptr;
};

} // namespace quill::app
