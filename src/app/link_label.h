// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A web address shown in bold underlined link colour with a hand cursor; the
// underline goes while the pointer is over it. A click hands the address (the
// label's hint) to the desktop; whether that succeeds is not reported.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    LinkLabel(const QString& address, QWidget* parent);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setUnderlined(bool underlined);
};
