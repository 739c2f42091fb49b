// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/table_files.h"

#include "app/grids/caption_text.h"
#include "app/session/app_paths.h"
#include "app/session/editor_session.h"
#include "dtz/file_io.h"
#include "tables/grid_files.h"
#include "tables/layouts.h"
#include "tables/table_io.h"

#include <QFileInfo>

namespace quill::app {

namespace {

QString kindText(GridRef grid)
{
    return QString::fromLatin1(tables::tableKindText(grid.kind).data());
}

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// "weapons.csv" in the folder of the open file.
QString proposedPath(const EditorSession& session, GridRef grid)
{
    const QString name = kindText(grid) + QStringLiteral(".csv");
    const QString game = fromPath(session.document().filePath());
    // With no open file's path there is no folder to propose, so only the bare name is offered,
    // for instance "weapons.csv".
    return game.isEmpty() ? name : QFileInfo(game).absolutePath() + QLatin1Char('/') + name;
}

// The cell is named by its numbers and by the captions the grid holds in column 0 of its row and
// in row 0 of its column.
QString badCellText(const QString& path, const tables::Grid& grid, const tables::BadCell& bad)
{
    return QString::fromLatin1(tables::kWrongDataMessage.data()) +
           QStringLiteral("\n\n%1, row %2 (%3), column %4 (%5): \"%6\"\n\nThe table was not imported; nothing changed.")
               .arg(fileName(path))
               .arg(bad.cell.row)
               .arg(captionText(grid.text(0, bad.cell.row)))
               .arg(bad.cell.column)
               .arg(captionText(grid.text(bad.cell.column, 0)), QString::fromStdString(bad.text));
}

} // namespace

bool exportTable(EditorSession& session, GridRef grid)
{
    // With no file open, nothing is asked and false is returned.
    if (!session.isOpen())
        return false;
    const QString path = session.channel().askSaveFile(FilePurpose::ExportTable, proposedPath(session, grid));
    // An empty path means the file dialog was cancelled, so nothing is said.
    if (path.isEmpty())
        return false;
    // The format comes from the chosen name. A name that maps to no format is refused before
    // anything is written.
    const auto format = tables::gridFormatOfName(toPath(path));
    if (!format) {
        session.channel().showMessage(QStringLiteral("A table is written as a .csv or a .json file; %1 is neither. "
                                                     "Nothing was written.")
                                          .arg(fileName(path)));
        return false;
    }
    // The whole text is built first, so a failure while writing leaves no partly built table to
    // deal with.
    const std::string text = tables::gridFileText(session.document().tables().grid(grid.kind, grid.game), *format);
    try {
        dtz::replaceFileAtomically(toPath(path), std::span(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                           text.size()));
    } catch (const std::exception& error) {
        // The exception's text is shown as it is, and false tells the caller nothing was written.
        session.channel().showMessage(QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

TableImport importTable(EditorSession& session, GridRef grid)
{
    TableImport outcome;
    if (!session.isOpen())
        return outcome;
    const QString path = session.channel().askOpenFile(FilePurpose::ImportTable);
    if (path.isEmpty())
        return outcome;
    const tables::Grid& table = session.document().tables().grid(grid.kind, grid.game);
    tables::GridImport plan;
    try {
        // Reading and planning share one try block, so a format error from either one is reported
        // the same way. Exceptions of other types are not caught here.
        plan = tables::planGridImport(tables::readGridFile(toPath(path)), tables::tableLayout(grid.kind, grid.game),
                                      table);
    } catch (const tables::GridFormatError& error) {
        session.channel().showMessage(QStringLiteral("%1: %2\n\nThe table was not imported; nothing changed.")
                                          .arg(fileName(path), QString::fromUtf8(error.what())));
        return outcome;
    }
    // When a bad cell is found, the plan's edits are not applied. The cell is returned so the
    // caller can point at it.
    if (plan.badCell) {
        outcome.badCell = plan.badCell->cell;
        session.channel().showMessage(badCellText(path, table, *plan.badCell));
        return outcome;
    }
    std::vector<CellChange> changes;
    for (tables::CellEdit& edit : plan.edits)
        changes.push_back({edit.cell, std::move(edit.oldText), std::move(edit.newText)});
    // A file equal to the table produces a message and no undo step; `changed` stays false.
    outcome.changed = !changes.empty();
    if (!outcome.changed) {
        session.channel().showMessage(
            QStringLiteral("%1 holds the %2 table as it is; no cell changed.").arg(fileName(path), kindText(grid)));
        return outcome;
    }
    // All the changes go through one changeCells() call, which makes the one undo step named after
    // the file.
    session.changeCells(grid, std::move(changes), QStringLiteral("Import table %1").arg(fileName(path)));
    return outcome;
}

} // namespace quill::app
