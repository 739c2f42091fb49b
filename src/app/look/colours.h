// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace quill::app {

// The colours of a changed cell, and of a texture with an unsaved import: a
// soft amber behind dark brown text.
inline QColor changedCellBackground()
{
    return {0xFF, 0xE0, 0x9E};
}

inline QColor changedCellText()
{
    return {0x7A, 0x3B, 0x00};
}

// The colours of a cell, or a texture, that differs in the compared file: a
// pale blue behind dark blue text, and a stronger blue for the corner mark
// that also shows on a changed cell.
inline QColor comparedCellBackground()
{
    return {0xCF, 0xE4, 0xFF};
}

inline QColor comparedCellText()
{
    return {0x0B, 0x3D, 0x91};
}

inline QColor comparedMark()
{
    return {0x2F, 0x6F, 0xD6};
}

} // namespace quill::app
