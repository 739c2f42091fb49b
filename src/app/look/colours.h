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

} // namespace quill::app
