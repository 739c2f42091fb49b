// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/table_files.h"

#include "app/session/app_paths.h"
#include "app/session/caption_text.h"
#include "dtz/file_io.h"
#include "tables/grid_files.h"
#include "tables/layouts.h"
#include "tables/table_io.h"

#include <QFileInfo>

#include <cstdint>
#include <exception>
#include <span>
#include <string>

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

QString badCellText(const QString& path, const tables::Grid& table, const tables::BadCell& bad)
{
    return QString::fromLatin1(tables::kWrongDataMessage.data()) +
           QStringLiteral("\n\n%1, row %2 (%3), column %4 (%5): \"%6\"\n\nThe table was not imported; nothing changed.")
               .arg(fileName(path))
               .arg(bad.cell.row)
               .arg(captionText(table.text(0, bad.cell.row)))
               .arg(bad.cell.column)
               .arg(captionText(table.text(bad.cell.column, 0)), QString::fromStdString(bad.text));
}

} // namespace

std::optional<QString> writeTableFile(const tables::Grid& table, const QString& path)
{
    const auto format = tables::gridFormatOfName(toPath(path));
    if (!format)
        return QStringLiteral("A table is written as a .csv or a .json file; %1 is neither. Nothing was written.")
            .arg(fileName(path));
    const std::string text = tables::gridFileText(table, *format);
    try {
        dtz::replaceFileAtomically(toPath(path),
                                   std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

TableFileImport readTableFile(GridRef grid, const tables::Grid& table, const QString& path)
{
    TableFileImport outcome;
    tables::GridImport plan;
    try {
        plan = tables::planGridImport(tables::readGridFile(toPath(path)), tables::tableLayout(grid.kind, grid.game),
                                      table);
    } catch (const tables::GridFormatError& error) {
        outcome.message = QStringLiteral("%1: %2\n\nThe table was not imported; nothing changed.")
                              .arg(fileName(path), QString::fromUtf8(error.what()));
        return outcome;
    }
    if (plan.badCell) {
        outcome.badCell = plan.badCell->cell;
        outcome.message = badCellText(path, table, *plan.badCell);
        return outcome;
    }
    if (plan.edits.empty()) {
        outcome.message =
            QStringLiteral("%1 holds the %2 table as it is; no cell changed.").arg(fileName(path), kindText(grid));
        return outcome;
    }
    for (tables::CellEdit& edit : plan.edits)
        outcome.changes.push_back({edit.cell, std::move(edit.oldText), std::move(edit.newText)});
    outcome.stepText = QStringLiteral("Import table %1").arg(fileName(path));
    return outcome;
}

} // namespace quill::app
