// Component accessors and the behaviour's routines, delayed calls and enable flag.
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/timers.h"
#include "platform/services/log.h"

namespace platform {

// Accessors reach everything through owner_, so they need a component already attached to an
// object. Behaviour adds its enable flag and forwards routines and delayed calls to the engine's
// schedulers, passing itself as owner so that they can later be stopped together.
Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before awake or on an inactive object only the flag changes; no hook is called from here.
    if (!awakened_ || !gameObject().activeInHierarchy()) return;
    if (on)
        scene().enableHook(*this);
    else
        scene().disableHook(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && awakened_ && gameObject().activeInHierarchy(); }

RoutineId Behaviour::startRoutine(Routine routine) {
    // An object or behaviour already marked for destruction is refused as well, and the caller
    // gets id 0.
    if (!gameObject().activeInHierarchy() || destroyRequested() || gameObject().destroyRequested()) {
        engine().log().error("Routine not started: object is inactive or destroyed=>" + gameObject().name());
        return 0;
    }
    return engine().routines().start(std::move(routine), this);
}

void Behaviour::stopRoutine(RoutineId id) { engine().routines().stop(id); }
void Behaviour::stopAllRoutines() { engine().routines().stopAll(this); }

void Behaviour::invoke(std::string name, double delay, std::function<void()> call) {
    Timers::Options o;
    o.name = std::move(name);
    // The owner is what cancelInvoke() searches by, and what lets Engine::behaviourGone() cancel
    // leftover calls.
    o.owner = this;
    engine().timers().after(delay, std::move(call), std::move(o));
}

void Behaviour::invokeRepeating(std::string name, double delay, double interval, std::function<void()> call) {
    Timers::Options o;
    o.name = std::move(name);
    o.owner = this;
    // The interval is all that distinguishes this from invoke().
    o.interval = interval;
    engine().timers().after(delay, std::move(call), std::move(o));
}

void Behaviour::cancelInvoke(std::string_view name) { engine().timers().cancel(this, name); }
void Behaviour::cancelInvoke() { engine().timers().cancelAll(this); }
bool Behaviour::isInvoking(std::string_view name) const { return engine().timers().pending(this, name); }

const Time& Behaviour::time() const { return engine().time(); }

}  // namespace platform
