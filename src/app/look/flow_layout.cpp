// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace quill::app {

FlowLayout::FlowLayout(int horizontalSpacing, QWidget* parent)
    : QLayout(parent), horizontalSpacing_(horizontalSpacing)
{
    // Margins start at zero, but arrange and the size hints still account for any margins set
    // later.
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // takeAt removes from items_, so repeatedly taking index 0 empties the list; the layout owns
    // its items and deletes each one.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
}

int FlowLayout::count() const
{
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // QList::value gives nullptr for an index out of range, which is how QLayout callers learn the
    // items have run out.
    return items_.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // A zero-height rect with place false only measures: at width 100 with items 60 and 50 wide
    // and spacing 4, the second item starts at x 64, reaches 114 past the edge at 100 and wraps,
    // so the result is both line heights added.
    return arrange(QRect(0, 0, width, 0), false);
}

// The widest item: narrower than that, no arrangement shows them all.
QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

// All items on one line.
QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        width += item->sizeHint().width() + (width > 0 ? horizontalSpacing_ : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Returns the height the items take in rect's width, placing them when asked.
int FlowLayout::arrange(const QRect& rect, bool place) const
{
    const QRect room = rect.marginsRemoved(contentsMargins());
    int x = room.x();
    int y = room.y();
    int lineHeight = 0;
    for (QLayoutItem* item : items_) {
        // A widget's own hint: the item's cached one lags behind a caption whose text just changed.
        const QSize size = item->widget() != nullptr ? item->widget()->sizeHint() : item->sizeHint();
        // A line breaks only when the item would pass the right edge and is not first on its line,
        // so an item wider than the room still gets a line to itself; right() + 1 is the edge
        // because QRect::right is one less than left + width.
        if (x > room.x() && x + size.width() > room.right() + 1) {
            x = room.x();
            y += lineHeight;
            lineHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + horizontalSpacing_;
        lineHeight = std::max(lineHeight, size.height());
    }
    const QMargins margins = contentsMargins();
    // y is in rect's coordinates, so rect.y() is taken off; the top margin is already in y through
    // room, and only the bottom margin is added.
    return y + lineHeight - rect.y() + margins.bottom();
}

} // namespace quill::app
