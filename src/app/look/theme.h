// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>
#include <QString>

#include <optional>

namespace quill::app {

// The window's colours: as the desktop gives them, or a light or dark palette on
// the Fusion style, which looks alike on every system.
enum class Theme { System, Light, Dark };

// The name a theme is stored under in the per-user store ("System", "Light", "Dark").
QString themeName(Theme theme);
// The theme stored as `name`; nothing for a name no theme has.
std::optional<Theme> themeFromName(const QString& name);

// Applies `theme` to the whole application. The first call remembers the
// desktop's own style and palette, which System gives back later.
void applyTheme(Theme theme);

// Whether text is light on a dark ground in `palette`: hand-drawn pictures made
// for light windows (the glass status boxes, the page-selector ends) are then
// left out and their controls drawn plainly in the palette's colours.
bool isDarkPalette(const QPalette& palette);

} // namespace quill::app
