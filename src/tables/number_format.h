// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill::tables {

// Rounds the fraction of `x` to steps of 1/precision, half away from zero, the
// half being judged on the 64-bit product of that fraction and precision. The
// tables use precision 1000, so a float cell shows at most three decimals.
double roundForDisplay(double x, int precision);

// The general number format of the grids: 15 significant digits (half up on the
// exact decimal expansion), fixed notation for 0.0001 <= |value| < 1E15 and
// scientific notation ("1E15", "3.40282346638529E38") otherwise, "." as the
// separator whatever the locale, "0" for zero and negative zero. NaN and the
// infinities read "NAN", "INF" and "-INF".
std::string formatGeneral(double value);

// Integer text of the integer forms: leading blanks, one sign, then decimal
// digits or a hexadecimal prefix ("$", "x", "X", "0x", "0X") and hex digits,
// nothing after. Hex takes any 32-bit pattern and a "-" negates it in 32 bits;
// decimal must fit a signed 32-bit value, or with `unsignedDecimal` also go up
// to 4294967295. Returns the 32-bit pattern, or nothing when the text is bad.
std::optional<std::uint32_t> parseIntegerText(std::string_view text, bool unsignedDecimal = false);

// Float text: leading blanks, one sign, digits with an optional "." (a "." alone
// reads as 0), an optional exponent ("E"/"e", sign, digits; no digits means 0),
// trailing blanks. Rounded to the nearest 32-bit float; a magnitude beyond
// 3.4028235E38 is bad, a tiny one becomes subnormal or zero.
std::optional<float> parseFloatText(std::string_view text);

} // namespace quill::tables
