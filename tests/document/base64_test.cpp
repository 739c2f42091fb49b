// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/base64.h"

#include <gtest/gtest.h>

using quill::document::base64Decode;
using quill::document::base64Encode;

namespace {

// Copies each character of the text into a byte, so any escaped byte in a literal comes through
// unchanged.
std::vector<std::uint8_t> bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

} // namespace

TEST(Base64, EncodesAndDecodesTheStandardExamples)
{
    // Each length from 0 to 6 is covered, so each padding case is tested: none, "=", and "==". The
    // last pair checks '+' and '/', the two symbols that are not letters or digits.
    const std::pair<std::string_view, std::string_view> kExamples[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xBF", "+/+/"},
    };
    for (const auto& [plain, encoded] : kExamples) {
        SCOPED_TRACE(encoded);
        EXPECT_EQ(base64Encode(bytesOf(plain)), encoded);
        const auto decoded = base64Decode(encoded);
        // The fault's text is printed only when decoding fails.
        EXPECT_TRUE(decoded.ok()) << decoded.fault.english();
        EXPECT_EQ(decoded.bytes, bytesOf(plain));
    }
}

TEST(Base64, EveryByteValueComesBack)
{
    std::vector<std::uint8_t> bytes(256);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    // Lengths 250 to 256 cover all three remainders modulo 3 and, at the end, every byte value
    // from 0 to 255.
    for (std::size_t length = 250; length <= bytes.size(); ++length) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(base64Decode(base64Encode(part)).bytes, part);
    }
}

TEST(Base64, RefusesWhatIsNotStrictBase64)
{
    // The length is checked before any character, so trailing spaces or a line break show up as a
    // length fault. Character positions count from 1. '=' is refused at any place other than the
    // last two places of the final group. A non-ASCII character is reported by its first byte.
    // "Bits left over" means the final character before the padding carries low bits that no whole
    // byte uses.
    const std::pair<std::string_view, std::string_view> kFaults[] = {
        {"Zg=", "its length 3 is not a multiple of 4"},
        {"Zg== ", "its length 5 is not a multiple of 4"},
        {"Zm9v\nYmFy", "its length 9 is not a multiple of 4"},
        {"Zm-v", "character 3 is '-'"},
        {"Zm\x01v", "character 3 is byte 0x01"},
        {"Zm\xC3\xA9", "character 3 is byte 0xC3"},
        {"Z===", "character 2 is '='"},
        {"====", "character 1 is '='"},
        {"Zg==Zg==", "character 3 is '='"},
        {"Zh==", "its last group has bits left over"},
        {"Zm9=", "its last group has bits left over"},
    };
    for (const auto& [text, fault] : kFaults) {
        SCOPED_TRACE(text);
        const auto decoded = base64Decode(text);
        EXPECT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.fault.english(), fault);
        // A failed decode returns no partial bytes.
        EXPECT_TRUE(decoded.bytes.empty());
    }
}
