// The system clock and the fake clock's fixed start.
#include "platform/services/clock.h"

#include <chrono>

namespace platform {

DateTime SystemClock::utcNow() const {
    // system_clock counts Unix time (UTC, leap seconds not counted), like DateTime.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    return DateTime::fromUnixMicroseconds(static_cast<std::int64_t>(micros));
}

FakeClock::FakeClock() : now_(DateTime::fromUnixSeconds(1704067200)) {}  // 01/01/2024 00:00:00

}  // namespace platform
