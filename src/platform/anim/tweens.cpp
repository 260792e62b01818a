// Tween bookkeeping: lazy starts, time carried across delays and loops, safe walks and kills.
#include "platform/anim/tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/rest.h"

namespace platform {

namespace {

// Each tween is an entry held in start order. The starters build a begin function and hand it to
// start(); advance() then steps each entry once a frame. A step waits out the delay, has begin()
// read the start value and return an apply function, feeds that eased positions, and ends in
// complete(). Ending a tween marks its entry dead, and compact() erases dead entries only while
// busy_ is zero, so callbacks can start or kill tweens without upsetting a walk in progress. Tween
// handles look their entry up by id on every call, so a stale handle finds nothing.
float& coordinate(Vec3& v, Axis axis) { return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z; }

using Vec3Getter = Vec3 (Transform::*)() const;
using Vec3Setter = void (Transform::*)(Vec3);

// One coordinate of a transform's vector property; the other two stay free for other code.
std::function<float(const Transform&)> readCoordinate(Vec3Getter get, Axis axis) {
    return [get, axis](const Transform& t) {
        Vec3 v = (t.*get)();
        return coordinate(v, axis);
    };
}

// The vector is read again on every write and only one coordinate replaced. If other code sets y
// to 5 while a tween drives x, the next write keeps y at 5; a vector cached at the start would
// undo that change.
std::function<void(Transform&, float)> writeCoordinate(Vec3Getter get, Vec3Setter set, Axis axis) {
    return [get, set, axis](Transform& t, float value) {
        Vec3 v = (t.*get)();
        coordinate(v, axis) = value;
        (t.*set)(v);
    };
}

}  // namespace

Tween Tweens::move(GameObject& object, Vec3 to, double duration) {
    return transformVec3(
        object, [](const Transform& t) { return t.position(); }, [](Transform& t, Vec3 v) { t.setPosition(v); }, to,
        duration);
}

Tween Tweens::moveLocal(GameObject& object, Vec3 to, double duration) {
    return transformVec3(
        object, [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, Vec3 v) { t.setLocalPosition(v); }, to, duration);
}

Tween Tweens::moveAxis(GameObject& object, Axis axis, float to, double duration) {
    return transformFloat(object, readCoordinate(&Transform::position, axis),
                          writeCoordinate(&Transform::position, &Transform::setPosition, axis), to, duration);
}

Tween Tweens::moveLocalAxis(GameObject& object, Axis axis, float to, double duration) {
    return transformFloat(object, readCoordinate(&Transform::localPosition, axis),
                          writeCoordinate(&Transform::localPosition, &Transform::setLocalPosition, axis), to, duration);
}

Tween Tweens::scale(GameObject& object, Vec3 to, double duration) {
    return transformVec3(
        object, [](const Transform& t) { return t.localScale(); }, [](Transform& t, Vec3 v) { t.setLocalScale(v); },
        to, duration);
}

Tween Tweens::rotate(GameObject& object, Vec3 eulerTo, double duration) {
    return transformVec3(
        object, [](const Transform& t) { return t.localEulerAngles(); },
        [](Transform& t, Vec3 v) { t.setLocalEulerAngles(v); }, eulerTo, duration);
}

// The angle is blended as a plain number: from a reading of 350 to a target of 10 it goes back
// through 340 degrees, not forward through 20.
Tween Tweens::rotateTo(GameObject& object, float degrees, double duration, Axis axis) {
    return transformFloat(object, readCoordinate(&Transform::localEulerAngles, axis),
                          writeCoordinate(&Transform::localEulerAngles, &Transform::setLocalEulerAngles, axis), degrees,
                          duration);
}

Tween Tweens::rotateBy(GameObject& object, float degrees, double duration, Axis axis) {
    // Setting this after the start call works because the flag is only read in begin(), when the
    // tween is first stepped past its delay.
    return rotateTo(object, degrees, duration, axis).setRelative();
}

Tween Tweens::floatTo(float from, float to, double duration, std::function<void(float)> set) {
    if (!set) {
        log_.error("Tween needs a setter=>none started");
        return Tween();
    }
    Begin begin = [from, to, set = std::move(set)](bool relative) -> Apply {
        // From 2 to 3 ends at 3, or at 5 when relative.
        const float end = relative ? from + to : to;
        return [set, from, end](float eased) {
            set(tween_detail::blend(from, end, eased));
            // There is no owner to lose here, so the value counts as alive. If setTarget binds the
            // tween later, live() is what notices the target's death.
            return true;
        };
    };
    return start(std::move(begin), duration, TweenTarget{});
}

Tween Tweens::delayedCall(double seconds, std::function<void()> call) {
    // With an empty begin function nothing is read or applied; step() just counts the duration and
    // then completes. addRest() recognises such an entry by its missing functions.
    Tween t = start(Begin{}, seconds, TweenTarget{});
    if (call) t.onComplete(std::move(call));
    return t;
}

Tween Tweens::transformVec3(GameObject& object, Vec3 (*get)(const Transform&), void (*set)(Transform&, Vec3),
                            Vec3 to, double duration) {
    return property<GameObject, Vec3>(
        handleTo(object), [get](const GameObject& o) { return get(o.transform()); },
        [set](GameObject& o, Vec3 v) { set(o.transform(), v); }, to, duration);
}

Tween Tweens::transformFloat(GameObject& object, std::function<float(const Transform&)> get,
                             std::function<void(Transform&, float)> set, float to, double duration) {
    return property<GameObject, float>(
        handleTo(object), [get = std::move(get)](const GameObject& o) { return get(o.transform()); },
        [set = std::move(set)](GameObject& o, float v) { set(o.transform(), v); }, to, duration);
}

Tween Tweens::start(Begin begin, double duration, TweenTarget target) {
    // An unbound target also reads as expired, since its life token is empty, so bound() must be
    // asked first. A dead target gives a handle without an owner, on which every option does
    // nothing.
    if (target.bound() && !target.alive()) return Tween();
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->bornFrame = time_.frameCount;
    e->target = std::move(target);
    e->begin = std::move(begin);
    e->duration = checkedSeconds(duration, "duration");
    const TweenId id = e->id;
    entries_.push_back(std::move(e));
    return Tween(this, id);
}

bool Tweens::kill(TweenId id, bool complete) {
    Entry* e = find(id);
    // A dead entry can still be in the list while a callback runs. The live() test makes a
    // completion that kills its own tween get false instead of finishing it twice.
    if (!e || !live(*e)) return false;
    finish(*e, complete);
    compact();
    return true;
}

int Tweens::killBound(const TweenTarget& target, bool complete) {
    if (!target.bound() || !target.alive()) return 0;
    int killed = 0;
    // Completions run inside this loop may kill tweens themselves. Raising busy_ stops their
    // compact() from erasing entries, which would shift the indexes and leave count too large.
    ++busy_;
    // Completions may start tweens on the same target; those are new and stay.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        // Checked afresh for each entry, because an earlier completion may have killed a later
        // tween or destroyed the target. Such tweens are not counted.
        if (!live(e) || !target.covers(e.target)) continue;
        finish(e, complete);
        ++killed;
    }
    --busy_;
    compact();
    return killed;
}

void Tweens::killAll() {
    // No completion runs. Called from inside a callback, this only marks the entries, and the
    // outer walk erases them.
    for (auto& e : entries_) e->dead = true;
    compact();
}

bool Tweens::anyBound(const TweenTarget& target) const {
    return target.bound() && std::any_of(entries_.begin(), entries_.end(), [&](const std::unique_ptr<Entry>& e) {
               return live(*e) && target.covers(e->target);
           });
}

bool Tweens::active(TweenId id) const {
    const Entry* e = find(id);
    return e && live(*e);
}

int Tweens::count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const std::unique_ptr<Entry>& e) { return live(*e); }));
}

void Tweens::addRest(RestState& rest) const {
    const double scale = time_.timeScale;
    for (const auto& e : entries_) {
        if (!live(*e)) continue;
        const double delayLeft = e->started ? 0.0 : std::max(0.0, e->delay - e->waited);
        // A delayedCall of 3 seconds that has run for 1 asks to be woken in 2. With more than one
        // loop this shortcut does not apply, as the duration alone is not the whole run.
        if (!e->begin && !e->apply && e->loops == 1) {
            // Nothing to move: only its completion, at the end.
            rest.wakeAfter(delayLeft + std::max(0.0, e->duration - e->elapsed), e->kind, scale);
        } else if (delayLeft > kTimeEpsilon) {
            rest.wakeAfter(delayLeft, e->kind, scale);
        } else {
            // One moving tween settles the answer, so the entries after it need not be looked at.
            rest.moving("tween");
            return;
        }
    }
}

void Tweens::advance() {
    ++busy_;
    // Tweens started during the walk (by completions) are first seen next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        // The target died since the last frame: the tween is dropped without another apply and
        // without its completion.
        if (!live(e)) {
            e.dead = true;
            continue;
        }
        // Started this frame: its clock starts at this frame's time, like a timer's, so it begins
        // (and a zero-length one ends) but gets none of the frame's time.
        const double dt = e.kind == TimeKind::Scaled ? time_.deltaTime : time_.unscaledDeltaTime;
        step(e, e.bornFrame == time_.frameCount ? 0.0 : dt);
    }
    --busy_;
    compact();
}

void Tweens::step(Entry& e, double dt) {
    if (!e.started) {
        e.waited += dt;
        // With a delay of 0.5 and 0.48 waited, a frame of 0.05 makes 0.53: the delay is over and
        // 0.03 is left for the run. The epsilon keeps rounding in the summed frame times from
        // costing an extra frame.
        if (e.waited + kTimeEpsilon < e.delay) return;
        // What the delay did not use belongs to the run.
        dt = std::max(0.0, e.waited - e.delay);
        if (!begin(e)) return;
    }
    e.elapsed += dt;

    const bool forever = e.loops < 0;
    const double d = e.duration;
    bool done = false;
    float position = 1;
    // Handled apart because the loop arithmetic below divides by d. A finite tween lands at once;
    // an endless one is held at its end position and never completes.
    if (d <= kTimeEpsilon) {
        done = !forever;
        position = endPosition(e);
    } else if (!forever && e.elapsed + kTimeEpsilon >= d * e.loops) {
        // Duration 2 with 3 loops ends at 6 seconds. The position comes from endPosition(), not
        // from the clock, so overshooting the end does not matter.
        done = true;
        position = endPosition(e);
    } else {
        // Keep the clock small on endless loops; two loops keep the yoyo's direction.
        if (forever && e.elapsed >= 2 * d) e.elapsed = std::fmod(e.elapsed, 2 * d);
        // For a yoyo with d = 2 and 3.5 elapsed, loop is 1 and within is 0.75; loop 1 runs
        // backwards, so the position is 0.25. The epsilon can count a loop as begun slightly
        // early, which makes within a hair negative, hence the clamp.
        const double loop = std::floor((e.elapsed + kTimeEpsilon) / d);
        const double within = std::clamp((e.elapsed - loop * d) / d, 0.0, 1.0);
        const bool backwards = e.loopKind == LoopKind::Yoyo && std::fmod(loop, 2.0) == 1.0;
        position = static_cast<float>(backwards ? 1 - within : within);
    }

    if (e.apply) {
        bool alive = true;
        if (!guarded(e, [&] { alive = e.apply(ease(e.ease, position)); })) return;
        if (!alive) e.dead = true;
        // The setter may have killed it, or its owner died.
        if (e.dead) return;
    }
    // Comes after the apply, so the completion sees the property on its end value.
    if (done) complete(e);
}

bool Tweens::begin(Entry& e) {
    // Set before the start value is read, so that begin() is attempted once even if it fails.
    e.started = true;
    if (!e.begin) return true;
    Apply apply;
    if (!guarded(e, [&] { apply = e.begin(e.relative); })) return false;
    if (!apply) {
        e.dead = true;
        return false;
    }
    e.apply = std::move(apply);
    return true;
}

float Tweens::endPosition(const Entry& e) const {
    if (e.loopKind != LoopKind::Yoyo) return 1;
    // An endless yoyo ends where its current loop heads.
    if (e.loops < 0) {
        const double loop = e.duration > kTimeEpsilon ? std::floor((e.elapsed + kTimeEpsilon) / e.duration) : 0;
        // Loop 0 heads for 1, loop 1 heads back to 0, and so on. This matters when an endless yoyo
        // is killed with complete set.
        return std::fmod(loop, 2.0) == 1.0 ? 0.0f : 1.0f;
    }
    // Two yoyo loops go out and back, ending at 0; three end at 1.
    return e.loops % 2 == 0 ? 0.0f : 1.0f;
}

void Tweens::finish(Entry& e, bool completing) {
    if (!completing) {
        e.dead = true;
        return;
    }
    // Keeps the entry allocated while the begin, apply and completion functions run, since any of
    // them may call kill() and so reach compact().
    ++busy_;
    // A tween still in its delay is begun here, so a relative end is measured from the value the
    // property has now.
    if ((e.started || begin(e)) && !e.dead) {
        bool alive = true;
        if (e.apply && guarded(e, [&] { alive = e.apply(ease(e.ease, endPosition(e))); }) && !alive) e.dead = true;
        if (!e.dead) complete(e);
    }
    e.dead = true;
    --busy_;
}

void Tweens::complete(Entry& e) {
    // Marked before the call, so nothing the completion does can complete this tween a second
    // time.
    e.dead = true;
    // Moved out first: the call may start tweens, kill this one's neighbours or kill everything.
    auto call = std::move(e.onComplete);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    e.onComplete = nullptr;
    if (call) {
        ++busy_;
        guarded(e, call);
        --busy_;
    }
}

// Exceptions from f stop here, which keeps busy_ balanced: callers raise and lower it by hand
// around this call. On false the entry is already dead and the caller must not go on with it.
template <typename F>
bool Tweens::guarded(Entry& e, F&& f) {
    std::string what;
    try {
        f();
        return true;
    } catch (const std::exception& ex) {
        what = ex.what();
    } catch (...) {
        what = "unknown error";
    }
    e.dead = true;
    log_.error("Tween " + std::to_string(e.id) + " failed and was dropped=>" + what);
    return false;
}

void Tweens::compact() {
    if (busy_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

double Tweens::checkedSeconds(double seconds, std::string_view what) {
    // NaN fails the first comparison and infinity the second, so both become 0 just as -1 does.
    if (seconds >= 0 && std::isfinite(seconds)) return seconds;
    log_.error("Tween " + std::string(what) + " is not a time in seconds, using 0=>" + std::to_string(seconds));
    return 0;
}

Tweens::Entry* Tweens::find(TweenId id) const {
    // Ids start at 1; 0 belongs to a default-made handle.
    if (id == 0) return nullptr;
    // Newest last, and handles are mostly used right after the start.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if ((*it)->id == id) return it->get();
    return nullptr;
}

// The fluent handle.

Tween& Tween::setEase(Ease e) {
    if (auto* entry = owner_ ? owner_->find(id_) : nullptr) entry->ease = e;
    return *this;
}

Tween& Tween::setDelay(double seconds) {
    if (auto* entry = owner_ ? owner_->find(id_) : nullptr) entry->delay = owner_->checkedSeconds(seconds, "delay");
    return *this;
}

Tween& Tween::setTimeKind(TimeKind kind) {
    if (auto* entry = owner_ ? owner_->find(id_) : nullptr) entry->kind = kind;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> call) {
    // Replaces any earlier completion. The call given to delayedCall() is stored here too, so
    // setting another on its handle takes its place.
    if (auto* entry = owner_ ? owner_->find(id_) : nullptr) entry->onComplete = std::move(call);
    return *this;
}

Tween& Tween::setLoops(int loops, LoopKind kind) {
    if (auto* entry = owner_ ? owner_->find(id_) : nullptr) {
        // Negative counts fold to -1. A count of 0 would make the total run zero and end the tween
        // on its first step.
        entry->loops = loops == 0 ? 1 : loops < 0 ? -1 : loops;
        entry->loopKind = kind;
    }
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    if (auto* entry = owner_ ? owner_->find(id_) : nullptr) entry->relative = relative;
    return *this;
}

Tween& Tween::bindTarget(TweenTarget target) {
    auto* entry = owner_ ? owner_->find(id_) : nullptr;
    if (!entry) return *this;
    // A target that is already gone takes its tween with it, as a later death would.
    if (!target.bound() || !target.alive()) entry->dead = true;
    entry->target = std::move(target);
    // May free the entry just marked dead, so the pointer must not be used after this.
    owner_->compact();
    return *this;
}

bool Tween::active() const { return owner_ && owner_->active(id_); }

bool Tween::kill(bool complete) { return owner_ && owner_->kill(id_, complete); }

}  // namespace platform
