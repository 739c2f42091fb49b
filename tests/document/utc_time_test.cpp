// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/utc_time.h"

#include <gtest/gtest.h>

using namespace quill::document;
using namespace std::chrono;

TEST(UtcTime, OneMomentInEachForm)
{
    // One moment with the three texts utcText makes of it; the stored text must also parse back to
    // the same moment.
    struct Case {
        sys_seconds moment;
        const char* stored;
        const char* shown;
        const char* fileName;
    };
    // The cases cover a time with seconds, the Unix epoch itself, and the last second of a leap
    // day.
    const Case cases[] = {
        {sys_days(year(2026) / 12 / 13) + hours(3) + minutes(15) + seconds(7), "2026-12-13T03:15:07Z",
         "2026-12-13 03:15 UTC", "20261213-031507"},
        {sys_days(year(1970) / 1 / 1), "1970-01-01T00:00:00Z", "1970-01-01 00:00 UTC", "19700101-000000"},
        {sys_days(year(2024) / 2 / 29) + hours(23) + minutes(59) + seconds(59), "2024-02-29T23:59:59Z",
         "2024-02-29 23:59 UTC", "20240229-235959"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(utcText(c.moment, UtcForm::Stored), c.stored);
        // The shown form drops the seconds, so 03:15:07 appears as 03:15.
        EXPECT_EQ(utcText(c.moment, UtcForm::Shown), c.shown);
        EXPECT_EQ(utcText(c.moment, UtcForm::FileName), c.fileName);
        EXPECT_EQ(parseStoredUtcText(c.stored), c.moment);
    }
}

TEST(UtcTime, OnlyTheStoredFormOfARealMomentReadsBack)
{
    // Each is refused: the shown form, month 13, a leap day in a common year, hour 24, minute 60,
    // no Z, empty text, a trailing space and a signed year.
    for (const char* text : {"2026-12-13 03:15 UTC", "2026-13-13T03:15:07Z", "2025-02-29T03:15:07Z",
                             "2026-12-13T24:00:00Z", "2026-12-13T03:60:07Z", "2026-12-13T03:15:07", "",
                             "2026-12-13T03:15:07Z ", "+026-12-13T03:15:07Z"})
        EXPECT_EQ(parseStoredUtcText(text), std::nullopt) << text;
}
