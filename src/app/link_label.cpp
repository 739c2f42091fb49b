// SPDX-License-Identifier: GPL-3.0-or-later
#include "link_label.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

// The address is both the shown text and the tooltip, and a click reads it back from the tooltip,
// so changing the tooltip changes where a click goes.
LinkLabel::LinkLabel(const QString& address, QWidget* parent) : QLabel(address, parent)
{
    setObjectName(QStringLiteral("Label15"));
    setToolTip(address);
    setCursor(Qt::PointingHandCursor);
    QPalette linkColours = palette();
    // Copying the palette's Link colour into WindowText draws the label's plain text in link
    // colour.
    linkColours.setColor(QPalette::WindowText, linkColours.color(QPalette::Link));
    setPalette(linkColours);
    setUnderlined(true);
}

void LinkLabel::setUnderlined(bool underlined)
{
    QFont style = font();
    style.setBold(true);
    style.setUnderline(underlined);
    setFont(style);
}

void LinkLabel::enterEvent(QEnterEvent* event)
{
    setUnderlined(false);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event)
{
    setUnderlined(true);
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left release inside the label opens the address, so dragging off before letting go
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        QDesktopServices::openUrl(QUrl(toolTip()));
    QLabel::mouseReleaseEvent(event);
}
