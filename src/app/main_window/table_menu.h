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

// The window's commands on the tables as a whole: Edit > "Find in tables…"
// and File > "Compare with…", "Stop comparing", "Export table…" and "Import
// table…". Export and import act on the grid the "settings" page shows (the
// one it would show when the "textures" page is in front). The commands are
// enabled while a file is open, "Stop comparing" while comparing.
class TableCommands : public QObject {
    Q_OBJECT

public:
    using CurrentGrid = std::function<GridRef()>;

    TableCommands(EditorSession& session, ComparisonState& comparison, CurrentGrid currentGrid, QWidget* window);

    void addFileCommands(QMenu& file);
    void addEditCommands(QMenu& edit);

    FindInTablesDialog& findDialog() const { return *findDialog_; }

    void FindInTables1Click();
    void CompareWith1Click();
    void StopComparing1Click();
    void ExportTable1Click();
    void ImportTable1Click();

signals:
    // The page of `grid` is to be brought forward.
    void gridChosen(quill::app::GridRef grid);
    // The page of `grid` is to be brought forward with `cell` current.
    void cellChosen(quill::app::GridRef grid, quill::tables::CellPosition cell);

private:
    QAction* command(const QString& text, const char* name, void (TableCommands::*run)());
    void setCommandsEnabled();
    // After "Compare with…": what differs, and how to see it.
    QString comparisonSummary() const;

    EditorSession& session_;
    ComparisonState& comparison_;
    CurrentGrid currentGrid_;
    FindInTablesDialog* findDialog_;
    QAction* findInTables_ = nullptr;
    QAction* compareWith_ = nullptr;
    QAction* stopComparing_ = nullptr;
    QAction* exportTable_ = nullptr;
    QAction* importTable_ = nullptr;
};

} // namespace quill::app
