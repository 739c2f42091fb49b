// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/char_text.h"
#include "tables/text_forms.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>

using namespace quill::tables;

namespace {

// Reinterprets a float's bits as the uint32 that fieldText and parseFieldText take, with no
// numeric conversion.
std::uint32_t bitsOf(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

} // namespace

// Floats show at most three decimals with trailing zeros dropped, so 1.23456 shows "1.235" and 100
// shows "100"; values that round to zero show "0" with no sign, negative zero included. 1e20 and
// FLT_MAX come out in exponent form with 15 significant digits. Hex shows "$" and upper-case
// digits, unpadded except in Hex8, and a char byte shows as that Latin-1 character in UTF-8, so
// 0xE9 gives C3 A9.
TEST(FieldText, ShowsEachForm)
{
    const struct {
        Form form;
        std::uint32_t value;
        std::string text;
    } cases[] = {
        {Form::Float, bitsOf(1.23456f), "1.235"},
        {Form::Float, bitsOf(0.0001f), "0"},
        {Form::Float, bitsOf(-0.0625f), "-0.063"},
        {Form::Float, bitsOf(-0.0004f), "0"},
        {Form::Float, bitsOf(1234.567f), "1234.567"},
        {Form::Float, bitsOf(100.0f), "100"},
        {Form::Float, bitsOf(1e20f), "1.00000002004088E20"},
        {Form::Float, bitsOf(FLT_MAX), "3.40282346638529E38"},
        {Form::Float, 0x80000000u, "0"},
        {Form::Float, 0x7FC00000u, "NAN"},
        {Form::Float, 0x7F800000u, "INF"},
        {Form::Float, 0xFF800000u, "-INF"},
        {Form::IntAsFloat, 0x80000000u, "-2147483648"},
        {Form::IntAsFloat, 2147483647u, "2147483647"},
        {Form::IntAsFloat, 0xFFFFFFFFu, "-1"},
        {Form::Int, 0xFFFFFFFFu, "-1"},
        {Form::Int, 0x80000000u, "-2147483648"},
        {Form::Uint, 0x80000000u, "2147483648"},
        {Form::Uint, 0xFFFFFFFFu, "4294967295"},
        {Form::Byte, 255, "255"},
        {Form::Word, 65535, "65535"},
        {Form::Hex, 0, "$0"},
        {Form::Hex, 0x1F, "$1F"},
        {Form::Hex, 0xFFFFFFFFu, "$FFFFFFFF"},
        {Form::Hex8, 1, "$00000001"},
        {Form::Hex8, 0xDEADBEEFu, "$DEADBEEF"},
        {Form::Char, 'A', "A"},
        {Form::Char, 0, std::string(1, '\0')},
        {Form::Char, 0xE9, "\xC3\xA9"},
        {Form::Char, 0xFF, "\xC3\xBF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldText(c.form, c.value), c.text) << static_cast<int>(c.form) << ' ' << c.value;
}

// Byte and Word keep only their low bits, so 256 stores 0, 70000 stores 70000 - 65536 = 4464 and
// -1 stores all ones; Uint takes -1 and "$" hex but refuses 4294967296, and Int refuses
// 2147483648. IntAsFloat refuses a fraction, and Char stores the low 8 bits of the text's first
// UTF-16 unit, so U+20AC stores 0xAC. Empty text stores nothing in any form.
TEST(ParseFieldText, StoresWhatEachFormTakes)
{
    const struct {
        Form form;
        std::string text;
        std::optional<std::uint32_t> value;
    } cases[] = {
        {Form::Float, "1.2350", bitsOf(1.235f)},
        {Form::Float, "12 ", bitsOf(12.0f)},
        {Form::Byte, "256", 0},
        {Form::Byte, "-1", 255},
        {Form::Byte, " 12", 12},
        {Form::Word, "65536", 0},
        {Form::Word, "70000", 4464},
        {Form::Word, "-1", 65535},
        {Form::Word, "$FFFF", 65535},
        {Form::Uint, "4294967295", 0xFFFFFFFFu},
        {Form::Uint, "-1", 0xFFFFFFFFu},
        {Form::Uint, "$FFFFFFFF", 0xFFFFFFFFu},
        {Form::Uint, "4294967296", std::nullopt},
        {Form::Int, "2147483648", std::nullopt},
        {Form::Int, "-5", 0xFFFFFFFBu},
        {Form::Hex, "0", 0},
        {Form::Hex, "0x0", 0},
        {Form::Hex, "$0", 0},
        {Form::Hex, "4294967295", std::nullopt},
        {Form::Hex8, "$00000001", 1},
        {Form::IntAsFloat, "12", 12},
        {Form::IntAsFloat, "1.5", std::nullopt},
        {Form::Char, "AB", 'A'},
        {Form::Char, "FR", 'F'},
        {Form::Char, std::string(1, '\0'), 0},
        {Form::Char, "\xC3\xA9", 0xE9},           // U+00E9
        {Form::Char, "\xE2\x82\xAC", 0xAC},       // U+20AC: low 8 bits
        {Form::Char, "\xF0\x9F\x98\x80", 0x3D},   // U+1F600: its first UTF-16 unit is D83D
        {Form::Char, "", std::nullopt},
        {Form::Float, "", std::nullopt},
        {Form::Int, "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseFieldText(c.form, c.text), c.value) << static_cast<int>(c.form) << " \"" << c.text << '"';
}

// bytesText turns each byte into one character and utf16Units, capped here at 1000 units, returns
// one unit per character, so all 256 bytes come back as their own values.
TEST(CharText, EveryByteSurvivesTheRoundTrip)
{
    std::vector<std::uint8_t> bytes(256);
    for (int i = 0; i < 256; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    const auto units = utf16Units(bytesText(bytes), 1000);
    ASSERT_EQ(units.size(), 256u);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(units[static_cast<std::size_t>(i)], i);
    // A malformed byte counts as one character; the limit cuts a surrogate pair.
    EXPECT_EQ(utf16Units("\xFF" "A", 5), (std::vector<std::uint16_t>{0xFF, 'A'}));
    EXPECT_EQ(utf16Units("\xF0\x9F\x98\x80", 1), (std::vector<std::uint16_t>{0xD83D}));
}

// appendUtf8 adds to the text it is given, so the leading "x" must stay; the cases sit at each
// edge of the one- to four-byte encodings, from U+007F and U+0080 up to U+10FFFF.
TEST(CharText, Utf8OfEverySequenceLength)
{
    const struct {
        char32_t character;
        std::string utf8;
    } cases[] = {
        {U'\0', std::string(1, '\0')}, {U'A', "A"},           {U'\x7F', "\x7F"},
        {U'\x80', "\xC2\x80"},         {U'\xFF', "\xC3\xBF"},  {U'\x7FF', "\xDF\xBF"},
        {U'\x800', "\xE0\xA0\x80"},    {U'\x2116', "\xE2\x84\x96"}, {U'\xFFFF', "\xEF\xBF\xBF"},
        {U'\x10000', "\xF0\x90\x80\x80"}, {U'\x1F600', "\xF0\x9F\x98\x80"}, {U'\x10FFFF', "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        std::string text = "x";
        appendUtf8(text, c.character);
        EXPECT_EQ(text, "x" + c.utf8) << static_cast<std::uint32_t>(c.character);
    }
}
