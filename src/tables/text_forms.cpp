// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/text_forms.h"

#include "tables/char_text.h"
#include "tables/number_format.h"

#include <bit>
#include <cmath>
#include <cstdio>

namespace quill::tables {
namespace {

// The precision handed to roundForDisplay for every float and int-as-float cell.
constexpr int kPrecision = 1000;

std::string floatText(double value)
{
    // NaN and the infinities have no rounded value; they are shown as they are.
    return formatGeneral(std::isfinite(value) ? roundForDisplay(value, kPrecision) : value);
}

std::string hexText(std::uint32_t value, bool eightDigits)
{
    char text[16];
    // For 30, "$%X" gives "$1E" and "$%08X" gives "$0000001E".
    std::snprintf(text, sizeof text, eightDigits ? "$%08X" : "$%X", static_cast<unsigned>(value));
    return text;
}

std::uint32_t lowBits(std::uint32_t value, std::size_t bytes)
{
    // Four bytes are special-cased because 1u << 32 is undefined. For 2 bytes the mask is 0xFFFF,
    // so 0x12345 becomes 0x2345.
    return bytes == 4 ? value : value & ((1u << (8 * bytes)) - 1);
}

std::optional<std::uint32_t> parseCharText(std::string_view text)
{
    // Only the first UTF-16 unit is taken, and only its low 8 bits are kept; an empty text gives
    // nothing.
    const auto units = utf16Units(text, 1);
    if (units.empty())
        return std::nullopt;
    return units[0] & 0xFFu;
}

} // namespace

std::size_t fieldSize(Form form)
{
    switch (form) {
    case Form::Byte:
    case Form::Char: return 1;
    case Form::Word: return 2;
    // Float, Int, IntAsFloat, Uint, Hex and Hex8 are all 4-byte fields.
    default: return 4;
    }
}

std::string_view formName(Form form)
{
    switch (form) {
    case Form::Float: return "float";
    case Form::Int: return "int";
    case Form::IntAsFloat: return "int as float";
    case Form::Uint: return "uint";
    case Form::Byte: return "byte";
    case Form::Word: return "word";
    case Form::Hex: return "hex";
    case Form::Hex8: return "hex8";
    case Form::Char: return "char";
    }
    // Reached only for a value outside the enum.
    return {};
}

std::string fieldText(Form form, std::uint32_t value)
{
    switch (form) {
    // Float reinterprets the four bytes as a float. IntAsFloat instead converts the signed
    // integer, so its digits are the integer's own.
    case Form::Float: return floatText(std::bit_cast<float>(value));
    case Form::IntAsFloat: return floatText(static_cast<std::int32_t>(value));
    case Form::Int: return std::to_string(static_cast<std::int32_t>(value));
    case Form::Uint:
    case Form::Byte:
    // Masking makes a byte or word field show only its own bits, even when it is given a wider
    // pattern.
    case Form::Word: return std::to_string(lowBits(value, fieldSize(form)));
    case Form::Hex: return hexText(value, false);
    case Form::Hex8: return hexText(value, true);
    case Form::Char: {
        std::string text;
        appendByteCharacter(text, static_cast<std::uint8_t>(value));
        return text;
    }
    }
    return {};
}

std::optional<std::uint32_t> parseFieldText(Form form, std::string_view text)
{
    switch (form) {
    case Form::Float: {
        const auto value = parseFloatText(text);
        // The float is stored by its bit pattern, the inverse of fieldText's bit_cast.
        return value ? std::optional(std::bit_cast<std::uint32_t>(*value)) : std::nullopt;
    }
    case Form::Char: return parseCharText(text);
    default: break;
    }
    // A uint cell shows values up to 4294967295, so it takes them back too.
    const auto value = parseIntegerText(text, form == Form::Uint);
    // The value is cut to the field's size, so "300" in a byte field becomes 300 & 0xFF = 44.
    return value ? std::optional(lowBits(*value, fieldSize(form))) : std::nullopt;
}

} // namespace quill::tables
