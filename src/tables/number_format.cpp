// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/number_format.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace quill::tables {
namespace {

constexpr int kSignificantDigits = 15;

// The significant digits of a positive finite value and its exponent e, for
// value = 0.d1d2... * 10^e; no trailing zeros.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The first 16 digits of the exact decimal expansion of `magnitude`, cut (not
// rounded), as "d.ddd..." text ahead of "e±x". A correctly rounded 18-digit form
// gives them unless the rounding carried into them, which leaves "00" as digits
// 17 and 18; the exact expansion (at most 767 significant digits) settles those.
std::to_chars_result exactLeadingDigits(double magnitude, char* buffer, char* end)
{
    auto printed = std::to_chars(buffer, end, magnitude, std::chars_format::scientific, 17);
    if (buffer[17] == '0' && buffer[18] == '0')
        printed = std::to_chars(buffer, end, magnitude, std::chars_format::scientific, 780);
    return printed;
}

Decimal roundToSignificantDigits(double magnitude)
{
    char buffer[800];
    const auto printed = exactLeadingDigits(magnitude, buffer, buffer + sizeof buffer);
    const char* e = static_cast<const char*>(std::memchr(buffer, 'e', static_cast<std::size_t>(printed.ptr - buffer)));
    int scientificExponent = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, printed.ptr, scientificExponent);

    // buffer holds "d.dddd...": the digits are at 0 and from 2 on.
    Decimal decimal;
    decimal.digits.reserve(kSignificantDigits + 1);
    decimal.digits += buffer[0];
    decimal.digits.append(buffer + 2, kSignificantDigits - 1);
    decimal.exponent = scientificExponent + 1;

    // Half up: the 16th digit alone decides, whatever follows it.
    if (buffer[kSignificantDigits + 1] >= '5') {
        auto digit = decimal.digits.rbegin();
        while (digit != decimal.digits.rend() && *digit == '9')
            *digit++ = '0';
        if (digit == decimal.digits.rend()) {
            decimal.digits.insert(decimal.digits.begin(), '1');
            decimal.digits.pop_back();
            ++decimal.exponent;
        } else {
            ++*digit;
        }
    }
    decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
    return decimal;
}

std::string fixedNotation(const Decimal& d)
{
    const int count = static_cast<int>(d.digits.size());
    std::string text;
    if (d.exponent > 0) {
        const int integerDigits = std::min(d.exponent, count);
        text.append(d.digits, 0, static_cast<std::size_t>(integerDigits));
        text.append(static_cast<std::size_t>(d.exponent - integerDigits), '0');
        if (count > d.exponent)
            text.append(".").append(d.digits, static_cast<std::size_t>(d.exponent));
    } else {
        text.append("0.").append(static_cast<std::size_t>(-d.exponent), '0').append(d.digits);
    }
    return text;
}

std::string scientificNotation(const Decimal& d)
{
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1)
        text.append(".").append(d.digits, 1);
    const int exponent = d.exponent - 1;
    text += 'E';
    if (exponent < 0)
        text += '-';
    return text + std::to_string(std::abs(exponent));
}

// Digits of one base, at least one; nothing when the value passes `limit`.
std::optional<std::uint64_t> parseDigits(std::string_view text, unsigned base, std::uint64_t limit)
{
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else
            return std::nullopt;
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The parts of a float text, as read.
struct FloatText {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
    bool exponentNegative = false;
    std::string_view exponentDigits;
};

// For a value beyond the range of a double: whether it lies above it (rather
// than below), from the place of its first non-zero digit and the exponent.
bool beyondLargest(const FloatText& t)
{
    constexpr long long kCap = 1'000'000'000'000LL;
    long long exponent = 0;
    for (const char c : t.exponentDigits)
        exponent = std::min(kCap, exponent * 10 + (c - '0'));
    if (t.exponentNegative)
        exponent = -exponent;
    const std::size_t firstWhole = t.whole.find_first_not_of('0');
    const long long place = firstWhole != std::string_view::npos
                                ? static_cast<long long>(t.whole.size() - firstWhole)
                                : -static_cast<long long>(t.fraction.find_first_not_of('0'));
    return exponent + place > 0;
}

std::optional<float> nearestFloat(const FloatText& t)
{
    std::string number(t.whole.empty() ? std::string_view("0") : t.whole);
    if (!t.fraction.empty())
        number.append(".").append(t.fraction);
    if (!t.exponentDigits.empty())
        number.append(t.exponentNegative ? "e-" : "e").append(t.exponentDigits);
    const char* first = number.data();
    const char* last = first + number.size();

    double value = 0;
    if (std::from_chars(first, last, value).ec == std::errc::result_out_of_range) {
        if (beyondLargest(t))
            return std::nullopt;
        value = 0;
    }
    constexpr double kLargestAccepted = 3.4028235E38;
    if (value > kLargestAccepted)
        return std::nullopt;
    float single = 0;
    // Straight from the text, so that the float is the nearest one; below the
    // normal range from_chars gives up and the double is narrowed instead.
    if (std::from_chars(first, last, single).ec != std::errc())
        single = static_cast<float>(value);
    return t.negative ? -single : single;
}

} // namespace

double roundForDisplay(double x, int precision)
{
    const double integerPart = std::trunc(x);
    double scaledFractPart = (x - integerPart) * precision;
    const double temp = scaledFractPart - std::trunc(scaledFractPart);
    scaledFractPart = std::trunc(scaledFractPart);
    if (temp >= 0.5)
        scaledFractPart += 1;
    if (temp <= -0.5)
        scaledFractPart -= 1;
    return integerPart + scaledFractPart / precision;
}

std::string formatGeneral(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";
    const Decimal decimal = roundToSignificantDigits(std::fabs(value));
    const bool fixed = decimal.exponent >= -3 && decimal.exponent <= 15;
    const std::string text = fixed ? fixedNotation(decimal) : scientificNotation(decimal);
    return value < 0 ? "-" + text : text;
}

std::optional<std::uint32_t> parseIntegerText(std::string_view text, bool unsignedDecimal)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return std::nullopt;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-')
        ++i;
    const std::string_view rest = text.substr(i);

    std::optional<std::uint64_t> magnitude;
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        magnitude = parseDigits(rest.substr(2), 16, 0xFFFFFFFFu);
    } else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        magnitude = parseDigits(rest.substr(1), 16, 0xFFFFFFFFu);
    } else {
        const std::uint64_t limit = negative ? 2147483648u : unsignedDecimal ? 4294967295u : 2147483647u;
        magnitude = parseDigits(rest, 10, limit);
    }
    if (!magnitude)
        return std::nullopt;
    const auto value = static_cast<std::uint32_t>(*magnitude);
    return negative ? 0u - value : value;
}

std::optional<float> parseFloatText(std::string_view text)
{
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return text.substr(start, i - start);
    };
    const auto take = [&](char a, char b) {
        if (i < text.size() && (text[i] == a || text[i] == b)) {
            ++i;
            return text[i - 1];
        }
        return '\0';
    };

    FloatText t;
    skipBlanks();
    t.negative = take('+', '-') == '-';
    t.whole = digits();
    const bool point = take('.', '.') != '\0';
    if (point)
        t.fraction = digits();
    if (t.whole.empty() && !point)
        return std::nullopt;
    if (take('E', 'e') != '\0') {
        t.exponentNegative = take('+', '-') == '-';
        t.exponentDigits = digits();
    }
    skipBlanks();
    if (i != text.size())
        return std::nullopt;
    return nearestFloat(t);
}

} // namespace quill::tables
