// The tween system: starts tweens, advances them once a frame and finds them by id or by target.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/anim/easing.h"
#include "platform/anim/tween.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/services/log.h"

namespace platform {

struct RestState;

namespace tween_detail {

// Exact at the ends so that a tween lands on its end value to the bit.
inline float blend(float a, float b, float t) { return t == 1.0f ? b : t == 0.0f ? a : a + (b - a) * t; }
inline Vec3 blend(Vec3 a, Vec3 b, float t) { return {blend(a.x, b.x, t), blend(a.y, b.y, t), blend(a.z, b.z, t)}; }
inline Color blend(Color a, Color b, float t) {
    return {blend(a.r, b.r, t), blend(a.g, b.g, t), blend(a.b, b.b, t), blend(a.a, b.a, t)};
}
inline float offset(float a, float by) { return a + by; }
inline Vec3 offset(Vec3 a, Vec3 by) { return a + by; }
inline Color offset(Color a, Color by) { return {a.r + by.r, a.g + by.g, a.b + by.b, a.a + by.a}; }

}  // namespace tween_detail

// Which frame a new tween first moves. The engine's rule holds: whatever a phase starts is first
// seen by that phase next frame. A tween's clock starts at the game (or real) time of the frame
// it is started in, and it is advanced at the tween phase (6) only:
//   - started inside a frame before phase 6 (start or update hooks, routines, timers,
//     animators): phase 6 of that frame reads its start values and puts it on them (a
//     zero-length tween lands there); it first moves next frame, by that frame's time;
//   - started at phase 6 itself (inside a completion or a setter), later in the frame or
//     between frames (set-up code, tests): first seen next frame, already moved by that
//     frame's time.
// Either way a tween of duration d started at time t lands exactly on its end value in the
// first frame whose time reaches t + d (plus any delay), and its completion runs right after,
// once.
class Tweens {
public:
    // Applies eased progress to the property; false once the property's owner is gone.
    using Apply = std::function<bool(float eased)>;
    // Reads the start value when the tween begins (after its delay) and returns how to apply
    // progress; an empty result means the owner is already gone.
    using Begin = std::function<Apply(bool relative)>;

    Tweens(const Time& time, Log& log) : time_(time), log_(log) {}
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Transform tweens, bound to the object. Positions are world unless named local.
    Tween move(GameObject& object, Vec3 to, double duration);
    Tween moveLocal(GameObject& object, Vec3 to, double duration);
    // One coordinate only; the others stay free for other code to change meanwhile.
    Tween moveAxis(GameObject& object, Axis axis, float to, double duration);
    Tween moveLocalAxis(GameObject& object, Axis axis, float to, double duration);
    Tween scale(GameObject& object, Vec3 to, double duration);
    // Local euler angles in degrees, each angle as written (no wrapping, no shortest way).
    Tween rotate(GameObject& object, Vec3 eulerTo, double duration);
    Tween rotateTo(GameObject& object, float degrees, double duration, Axis axis = Axis::Z);
    // Turns by the given degrees from wherever the object stands when the tween begins.
    Tween rotateBy(GameObject& object, float degrees, double duration, Axis axis = Axis::Z);

    // A plain value from `from` to `to`, unbound unless setTarget is called.
    Tween floatTo(float from, float to, double duration, std::function<void(float)> set);
    // Waits, then runs `call` as its completion.
    Tween delayedCall(double seconds, std::function<void()> call);

    // Properties of any component (an image's colour, its fill amount): read through `get` when
    // the tween begins, written through `set`, bound to the component.
    template <typename C>
    Tween tweenFloat(Handle<C> target, std::type_identity_t<std::function<float(const C&)>> get,
                     std::type_identity_t<std::function<void(C&, float)>> set, float to, double duration) {
        return property<C, float>(std::move(target), std::move(get), std::move(set), to, duration);
    }
    template <typename C>
    Tween tweenColor(Handle<C> target, std::type_identity_t<std::function<Color(const C&)>> get,
                     std::type_identity_t<std::function<void(C&, Color)>> set, Color to, double duration) {
        return property<C, Color>(std::move(target), std::move(get), std::move(set), to, duration);
    }
    template <typename C>
    Tween tweenVec3(Handle<C> target, std::type_identity_t<std::function<Vec3(const C&)>> get,
                    std::type_identity_t<std::function<void(C&, Vec3)>> set, Vec3 to, double duration) {
        return property<C, Vec3>(std::move(target), std::move(get), std::move(set), to, duration);
    }

    // The general form the others use: `target` is what the tween binds to (may be unbound).
    Tween start(Begin begin, double duration, TweenTarget target);

    // Ends a tween; `complete` first puts it on its end value and runs its completion. Without
    // it the tween stays where it is and its completion never runs.
    bool kill(TweenId id, bool complete = false);
    // Every tween bound to the target; returns how many.
    template <typename T>
    int killTarget(const T& target, bool complete = false) {
        return killBound(TweenTarget::of(target), complete);
    }
    void killAll();

    template <typename T>
    bool isTweening(const T& target) const {
        return anyBound(TweenTarget::of(target));
    }
    bool active(TweenId id) const;
    // Tweens waiting or running whose target still lives.
    int count() const;
    // A running tween keeps the game moving; one still in its start delay, or a plain delayed
    // call, wakes it when due.
    void addRest(RestState& rest) const;

    // Frame phase 6: advances every tween, in the order they were started, and runs each
    // completion as its tween lands. Tweens started meanwhile wait for the next frame.
    void advance();

private:
    friend class Tween;

    struct Entry {
        TweenId id = 0;
        std::int64_t bornFrame = 0;
        TweenTarget target;
        Begin begin;
        Apply apply;
        std::function<void()> onComplete;
        double duration = 0;
        double delay = 0;
        double waited = 0;
        double elapsed = 0;
        Ease ease = Ease::OutQuad;
        TimeKind kind = TimeKind::Scaled;
        int loops = 1;
        LoopKind loopKind = LoopKind::Restart;
        bool relative = false;
        bool started = false;
        bool dead = false;
    };

    template <typename C, typename V>
    Tween property(Handle<C> target, std::function<V(const C&)> get, std::function<void(C&, V)> set, V to,
                   double duration);
    Tween transformVec3(GameObject& object, Vec3 (*get)(const Transform&), void (*set)(Transform&, Vec3), Vec3 to,
                        double duration);
    Tween transformFloat(GameObject& object, std::function<float(const Transform&)> get,
                         std::function<void(Transform&, float)> set, float to, double duration);

    Entry* find(TweenId id) const;
    int killBound(const TweenTarget& target, bool complete);
    bool anyBound(const TweenTarget& target) const;
    bool live(const Entry& e) const { return !e.dead && (!e.target.bound() || e.target.alive()); }
    void step(Entry& e, double dt);
    bool begin(Entry& e);
    // Where the tween stands (normalised time within its loop, direction applied) at its end.
    float endPosition(const Entry& e) const;
    void finish(Entry& e, bool complete);
    void complete(Entry& e);
    // Runs user code; a throw is logged and kills the tween.
    template <typename F>
    bool guarded(Entry& e, F&& f);
    void compact();
    double checkedSeconds(double seconds, std::string_view what);

    const Time& time_;
    Log& log_;
    // Entries stay put while callbacks add tweens; erasing waits until no callback runs.
    std::vector<std::unique_ptr<Entry>> entries_;
    TweenId nextId_ = 1;
    int busy_ = 0;
};

template <typename C, typename V>
Tween Tweens::property(Handle<C> target, std::function<V(const C&)> get, std::function<void(C&, V)> set, V to,
                       double duration) {
    if (!get || !set) {
        log_.error("Tween needs both a getter and a setter=>none started");
        return Tween();
    }
    // A target already gone is the same as one that dies later: nothing moves, nothing is said.
    if (!target) return Tween();
    TweenTarget bound = TweenTarget::of(target);
    Begin begin = [target, get = std::move(get), set = std::move(set), to](bool relative) -> Apply {
        C* c = target.get();
        if (!c) return {};
        const V from = get(*c);
        const V end = relative ? tween_detail::offset(from, to) : to;
        return [target, set, from, end](float eased) {
            C* now = target.get();
            if (!now) return false;
            set(*now, tween_detail::blend(from, end, eased));
            return true;
        };
    };
    return start(std::move(begin), duration, std::move(bound));
}

}  // namespace platform
