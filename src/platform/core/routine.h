// Routines: C++20 coroutines that wait for the next frame, the end of the frame, some seconds or a
// condition. The scheduler resumes them at their places in the frame (see engine.h).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/time.h"

namespace platform {

class Behaviour;
class Log;
class RoutineScheduler;
struct RestState;
struct RoutineTask;

using RoutineId = std::uint64_t;

// A routine body: `Routine fade() { ...; co_await nextFrame(); ... }`. Start it with
// Behaviour::startRoutine; inside a routine, `co_await other()` runs another routine to its end.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(CoHandle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine from inside another runs it as a child; the parent goes on after it.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(CoHandle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(CoHandle h) : handle_(h) {}
    CoHandle release() { return std::exchange(handle_, {}); }
    CoHandle handle_;
};

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until };

// The wait a suspended routine asked for.
struct Wait {
    WaitKind kind = WaitKind::None;
    std::int64_t frame = 0;   // frame in which the wait was asked (next frame / end of frame)
    double until = 0;         // time to reach (seconds / real seconds)
    std::function<bool()> condition;
};

// One started routine: the outermost frame and the innermost one that is waiting.
struct RoutineTask {
    RoutineId id = 0;
    RoutineScheduler* scheduler = nullptr;
    Routine::CoHandle root;
    std::coroutine_handle<> leaf;
    Handle<Behaviour> owner;
    const Behaviour* ownerKey = nullptr;
    Wait wait;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    bool dead = false;
    std::string failure;
};

// Awaitables. Each suspends the routine until the scheduler sees the wait fulfilled.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) noexcept;
    void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) noexcept;
    void await_resume() const noexcept {}
};

struct SecondsAwaiter {
    double seconds = 0;
    TimeKind kind = TimeKind::Scaled;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) noexcept;
    void await_resume() const noexcept {}
};

struct UntilAwaiter {
    std::function<bool()> condition;
    // A condition already true does not cost a frame.
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(Routine::CoHandle h) noexcept;
    void await_resume() const noexcept {}
};

inline NextFrameAwaiter nextFrame() { return {}; }
inline EndOfFrameAwaiter endOfFrame() { return {}; }
inline SecondsAwaiter seconds(double s) { return {s, TimeKind::Scaled}; }
inline SecondsAwaiter realSeconds(double s) { return {s, TimeKind::Real}; }
// GCC 12 destroys the non-trivial temporaries of a co_await expression twice (a condition that
// captures a handle, a std::string, ...): name the awaiter first, then await it:
//     UntilAwaiter filled = until([tube] { return tube->full(); });
//     co_await filled;
inline UntilAwaiter until(std::function<bool()> condition) { return {std::move(condition)}; }

// Owns every started routine and resumes each at its place in the frame.
class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once, inside this call. Returns 0 when the routine ended in that step.
    RoutineId start(Routine routine, Behaviour* owner);
    void stop(RoutineId id);
    void stopAll(const Behaviour* owner);
    void stopEverything();
    bool isRunning(RoutineId id) const;
    int count() const;
    int countOwnedBy(const Behaviour* owner) const;
    // Waits for seconds wake the game when due; waits for a frame or a condition keep it moving.
    void addRest(RestState& rest) const;

    // Frame phases: waits for the next frame, seconds and conditions; then waits for the frame's end.
    void resumeFrameWaits();
    void resumeEndOfFrameWaits();

    const Time& time() const { return time_; }

private:
    RoutineTask* find(RoutineId id) const;
    void resume(RoutineTask& task);
    void kill(RoutineTask& task);
    void compact();
    bool due(const RoutineTask& task, bool endOfFrame) const;

    const Time& time_;
    Log& log_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    RoutineId nextId_ = 1;
    int walking_ = 0;
};

}  // namespace platform
