// Delayed calls by name, repeated calls, one-shot timers and a stream that ticks once a second.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/time.h"

namespace platform {

class Behaviour;
struct RestState;

using TimerId = std::uint64_t;

class Timers {
public:
    explicit Timers(const Time& time) : time_(time) {}

    struct Options {
        std::string name;           // for cancel by name; may be empty
        double interval = 0;        // > 0 repeats
        TimeKind kind = TimeKind::Scaled;
        const Behaviour* owner = nullptr;  // its death cancels the timer
    };

    // Calls `call` once `delay` seconds from now have passed (at the frame's timer phase).
    TimerId after(double delay, std::function<void()> call, Options options);
    TimerId after(double delay, std::function<void()> call) { return after(delay, std::move(call), Options{}); }
    // Ticks once every real second from now on, until cancelled or the owner dies.
    TimerId everySecond(std::function<void()> tick, const Behaviour* owner = nullptr);

    void cancel(TimerId id);
    void cancel(const Behaviour* owner, std::string_view name);
    void cancelAll(const Behaviour* owner);
    void cancelEverything() { entries_.clear(); }
    bool pending(TimerId id) const;
    bool pending(const Behaviour* owner, std::string_view name) const;
    int count() const;
    // The earliest timer wakes the game.
    void addRest(RestState& rest) const;

    // Frame phase 4: fires what is due, earliest first; a repeating timer fires at most once a frame.
    void advance();

private:
    struct Entry {
        TimerId id = 0;
        std::uint64_t order = 0;
        double due = 0;
        std::function<void()> call;
        Options options;
        Handle<Behaviour> owner;
        bool cancelled = false;
    };
    double now(TimeKind kind) const { return kind == TimeKind::Scaled ? time_.time : time_.unscaledTime; }

    const Time& time_;
    std::vector<Entry> entries_;
    TimerId nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
};

}  // namespace platform
