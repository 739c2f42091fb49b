// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/char_text.h"

namespace quill::tables {
namespace {

bool isContinuation(unsigned char c)
{
    // A UTF-8 continuation byte has the bit form 10xxxxxx, so only its top two bits are tested.
    return (c & 0xC0) == 0x80;
}

// `length` is the number of bytes consumed and is never below 1, so a caller that removes that
// prefix always moves forward.
struct CodePoint {
    char32_t value;
    std::size_t length;
};

// One UTF-8 sequence at the start of `text`; a malformed one reads as its first byte.
CodePoint decodeOne(std::string_view text)
{
    // `text` must not be empty; utf16Units only calls this while text remains.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80)
        return {lead, 1};
    // The lead byte's high bits give the sequence length (110xxxxx two, 1110xxxx three, 11110xxx
    // four) and its remaining low bits start the value.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07u;
    } else {
        return {lead, 1};
    }
    // A sequence cut short by the end of the text reads as its lead byte alone.
    if (text.size() < length)
        return {lead, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!isContinuation(c))
            return {lead, 1};
        value = (value << 6) | (c & 0x3Fu);
    }
    // kSmallest is indexed by length and holds the least value each length may encode: C0 80
    // decodes to 0, below 0x80, so it reads as the character 0xC0 of length 1. Surrogates and
    // values past U+10FFFF are refused the same way.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {lead, 1};
    return {value, length};
}

} // namespace

void appendUtf8(std::string& text, char32_t character)
{
    // The range picks one to four bytes: U+00E9 gives 0xC0 | (0xE9 >> 6) = C3, then 0x80 | (0xE9 &
    // 0x3F) = A9.
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | (character >> 6));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (character >> 18));
        text += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
}

std::string bytesText(std::span<const std::uint8_t> bytes)
{
    std::string text;
    text.reserve(bytes.size());
    // Bytes below 0x80 give one byte of text and the others two, so the text may grow past the
    // reserved size.
    for (const std::uint8_t byte : bytes)
        appendByteCharacter(text, byte);
    return text;
}

std::vector<std::uint16_t> utf16Units(std::string_view text, std::size_t limit)
{
    std::vector<std::uint16_t> units;
    // The limit is checked before each character, so a character above U+FFFF can leave one unit
    // too many; the resize below trims it.
    while (!text.empty() && units.size() < limit) {
        const CodePoint c = decodeOne(text);
        text.remove_prefix(c.length);
        if (c.value < 0x10000) {
            units.push_back(static_cast<std::uint16_t>(c.value));
        } else {
            // U+1F600 less 0x10000 is 0xF600, giving the pair D83D (0xF600 >> 10 = 0x3D) and DE00
            // (0xF600 & 0x3FF = 0x200).
            units.push_back(static_cast<std::uint16_t>(0xD800 + ((c.value - 0x10000) >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + ((c.value - 0x10000) & 0x3FF)));
        }
    }
    // With limit 1 and "😀" this keeps only the high surrogate D83D.
    units.resize(std::min(units.size(), limit));
    return units;
}

} // namespace quill::tables
