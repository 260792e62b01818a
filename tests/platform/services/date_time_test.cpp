// Dates: the strict text form, calendar boundaries, saturation, and the clocks.
#include "platform/services/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <ostream>
#include <string>

namespace platform {

// Failures show the date, not its bytes.
void PrintTo(const DateTime& time, std::ostream* os) { *os << formatDateTime(time); }

namespace {

// One text and the civil fields it must parse to; months and days count from 1.
struct Fields {
    const char* text;
    int year, month, day, hour, minute, second;
};

// Each row is checked four ways: parsed, read field by field, formatted back to the same text, and
// rebuilt from its fields. The last two rows are the first and last representable seconds.
TEST(DateTime, TextRoundTripsAndFieldsMatch) {
    const Fields cases[] = {
        {"01/01/1970 00:00:00", 1970, 1, 1, 0, 0, 0},
        {"02/29/2024 23:59:59", 2024, 2, 29, 23, 59, 59},
        {"02/29/2000 12:00:00", 2000, 2, 29, 12, 0, 0},
        {"07/04/1969 08:05:03", 1969, 7, 4, 8, 5, 3},  // before the epoch
        {"01/01/0001 00:00:00", 1, 1, 1, 0, 0, 0},
        {"12/31/9999 23:59:59", 9999, 12, 31, 23, 59, 59},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseDateTime(c.text);
        // Has to be an ASSERT, since the lines below dereference the optional.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->year(), c.year);
        EXPECT_EQ(parsed->month(), c.month);
        EXPECT_EQ(parsed->day(), c.day);
        EXPECT_EQ(parsed->hour(), c.hour);
        EXPECT_EQ(parsed->minute(), c.minute);
        EXPECT_EQ(parsed->second(), c.second);
        EXPECT_EQ(formatDateTime(*parsed), c.text);
        EXPECT_EQ(parsed, DateTime::fromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second));
    }
    // A default-constructed date is the Unix epoch.
    EXPECT_EQ(parseDateTime("01/01/1970 00:00:00"), DateTime{});
}

// Fractions round down, not toward zero. 1'999'999 microseconds is 1.999999 s and shows as second
// 1. One microsecond before the epoch belongs to the last second of 1969; rounding toward zero
// would show it as 1970.
TEST(DateTime, FormatDropsTheFractionTowardThePast) {
    EXPECT_EQ(formatDateTime(DateTime::fromUnixMicroseconds(1'999'999)), "01/01/1970 00:00:01");
    EXPECT_EQ(formatDateTime(DateTime::fromUnixMicroseconds(-1)), "12/31/1969 23:59:59");
    // The fraction is never negative: -1 microsecond is second -1 plus 999'999.
    EXPECT_EQ(DateTime::fromUnixMicroseconds(-1).microsecond(), 999'999);
}

TEST(DateTime, ParseRejectsEverythingButTheExactForm) {
    // 1900 is divisible by 100 but not by 400, so it has no February 29. The last entry passes its
    // length, 19, so that the string keeps its final NUL; it has the right width and fails only
    // because that character is no digit.
    const std::string bad[] = {
        "",
        "01-15-2024 10:00:00",   // separators
        "01/15/2024T10:00:00",
        "01/15/2024 10.00.00",
        "13/01/2024 00:00:00",   // month
        "00/10/2024 00:00:00",
        "04/31/2024 00:00:00",   // day beyond the month
        "01/00/2024 00:00:00",
        "02/29/2023 00:00:00",   // not a leap year
        "02/29/1900 00:00:00",
        "01/15/2024 24:00:00",   // hour, minute, second
        "01/15/2024 10:60:00",
        "01/15/2024 10:00:60",
        "01/01/0000 00:00:00",   // before year 1
        "01/15/2024 10:00:00 ",  // junk around it
        " 01/15/2024 10:00:00",
        "01/15/2024 10:00:00.5",
        "01/15/2024 10:00:00Z",
        "01/15/24 10:00:00",     // widths
        "1/15/2024 10:00:00",
        "01/15/2024 10:00",
        "01/15/2024",
        "ab/cd/efgh ij:kl:mn",   // not digits
        "01/15/2024 1a:00:00",
        "+1/15/2024 10:00:00",
        "-1/15/2024 10:00:00",
        std::string("01/15/2024 10:00:0\0", 19),
    };
    for (const auto& text : bad) {
        // The quotes make a leading or trailing blank visible in a failure message.
        SCOPED_TRACE("'" + text + "'");
        EXPECT_FALSE(parseDateTime(text).has_value());
    }
}

// In each row `from` is the earlier date, which the sign checks and the ordering check rely on.
// The February rows pair leap years (2024, 2000) with common ones (2023, 1900): from the 28th to
// March 1 takes two days or one.
TEST(DateTime, DifferencesAcrossMonthYearAndLeapBoundaries) {
    struct Case {
        const char* from;
        const char* to;
        double seconds;
    };
    const Case cases[] = {
        {"12/31/2023 23:59:59", "01/01/2024 00:00:00", 1},
        {"01/31/2024 12:00:00", "02/01/2024 12:00:00", 86400},
        {"02/28/2024 00:00:00", "03/01/2024 00:00:00", 2 * 86400.0},
        {"02/28/2023 00:00:00", "03/01/2023 00:00:00", 86400},
        {"02/28/1900 00:00:00", "03/01/1900 00:00:00", 86400},
        {"02/28/2000 00:00:00", "03/01/2000 00:00:00", 2 * 86400.0},
        {"01/01/2023 00:00:00", "01/01/2024 00:00:00", 365 * 86400.0},
        {"01/01/2024 00:00:00", "01/01/2025 00:00:00", 366 * 86400.0},
        {"12/31/1969 23:00:00", "01/01/1970 01:00:00", 7200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        const auto from = *parseDateTime(c.from);
        const auto to = *parseDateTime(c.to);
        // Exact comparison is fine here, as whole seconds of this size have an exact double.
        EXPECT_EQ(to.secondsSince(from), c.seconds);
        EXPECT_EQ(from.secondsSince(to), -c.seconds);
        EXPECT_EQ(from.addSeconds(c.seconds), to);
        EXPECT_LT(from, to);
    }
    const auto start = *parseDateTime("01/30/2024 18:00:00");
    // Day 30 of the year plus 30 is day 60, and 31 days of January leave February 29, which 2024
    // has.
    EXPECT_EQ(formatDateTime(start.addDays(30)), "02/29/2024 18:00:00");
    // 18:00 less 18 and a half hours is half an hour before midnight, so the day steps back as
    // well.
    EXPECT_EQ(formatDateTime(start.addHours(-18.5)), "01/29/2024 23:30:00");
    EXPECT_DOUBLE_EQ(start.addHours(36).hoursSince(start), 36.0);
}

// Results outside years 1 to 9999 stop at the nearer end instead of wrapping. Infinity follows its
// sign, while NaN has no direction and leaves the date as it was.
TEST(DateTime, ArithmeticSaturatesAtTheRepresentableYears) {
    const auto t = *parseDateTime("06/15/2024 10:00:00");
    EXPECT_EQ(t.addSeconds(1e30), DateTime::latest());
    EXPECT_EQ(t.addDays(-1e9), DateTime::earliest());
    EXPECT_EQ(t.addSeconds(std::numeric_limits<double>::infinity()), DateTime::latest());
    EXPECT_EQ(t.addSeconds(std::numeric_limits<double>::quiet_NaN()), t);
    // This many seconds, multiplied by a million, would not fit in 64 bits, yet the result must
    // still be the earliest date.
    EXPECT_EQ(DateTime::fromUnixSeconds(std::numeric_limits<std::int64_t>::min()), DateTime::earliest());
    EXPECT_EQ(formatDateTime(DateTime::latest()), "12/31/9999 23:59:59");
    EXPECT_EQ(formatDateTime(DateTime::earliest()), "01/01/0001 00:00:00");
}

TEST(FakeClock, MovesOnlyWhenTold) {
    FakeClock clock;
    // Time is read through the base interface and moved through the fake, so the test also shows
    // that both see one state.
    const Clock& asClock = clock;
    EXPECT_EQ(formatDateTime(asClock.utcNow()), "01/01/2024 00:00:00");
    // 23.5 hours gives 23:30:00, and 1800.25 seconds adds the missing half hour plus a quarter
    // second. That carries into the next day and leaves 250'000 microseconds, which the text does
    // not show.
    clock.advanceHours(23.5);
    clock.advanceSeconds(1800.25);
    EXPECT_EQ(formatDateTime(asClock.utcNow()), "01/02/2024 00:00:00");
    EXPECT_EQ(asClock.utcNow().microsecond(), 250'000);
    // 2023 is a common year, so one hour after 23:00 on February 28 is already March 1. The
    // negative day then shows that the clock may also be moved back.
    clock.set(*parseDateTime("02/28/2023 23:00:00"));
    clock.advanceHours(1);
    EXPECT_EQ(formatDateTime(asClock.utcNow()), "03/01/2023 00:00:00");
    clock.advanceDays(-1);
    EXPECT_EQ(formatDateTime(asClock.utcNow()), "02/28/2023 00:00:00");
}

TEST(SystemClock, AgreesWithTheCLibraryOnUnixTime) {
    const SystemClock clock;
    // The C library is read before and after, so the clock's own reading must fall between the two
    // however long the calls take.
    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    const auto now = clock.utcNow().unixSeconds();
    const auto after = static_cast<std::int64_t>(std::time(nullptr));
    // time() may read a coarse clock that lags by a tick, hence one second of slack.
    EXPECT_GE(now, before - 1);
    EXPECT_LE(now, after + 1);
}

}  // namespace
}  // namespace platform
