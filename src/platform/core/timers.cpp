// Timer bookkeeping: due times, cancellation, owners that die.
#include "platform/core/timers.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/rest.h"

namespace platform {

// Keeps delayed calls in one unsorted list, each with an absolute due time on the scaled or the
// unscaled clock. Cancelling by id or by owner only sets a flag, so callbacks may do it while
// advance() runs; flagged entries are erased at the start and end of advance(). The owner is held
// twice: the raw pointer is the key that cancel and pending compare, while the handle tells
// whether the owner still exists.
TimerId Timers::after(double delay, std::function<void()> call, Options options) {
    Entry e;
    e.id = nextId_++;
    e.order = nextOrder_++;
    e.due = now(options.kind) + std::max(0.0, delay);
    e.call = std::move(call);
    if (options.owner) e.owner = handleTo(const_cast<Behaviour&>(*options.owner));
    e.options = std::move(options);
    entries_.push_back(std::move(e));
    return entries_.back().id;
}

TimerId Timers::everySecond(std::function<void()> tick, const Behaviour* owner) {
    Options o;
    o.interval = 1.0;
    o.kind = TimeKind::Real;
    o.owner = owner;
    return after(1.0, std::move(tick), std::move(o));
}

void Timers::cancel(TimerId id) {
    for (auto& e : entries_)
        if (e.id == id) e.cancelled = true;
}

void Timers::cancel(const Behaviour* owner, std::string_view name) {
    for (auto& e : entries_)
        if (e.options.owner == owner && e.options.name == name) e.cancelled = true;
}

void Timers::cancelAll(const Behaviour* owner) {
    for (auto& e : entries_)
        if (e.options.owner == owner) e.cancelled = true;
}

bool Timers::pending(TimerId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id && !e.cancelled; });
}

bool Timers::pending(const Behaviour* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.options.owner == owner && e.options.name == name;
    });
}

int Timers::count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

void Timers::addRest(RestState& rest) const {
    for (const auto& e : entries_)
        if (!e.cancelled && (!e.options.owner || e.owner))
            rest.wakeAfter(e.due - now(e.options.kind), e.options.kind, time_.timeScale);
}

void Timers::advance() {
    // A raw owner with an empty handle means the owner has died; timers made without an owner
    // pass.
    for (auto& e : entries_)
        if (e.options.owner && !e.owner) e.cancelled = true;
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });

    struct Due {
        TimerId id;
        double due;
        std::uint64_t order;
    };
    // Collected by id, since callbacks may grow entries_ and move its elements. A timer added by a
    // callback is not in this list, so even a zero delay waits for the next advance().
    std::vector<Due> due;
    for (auto& e : entries_)
        if (now(e.options.kind) + kTimeEpsilon >= e.due) due.push_back({e.id, e.due, e.order});
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });

    for (const Due& d : due) {
        // Earlier calls may have cancelled or added timers; look the entry up afresh.
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == d.id; });
        if (it == entries_.end() || it->cancelled) continue;
        if (it->options.owner && !it->owner) {
            it->cancelled = true;
            continue;
        }
        // Copied because the call may add timers, and a reallocation would move the stored
        // function while it runs.
        std::function<void()> call = it->call;
        // Settled before the call, so a cancel from inside it sticks. Stepping from the old due
        // time avoids drift: due at 5.0 and fired at 5.3, a one-second timer is next due at 6.0.
        if (it->options.interval > 0)
            it->due += it->options.interval;
        else
            it->cancelled = true;
        call();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace platform
