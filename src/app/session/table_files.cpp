// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/table_files.h"

#include "app/session/app_paths.h"
#include "app/session/caption_text.h"
#include "dtz/file_io.h"
#include "language/shown_text.h"
#include "tables/grid_files.h"
#include "tables/layouts.h"
#include "tables/table_io.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdint>
#include <exception>
#include <span>
#include <string>

namespace quill::app {

namespace {

QString kindText(GridRef grid)
{
    // QString::fromLatin1 with a bare pointer reads up to a terminating NUL, so the view returned
    // for the kind must end in one.
    return QString::fromLatin1(tables::tableKindText(grid.kind).data());
}

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// The row's caption is taken from column 0 of that row and the column's caption from row 0 of that
// column, so the message names a cell both by number and by its captions.
QString badCellText(const QString& path, const tables::Grid& table, const tables::BadCell& bad)
{
    return QCoreApplication::translate("quill::app::TableFiles",
                                       "%1\n\n%2, row %3 (%4), column %5 (%6): \"%7\"\n\nThe table was not "
                                       "imported; nothing changed.")
        .arg(language::shownText(tables::wrongDataText()), fileName(path), QString::number(bad.cell.row),
             captionText(table.text(0, bad.cell.row)), QString::number(bad.cell.column),
             captionText(table.text(bad.cell.column, 0)), QString::fromStdString(bad.text));
}

} // namespace

std::optional<QString> writeTableFile(const tables::Grid& table, const QString& path)
{
    // The format is chosen from the file name's extension alone; a refused name returns the
    // message before anything is rendered or written.
    const auto format = tables::gridFormatOfName(toPath(path));
    if (!format)
        return QCoreApplication::translate("quill::app::TableFiles", "A table is written as a .csv or a .json file; %1 "
                                                                     "is neither. Nothing was written.")
            .arg(fileName(path));
    const std::string text = tables::gridFileText(table, *format);
    // Any std::exception from the atomic replace becomes the returned message; nullopt means the
    // file was written.
    try {
        dtz::replaceFileAtomically(toPath(path),
                                   std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& error) {
        return language::shownError(error);
    }
    return std::nullopt;
}

TableFileImport readTableFile(GridRef grid, const tables::Grid& table, const QString& path)
{
    TableFileImport outcome;
    tables::GridImport plan;
    try {
        // A GridFormatError from either reading or planning returns only a message; changes,
        // badCell and stepText stay empty.
        plan = tables::planGridImport(tables::readGridFile(toPath(path)), tables::tableLayout(grid.kind, grid.game),
                                      table);
    } catch (const tables::GridFormatError& error) {
        outcome.message = QCoreApplication::translate("quill::app::TableFiles",
                                                      "%1: %2\n\nThe table was not imported; nothing changed.")
                              .arg(fileName(path), language::shownError(error));
        return outcome;
    }
    // A bad cell sets both badCell and message and leaves changes empty, so the grid is not
    // touched.
    if (plan.badCell) {
        outcome.badCell = plan.badCell->cell;
        outcome.message = badCellText(path, table, *plan.badCell);
        return outcome;
    }
    // With no edits only message is set, and an empty changes list is how a caller tells that
    // nothing is to be applied.
    if (plan.edits.empty()) {
        outcome.message =
            QCoreApplication::translate("quill::app::TableFiles", "%1 holds the %2 table as it is; no cell changed.")
                .arg(fileName(path), kindText(grid));
        return outcome;
    }
    // The texts are moved out of the plan, which is not used again.
    for (tables::CellEdit& edit : plan.edits)
        outcome.changes.push_back({edit.cell, std::move(edit.oldText), std::move(edit.newText)});
    outcome.stepText = QCoreApplication::translate("quill::app::TableFiles", "Import table %1").arg(fileName(path));
    return outcome;
}

} // namespace quill::app
