// The routine scheduler and the awaitables' hand-over to it.
#include "platform/core/routine.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/rest.h"
#include "platform/services/log.h"

namespace platform {

// The frame held so far is destroyed before the other is taken over. The exchange empties the
// source, so exactly one Routine destroys each frame.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Awaiting a child makes it part of the parent's task and the new leaf, the frame the scheduler
// resumes next. If A awaits B and B awaits C, the leaf is C and each continuation points one step
// back. Returning the handle starts the child at once, without waiting for a frame.
std::coroutine_handle<> Routine::await_suspend(CoHandle parent) noexcept {
    RoutineTask* task = parent.promise().task;
    handle_.promise().task = task;
    handle_.promise().continuation = parent;
    if (task) task->leaf = handle_;
    return handle_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(CoHandle h) noexcept {
    promise_type& p = h.promise();
    RoutineTask* task = p.task;
    // A failed child ends the whole routine instead of letting its parent carry on.
    if (p.continuation && task && task->failure.empty()) {
        // The parent becomes the leaf again before it carries on, so its next wait resumes the
        // parent and not the finished child.
        task->leaf = p.continuation;
        return p.continuation;
    }
    // Reached by the outermost routine, or by a child that failed. The frame is not destroyed
    // here; resume() sees the flag and does that through kill().
    if (task) task->finished = true;
    // Nothing else to run: control goes back to the resume() call in the scheduler.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        // Throwing the current exception again is the way to learn its type; it works because this
        // function is called while the exception is being handled.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    // The text must not be empty, since an empty failure means success to the final awaiter and to
    // resume().
    if (task) task->failure = what.empty() ? "unknown error" : what;
}

namespace {

RoutineTask* taskOf(Routine::CoHandle h) { return h.promise().task; }

}  // namespace

void NextFrameAwaiter::await_suspend(Routine::CoHandle h) noexcept {
    // The current frame number is stored so that due() lets the routine go on only in a later
    // frame.
    if (RoutineTask* t = taskOf(h)) t->wait = {WaitKind::NextFrame, t->scheduler->time().frameCount, 0, {}};
}

void EndOfFrameAwaiter::await_suspend(Routine::CoHandle h) noexcept {
    if (RoutineTask* t = taskOf(h)) t->wait = {WaitKind::EndOfFrame, t->scheduler->time().frameCount, 0, {}};
}

void SecondsAwaiter::await_suspend(Routine::CoHandle h) noexcept {
    RoutineTask* t = taskOf(h);
    if (!t) return;
    const Time& time = t->scheduler->time();
    // The wait is stored as a point in time on the chosen clock: at time 10, waiting 2.5 seconds
    // gives 12.5. Later changes of the time scale then need no correction here.
    if (kind == TimeKind::Scaled)
        t->wait = {WaitKind::Seconds, time.frameCount, time.time + seconds, {}};
    else
        t->wait = {WaitKind::RealSeconds, time.frameCount, time.unscaledTime + seconds, {}};
}

void UntilAwaiter::await_suspend(Routine::CoHandle h) noexcept {
    if (RoutineTask* t = taskOf(h)) t->wait = {WaitKind::Until, t->scheduler->time().frameCount, 0, std::move(condition)};
}

RoutineScheduler::~RoutineScheduler() { stopEverything(); }

RoutineId RoutineScheduler::start(Routine routine, Behaviour* owner) {
    // 0 stands for no running routine, here and when the first step already ends it.
    if (!routine.valid()) return 0;
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->scheduler = this;
    task->root = routine.release();
    task->leaf = task->root;
    // Kept beside the handle because it still tells that there was an owner once the handle reads
    // as none. It is only compared, never followed.
    task->ownerKey = owner;
    if (owner) task->owner = handleTo(*owner);
    // Needed before the first step, because the awaiters find their task through the promise.
    task->root.promise().task = task.get();
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    ++walking_;  // the first step may start or stop routines; keep the list in place meanwhile
    resume(ref);
    --walking_;
    // Read before compact(), which may free the task that `ref` refers to.
    RoutineId id = ref.dead ? 0 : ref.id;
    compact();
    return id;
}

void RoutineScheduler::resume(RoutineTask& task) {
    task.wait = {};
    // While this is set, a routine that stops itself or its owner's routines only leaves a
    // request, as a coroutine must not be destroyed while it is executing.
    task.running = true;
    task.leaf.resume();
    task.running = false;
    if (!task.failure.empty()) log_.error("Routine failed=>" + task.failure);
    // The step has returned, so the frame is suspended and the kill held back during the step can
    // now go through.
    if (task.finished || task.stopRequested) kill(task);
}

void RoutineScheduler::kill(RoutineTask& task) {
    if (task.dead) return;
    if (task.running) {
        // Its frame is executing; it is destroyed once it suspends.
        task.stopRequested = true;
        return;
    }
    // Marked before the frame is destroyed: destructors of its locals may call stop again, and
    // that call then returns at once.
    task.dead = true;
    // Destroying the outermost frame destroys the children awaited inside it.
    auto root = std::exchange(task.root, {});
    if (root) root.destroy();
}

// An id that is unknown or already ended does nothing. The dead task stays in the list, skipped by
// the walks, until the next compact().
void RoutineScheduler::stop(RoutineId id) {
    if (RoutineTask* t = find(id)) kill(*t);
}

void RoutineScheduler::stopAll(const Behaviour* owner) {
    // Destroying a frame can run code that comes back into the scheduler. The counter keeps
    // entries from being erased under the loop, and indexes stay usable if the list grows. An
    // owner of nullptr matches the routines started without one.
    ++walking_;
    for (std::size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i]->ownerKey == owner && !tasks_[i]->dead) kill(*tasks_[i]);
    --walking_;
    compact();
}

void RoutineScheduler::stopEverything() {
    ++walking_;
    for (std::size_t i = 0; i < tasks_.size(); ++i) kill(*tasks_[i]);
    --walking_;
    compact();
}

bool RoutineScheduler::isRunning(RoutineId id) const { return find(id) != nullptr; }

int RoutineScheduler::count() const {
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->dead; }));
}

int RoutineScheduler::countOwnedBy(const Behaviour* owner) const {
    return static_cast<int>(
        std::count_if(tasks_.begin(), tasks_.end(), [owner](auto& t) { return !t->dead && t->ownerKey == owner; }));
}

void RoutineScheduler::addRest(RestState& rest) const {
    for (const auto& t : tasks_) {
        // A routine whose owner is gone only waits to be removed.
        if (t->dead || (t->ownerKey && !t->owner)) continue;
        const Wait& w = t->wait;
        switch (w.kind) {
            // With until = 12.5, time 10 and a time scale of 0.5, the remaining 2.5 game seconds
            // become 5 real ones.
            case WaitKind::Seconds: rest.wakeAfter(w.until - time_.time, TimeKind::Scaled, time_.timeScale); break;
            case WaitKind::RealSeconds: rest.wakeAfter(w.until - time_.unscaledTime); break;
            // A condition may read anything: it is asked every frame.
            default: rest.moving("routine"); return;
        }
    }
}

RoutineTask* RoutineScheduler::find(RoutineId id) const {
    for (auto& t : tasks_)
        if (t->id == id && !t->dead) return t.get();
    return nullptr;
}

// The two walks split the waits: the end-of-frame walk takes that kind alone, the other walk takes
// the rest. A routine that suspended in frame 7 for the next frame is due from frame 8 on.
bool RoutineScheduler::due(const RoutineTask& task, bool endOfFrame) const {
    const Wait& w = task.wait;
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
    switch (w.kind) {
        case WaitKind::NextFrame: return time_.frameCount > w.frame;
        // The small tolerance makes up for rounding in the summed frame times, which could
        // otherwise delay the routine by a frame.
        case WaitKind::Seconds: return time_.time + kTimeEpsilon >= w.until;
        case WaitKind::RealSeconds: return time_.unscaledTime + kTimeEpsilon >= w.until;
        // The frame test comes first, so the condition is not asked in the frame in which the wait
        // began. An empty condition counts as met.
        case WaitKind::Until: return time_.frameCount > w.frame && (!w.condition || w.condition());
        default: return false;
    }
}

void RoutineScheduler::resumeFrameWaits() {
    ++walking_;
    // Routines started during this walk already ran their first step; they wait for the next one.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.dead) continue;
        // The key is set but the handle reads as none, so the owner has been destroyed; the
        // routine is ended without another step, which might use that owner.
        if (task.ownerKey && !task.owner) {
            kill(task);
            continue;
        }
        if (due(task, false)) resume(task);
    }
    --walking_;
    compact();
}

void RoutineScheduler::resumeEndOfFrameWaits() {
    ++walking_;
    // The count is fixed up front, so routines started in this walk are left out, and one that
    // waits for the end of the frame again is resumed in the next walk, not twice in this one.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (!task.dead && due(task, true)) resume(task);
    }
    --walking_;
    compact();
}

void RoutineScheduler::compact() {
    // Only the outermost walk erases; a nested call, such as a start from inside a step, leaves
    // dead tasks in place so that the indexes and references in use stay valid.
    if (walking_ > 0) return;
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->dead; });
}

}  // namespace platform
