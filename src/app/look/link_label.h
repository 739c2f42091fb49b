// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/look/maker.h"

#include <QLabel>
#include <QUrl>

#include <functional>

namespace quill::app {

// A label showing a web address in bold underlined link colour with a hand
// cursor; a click hands its hint (the address) to the desktop shell.
class TLinkLabel : public QLabel {
public:
    explicit TLinkLabel(const QString& address = kMakerSite, QWidget* parent = nullptr);

    // Opens an address; tests replace it to record the address instead.
    std::function<void(const QUrl&)> openLink;

    void Label15Click();
    void Label15MouseEnter();
    void Label15MouseLeave();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setUnderlined(bool underlined);
};

} // namespace quill::app
