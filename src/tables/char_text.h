// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quill::tables {

// Character fields and record names hold 8-bit characters. Each byte b is shown
// as the character U+00bb (so bytes 128 to 255 are Latin-1 letters), which the
// writers take back as the low 8 bits of the character: every byte survives.

// Appends the UTF-8 sequence of a Unicode character.
void appendUtf8(std::string& text, char32_t character);
// Appends the UTF-8 text of the character of `byte`.
inline void appendByteCharacter(std::string& text, std::uint8_t byte)
{
    appendUtf8(text, byte);
}
// The text of the bytes, one character each, zero bytes included (as U+0000).
std::string bytesText(std::span<const std::uint8_t> bytes);

// The first `limit` UTF-16 code units of a UTF-8 text (characters beyond U+FFFF
// give two). A byte that does not start a valid UTF-8 sequence counts as the
// character of that byte.
std::vector<std::uint16_t> utf16Units(std::string_view text, std::size_t limit);

} // namespace quill::tables
