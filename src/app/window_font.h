// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// The windows' font: Tahoma where it is installed, elsewhere a condensed face
// of about its width, so that the designed sizes hold the texts.
inline QFont windowFont(int pointSize = 8)
{
    QFont font(QStringLiteral("Tahoma"), pointSize);
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
    return font;
}
