// A UTC instant with microsecond resolution, and its one text form "MM/dd/yyyy HH:mm:ss".
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Plain calendar arithmetic (proleptic Gregorian, no time zones, no leap seconds), so results
// never depend on the machine's locale or zone. Instants stay within 0001-01-01 00:00:00 and
// 9999-12-31 23:59:59.999999, the years the text form can hold; arithmetic saturates there.
class DateTime {
public:
    static constexpr std::int64_t kMicrosPerSecond = 1'000'000;

    // 01/01/1970 00:00:00.
    constexpr DateTime() = default;

    // nullopt when a field is out of range (month 1-12, day within the month, hour 0-23,
    // minute and second 0-59, year 1-9999).
    static std::optional<DateTime> fromCivil(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0);
    // Clamped to the supported range.
    static DateTime fromUnixMicroseconds(std::int64_t micros);
    static DateTime fromUnixSeconds(std::int64_t seconds);
    static DateTime earliest();
    static DateTime latest();

    std::int64_t unixMicroseconds() const { return micros_; }
    // Whole seconds, rounded toward the past.
    std::int64_t unixSeconds() const;

    int year() const;
    int month() const;   // 1-12
    int day() const;     // 1-31
    int hour() const;    // 0-23
    int minute() const;  // 0-59
    int second() const;  // 0-59
    int microsecond() const;

    // Rounded to the microsecond; NaN adds nothing.
    [[nodiscard]] DateTime addSeconds(double seconds) const;
    [[nodiscard]] DateTime addHours(double hours) const { return addSeconds(hours * 3600.0); }
    [[nodiscard]] DateTime addDays(double days) const { return addSeconds(days * 86400.0); }

    // this - earlier; negative when earlier is in fact later.
    double secondsSince(DateTime earlier) const;
    double hoursSince(DateTime earlier) const { return secondsSince(earlier) / 3600.0; }
    double daysSince(DateTime earlier) const { return secondsSince(earlier) / 86400.0; }

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    explicit DateTime(std::int64_t micros) : micros_(micros) {}
    std::int64_t micros_ = 0;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);  // 0 for a month outside 1-12

// "MM/dd/yyyy HH:mm:ss", zero-padded, 24-hour; the fraction of a second is dropped.
std::string formatDateTime(DateTime time);

// Accepts exactly the form formatDateTime writes: two-digit month and day, four-digit year,
// two-digit hour, minute and second, those separators, valid ranges, nothing before or after.
// Anything else gives nullopt.
std::optional<DateTime> parseDateTime(std::string_view text);

}  // namespace platform
