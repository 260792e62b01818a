// One running tween as its starter sees it: an id plus the fluent options, and what a tween binds to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/anim/easing.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/time.h"

namespace platform {

class Tweens;

using TweenId = std::uint64_t;

enum class LoopKind { Restart, Yoyo };
enum class Axis { X, Y, Z };

// The object or component a tween belongs to: killTarget and isTweening find tweens by it, and
// its death drops them. Transforms count as their object. Naming an object also covers the
// tweens of its components (an image's colour belongs to the panel it sits on); naming a
// component covers that component only.
struct TweenTarget {
    const void* key = nullptr;
    // The object itself, or the one a component sits on.
    const void* object = nullptr;
    std::weak_ptr<const void> life;

    static TweenTarget of(const GameObject& object) { return {&object, &object, object.lifeToken().watch()}; }
    static TweenTarget of(const Component& component) {
        return {static_cast<const void*>(&component), &component.gameObject(), component.lifeToken().watch()};
    }
    static TweenTarget of(const Transform& transform) { return of(transform.gameObject()); }
    template <typename T>
    static TweenTarget of(const Handle<T>& handle) {
        return handle ? of(*handle.get()) : TweenTarget{};
    }

    bool bound() const { return key != nullptr; }
    bool alive() const { return !life.expired(); }
    bool namesObject() const { return key == object; }
    // This target, used as a query, matches a tween bound to `bound`.
    bool covers(const TweenTarget& bound) const {
        if (!alive() || !bound.alive()) return false;
        return key == bound.key || (namesObject() && bound.object == key);
    }
};

// Handed back by every Tweens call that starts a tween. Options are meant to be set right away,
// before the tween's first frame; a handle to a finished or killed tween does nothing. Do not
// keep one beyond the engine's life.
class Tween {
public:
    Tween() = default;

    Tween& setEase(Ease e);
    // Seconds to wait before the start values are read and the tween begins.
    Tween& setDelay(double seconds);
    // Real: runs on unscaled time (a paused game does not stop it).
    Tween& setTimeKind(TimeKind kind);
    Tween& onComplete(std::function<void()> call);
    // loops < 0 repeats forever (and never completes); 0 counts as 1.
    Tween& setLoops(int loops, LoopKind kind = LoopKind::Restart);
    // The end value is an offset from the start value read when the tween begins.
    Tween& setRelative(bool relative = true);
    // Rebinds the tween for killTarget / isTweening; a dead target drops the tween.
    template <typename T>
    Tween& setTarget(const T& target) {
        return bindTarget(TweenTarget::of(target));
    }

    TweenId id() const { return id_; }
    // Waiting out its delay or running.
    bool active() const;
    bool kill(bool complete = false);

private:
    friend class Tweens;
    Tween(Tweens* owner, TweenId id) : owner_(owner), id_(id) {}
    Tween& bindTarget(TweenTarget target);

    Tweens* owner_ = nullptr;
    TweenId id_ = 0;
};

}  // namespace platform
