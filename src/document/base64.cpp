// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/base64.h"

#include <algorithm>
#include <array>

namespace quill::document {
namespace {

// Each character's position in this string is its 6-bit digit value; decodingTable inverts it.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotInAlphabet = 0xFF;

// Built at compile time: every byte starts as kNotInAlphabet, then each alphabet character gets
// its position. '=' and every other byte stay outside the alphabet, so padding is only accepted
// where base64Decode cuts it off before the lookup.
constexpr std::array<std::uint8_t, 256> decodingTable()
{
    std::array<std::uint8_t, 256> table{};
    table.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<std::uint8_t>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}
constexpr std::array<std::uint8_t, 256> kDecoding = decodingTable();

// Names a faulty character for a fault text. Printable ASCII is quoted as it stands; any other
// byte becomes two upper-case hex digits, so a tab (9) gives "byte 0x09".
text::UserText characterText(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F)
        return text::UserText::verbatim(std::string("'") + c + "'");
    constexpr std::string_view kHex = "0123456789ABCDEF";
    return text::UserText(USER_TEXT("document", "byte 0x%1"), std::string{kHex[byte >> 4], kHex[byte & 0x0F]});
}

} // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes)
{
    std::string text;
    // Four characters for each started group of three bytes. For example, 4 bytes give (4 + 2) / 3
    // * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (count > 1)
            group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (count > 2)
            group |= bytes[i + 2];
        // Digit n is written while n <= count, so a last group of one byte gives 2 digits and
        // "==", and two bytes give 3 digits and "=". For example, the single byte 0x4D makes group
        // 0x4D0000, whose first digits are 19 and 16, which gives "TQ==".
        for (std::size_t n = 0; n < 4; ++n)
            text += n <= count ? kAlphabet[(group >> (18 - 6 * n)) & 0x3F] : '=';
    }
    return text;
}

Base64Decoded base64Decode(std::string_view text)
{
    Base64Decoded decoded;
    // The length is checked first. An empty text passes and decodes to no bytes.
    if (text.size() % 4 != 0) {
        decoded.fault = text::UserText(USER_TEXT("document", "its length %1 is not a multiple of 4"), text.size());
        return decoded;
    }
    // Only trailing '=' count as padding. An '=' anywhere earlier falls within `digits` and is
    // rejected by the table lookup, so "===" fails on its first '='.
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    const std::size_t digits = text.size() - padding;
    decoded.bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        // The cast to unsigned char keeps bytes above 0x7F from indexing the table with a negative
        // value.
        const std::uint8_t value = kDecoding[static_cast<unsigned char>(text[i])];
        if (value == kNotInAlphabet) {
            decoded.fault = text::UserText(USER_TEXT("document", "character %1 is %2"), i + 1, characterText(text[i]));
            // On a fault the bytes are cleared, so a fault never comes with partial output.
            decoded.bytes.clear();
            return decoded;
        }
        // Four digits fill 24 bits, which are emitted as three bytes before `group` restarts. The
        // digits of a padded last group are still held in `group` when the loop ends.
        group = group << 6 | value;
        if (i % 4 == 3) {
            decoded.bytes.insert(decoded.bytes.end(), {static_cast<std::uint8_t>(group >> 16),
                                                       static_cast<std::uint8_t>(group >> 8),
                                                       static_cast<std::uint8_t>(group)});
            group = 0;
        }
    }
    // The last group: 2 digits carry one byte, 3 digits two; the bits beyond must be zero.
    if (padding > 0) {
        // With padding 1 the 3 digits hold 18 bits, of which 16 are kept, so 2 low bits must be
        // zero. With padding 2 the 12 bits keep 8, and 4 must be zero.
        const std::size_t bits = (4 - padding) * 6;
        const std::size_t kept = (3 - padding) * 8;
        if ((group & ((1u << (bits - kept)) - 1)) != 0) {
            decoded.fault = USER_TEXT("document", "its last group has bits left over");
            decoded.bytes.clear();
            return decoded;
        }
        group >>= bits - kept;
        if (padding == 1)
            decoded.bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        decoded.bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return decoded;
}

} // namespace quill::document
