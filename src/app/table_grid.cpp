// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_grid.h"

#include "table_grid_model.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QToolTip>
#include <QHelpEvent>

#include <algorithm>
#include <functional>

using quill::tables::CellPosition;
using quill::tables::Grid;

namespace {

constexpr int kRowHeight = 20;
// A read widens a column up to this to show its caption and numbers whole;
// longer texts are elided and shown whole in their tooltip.
constexpr int kWidestFittedColumn = 180;
// Room a cell and a header section need beside their text.
constexpr int kTextMargin = 8;
constexpr int kCaptionMargin = 12;

// The in-place editor as in a spreadsheet. What the user types reaches the
// Grid at once, so a Save or a refresh while a cell is open keeps it; Escape
// puts the cell's text back as it was. Enter and Tab move on without opening
// the next cell, and a cell whose editor was closed unchanged keeps its exact
// text (zero characters and line breaks included).
class CellDelegate : public QStyledItemDelegate {
public:
    // Called with the key that closed the editor: Enter, Tab or Backtab.
    using MoveAfterEdit = std::function<void(const QKeyEvent&)>;
    using IsGridCurrent = std::function<bool(const QModelIndex&)>;

    CellDelegate(MoveAfterEdit moveAfterEdit, IsGridCurrent isGridCurrent, QObject* parent)
        : QStyledItemDelegate(parent),
          moveAfterEdit_(std::move(moveAfterEdit)),
          isGridCurrent_(std::move(isGridCurrent))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* lineEdit = qobject_cast<QLineEdit*>(editor)) {
            edited_ = {lineEdit, index, index.data(Qt::EditRole).toString()};
            connect(lineEdit, &QLineEdit::textEdited, lineEdit, [this](const QString& text) {
                edited_.changed = true;
                store(text);
            });
        }
        return editor;
    }

    // The view hands every change of the cell to its open editor, ours too:
    // setting the same text again would move the cursor to the end.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const auto* lineEdit = qobject_cast<QLineEdit*>(editor);
        if (lineEdit != nullptr && lineEdit->text() == index.data(Qt::EditRole).toString())
            return;
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* lineEdit = qobject_cast<QLineEdit*>(editor);
        if (lineEdit != nullptr && !lineEdit->isModified())
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    // The Grid's current cell gets a frame, so that a cell a save reported
    // stays marked when the grid has no focus.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!isGridCurrent_(index))
            return;
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Highlight).darker(130), 2));
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        painter->restore();
    }

    // A cell too narrow for its text shows the whole text as its tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data().toString();
        if (QFontMetrics(option.font).horizontalAdvance(text) + kTextMargin > option.rect.width())
            QToolTip::showText(event->globalPos(), text, view, option.rect);
        else
            QToolTip::hideText();
        return true;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor != nullptr && event->type() == QEvent::KeyPress) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            if (key.key() == Qt::Key_Escape && editor == edited_.editor && edited_.changed)
                store(edited_.originalText);
            if (movesOn(key)) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                moveAfterEdit_(key);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    static bool movesOn(const QKeyEvent& key)
    {
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            return false;
        }
    }

    void store(const QString& text) const
    {
        if (edited_.index.isValid())
            const_cast<QAbstractItemModel*>(edited_.index.model())->setData(edited_.index, text, Qt::EditRole);
    }

    MoveAfterEdit moveAfterEdit_;
    IsGridCurrent isGridCurrent_;
    // The cell being edited and its text before.
    struct Edit {
        QPointer<QLineEdit> editor;
        QPersistentModelIndex index;
        QString originalText;
        bool changed = false;
    };
    mutable Edit edited_;
};

// The object names of each menu's Copy and Paste items.
struct MenuItemNames {
    const char* menu;
    const char* copy;
    const char* paste;
};
constexpr MenuItemNames kMenuItemNames[] = {
    {"pmLCSHandling", "Copy1", "Paste1"},          {"pmVCSHandling", "MenuItem5", "MenuItem6"},
    {"pmLCSWeapons", "MenuItem3", "MenuItem4"},    {"pmVCSWeapons", "MenuItem1", "MenuItem2"},
    {"pmLCSParticle", "MenuItem7", "MenuItem8"},   {"pmVCSParticle", "MenuItem9", "MenuItem10"},
    {"pmLCSPedstats", "MenuItem11", "MenuItem12"}, {"pmVCSPedstats", "MenuItem13", "MenuItem14"},
};

void nameMenuItems(const QMenu& menu, QAction& copy, QAction& paste)
{
    for (const MenuItemNames& names : kMenuItemNames) {
        if (menu.objectName() == QLatin1String(names.menu)) {
            copy.setObjectName(QLatin1String(names.copy));
            paste.setObjectName(QLatin1String(names.paste));
        }
    }
}

QKeySequence ctrl(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | key);
}

} // namespace

QString TableGrid::menuName(const QString& gridName)
{
    // "Grid" + table + game, for example "GridWeaponsLCS", gives "pm" + game + table.
    QString rest = gridName;
    if (rest.startsWith(QLatin1String("Grid")))
        rest.remove(0, 4);
    for (const QLatin1String game : {QLatin1String("LCS"), QLatin1String("VCS")}) {
        if (rest.endsWith(game))
            return QLatin1String("pm") + game + rest.chopped(game.size());
    }
    return QLatin1String("pm") + rest;
}

TableGrid::TableGrid(const QString& name, QWidget* parent) : QTableView(parent), model_(new TableGridModel(this))
{
    setObjectName(name);
    setModel(model_);
    setItemDelegate(new CellDelegate(
        [this](const QKeyEvent& key) { moveOn(key); },
        [this](const QModelIndex& index) {
            return source() != nullptr && TableGridModel::cellOf(index) == source()->currentCell();
        },
        this));
    setUpLook();
    setUpMenu();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int newSize) { keepColumnWidth(section, newSize); });
}

TableGrid::~TableGrid() = default;

void TableGrid::setUpLook()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(7);
    setFont(font);
    horizontalHeader()->setFont(font);
    verticalHeader()->setFont(font);

    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectItems);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setWordWrap(false);
    setTabKeyNavigation(true);

    QHeaderView* columns = horizontalHeader();
    columns->setMinimumSectionSize(8);
    columns->setDefaultSectionSize(Grid::kDefaultColumnWidth);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setFixedHeight(kRowHeight);
    columns->setHighlightSections(true);

    QHeaderView* rows = verticalHeader();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rows->setHighlightSections(true);
    rows->setFixedWidth(Grid::kDefaultColumnWidth);

    // Cell (0, 0) is drawn on the corner button, which Qt paints empty.
    corner_ = findChild<QAbstractButton*>();
    if (corner_ != nullptr)
        corner_->installEventFilter(this);
    // Column 0 is resized by dragging the right edge of the row captions.
    verticalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->setMouseTracking(true);
}

void TableGrid::setUpMenu()
{
    menu_ = new QMenu(this);
    menu_->setObjectName(menuName(objectName()));
    copyAction_ = menu_->addAction(QStringLiteral("Copy"));
    pasteAction_ = menu_->addAction(QStringLiteral("Paste"));
    nameMenuItems(*menu_, *copyAction_, *pasteAction_);
    copyAction_->setShortcut(ctrl(Qt::Key_C));
    pasteAction_->setShortcut(ctrl(Qt::Key_V));
    // The shortcuts work when the grid itself has the focus; while a cell is
    // edited in place, Ctrl+C and Ctrl+V copy and paste in the cell's editor.
    for (QAction* action : {copyAction_, pasteAction_}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        addAction(action);
    }
    connect(copyAction_, &QAction::triggered, this, &TableGrid::copyCell);
    connect(pasteAction_, &QAction::triggered, this, &TableGrid::pasteCell);
}

void TableGrid::setSource(Grid* grid)
{
    model_->setGrid(grid);
    refresh();
}

Grid* TableGrid::source() const
{
    return model_->grid();
}

void TableGrid::refresh()
{
    model_->reload();
    if (source() != nullptr)
        fitColumnWidths();
    applyColumnWidths();
    if (source() != nullptr)
        showCell(source()->currentCell());
    if (corner_ != nullptr)
        corner_->update();
}

void TableGrid::fitColumnWidths()
{
    Grid* grid = source();
    const QFontMetrics cellMetrics(font());
    const QFontMetrics captionMetrics(horizontalHeader()->font());
    for (int column = 1; column < grid->columnCount(); ++column) {
        int needed = captionMetrics.horizontalAdvance(captionText(grid->text(column, 0))) + kCaptionMargin;
        for (int row = 1; row < grid->rowCount(); ++row)
            needed = std::max(needed, cellMetrics.horizontalAdvance(model_->cellText({column, row})) + kTextMargin);
        const int width = std::max(grid->columnWidth(column), std::min(needed, kWidestFittedColumn));
        grid->setColumnWidth(column, width);
    }
}

void TableGrid::applyColumnWidths()
{
    if (source() == nullptr)
        return;
    applyingWidths_ = true;
    verticalHeader()->setFixedWidth(source()->columnWidth(0));
    for (int column = 1; column < source()->columnCount(); ++column)
        horizontalHeader()->resizeSection(column - 1, source()->columnWidth(column));
    applyingWidths_ = false;
    updateGeometries();
}

void TableGrid::keepColumnWidth(int section, int newSize)
{
    if (!applyingWidths_ && source() != nullptr && section + 1 < source()->columnCount())
        source()->setColumnWidth(section + 1, newSize);
}

void TableGrid::showCell(CellPosition cell)
{
    Grid* grid = source();
    if (grid == nullptr || grid->rowCount() < 2)
        return;
    cell.column = std::clamp(cell.column, 1, grid->columnCount() - 1);
    cell.row = std::clamp(cell.row, 1, grid->rowCount() - 1);
    grid->setCurrentCell(cell);
    const QModelIndex index = model_->indexOf(cell);
    makeCurrent(index);
    scrollTo(index);
    viewport()->update();
}

void TableGrid::copyCell()
{
    if (source() != nullptr && model_->isRecordCell(source()->currentCell()))
        QGuiApplication::clipboard()->setText(model_->cellText(source()->currentCell()));
}

void TableGrid::pasteCell()
{
    if (source() != nullptr)
        model_->setCellText(source()->currentCell(), QGuiApplication::clipboard()->text());
}

QString TableGrid::cornerText() const
{
    return model_->cornerText();
}

void TableGrid::moveOn(const QKeyEvent& key)
{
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
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void TableGrid::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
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
    if (current.isValid() && source() != nullptr && !extendingRange_)
        source()->setCurrentCell(TableGridModel::cellOf(current));
    extendingRange_ = false;
    viewport()->update();
}

bool TableGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == corner_ && event->type() == QEvent::Paint) {
        paintCorner(corner_);
        return true;
    }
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
    if (source() == nullptr
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return false;
    const auto& mouse = static_cast<QMouseEvent&>(event);
    const int x = qRound(mouse.position().x());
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
        source()->setColumnWidth(0, std::max(x, kNarrowest));
        verticalHeader()->setFixedWidth(source()->columnWidth(0));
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
