// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/link_label.h"

#include <QDesktopServices>
#include <QMouseEvent>

namespace quill::app {

TLinkLabel::TLinkLabel(const QString& address, QWidget* parent) : QLabel(address, parent)
{
    setObjectName(QStringLiteral("Label15"));
    openLink = [](const QUrl& url) { QDesktopServices::openUrl(url); }; // whether it opens is not examined
    setToolTip(address);
    setCursor(Qt::PointingHandCursor);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Link));
    setPalette(colours);
    setUnderlined(true);
}

void TLinkLabel::Label15Click()
{
    openLink(QUrl(toolTip()));
}

void TLinkLabel::Label15MouseEnter()
{
    setUnderlined(false);
}

void TLinkLabel::Label15MouseLeave()
{
    setUnderlined(true);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Label15Click();
    QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::enterEvent(QEnterEvent* event)
{
    Label15MouseEnter();
    QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent* event)
{
    Label15MouseLeave();
    QLabel::leaveEvent(event);
}

void TLinkLabel::setUnderlined(bool underlined)
{
    QFont bold = font();
    bold.setBold(true);
    bold.setUnderline(underlined);
    setFont(bold);
}

} // namespace quill::app
