// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grids/grid_filter_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace quill::app {

// Index 0 of the box is always "Any column", so a caption list shifts every column choice up by
// one. Both the text and the column choice emit filterChanged, and a listener then reads text()
// and column() afresh.
GridFilterBar::GridFilterBar(const QString& gridName, QWidget* parent)
    : QWidget(parent), textEdit_(new QLineEdit(this)), columnBox_(new QComboBox(this))
{
    setObjectName(gridName + QStringLiteral("Filter"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(tr("Filter:"), this));
    textEdit_->setObjectName(QStringLiteral("filterEdit"));
    textEdit_->setPlaceholderText(tr("rows with a cell containing…"));
    textEdit_->setClearButtonEnabled(true);
    layout->addWidget(textEdit_, 1);
    layout->addWidget(new QLabel(tr("in"), this));
    columnBox_->setObjectName(QStringLiteral("filterColumnBox"));
    columnBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    columnBox_->addItem(tr("Any column"));
    layout->addWidget(columnBox_);
    connect(textEdit_, &QLineEdit::textChanged, this, &GridFilterBar::filterChanged);
    connect(columnBox_, &QComboBox::currentIndexChanged, this, &GridFilterBar::filterChanged);
}

void GridFilterBar::setColumnCaptions(const QStringList& captions)
{
    const int chosen = columnBox_->currentIndex();
    // The blocker keeps the clear and refill from emitting filterChanged. An earlier choice that
    // no longer fits falls back to index 0. For example, index 5 with three captions gives a count
    // of 4, so the choice becomes "Any column".
    const QSignalBlocker quiet(columnBox_);
    columnBox_->clear();
    columnBox_->addItem(tr("Any column"));
    columnBox_->addItems(captions);
    columnBox_->setCurrentIndex(chosen < columnBox_->count() ? chosen : 0);
}

QString GridFilterBar::text() const
{
    return textEdit_->text();
}

std::optional<int> GridFilterBar::column() const
{
    const int index = columnBox_->currentIndex();
    // Index 0 means any cell. Index n is the nth caption, which is grid column n, since TableGrid
    // passes the captions of grid columns 1 onward.
    return index > 0 ? std::optional(index) : std::nullopt;
}

} // namespace quill::app
