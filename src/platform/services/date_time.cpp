// UTC instants: civil-from-days arithmetic and the strict text form.
#include "platform/services/date_time.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Converts between calendar fields and a signed count of microseconds since 1970. fromCivil
// validates fields and builds the count through daysFromCivil; the getters go back through floor
// division and civilFromDays. Construction from Unix time and addSeconds clamp to the supported
// range, so the getters see only years 1 to 9999. The text functions sit on top, with
// parseDateTime checking layout and digits and leaving ranges to fromCivil.
constexpr std::int64_t kMicrosPerDay = 86400 * DateTime::kMicrosPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2 ? 1 : 0;
    // An era is 400 years. Division truncates toward zero, so negative years are shifted first: -1
    // becomes -400 / 400 = -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // The 153-based term gives the days before a month counted from March: for April, (153 * 1 +
    // 2) / 5 = 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days; the last term moves day zero from 0000-03-01 to 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

constexpr Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The final term matters on an era's last day:
    // 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula: day 30 gives 152 / 153 = 0, March, and day 31 gives 157 / 153 =
    // 1, April.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2 ? 1 : 0)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr std::int64_t kMinMicros = daysFromCivil(1, 1, 1) * kMicrosPerDay;
constexpr std::int64_t kMaxMicros = (daysFromCivil(10000, 1, 1) * kMicrosPerDay) - 1;

static_assert(daysFromCivil(1970, 1, 1) == 0);
static_assert(civilFromDays(daysFromCivil(2000, 2, 29)).day == 29);

std::int64_t clampMicros(std::int64_t micros) { return std::clamp(micros, kMinMicros, kMaxMicros); }

// Floor division, so instants before 1970 still land on the right day and second.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Built-in division rounds toward zero, so an inexact negative quotient is one too high: -7 /
    // 2 gives -3, corrected to -4.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// For a positive b the result is in 0 to b - 1, so time fields are never negative: one microsecond
// before 1970 falls in hour 23.
std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

void appendDigits(std::string& out, int value, int width) {
    char buffer[8];
    // Fills from the right, which gives the zero padding; the buffer limits width to 8.
    for (int i = width - 1; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buffer, static_cast<std::size_t>(width));
}

// Reads exactly `width` ASCII digits at `pos`; no signs, no spaces, no locale.
std::optional<int> readDigits(std::string_view text, std::size_t pos, std::size_t width) {
    int value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        // Not bounds-checked here; parseDateTime has already required 19 characters.
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table lookup, which month - 1 would otherwise overrun.
    if (month < 1 || month > 12) return 0;
    if (month == 2 && isLeapYear(year)) return 29;
    return kDays[month - 1];
}

std::optional<DateTime> DateTime::fromCivil(int year, int month, int day, int hour, int minute,
                                            int second) {
    if (year < 1 || year > 9999) return std::nullopt;
    // Also rejects a bad month, because daysInMonth returns 0 for it and no day can then pass.
    if (day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const std::int64_t days =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return DateTime(seconds * kMicrosPerSecond);
}

DateTime DateTime::fromUnixMicroseconds(std::int64_t micros) { return DateTime(clampMicros(micros)); }

DateTime DateTime::fromUnixSeconds(std::int64_t seconds) {
    // Anything this far out is beyond the range anyway; keeps the multiplication in bounds.
    constexpr std::int64_t kLimit = kMaxMicros / kMicrosPerSecond + 1;
    return DateTime(clampMicros(std::clamp(seconds, -kLimit, kLimit) * kMicrosPerSecond));
}

DateTime DateTime::earliest() { return DateTime(kMinMicros); }
DateTime DateTime::latest() { return DateTime(kMaxMicros); }

std::int64_t DateTime::unixSeconds() const { return floorDiv(micros_, kMicrosPerSecond); }

int DateTime::year() const { return civilFromDays(floorDiv(micros_, kMicrosPerDay)).year; }
int DateTime::month() const { return civilFromDays(floorDiv(micros_, kMicrosPerDay)).month; }
int DateTime::day() const { return civilFromDays(floorDiv(micros_, kMicrosPerDay)).day; }

int DateTime::hour() const {
    return static_cast<int>(floorMod(micros_, kMicrosPerDay) / (3600 * kMicrosPerSecond));
}

int DateTime::minute() const {
    // Days are whole numbers of hours, so the remainder within an hour can be taken straight from
    // the full count.
    return static_cast<int>(floorMod(micros_, 3600 * kMicrosPerSecond) / (60 * kMicrosPerSecond));
}

int DateTime::second() const {
    return static_cast<int>(floorMod(micros_, 60 * kMicrosPerSecond) / kMicrosPerSecond);
}

int DateTime::microsecond() const { return static_cast<int>(floorMod(micros_, kMicrosPerSecond)); }

DateTime DateTime::addSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    const double delta = seconds * static_cast<double>(kMicrosPerSecond);
    // The whole range is about 3.2e17 microseconds; larger steps only saturate.
    if (delta >= 1e18) return latest();
    if (delta <= -1e18) return earliest();
    // With delta below 1e18 in size, the sum fits in 64 bits before it is clamped.
    return DateTime(clampMicros(micros_ + std::llround(delta)));
}

double DateTime::secondsSince(DateTime earlier) const {
    // Subtracting as integers keeps the difference exact until it is converted to double.
    return static_cast<double>(micros_ - earlier.micros_) / static_cast<double>(kMicrosPerSecond);
}

std::string formatDateTime(DateTime time) {
    std::string out;
    out.reserve(19);
    appendDigits(out, time.month(), 2);
    out += '/';
    appendDigits(out, time.day(), 2);
    out += '/';
    appendDigits(out, time.year(), 4);
    out += ' ';
    appendDigits(out, time.hour(), 2);
    out += ':';
    appendDigits(out, time.minute(), 2);
    out += ':';
    appendDigits(out, time.second(), 2);
    return out;
}

std::optional<DateTime> parseDateTime(std::string_view text) {
    // "MM/dd/yyyy HH:mm:ss"
    if (text.size() != 19) return std::nullopt;
    // The length check above makes these fixed positions valid.
    if (text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto month = readDigits(text, 0, 2);
    const auto day = readDigits(text, 3, 2);
    const auto year = readDigits(text, 6, 4);
    const auto hour = readDigits(text, 11, 2);
    const auto minute = readDigits(text, 14, 2);
    const auto second = readDigits(text, 17, 2);
    if (!month || !day || !year || !hour || !minute || !second) return std::nullopt;
    // Well-formed digits can still name no real date: "02/30/2024 00:00:00" gets this far and
    // yields nullopt.
    return DateTime::fromCivil(*year, *month, *day, *hour, *minute, *second);
}

}  // namespace platform
