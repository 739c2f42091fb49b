// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/look/maker.h"

#include <QLabel>
#include <QUrl>

#include <functional>

namespace quill::app {

// A label showing a web address in bold underlined link colour with a hand
// cursor; a click hands its hint (the address) to the desktop shell.
class LinkLabel : public QLabel {
public:
    explicit LinkLabel(const QString& address = kMakerSite, QWidget* parent = nullptr);

    // Opens an address; tests replace it to record the address instead.
    std::function<void(const QUrl&)> openLink;

    // A click hands the address to the desktop shell; the pointer resting on
    // the label takes its underline away until it leaves.
    void openAddress();
    void startHover();
    void endHover();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setUnderlined(bool underlined);
};

} // namespace quill::app
