// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QUrl>

#include <functional>

namespace quill::app {

// The maker's web site, shown by the link labels of the windows.
inline constexpr char kMakerSite[] = "https://ravelin.example.org/quillmore";

// A label showing a web address in bold underlined link colour with a hand
// cursor; a click hands its hint (the address) to the desktop shell.
class TLinkLabel : public QLabel {
public:
    explicit TLinkLabel(const QString& address = QString::fromLatin1(kMakerSite), QWidget* parent = nullptr);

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
