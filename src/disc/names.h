// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quill::disc {

// File names on disc come as bytes of one code page (ISO 9660, UDF's 8-bit
// form) or as UTF-16 big-endian (Joliet, UDF's 16-bit form); we keep them as UTF-8.
std::string latin1ToUtf8(std::span<const std::uint8_t> bytes);
std::string utf16BigToUtf8(std::span<const std::uint8_t> bytes);

// An ISO 9660 file identifier without its version (";1") and without the dot
// that a name without an extension ends with.
std::string withoutVersion(std::string name);

// Whether a name can stand in a path: not empty, without a slash or a NUL.
bool usableName(std::string_view name);

// Names compare without regard to the case of ASCII letters, as disc file
// systems written for the consoles hold upper-case names the games ask for
// in any case.
bool sameName(std::string_view a, std::string_view b);

// 14336 as "14,336".
std::string groupedNumber(std::uint64_t value);

} // namespace quill::disc
