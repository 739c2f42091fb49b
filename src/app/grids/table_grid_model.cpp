// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grids/table_grid_model.h"

#include "app/session/caption_text.h"
#include "app/grids/cell_tooltip.h"
#include "app/look/colours.h"
#include "app/session/comparison_state.h"
#include "app/session/editor_session.h"
#include "document/table_tools.h"
#include "tables/editable_cells.h"
#include "tables/field_info.h"
#include "tables/layouts.h"

namespace quill::app {

using tables::CellPosition;

TableGridModel::TableGridModel(EditorSession& session, GridRef grid, QObject* parent)
    : QAbstractTableModel(parent), session_(session), ref_(grid)
{
    // Every model hears about changes to every grid of the session; only those for its own grid
    // are passed on, and the announcement's last flag is not used here.
    connect(&session_, &EditorSession::cellsChanged, this,
            [this](GridRef changed, CellPosition topLeft, CellPosition bottomRight, bool) {
                if (changed == ref_)
                    showChangedCells(topLeft, bottomRight);
            });
}

const tables::Grid& TableGridModel::grid() const
{
    // No reference to the table is kept: each call looks it up again by kind and game, so it
    // always reaches the table the document holds now.
    return session_.document().tables().grid(ref_.kind, ref_.game);
}

void TableGridModel::reload()
{
    // Nothing happens between the two calls because the model holds no cells; the reset alone
    // makes the view ask for counts and texts again from the grid as it stands.
    beginResetModel();
    endResetModel();
}

void TableGridModel::showChangedCells(CellPosition topLeft, CellPosition bottomRight)
{
    // If either corner is a caption or a cell the layout does not allow setting, indexOf gives an
    // invalid index and no dataChanged is emitted.
    const QModelIndex first = indexOf(topLeft);
    const QModelIndex last = indexOf(bottomRight);
    if (first.isValid() && last.isValid())
        emit dataChanged(first, last, {Qt::DisplayRole, Qt::EditRole, Qt::BackgroundRole, Qt::ForegroundRole});
}

const std::string* TableGridModel::otherText(CellPosition cell) const
{
    // With no comparison set, every cell counts as agreeing with the other file.
    const document::CellChange* difference = comparison_ != nullptr ? comparison_->difference(ref_, cell) : nullptr;
    return difference != nullptr ? &difference->newText : nullptr;
}

// A changed cell keeps the changed-cell colours also where it differs in the
// compared file: the delegate marks its corner then.
QVariant TableGridModel::cellColour(CellPosition cell, int role) const
{
    const bool background = role == Qt::BackgroundRole;
    // The test on column > 0 keeps row captions out of the changed-cell colours. Captions can
    // still get the compared colours. Changed colours win over compared ones.
    if (cell.column > 0 && grid().isChanged(cell.column, cell.row))
        return background ? changedCellBackground() : changedCellText();
    if (otherText(cell) != nullptr)
        return background ? comparedCellBackground() : comparedCellText();
    return {};
}

QString TableGridModel::cellToolTip(CellPosition cell) const
{
    const document::Document& document = session_.document();
    // An empty tooltip here makes headerData fall back to the caption's own text.
    if (!document.isOpen() || tables::gameOf(document.workMode()) != ref_.game)
        return {};
    const auto info = document::cellInfo(document, ref_.kind, cell);
    if (!info)
        return {};
    const std::string* other = otherText(cell);
    const QString otherShown = other != nullptr ? captionText(*other) : QString();
    return inspectorToolTip(cellLines(*info, other != nullptr ? &otherShown : nullptr));
}

QString TableGridModel::columnToolTip(int column) const
{
    // A column the layout has no field info for gets an empty tooltip, which headerData replaces
    // with the caption text.
    const auto info = tables::fieldInfo(tables::tableLayout(ref_.kind, ref_.game), grid(), column);
    return info ? inspectorToolTip(columnLines(*info)) : QString();
}

int TableGridModel::rowCount(const QModelIndex& parent) const
{
    // The caption row becomes the header, so a grid of 11 rows gives 10 model rows.
    return parent.isValid() ? 0 : grid().rowCount() - 1;
}

int TableGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid().columnCount() - 1;
}

QVariant TableGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const CellPosition cell = cellOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellText(cell);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        return cellColour(cell, role);
    case Qt::ToolTipRole:
        return cellToolTip(cell);
    case kDiffersInOtherFileRole:
        return otherText(cell) != nullptr;
    default:
        return {};
    }
}

// The shown text is not updated here: the session's cellsChanged announcement refreshes it. Any
// edit reaching this point reports success.
bool TableGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setGridText(cellOf(index), value.toString().toStdString());
    return true;
}

void TableGridModel::setGridText(CellPosition cell, const std::string& text)
{
    session_.typeCell(ref_, cell, text);
}

// Row captions that are records' names may differ in a compared file, and
// are coloured so; captions tell what they stand for in their tooltips.
QVariant TableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool columns = orientation == Qt::Horizontal;
    // Header sections count from the first record, so horizontal section 2 is caption cell (3, 0)
    // and vertical section 2 is (0, 3).
    const CellPosition caption = columns ? CellPosition{section + 1, 0} : CellPosition{0, section + 1};
    switch (role) {
    case Qt::DisplayRole:
        return captionText(grid().text(caption.column, caption.row));
    case Qt::ToolTipRole: {
        const QString inspected = columns ? columnToolTip(caption.column) : cellToolTip(caption);
        return inspected.isEmpty() ? captionText(grid().text(caption.column, caption.row)) : inspected;
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        // Column captions take the header's default colours. Row captions go through cellColour,
        // which gives them only the compared-cell colours.
        return columns ? QVariant() : cellColour(caption, role);
    default:
        return {};
    }
}

Qt::ItemFlags TableGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Every cell can be selected, so a read-only cell can still be copied from.
    return isEditable(cellOf(index)) ? shown | Qt::ItemIsEditable : shown;
}

QString TableGridModel::cellText(CellPosition cell) const
{
    return QString::fromStdString(grid().text(cell.column, cell.row));
}

QString TableGridModel::cornerText() const
{
    return captionText(grid().text(0, 0));
}

CellPosition TableGridModel::cellOf(const QModelIndex& index)
{
    // Static because it needs no grid: model index (0, 0) gives grid cell (1, 1).
    return {index.column() + 1, index.row() + 1};
}

QModelIndex TableGridModel::indexOf(CellPosition cell) const
{
    // Not just the inverse of cellOf. A record cell that maySetCell refuses has no index even
    // though it is inside the grid, so it is never shown as changed through dataChanged.
    return isEditable(cell) ? index(cell.row - 1, cell.column - 1) : QModelIndex();
}

tables::Form TableGridModel::form(int column) const
{
    const auto columns = tables::tableLayout(ref_.kind, ref_.game).columns;
    // Grid column 1 is layout column 0, so column 3 reads columns[2]. Column 0 and columns past
    // the layout fall back to Char.
    return column >= 1 && column <= static_cast<int>(columns.size()) ? columns[static_cast<std::size_t>(column - 1)].form
                                                                     : tables::Form::Char;
}

bool TableGridModel::isEditable(CellPosition cell) const
{
    return tables::maySetCell(tables::tableLayout(ref_.kind, ref_.game), grid(), cell);
}

} // namespace quill::app
