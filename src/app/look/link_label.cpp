// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/link_label.h"

#include <QDesktopServices>
#include <QMouseEvent>

namespace quill::app {

LinkLabel::LinkLabel(const QString& address, QWidget* parent) : QLabel(address, parent)
{
    setObjectName(QStringLiteral("siteLink"));
    openLink = [](const QUrl& url) { QDesktopServices::openUrl(url); }; // whether it opens is not examined
    setToolTip(address);
    setCursor(Qt::PointingHandCursor);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Link));
    setPalette(colours);
    setUnderlined(true);
}

void LinkLabel::openAddress()
{
    // The address comes from the tooltip set in the constructor, so openLink gets whatever the
    // tooltip holds at click time.
    openLink(QUrl(toolTip()));
}

void LinkLabel::startHover()
{
    // Hover only toggles the underline; setUnderlined always keeps the text bold.
    setUnderlined(false);
}

void LinkLabel::endHover()
{
    setUnderlined(true);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left release inside the label opens the address, so pressing and dragging off
    // cancels; the base handler runs either way.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openAddress();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::enterEvent(QEnterEvent* event)
{
    startHover();
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event)
{
    endHover();
    QLabel::leaveEvent(event);
}

void LinkLabel::setUnderlined(bool underlined)
{
    QFont bold = font();
    bold.setBold(true);
    bold.setUnderline(underlined);
    setFont(bold);
}

} // namespace quill::app
