// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>

using namespace quill::tables;

// The value is multiplied by the scale, rounded half away from zero and divided back. Example:
// 1234.567f is about 1234.5670166, times 1000 gives 1234567.0166, which rounds to 1234567, then
// 1234.567. For 0.0004f the product 0.4 rounds to 0.
TEST(roundForDisplay, KeepsThreeDecimalsHalfAwayFromZero)
{
    EXPECT_EQ(roundForDisplay(0.0625, 1000), 0.063);
    EXPECT_EQ(roundForDisplay(-0.0625, 1000), -0.063);
    EXPECT_EQ(roundForDisplay(1234.567f, 1000), 1234.567);
    EXPECT_EQ(roundForDisplay(0.0004f, 1000), 0.0);
    EXPECT_EQ(roundForDisplay(2.5, 1), 3.0);
    EXPECT_EQ(roundForDisplay(-2.5, 1), -3.0);
    // The half is judged on the 64-bit product: 1.0005 is a little below it.
    EXPECT_EQ(roundForDisplay(1.0005, 1000), 1.0);
    // A value as large as 1e20 comes back unchanged.
    EXPECT_EQ(roundForDisplay(1e20, 1000), 1e20);
}

// At most 15 significant digits are kept, with trailing zeros removed. Fixed notation covers
// 0.0001 up to 999999999999999; 1E-5 and 1E15 switch to an uppercase E with no plus sign or
// leading exponent zeros. Negative zero prints as "0". Example: 0.1 + 0.2 is 0.30000000000000004,
// which at 15 digits is 0.300000000000000, printed "0.3".
TEST(FormatGeneral, FollowsTheFixedAndScientificRules)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12, "12"},
        {0.5, "0.5"},
        {1234.567, "1234.567"},
        {-0.063, "-0.063"},
        {0, "0"},
        {-0.0, "0"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1E-5"},
        {1.5e-7, "1.5E-7"},
        {999999999999999, "999999999999999"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {-2.5e20, "-2.5E20"},
        {123456789012345678.0, "1.23456789012346E17"},
        {FLT_MAX, "3.40282346638529E38"},
        {0.1 + 0.2, "0.3"},
        {9.9999999999999995, "10"},
        // Exactly half at the 15th digit goes up (half even would keep ...0).
        {1000000000000005, "1.00000000000001E15"},
        // The smallest double: its 16th digit only shows in the exact expansion.
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {std::nan(""), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatGeneral(c.value), c.text) << c.value;
}

// Leading spaces are allowed, trailing ones are not. An optional sign comes first, then decimal
// digits or hex after 0x, 0X, x, X or $. Hex may have leading zeros but at most 32 bits of value,
// and its negation wraps ("-$1" gives FFFFFFFF). Decimal is limited to -2^31..2^31-1 and stored as
// two's complement. With unsignedDecimal the top reaches 4294967295, while negatives are still
// limited to -2^31.
TEST(ParseIntegerText, AcceptsDecimalAndTheHexPrefixes)
{
    const struct {
        const char* text;
        std::optional<std::uint32_t> value;
        bool unsignedDecimal = false;
    } cases[] = {
        {" 12", 12},
        {"+5", 5},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647u},
        {"-2147483648", 0x80000000u},
        {"0x1f", 0x1F},
        {"0X10", 16},
        {"x10", 16},
        {"X10", 16},
        {"$FFFFFFFF", 0xFFFFFFFFu},
        {"$000000001", 1},
        {"-$1", 0xFFFFFFFFu},
        {"+$A", 10},
        {"2147483648", 0x80000000u, true},
        {"4294967295", 0xFFFFFFFFu, true},
        {"-1", 0xFFFFFFFFu, true},
        {"12 ", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"- 5", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"12a", std::nullopt},
        {"ff", std::nullopt},
        {"1,000", std::nullopt},
        {"$100000000", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"4294967296", std::nullopt, true},
        {"-2147483649", std::nullopt, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseIntegerText(c.text, c.unsignedDecimal), c.value) << '"' << c.text << '"';
}

// Surrounding spaces are allowed, and "." alone reads as 0. An exponent marker without digits, as
// in "1e" or "1e-", is ignored. Hex, $, inf, nan, commas and inner spaces are refused. Values that
// round beyond FLT_MAX are refused, while tiny ones become subnormal or zero. Exponents with
// twenty digits are handled without failing.
TEST(ParseFloatText, ReadsTheNearestSingle)
{
    // Results are compared as bit patterns, so -0 and +0 are distinct and the exact rounding of
    // each case is checked.
    const auto bits = [](std::optional<float> value) -> std::optional<std::uint32_t> {
        return value ? std::optional(std::bit_cast<std::uint32_t>(*value)) : std::nullopt;
    };
    const struct {
        const char* text;
        std::optional<std::uint32_t> bits;
    } cases[] = {
        {" 12", std::bit_cast<std::uint32_t>(12.0f)},
        {"12 ", std::bit_cast<std::uint32_t>(12.0f)},
        {"1.5e3", std::bit_cast<std::uint32_t>(1500.0f)},
        {"1.5E+3", std::bit_cast<std::uint32_t>(1500.0f)},
        {".", 0},
        {"-.5", std::bit_cast<std::uint32_t>(-0.5f)},
        {"5.", std::bit_cast<std::uint32_t>(5.0f)},
        {"1e", std::bit_cast<std::uint32_t>(1.0f)},
        {"1e-", std::bit_cast<std::uint32_t>(1.0f)},
        {"-0", 0x80000000u},
        {"0.1", 0x3DCCCCCDu},
        {"1.235", std::bit_cast<std::uint32_t>(1.235f)},
        {"3.4028235E38", std::bit_cast<std::uint32_t>(FLT_MAX)},
        {"3.40282346638529E38", std::bit_cast<std::uint32_t>(FLT_MAX)},
        {"-3.4028235e38", std::bit_cast<std::uint32_t>(-FLT_MAX)},
        // Straight to the nearest float: through a double this would tie and round to 1.
        {"1.000000059604644775390625000000001", 0x3F800001u},
        {"1e-40", 0x000116C2u}, // subnormal
        {"1e-50", 0},
        {"1e-99999999999999999999", 0},
        {"0e99999999999999999999", 0},
        {"0.0000000000000000000000000000000000000000000001e46", std::bit_cast<std::uint32_t>(1.0f)},
        {"3.4028236E38", std::nullopt},
        {"1e40", std::nullopt},
        {"-1e40", std::nullopt},
        {"1e99999999999999999999", std::nullopt},
        {"1,5", std::nullopt},
        {"1 000", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"+", std::nullopt},
        {"e5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"0x10", std::nullopt},
        {"$10", std::nullopt},
        {"inf", std::nullopt},
        {"NAN", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bits(parseFloatText(c.text)), c.bits) << '"' << c.text << '"';
}
