// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/texture_page/texture_list_rows.h"

#include "app/look/colours.h"

#include <QListWidget>
#include <QPainter>

namespace quill::app {

void markTextureRows(QListWidget& list, const std::set<int>& rows)
{
    for (int row = 0; row < list.count(); ++row) {
        const bool marked = rows.contains(row);
        if (list.item(row)->data(kUnsavedImportRole).toBool() != marked)
            list.item(row)->setData(kUnsavedImportRole, marked);
    }
}

void filterTextureRows(QListWidget& list, const QString& part)
{
    int firstShown = -1;
    for (int row = 0; row < list.count(); ++row) {
        const bool shown = part.isEmpty() || list.item(row)->text().contains(part, Qt::CaseInsensitive);
        list.setRowHidden(row, !shown);
        if (shown && firstShown < 0)
            firstShown = row;
    }
    const int current = list.currentRow();
    if (current < 0 || list.isRowHidden(current))
        list.setCurrentRow(firstShown);
    else
        list.scrollToItem(list.item(current));
}

void drawTextureRowText(QPainter& painter, const QRect& rect, const QModelIndex& index, bool selected)
{
    const QRect textRect = rect.adjusted(2, 0, 0, 0);
    const QString name = index.data().toString();
    if (!index.data(kUnsavedImportRole).toBool()) {
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, name);
        return;
    }
    painter.save();
    QFont italic = painter.font();
    italic.setItalic(true);
    painter.setFont(italic);
    if (!selected)
        painter.setPen(changedCellText());
    painter.drawText(textRect.adjusted(0, 0, -12, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
    QFont bold = painter.font();
    bold.setItalic(false);
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, QString(QChar(0x2022)));
    painter.restore();
}

} // namespace quill::app
