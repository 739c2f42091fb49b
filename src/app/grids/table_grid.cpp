// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grids/table_grid.h"

#include "app/session/caption_text.h"
#include "app/grids/cell_delegate.h"
#include "app/grids/column_chart.h"
#include "app/grids/grid_filter_bar.h"
#include "app/grids/grid_view_order.h"
#include "app/grids/table_grid_model.h"
#include "app/look/window_font.h"
#include "app/session/comparison_state.h"
#include "app/session/editor_session.h"
#include "tables/block_text.h"
#include "tables/case_fold.h"
#include "tables/layouts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyleOptionHeader>
#include <QStylePainter>

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace quill::app {

using tables::CellBlock;
using tables::CellPosition;
using tables::Grid;

namespace {

constexpr int kRowHeight = 20;
constexpr int kDefaultColumnWidth = 70;
// The row captions of a table just read get room for the records' names.
constexpr int kReadCaptionColumnWidth = 120;
// A read widens a column up to this to show its caption and numbers whole;
// longer texts are elided and shown whole in their tooltip.
constexpr int kWidestFittedColumn = 180;
// Room a cell and a header section need beside their text.
constexpr int kTextMargin = 8;
constexpr int kCaptionMargin = 12;

// Cell texts are numbers and short ASCII names: their width is the sum of the
// characters' advances, looked up once, instead of shaping every cell's text
// (which made fitting the columns the slowest part of opening a file).
class CellTextWidths {
public:
    explicit CellTextWidths(const QFont& font) : metrics_(font)
    {
        // This fills the table for the 95 printable ASCII characters from ' ' to '~', indexed by
        // character minus ' '.
        for (char c = kFirst; c <= kLast; ++c)
            advances_[static_cast<std::size_t>(c - kFirst)] = metrics_.horizontalAdvance(QLatin1Char(c));
    }

    // The width of "12.5" is the advance of '1' plus '2' plus '.' plus '5'. Any character outside
    // the table, such as a non-ASCII byte, makes the whole text be measured by the font instead.
    int of(const std::string& text) const
    {
        int width = 0;
        for (const char c : text) {
            if (c < kFirst || c > kLast)
                return metrics_.horizontalAdvance(QString::fromStdString(text));
            width += advances_[static_cast<std::size_t>(c - kFirst)];
        }
        return width;
    }

private:
    static constexpr char kFirst = ' ';
    static constexpr char kLast = '~';
    QFontMetrics metrics_;
    std::array<int, kLast - kFirst + 1> advances_{};
};

QKeySequence ctrl(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | key);
}

} // namespace

// The name comes from the layout for the grid's kind and game. It also names the filter bar
// ("…Filter") and the menu ("…Menu").
QString gridName(GridRef grid)
{
    const std::string_view name = tables::tableLayout(grid.kind, grid.game).gridName;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString TableGrid::menuName(GridRef grid)
{
    return gridName(grid) + QStringLiteral("Menu");
}

// The model is made before the proxy that wraps it. The filter bar takes the grid's parent, not
// the grid, so it sits beside the grid in the parent's layout. Header sections are view columns,
// and grid column 0 is drawn as the row header, so a section plus one is its grid column.
TableGrid::TableGrid(EditorSession& session, GridRef grid, QWidget* parent)
    : QTableView(parent), session_(session), ref_(grid), model_(new TableGridModel(session, grid, this)),
      order_(new GridViewOrder(*model_, this)), filterBar_(new GridFilterBar(gridName(grid), parent))
{
    setObjectName(gridName(grid));
    setModel(order_);
    connect(filterBar_, &GridFilterBar::filterChanged, this, &TableGrid::applyFilter);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortByCaption(section + 1); });
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QHeaderView::customContextMenuRequested, this, &TableGrid::showCaptionMenu);
    // The delegate calls back to move on after an edit, to ask whether a cell is the Grid's
    // current cell, and to fill the selection with typed text.
    delegate_ = new CellDelegate(
        [this](const QKeyEvent& key) { moveOn(key); },
        [this](const QModelIndex& index) { return cellAt(index) == currentCell_; },
        [this](const QString& typed) { fillSelection(tr("Fill selection"), typed.toStdString()); }, this);
    setItemDelegate(delegate_);
    setUpLook();
    setUpMenu();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int newSize) { keepColumnWidth(section, newSize); });
    listenToSession();
    // The first refresh loads whatever the session holds now; later loads come through the
    // session's signals.
    refresh();
}

TableGrid::~TableGrid()
{
    // A grid made without a parent made its filter line without one too.
    if (filterBar_ != nullptr && filterBar_->parentWidget() == nullptr)
        delete filterBar_;
}

void TableGrid::setVisible(bool visible)
{
    QTableView::setVisible(visible);
    // A filter bar without a parent is left alone, since showing it would make it a window of its
    // own.
    if (filterBar_ != nullptr && filterBar_->parentWidget() != nullptr)
        filterBar_->setVisible(visible);
}

void TableGrid::sortByCaption(int column)
{
    // A typed value is committed first, so it lands before the rows reorder. showCell then finds
    // the current cell again in the new order.
    commitOpenEdit();
    order_->cycleSort(column - 1);
    horizontalHeader()->setSortIndicator(order_->sortedColumn(), order_->order());
    showCell(currentCell_);
}

void TableGrid::showCaptionMenu(const QPoint& at)
{
    const int section = horizontalHeader()->logicalIndexAt(at);
    // logicalIndexAt gives -1 below the last section, where there is no column to chart.
    if (section < 0)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("captionMenu"));
    QAction* chart = menu.addAction(tr("Chart column"));
    chart->setObjectName(QStringLiteral("chartColumnAction"));
    if (menu.exec(horizontalHeader()->mapToGlobal(at)) == chart)
        chartColumn(section + 1);
}

ColumnChart* TableGrid::chartColumn(int column)
{
    // A second column counts once the user selected more of it than the current cell alone.
    std::map<int, int> selectedInColumn;
    // The map counts the selected cells of each grid column. Because it is ordered, the lowest
    // other column with two or more selected cells is used. For example, charting column 3 with
    // four cells of column 3 and two of column 5 selected charts column 5 against column 3.
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        ++selectedInColumn[cellAt(index).column];
    std::optional<int> against;
    for (const auto& [selected, count] : selectedInColumn) {
        if (selected != column && count > 1) {
            against = selected;
            break;
        }
    }
    // The chart is parented to the grid but shown without blocking. The pointer is returned so
    // callers can inspect it.
    auto* chart = new ColumnChart(session_, comparison_, ref_, column, against, this);
    chart->show();
    return chart;
}

void TableGrid::applyFilter()
{
    // The open edit is committed first, so its text is not lost when the filter hides its row.
    commitOpenEdit();
    order_->setFilter(filterBar_->text(), filterBar_->column());
    showCell(currentCell_);
}

void TableGrid::listenToSession()
{
    connect(&session_, &EditorSession::opened, this, &TableGrid::showRead);
    // The session asked about the open edit before it set the file aside: one still open here is dropped.
    connect(&session_, &EditorSession::closed, this, [this] {
        cancelOpenEdit();
        refresh();
    });
    connect(&session_, &EditorSession::tablesReset, this, &TableGrid::refresh);
    connect(&session_, &EditorSession::editsCommitRequested, this, &TableGrid::commitOpenEdit);
    // The editor is closed before the session rewrites this grid's cells, so its old text is not
    // committed over the new values. While this grid itself is committing, cancelOpenEdit leaves
    // the editor alone.
    connect(&session_, &EditorSession::cellsAboutToChange, this, [this](GridRef grid) {
        if (grid == ref_)
            cancelOpenEdit();
    });
    connect(&session_, &EditorSession::cellsChanged, this,
            [this](GridRef grid, CellPosition topLeft, CellPosition bottomRight, bool reveal) {
                // Only changes the session marks to reveal move the current cell and the
                // selection.
                if (grid == ref_ && reveal)
                    revealCells(topLeft, bottomRight);
            });
    // Saved cells count as read now: their marks go, selection and scrolling stay.
    connect(&session_, &EditorSession::saved, viewport(), qOverload<>(&QWidget::update));
}

const Grid& TableGrid::source() const
{
    return model_->grid();
}

void TableGrid::showRead()
{
    const document::Document& document = session_.document();
    // resize only appends defaults for new columns, and existing widths stay. Column 0 is set to
    // the caption width, and fitColumnWidths can then only widen the rest.
    if (document.isOpen() && tables::gameOf(document.workMode()) == ref_.game) {
        columnWidths_.resize(static_cast<std::size_t>(source().columnCount()), kDefaultColumnWidth);
        columnWidths_[0] = kReadCaptionColumnWidth;
    }
    refresh();
}

void TableGrid::setUpLook()
{
    const QFont font = windowFont(7);
    setFont(font);
    horizontalHeader()->setFont(font);
    verticalHeader()->setFont(font);

    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectItems);
    // AnyKeyPressed lets typing over a cell start editing it.
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setWordWrap(false);
    setTabKeyNavigation(true);

    QHeaderView* columns = horizontalHeader();
    columns->setSortIndicatorShown(true);
    // Section -1 shows no sort arrow, matching the file's order.
    columns->setSortIndicator(-1, Qt::AscendingOrder);
    columns->setSectionsClickable(true);
    columns->setMinimumSectionSize(8);
    columns->setDefaultSectionSize(kDefaultColumnWidth);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setFixedHeight(kRowHeight);
    columns->setHighlightSections(true);

    QHeaderView* rows = verticalHeader();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rows->setHighlightSections(true);
    // The row captions take the default width until applyColumnWidths sets it from
    // columnWidths_[0].
    rows->setFixedWidth(kDefaultColumnWidth);

    // Cell (0, 0) is drawn on the corner button, which Qt paints empty.
    corner_ = findChild<QAbstractButton*>();
    // Without a corner button, the corner stays as Qt paints it, and column 0 is resized from the
    // row captions alone.
    if (corner_ != nullptr)
        corner_->installEventFilter(this);
    // Column 0 is resized by dragging the right edge of the row captions.
    verticalHeader()->viewport()->installEventFilter(this);
    // Mouse tracking delivers moves without a button held, so the resize cursor can follow the
    // edge.
    verticalHeader()->viewport()->setMouseTracking(true);
}

void TableGrid::setUpMenu()
{
    menu_ = new QMenu(this);
    menu_->setObjectName(menuName(ref_));
    copyAction_ = menu_->addAction(tr("Copy"));
    copyAction_->setObjectName(QStringLiteral("copyAction"));
    pasteAction_ = menu_->addAction(tr("Paste"));
    pasteAction_->setObjectName(QStringLiteral("pasteAction"));
    copyAction_->setShortcut(ctrl(Qt::Key_C));
    pasteAction_->setShortcut(ctrl(Qt::Key_V));
    pasteBlockAction_ = menu_->addAction(tr("Paste as block"));
    pasteBlockAction_->setObjectName(QStringLiteral("pasteBlockAction"));
    pasteBlockAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    menu_->addSeparator();
    findAction_ = menu_->addAction(tr("Find row\u2026"));
    findAction_->setObjectName(QStringLiteral("findRowAction"));
    findAction_->setShortcut(QKeySequence::Find);
    // The shortcuts work when the grid itself has the focus; while a cell is
    // edited in place, Ctrl+C and Ctrl+V copy and paste in the cell's editor.
    for (QAction* action : {copyAction_, pasteAction_, pasteBlockAction_, findAction_}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        addAction(action);
    }
    connect(copyAction_, &QAction::triggered, this, &TableGrid::copyCell);
    connect(pasteAction_, &QAction::triggered, this, &TableGrid::pasteCell);
    connect(pasteBlockAction_, &QAction::triggered, this, &TableGrid::pasteBlock);
    connect(findAction_, &QAction::triggered, this, &TableGrid::askAndFindRow);
}

void TableGrid::setComparison(ComparisonState& comparison)
{
    comparison_ = &comparison;
    model_->setComparison(comparison_);
    takeFromOtherAction_ = new QAction(tr("Take from other file"), this);
    takeFromOtherAction_->setObjectName(QStringLiteral("takeFromOtherAction"));
    // The action is inserted before Find row, with a separator, and is enabled only while a
    // comparison is open. Each change repaints both the cells and the row captions.
    takeFromOtherAction_->setEnabled(comparison.isComparing());
    menu_->insertAction(findAction_, takeFromOtherAction_);
    menu_->insertSeparator(findAction_);
    connect(takeFromOtherAction_, &QAction::triggered, this, &TableGrid::takeFromOther);
    connect(comparison_, &ComparisonState::changed, this, [this] {
        takeFromOtherAction_->setEnabled(comparison_->isComparing());
        viewport()->update();
        verticalHeader()->viewport()->update();
    });
}

void TableGrid::takeFromOther()
{
    if (comparison_ == nullptr)
        return;
    std::vector<CellPosition> chosen;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        chosen.push_back(cellAt(index));
    // With no selection, the view's current cell is used, and cells are passed as grid positions.
    if (chosen.empty() && currentIndex().isValid())
        chosen.push_back(cellAt(currentIndex()));
    comparison_->takeFromOther(ref_, chosen);
}

void TableGrid::refresh()
{
    // The reset would close an open editor without a word; what it typed is kept.
    commitOpenEdit();
    model_->reload();
    order_->reapply();
    QStringList captions;
    for (int column = 1; column < source().columnCount(); ++column)
        captions << captionText(source().text(column, 0));
    filterBar_->setColumnCaptions(captions);
    fitColumnWidths();
    applyColumnWidths();
    showCell(currentCell_);
    if (corner_ != nullptr)
        corner_->update();
}

// A column needs its caption width plus 12 or its widest cell plus 8, capped at 180, and the
// stored width only grows. For example, a 50 px caption needs 62, and a widest cell of 30 px needs
// 38. The column needs 62, so a stored 70 stays. Column 0 is never fitted here.
void TableGrid::fitColumnWidths()
{
    const Grid& grid = source();
    columnWidths_.resize(static_cast<std::size_t>(grid.columnCount()), kDefaultColumnWidth);
    const CellTextWidths cellWidths(font());
    const QFontMetrics captionMetrics(horizontalHeader()->font());
    for (int column = 1; column < grid.columnCount(); ++column) {
        int needed = captionMetrics.horizontalAdvance(captionText(grid.text(column, 0))) + kCaptionMargin;
        for (int row = 1; row < grid.rowCount(); ++row)
            needed = std::max(needed, cellWidths.of(grid.text(column, row)) + kTextMargin);
        int& width = columnWidths_[static_cast<std::size_t>(column)];
        width = std::max(width, std::min(needed, kWidestFittedColumn));
    }
}

void TableGrid::applyColumnWidths()
{
    // While the flag is set, keepColumnWidth ignores the sectionResized signals that resizeSection
    // emits, so applying widths does not write back into them.
    applyingWidths_ = true;
    verticalHeader()->setFixedWidth(columnWidths_[0]);
    for (std::size_t column = 1; column < columnWidths_.size(); ++column)
        horizontalHeader()->resizeSection(static_cast<int>(column) - 1, columnWidths_[column]);
    applyingWidths_ = false;
    updateGeometries();
}

void TableGrid::keepColumnWidth(int section, int newSize)
{
    // Section s is grid column s + 1, and a drag by the user is kept there for the next refresh.
    const auto column = static_cast<std::size_t>(section) + 1;
    if (!applyingWidths_ && column < columnWidths_.size())
        columnWidths_[column] = newSize;
}

void TableGrid::showCell(CellPosition cell)
{
    const Grid& grid = source();
    // Fewer than two rows means there is no record row, only captions.
    if (grid.rowCount() < 2)
        return;
    cell.column = std::clamp(cell.column, 1, grid.columnCount() - 1);
    cell.row = std::clamp(cell.row, 1, grid.rowCount() - 1);
    // The cell is clamped into the records, with column and row at least 1. It is stored even when
    // its row is filtered out, so it comes back once the filter is cleared.
    currentCell_ = cell;
    const QModelIndex index = viewIndexOf(cell);
    if (!index.isValid())
        return; // its row is filtered out
    makeCurrent(index);
    scrollTo(index);
    viewport()->update();
}

void TableGrid::copyCell()
{
    // Only a cell for which isEditable holds is copied; otherwise the clipboard is left as it is.
    if (model_->isEditable(currentCell_))
        QGuiApplication::clipboard()->setText(model_->cellText(currentCell_));
}

void TableGrid::pasteCell()
{
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    // One value pasted over several cells fills them; a block goes to Paste as block.
    if (severalCellsSelected() && text.find_first_of("\t\n") == std::string::npos) {
        fillSelection(tr("Paste"), text);
        return;
    }
    changeCells(tr("Paste"), {{currentCell_, {}, text}});
}

std::vector<CellPosition> TableGrid::selectedCells() const
{
    std::vector<CellPosition> cells;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        cells.push_back(cellAt(index));
    // With nothing selected, the current cell counts, but only if it is editable.
    if (cells.empty() && model_->isEditable(currentCell_))
        cells.push_back(currentCell_);
    return cells;
}

std::optional<std::size_t> TableGrid::changeSelectedCells(const tables::BulkChange& change)
{
    // The session's result is passed on unchanged to the caller.
    return session_.changeCellValues(ref_, selectedCells(), change);
}

void TableGrid::fillSelection(const QString& stepName, const std::string& text)
{
    std::vector<CellChange> changes;
    for (const CellPosition cell : selectedCells())
        changes.push_back({cell, {}, text});
    changeCells(stepName, std::move(changes));
}

void TableGrid::fillDown()
{
    fillFromEdge(true);
}

void TableGrid::fillRight()
{
    fillFromEdge(false);
}

void TableGrid::fillFromEdge(bool down)
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.empty())
        return;
    // The edge is the topmost view row (or leftmost view column) of the selection. Each selected
    // cell takes the text of the cell at the edge in its own column (or row), as the view orders
    // rows. For example, view rows 3 to 6 of one column all take row 3's text, and row 3 rewrites
    // its own value.
    int edge = down ? selected.front().row() : selected.front().column();
    for (const QModelIndex& index : selected)
        edge = std::min(edge, down ? index.row() : index.column());
    const QAbstractItemModel& shown = *model();
    std::vector<CellChange> changes;
    for (const QModelIndex& index : selected) {
        const QModelIndex from = down ? shown.index(edge, index.column()) : shown.index(index.row(), edge);
        const CellPosition source = cellAt(from);
        // this-> is needed because the local `source` hides the method.
        changes.push_back({cellAt(index), {}, this->source().text(source.column, source.row)});
    }
    changeCells(down ? tr("Fill down") : tr("Fill right"), std::move(changes));
}

CellPosition TableGrid::cellAt(const QModelIndex& index) const
{
    // A view index is mapped through the proxy to the model, then to its grid position.
    return TableGridModel::cellOf(order_->mapToSource(index));
}

QModelIndex TableGrid::viewIndexOf(CellPosition cell) const
{
    return order_->mapFromSource(model_->indexOf(cell));
}

bool TableGrid::severalCellsSelected() const
{
    return selectionModel()->selectedIndexes().size() > 1;
}

void TableGrid::copySelection()
{
    if (!severalCellsSelected()) {
        copyCell();
        return;
    }
    // The rectangle the selection spans, also where the selection has gaps.
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Gaps inside the bounding rectangle are copied too, each with its cell's text. The rows
    // follow the view's order.
    int top = selected.front().row();
    int bottom = top;
    int left = selected.front().column();
    int right = left;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    CellBlock block;
    for (int row = top; row <= bottom; ++row) {
        auto& line = block.emplace_back();
        for (int column = left; column <= right; ++column) {
            const CellPosition cell = cellAt(model()->index(row, column));
            line.push_back(source().text(cell.column, cell.row));
        }
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(tables::blockToText(block)));
}

void TableGrid::pasteBlock()
{
    const CellBlock block = tables::blockFromText(QGuiApplication::clipboard()->text().toStdString());
    const CellPosition start = currentCell_;
    if (!model_->isEditable(start)) {
        session_.channel().showMessage(tr("A block cannot be pasted into the caption row or the caption column. "
                                          "Nothing was pasted."));
        return;
    }
    // The widest line sets the block's width, and shorter lines fill only their own length.
    std::size_t width = 0;
    for (const auto& line : block)
        width = std::max(width, line.size());
    const auto height = static_cast<int>(block.size());
    // The block goes down the rows as the view shows them, sorted or filtered.
    const QModelIndex first = viewIndexOf(start);
    // The block must fit in the view from the current cell. For example, three rows starting at
    // view row 8 of a 10-row view reach row 11, so nothing is pasted.
    if (!first.isValid() || first.column() + static_cast<int>(width) > model()->columnCount() ||
        first.row() + height > model()->rowCount()) {
        session_.channel().showMessage(tr("The block on the clipboard has %1 row(s) and %2 column(s); from the current "
                                          "cell it reaches past the end of the table. Nothing was pasted.")
                        .arg(height)
                        .arg(width));
        return;
    }
    std::vector<CellChange> changes;
    for (int row = 0; row < height; ++row) {
        const auto& line = block[static_cast<std::size_t>(row)];
        for (std::size_t column = 0; column < line.size(); ++column)
            changes.push_back({cellAt(model()->index(first.row() + row, first.column() + static_cast<int>(column))),
                               {},
                               line[column]});
    }
    changeCells(tr("Paste as block"), std::move(changes));
}

void TableGrid::changeCells(const QString& text, std::vector<CellChange> changes)
{
    // All changes go to the session as one step, named by text.
    session_.changeCells(ref_, std::move(changes), text);
}

void TableGrid::cancelOpenEdit()
{
    QWidget* editor = delegate_->openEditor();
    // During commitData, the commit itself may signal a change to this grid; the editor is then
    // left for commitData to finish with.
    if (editor != nullptr && !committingEdit_)
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void TableGrid::revealCells(CellPosition topLeft, CellPosition bottomRight)
{
    showCell(topLeft);
    if (topLeft == bottomRight)
        return;
    // One range per row, wherever sorting put it: the proxy's own mapping makes
    // one per cell, which a whole table's worth of makes slow to clear again.
    QItemSelection shown;
    // In the file's order, with no filter, the grid rows are contiguous in the view, so one range
    // from corner to corner covers the block. Otherwise each row is mapped on its own, and rows
    // the filter hides are skipped.
    const bool fileOrder = order_->sortedColumn() < 0 && order_->filterText().isEmpty();
    for (int row = topLeft.row; row <= bottomRight.row; ++row) {
        const QModelIndex left = viewIndexOf({topLeft.column, fileOrder ? topLeft.row : row});
        const QModelIndex right = viewIndexOf({bottomRight.column, fileOrder ? bottomRight.row : row});
        if (left.isValid() && right.isValid())
            shown.select(left, right);
        if (fileOrder)
            break;
    }
    selectionModel()->select(shown, QItemSelectionModel::Select);
}

void TableGrid::commitOpenEdit()
{
    if (QWidget* editor = delegate_->openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TableGrid::askAndFindRow()
{
    const std::optional<QString> part =
        session_.channel().askText(tr("Find row"), tr("Row caption contains:"), lastFind_);
    // A cancelled or empty answer finds nothing and keeps the last search text.
    if (!part || part->isEmpty())
        return;
    lastFind_ = *part;
    findRow(*part);
}

bool TableGrid::findRow(const QString& part)
{
    const Grid& grid = source();
    if (part.isEmpty())
        return false;
    // The search starts after the current row and wraps around. With 10 records and the current
    // row at 9, it tries rows 10, 1, 2 and so on up to 9. With no records the loop never runs, so
    // the modulo never divides by zero.
    const int records = grid.rowCount() - 1;
    const CellPosition current = currentCell_;
    const int from = std::clamp(current.row, 1, std::max(records, 1));
    for (int step = 1; step <= records; ++step) {
        const int row = (from - 1 + step) % records + 1;
        if (tables::containsIgnoringCase(captionText(grid.text(0, row)).toStdString(), part.toStdString())) {
            showCell({current.column, row});
            return true;
        }
    }
    session_.channel().showMessage(tr("No row caption contains \"%1\".").arg(part));
    return false;
}

QString TableGrid::cornerText() const
{
    return model_->cornerText();
}

void TableGrid::moveOn(const QKeyEvent& key)
{
    // Tab moves next, Backtab moves back, Enter moves down and Shift+Enter moves up, as after an
    // edit.
    CursorAction action = MoveNext;
    if (key.key() == Qt::Key_Backtab)
        action = MovePrevious;
    else if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        action = key.modifiers().testFlag(Qt::ShiftModifier) ? MoveUp : MoveDown;
    const QModelIndex next = moveCursor(action, Qt::NoModifier);
    if (next.isValid())
        makeCurrent(next);
}

void TableGrid::makeCurrent(const QModelIndex& index)
{
    // Set directly: setCurrentIndex would extend the selection while Shift is held.
    extendingRange_ = false;
    // ClearAndSelect makes the new cell the whole selection, and the cleared flag lets
    // currentChanged record it as the Grid's cell.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

bool TableGrid::event(QEvent* event)
{
    // Ctrl+C over several cells copies the block; the Copy item itself stays
    // with the current cell, so the key is taken before the item's shortcut.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)
        && severalCellsSelected()) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void TableGrid::commitData(QWidget* editor)
{
    // The flag is restored when commitData returns, even if the commit closes editors on the way.
    const QScopedValueRollback committing(committingEdit_, true);
    QTableView::commitData(editor);
}

void TableGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The delegate hears of the close first, so openEditor no longer reports an editor that Qt is
    // closing.
    if (editor == delegate_->openEditor())
        delegate_->editorClosed();
    QTableView::closeEditor(editor, hint);
}

void TableGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) && severalCellsSelected()) {
        copySelection();
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter outside an edit moves the current cell the way it moves after an edit.
    if (enter && state() != EditingState) {
        moveOn(*event);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TableGrid::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint at = event->globalPos();
    // When the menu key is used, the menu opens at the centre of the current cell instead of at
    // the mouse pointer.
    if (event->reason() == QContextMenuEvent::Keyboard && currentIndex().isValid())
        at = viewport()->mapToGlobal(visualRect(currentIndex()).center());
    menu_->popup(at);
    event->accept();
}

QItemSelectionModel::SelectionFlags TableGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    const auto command = QTableView::selectionCommand(index, event);
    // Shift with a click or an arrow key, or a drag, moves the view's current
    // cell along the range it extends; the range's first cell stays the Grid's.
    extendingRange_ = command.testFlag(QItemSelectionModel::Current);
    return command;
}

void TableGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // While a range is extended, currentCell_ stays at the range's first cell. The flag holds for
    // this one change only.
    if (current.isValid() && !extendingRange_)
        currentCell_ = cellAt(current);
    extendingRange_ = false;
    viewport()->update();
}

bool TableGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == corner_ && event->type() == QEvent::Paint) {
        paintCorner(corner_);
        return true;
    }
    // The corner and the row captions share one right edge, so both of them grab it.
    const bool captionEdge = watched == corner_ || watched == verticalHeader()->viewport();
    if (captionEdge && resizeCaptionColumn(*static_cast<QWidget*>(watched), *event))
        return true;
    return QTableView::eventFilter(watched, event);
}

bool TableGrid::resizeCaptionColumn(QWidget& edgeOwner, QEvent& event)
{
    constexpr int kGrip = 4; // pixels left of the edge that grab it
    constexpr int kNarrowest = 16;
    const auto type = event.type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    const auto& mouse = static_cast<QMouseEvent&>(event);
    const int x = qRound(mouse.position().x());
    // A press within 4 px left of the right edge with the left button starts a drag, and the
    // release ends it. While dragging, the width follows x, at least 16 px. For example, with a
    // width of 120, a press at 118 grabs the edge, a move to 90 sets 90, and a move to 5 sets 16.
    // Without a drag, a move only sets the cursor.
    const bool onEdge = x >= edgeOwner.width() - kGrip;
    switch (type) {
    case QEvent::MouseButtonPress:
        resizingCaptionColumn_ = onEdge && mouse.button() == Qt::LeftButton;
        return resizingCaptionColumn_;
    case QEvent::MouseMove:
        if (!resizingCaptionColumn_) {
            if (onEdge)
                edgeOwner.setCursor(Qt::SplitHCursor);
            else
                edgeOwner.unsetCursor();
            return false;
        }
        columnWidths_[0] = std::max(x, kNarrowest);
        verticalHeader()->setFixedWidth(columnWidths_[0]);
        updateGeometries(); // moves the cells beside the captions
        return true;
    default:
        if (!resizingCaptionColumn_)
            return false;
        resizingCaptionColumn_ = false;
        return true;
    }
}

void TableGrid::paintCorner(QWidget* corner)
{
    // The corner is drawn as a single raised header section with the corner text on the left, in
    // the grid's font.
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.rect = corner->rect();
    option.text = cornerText();
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.state |= QStyle::State_Raised;
    QStylePainter painter(corner);
    painter.setFont(font());
    painter.drawControl(QStyle::CE_Header, option);
}

} // namespace quill::app
