// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/find_in_tables_dialog.h"

#include "app/guide/guide_pages.h"
#include "app/guide/guide_window.h"
#include "app/session/caption_text.h"
#include "app/look/window_font.h"
#include "app/session/editor_session.h"
#include "document/table_tools.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quill::app {

namespace {

// The row's caption and its number in the grid: captions from Settings.ini
// may repeat ("unknown") where no file names the rows.
QString rowText(const tables::FoundCell& cell)
{
    // Gives a text such as "unknown (row 12)", so that repeated captions can still be told apart.
    return QCoreApplication::translate("quill::app::FindInTablesDialog", "%1 (row %2)")
        .arg(captionText(cell.rowCaption))
        .arg(cell.row);
}

// Both the main Return key and the keypad Enter count.
bool isEnter(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The dialog is modeless, so the tables can still be edited while it is open.
FindInTablesDialog::FindInTablesDialog(EditorSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("findInTablesDialog"));
    setWindowTitle(tr("Find in tables"));
    setModal(false);
    setFont(windowFont());
    createControls();
    resize(460, 320);
    // What was found belongs to the file it was found in.
    connect(&session_, &EditorSession::opened, this, &FindInTablesDialog::forget);
    connect(&session_, &EditorSession::closed, this, &FindInTablesDialog::forget);
}

void FindInTablesDialog::createControls()
{
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("findText"));
    text_->setPlaceholderText(tr("Text or number to find"));
    text_->setClearButtonEnabled(true);
    // Enter and Down in the text box are routed to eventFilter().
    text_->installEventFilter(this);

    findButton_ = new QPushButton(tr("Find"), this);
    findButton_->setObjectName(QStringLiteral("findButton"));
    // Enter belongs to the text box and the list, never to a default button.
    findButton_->setAutoDefault(false);

    wholeCell_ = new QCheckBox(tr("Whole cell"), this);
    wholeCell_->setObjectName(QStringLiteral("wholeCellBox"));
    wholeCell_->setToolTip(tr("The cell's whole text, not a part of it"));
    byValue_ = new QCheckBox(tr("Number by value"), this);
    byValue_->setObjectName(QStringLiteral("byValueBox"));
    byValue_->setToolTip(tr("The number whatever its text: 30 finds 30, 30.0 and $1E where the "
                                        "column stores that value"));
    // Searching by value ignores the whole-cell setting, so that box is greyed while by-value is
    // checked. Its own check state is kept for when by-value is cleared again.
    connect(byValue_, &QCheckBox::toggled, wholeCell_, &QWidget::setDisabled);

    results_ = new QTreeWidget(this);
    results_->setObjectName(QStringLiteral("foundCells"));
    results_->setHeaderLabels({tr("Table"), tr("Row"), tr("Column"),
                               tr("Text")});
    results_->setRootIsDecorated(false);
    results_->setUniformRowHeights(true);
    results_->setAllColumnsShowFocus(true);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->header()->setStretchLastSection(true);
    // Widths are in pixels; the Text column takes the rest of the width.
    results_->setColumnWidth(0, 70);
    results_->setColumnWidth(1, 130);
    results_->setColumnWidth(2, 130);
    // Lets Enter in the list choose the current result.
    results_->installEventFilter(this);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("findSummary"));

    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(tr("Find:"), this));
    line->addWidget(text_, 1);
    line->addWidget(findButton_);
    auto* options = new QHBoxLayout;
    options->addWidget(wholeCell_);
    options->addWidget(byValue_);
    options->addStretch();
    auto* help = new QDialogButtonBox(this);
    offerGuideHelp(*help, guide_section::kFindInTables);
    options->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(line);
    layout->addLayout(options);
    layout->addWidget(results_, 1);
    layout->addWidget(summary_);

    connect(findButton_, &QPushButton::clicked, this, &FindInTablesDialog::find);
    // The row of a top-level item is also its index in found_, since showFound() adds the items in
    // found_'s order.
    connect(results_, &QTreeWidget::doubleClicked, this,
            [this](const QModelIndex& index) { chooseFound(index.row()); });
}

// Right of the window where the screen has room for it, otherwise left of
// it, so that the cell a result brings forward stays in view; where neither
// fits, at the screen's right edge, over the least of the window.
void FindInTablesDialog::placeBesideWindow()
{
    // Without a parent window or its screen, the dialog stays wherever Qt places it.
    const QWidget* window = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const QScreen* screen = window != nullptr ? window->screen() : nullptr;
    if (screen == nullptr)
        return;
    const QRect room = screen->availableGeometry();
    const QRect beside = window->frameGeometry();
    // Takes the larger of the frame size and the dialog's own size, so an undecorated, unshown
    // dialog is not measured smaller than it is.
    const QSize size = frameGeometry().size().expandedTo(this->size());
    // The top lines up with the window's top, clamped so the dialog's bottom stays on screen. Room
    // 0..1079 with a dialog 320 high and the window's top at 900 gives 759.
    const int top = std::clamp(beside.top(), room.top(), std::max(room.top(), room.bottom() - size.height()));
    // QRect::right() is left+width-1, so the dialog starts at right+1. With the window's right at
    // 1200, the dialog 480 wide and the room's right at 1919, 1680 fits and the dialog moves to
    // 1201.
    if (beside.right() + size.width() <= room.right())
        move(beside.right() + 1, top);
    else if (beside.left() - size.width() >= room.left())
        move(beside.left() - size.width(), top);
    else
        move(std::max(room.left(), room.right() + 1 - size.width()), top);
}

void FindInTablesDialog::showReady()
{
    // Placed only on the first showing. Later showings keep wherever the user moved the dialog.
    if (!placed_) {
        placeBesideWindow();
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    text_->setFocus();
    // The old search text is selected, so typing replaces it.
    text_->selectAll();
}

tables::FindQuery FindInTablesDialog::query() const
{
    // When both boxes are checked, by value wins over whole cell.
    tables::FindMatch match = tables::FindMatch::PartOfText;
    if (byValue_->isChecked())
        match = tables::FindMatch::Value;
    else if (wholeCell_->isChecked())
        match = tables::FindMatch::WholeCell;
    // The text is not trimmed, so spaces take part in the search.
    return {text_->text().toStdString(), match};
}

void FindInTablesDialog::find()
{
    // The results are a snapshot. Edits made after the search show up only when Find is pressed
    // again.
    found_ = document::findInTables(session_.document(), query());
    showFound();
    // The first result is made current, so Enter in the list shows it at once.
    if (!found_.empty())
        results_->setCurrentItem(results_->topLevelItem(0));
}

void FindInTablesDialog::showFound()
{
    results_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(found_.size()));
    for (const tables::FoundCell& cell : found_)
        items << new QTreeWidgetItem(QStringList{QString::fromLatin1(tables::tableKindText(cell.kind).data()),
                                                 rowText(cell), captionText(cell.columnCaption),
                                                 QString::fromStdString(cell.text)});
    results_->addTopLevelItems(items);
    // "No file" is checked before an empty search text. With no file open, that message shows
    // whatever is typed.
    if (!session_.isOpen())
        summary_->setText(tr("No file is open."));
    else if (text_->text().isEmpty())
        summary_->setText(QString());
    else if (found_.empty())
        summary_->setText(tr("No cell holds \"%1\".").arg(text_->text()));
    else
        summary_->setText(tr("%1 cell(s) found; Enter or a double-click shows one.").arg(found_.size()));
}

void FindInTablesDialog::forget()
{
    // found_ is cleared along with the list, so a row index from the old results can no longer
    // reach chooseFound().
    found_.clear();
    results_->clear();
    summary_->clear();
}

void FindInTablesDialog::chooseFound(int row)
{
    // A row outside found_, such as -1 when nothing is current, is ignored.
    if (row < 0 || row >= static_cast<int>(found_.size()))
        return;
    const tables::FoundCell& cell = found_[static_cast<std::size_t>(row)];
    // Sends the table's kind and game, then the cell's column and row, for the window to bring
    // forward.
    emit cellChosen({cell.kind, cell.game}, {cell.column, cell.row});
}

bool FindInTablesDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the box searches and is consumed, so the dialog never treats it as accepting and
    // does not close.
    if (watched == text_ && isEnter(*event)) {
        find();
        return true;
    }
    // Down moves from the box into the list, but only when there are results to move to.
    if (watched == text_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && results_->topLevelItemCount() > 0) {
        results_->setFocus();
        return true;
    }
    // Enter in the list is consumed even when no item is current, again so the dialog never closes
    // on it.
    if (watched == results_ && isEnter(*event)) {
        if (results_->currentIndex().isValid())
            chooseFound(results_->currentIndex().row());
        return true;
    }
    // Every other event takes the dialog's usual path.
    return QDialog::eventFilter(watched, event);
}

} // namespace quill::app
