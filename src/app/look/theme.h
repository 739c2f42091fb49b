// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/preferences/preferences.h"

#include <QPalette>

namespace quill::app {

// Applies `theme` to the whole application: Light and Dark are palettes on the
// Fusion style, which looks alike on every system. The first call remembers
// the desktop's own style and palette, which System gives back later.
void applyTheme(Theme theme);

// Whether text is light on a dark ground in `palette`: hand-drawn pictures made
// for light windows (the glass status boxes, the page-selector ends) are then
// left out and their controls drawn plainly in the palette's colours.
bool isDarkPalette(const QPalette& palette);

} // namespace quill::app
