// Where "now" comes from: an injectable UTC clock, the system one and a fake that tests move.
#pragma once

#include "platform/services/date_time.h"

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime utcNow() const = 0;
};

class SystemClock final : public Clock {
public:
    DateTime utcNow() const override;
};

// Stands still until told to move.
class FakeClock final : public Clock {
public:
    // Starts at 01/01/2024 00:00:00.
    FakeClock();
    explicit FakeClock(DateTime start) : now_(start) {}

    DateTime utcNow() const override { return now_; }

    void set(DateTime time) { now_ = time; }
    void advanceSeconds(double seconds) { now_ = now_.addSeconds(seconds); }
    void advanceHours(double hours) { now_ = now_.addHours(hours); }
    void advanceDays(double days) { now_ = now_.addDays(days); }

private:
    DateTime now_;
};

}  // namespace platform
