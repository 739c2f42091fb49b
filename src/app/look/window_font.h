// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/window_settings.h"

#include <QFont>
#include <QSize>

namespace quill::app {

// The windows' font: Tahoma where it is installed, elsewhere a condensed face
// of about its width, so that the designed sizes hold the texts. The grids
// use it a point smaller.
inline QFont windowFont(int pointSize = 8)
{
    QFont font(QStringLiteral("Tahoma"), pointSize);
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
    return font;
}

// The main window's smallest outer size, which a stored size is raised to as well.
inline QSize minimumWindowSize()
{
    return {settings::kMinimumWindowWidth, settings::kMinimumWindowHeight};
}

} // namespace quill::app
