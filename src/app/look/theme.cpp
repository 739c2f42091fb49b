// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/theme.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <optional>

namespace quill::app {

namespace {

// The desktop's look as the application started, before any theme changed it.
struct DesktopLook {
    QString styleName;
    QPalette palette;
};

const DesktopLook& desktopLook()
{
    // The function-local static is set on the first call only, and applyTheme calls this before
    // changing anything, so the first applyTheme call fixes what System later restores.
    static const DesktopLook look{QApplication::style()->name(), QApplication::palette()};
    return look;
}

QPalette darkPalette()
{
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x25, 0x25, 0x25);
    const QColor text(0xE8, 0xE8, 0xE8);
    const QColor disabledText(0x80, 0x80, 0x80);
    const QColor highlight(0x2A, 0x82, 0xDA);

    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(0x2F, 0x2F, 0x2F));
    palette.setColor(QPalette::ToolTipBase, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(0xFF, 0x60, 0x60));
    palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    palette.setColor(QPalette::Mid, QColor(0x28, 0x28, 0x28));
    palette.setColor(QPalette::Dark, QColor(0x1E, 0x1E, 0x1E));
    palette.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x6C, 0xB4, 0xFF));
    palette.setColor(QPalette::LinkVisited, QColor(0xB4, 0x96, 0xFF));
    // In the Disabled group the three text roles share the placeholder grey, and the highlight
    // turns grey so a disabled selection does not look active.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    return palette;
}

// Fusion with `palette`, or with Fusion's own light palette.
void useFusion(const std::optional<QPalette>& palette)
{
    // Names are compared case-insensitively so Fusion is not recreated while already in use;
    // QApplication::setStyle takes ownership of the created style.
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // standardPalette is read after the switch, so it is Fusion's own palette; Light passes
    // nullopt to get it.
    QApplication::setPalette(palette.value_or(QApplication::style()->standardPalette()));
}

} // namespace

void applyTheme(Theme theme)
{
    const DesktopLook& desktop = desktopLook();
    switch (theme) {
    case Theme::System:
        // At start nothing has changed the desktop's look; leaving the palette
        // unset there keeps it following the desktop.
        if (QApplication::style()->name() != desktop.styleName)
            QApplication::setStyle(QStyleFactory::create(desktop.styleName));
        // Comparing before setting means a System call with nothing changed sets no palette at
        // all.
        if (QApplication::palette() != desktop.palette)
            QApplication::setPalette(desktop.palette);
        break;
    case Theme::Light:
        useFusion(std::nullopt);
        break;
    case Theme::Dark:
        useFusion(darkPalette());
        break;
    }
}

bool isDarkPalette(const QPalette& palette)
{
    // Background and foreground lightness are compared rather than set against a fixed threshold:
    // the dark palette's window 0x35 under text 0xE8 counts as dark, while dark text on a light
    // window does not.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

} // namespace quill::app
