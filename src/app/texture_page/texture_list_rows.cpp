// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/texture_page/texture_list_rows.h"

#include "app/look/colours.h"

#include <QListWidget>
#include <QPainter>

namespace quill::app {

namespace {

// Rows not in the set are unmarked, so the set replaces the old marks. Data is only written when
// it changes, which spares unchanged items a data-changed notification. Set entries at or beyond
// count() are never reached.
void markRows(QListWidget& list, const std::set<int>& rows, int role)
{
    for (int row = 0; row < list.count(); ++row) {
        const bool marked = rows.contains(row);
        if (list.item(row)->data(role).toBool() != marked)
            list.item(row)->setData(role, marked);
    }
}

// Room at a row's right end for the bullet and the "≠".
constexpr int kMarkWidth = 12;

} // namespace

void markTextureRows(QListWidget& list, const std::set<int>& rows)
{
    markRows(list, rows, kUnsavedImportRole);
}

void markDifferingTextureRows(QListWidget& list, const std::set<int>& rows)
{
    markRows(list, rows, kTextureDiffersRole);
}

void filterTextureRows(QListWidget& list, const QString& part)
{
    int firstShown = -1;
    for (int row = 0; row < list.count(); ++row) {
        // An empty part matches every row.
        const bool shown = part.isEmpty() || list.item(row)->text().contains(part, Qt::CaseInsensitive);
        list.setRowHidden(row, !shown);
        if (shown && firstShown < 0)
            firstShown = row;
    }
    const int current = list.currentRow();
    // With no current row, or a hidden one, the current row moves to the first shown row.
    // firstShown stays -1 when nothing matches, which leaves no row current. A change of current
    // row reaches the page's currentRowChanged handler.
    if (current < 0 || list.isRowHidden(current))
        list.setCurrentRow(firstShown);
    else
        list.scrollToItem(list.item(current));
}

void drawTextureRowText(QPainter& painter, const QRect& rect, const QModelIndex& index, bool selected)
{
    const bool unsaved = index.data(kUnsavedImportRole).toBool();
    const bool differs = index.data(kTextureDiffersRole).toBool();
    painter.save();
    // A selected row keeps the highlight colours set by the caller; the marks' colours apply only
    // to unselected rows.
    if (differs && !selected) {
        painter.fillRect(rect, comparedCellBackground());
        painter.setPen(comparedCellText());
    }
    if (unsaved && !selected)
        painter.setPen(changedCellText());
    QFont bold = painter.font();
    bold.setBold(true);
    QFont name = painter.font();
    name.setItalic(unsaved);
    // The marks from the right end: the bullet, then the "≠".
    QRect marks = rect.adjusted(0, 0, -4, 0);
    painter.setFont(bold);
    if (unsaved) {
        painter.drawText(marks, Qt::AlignRight | Qt::AlignVCenter, QString(QChar(0x2022)));
        marks.adjust(0, 0, -kMarkWidth, 0);
    }
    if (differs) {
        painter.drawText(marks, Qt::AlignRight | Qt::AlignVCenter, QString(QChar(0x2260)));
        marks.adjust(0, 0, -kMarkWidth, 0);
    }
    painter.setFont(name);
    // This is how far the marks reach in from the right end. With both marks it is 2 × 12 = 24,
    // and with none it is 0, so the name uses the whole width.
    const int markRoom = rect.right() - 4 - marks.right();
    painter.drawText(rect.adjusted(2, 0, -markRoom, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    // Restoring undoes the pen, font and any fill state for the caller.
    painter.restore();
}

} // namespace quill::app
