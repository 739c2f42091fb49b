// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/utc_time.h"

#include <cstdio>

namespace quill::document {

std::string utcText(std::chrono::sys_seconds moment, UtcForm form)
{
    // Flooring, not truncating, keeps the time of day in 0 to 86399 seconds before 1970 too. For
    // example, -1 s gives day -1 and 86399 s, which is 23:59:59.
    const auto day = std::chrono::floor<std::chrono::days>(moment);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss time(moment - day);
    const int year = static_cast<int>(date.year());
    const auto month = static_cast<unsigned>(date.month());
    const auto dayOfMonth = static_cast<unsigned>(date.day());
    const auto hours = static_cast<int>(time.hours().count());
    const auto minutes = static_cast<int>(time.minutes().count());
    const auto seconds = static_cast<int>(time.seconds().count());
    // The longest form, Stored, is 20 characters. A year wider than four digits still fits.
    char text[40];
    switch (form) {
    case UtcForm::Stored:
        std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", year, month, dayOfMonth, hours, minutes,
                      seconds);
        break;
    case UtcForm::Shown:
        // Seconds are dropped, not rounded, so 03:15:59 shows as 03:15.
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d UTC", year, month, dayOfMonth, hours, minutes);
        break;
    case UtcForm::FileName:
        // The fields run from largest to smallest, so these names sort by time for four-digit
        // years.
        std::snprintf(text, sizeof text, "%04d%02u%02u-%02d%02d%02d", year, month, dayOfMonth, hours, minutes, seconds);
        break;
    }
    return text;
}

std::optional<std::chrono::sys_seconds> parseStoredUtcText(std::string_view text)
{
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:ddZ";
    // The length is checked first, so the loop below never indexes past `text`.
    if (text.size() != shape.size())
        return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? text[i] < '0' || text[i] > '9' : text[i] != shape[i])
            return std::nullopt;
    // The digits are checked already, and four of them reach at most 9999, so the value cannot
    // overflow.
    const auto number = [&](std::size_t first, std::size_t digits) {
        unsigned value = 0;
        for (std::size_t i = first; i < first + digits; ++i)
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
        return value;
    };
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(number(0, 4))),
                                           std::chrono::month(number(5, 2)), std::chrono::day(number(8, 2))};
    const unsigned hours = number(11, 2), minutes = number(14, 2), seconds = number(17, 2);
    // This refuses dates such as 2026-02-30 or month 13. It also refuses 23:59:60, which utcText
    // never writes.
    if (!date.ok() || hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    // For "2026-12-13T03:15:07Z" this adds 3 h, 15 min and 7 s to the start of that day.
    return std::chrono::sys_days(date) + std::chrono::hours(hours) + std::chrono::minutes(minutes) +
           std::chrono::seconds(seconds);
}

} // namespace quill::document
