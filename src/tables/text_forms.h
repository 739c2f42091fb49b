// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill::tables {

// How a field of a record is shown in a grid cell and parsed back.
enum class Form {
    Float,      // 32-bit float, rounded to three decimals, general number format
    Int,        // 32-bit signed
    IntAsFloat, // 32-bit signed, shown through the float format (same digits)
    Uint,       // 32-bit unsigned
    Byte,       // 8-bit unsigned
    Word,       // 16-bit unsigned
    Hex,        // 32-bit, "$" and upper-case hex digits without leading zeros
    Hex8,       // 32-bit, "$" and exactly 8 upper-case hex digits
    Char,       // one 8-bit character
};

// The field's size in bytes: 1, 2 or 4.
std::size_t fieldSize(Form form);

// The form's name: "float", "int", "int as float", "uint", "byte", "word",
// "hex", "hex8" or "char".
std::string_view formName(Form form);

// The cell text of a field holding `value` (the field's bytes as a little-endian
// number; 8- and 16-bit fields use the low bits).
std::string fieldText(Form form, std::uint32_t value);

// The field value a cell text stands for, cut to the field's size (a byte keeps
// its low 8 bits, a word its low 16); nothing when the text is bad.
std::optional<std::uint32_t> parseFieldText(Form form, std::string_view text);

} // namespace quill::tables
