// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/skins.h"
#include "app/look/theme.h"
#include "app/support/test_application.h"

#include <QApplication>
#include <QStyle>

#include <gtest/gtest.h>

using namespace quill::app;

namespace {

// The colour a status box shows beside its text, drawn offscreen.
QColor statusBoxGround()
{
    StatusBox box(std::make_shared<const SkinSet>());
    box.resize(145, 20);
    return box.grab().toImage().pixelColor(3, 10);
}

} // namespace

TEST(Theme, NamesRoundTripAndUnknownNamesAreRefused)
{
    for (Theme theme : {Theme::System, Theme::Light, Theme::Dark})
        EXPECT_EQ(themeFromName(themeName(theme)), theme);
    EXPECT_EQ(themeFromName("dark"), Theme::Dark);
    EXPECT_EQ(themeFromName("Purple"), std::nullopt);
}

TEST(Theme, DarkIsACompletePaletteAndSystemGivesTheDesktopLookBack)
{
    applyTheme(Theme::System); // remembers the desktop's look before anything changed it
    const QString desktopStyle = QApplication::style()->name();
    const QPalette desktopPalette = QApplication::palette();

    applyTheme(Theme::Dark);
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
    const QPalette dark = QApplication::palette();
    EXPECT_TRUE(isDarkPalette(dark));
    for (auto [ground, text] : {std::pair{QPalette::Window, QPalette::WindowText}, {QPalette::Base, QPalette::Text},
                                {QPalette::Button, QPalette::ButtonText}, {QPalette::ToolTipBase, QPalette::ToolTipText}})
        EXPECT_GT(dark.color(text).lightness() - dark.color(ground).lightness(), 120) << ground;
    EXPECT_GT(dark.color(QPalette::Link).lightness(), dark.color(QPalette::Base).lightness() + 100);
    // The glass pictures are made for light windows: the box is drawn in the palette's own colours.
    EXPECT_EQ(statusBoxGround(), dark.color(QPalette::Button));

    applyTheme(Theme::Light);
    EXPECT_FALSE(isDarkPalette(QApplication::palette()));
    EXPECT_NE(statusBoxGround(), QApplication::palette().color(QPalette::Button));

    applyTheme(Theme::System);
    EXPECT_EQ(QApplication::style()->name(), desktopStyle);
    EXPECT_EQ(QApplication::palette(), desktopPalette);
}

