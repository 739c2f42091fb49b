// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace quill::demo {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// A character of the demo's small bitmap font: seven rows, top first, the
// leftmost pixel in bit 4. Letters are upper case (lower case is drawn as
// upper case); a character the font lacks is blank.
std::array<std::uint8_t, kGlyphHeight> glyphRows(char c);

} // namespace quill::demo
