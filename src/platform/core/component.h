// Components attach to scene objects; behaviours are components with the frame hooks.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace platform {

class Engine;
class GameObject;
class Scene;
class Transform;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    // Lookups on the owning object.
    template <typename T>
    T* getComponent() const;

    const LifeToken& lifeToken() const { return life_; }
    bool destroyRequested() const { return destroyRequested_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    LifeToken life_;
    bool destroyRequested_ = false;
};

// A weak handle to any object that carries a life token.
template <typename T>
Handle<T> handleTo(T& target) {
    return Handle<T>(&target, target.lifeToken().watch());
}

// Hooks, in the order they come: awake (created, once), onEnable, start (first frame after
// creation, before the first update), update (every frame; opt-in by overriding it),
// onDisable, onDestroy.
class Behaviour : public Component {
public:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    // Real seconds this behaviour's update can go unrun before the player would see a change:
    // 0 (the default) means every frame; kForever means only input or other parts wake it. A
    // front-end that sleeps while the game rests asks it of behaviours that override update().
    virtual double quietSeconds() const { return 0; }
    static constexpr double kForever = std::numeric_limits<double>::infinity();
    virtual void onDisable() {}
    virtual void onDestroy() {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Routines. The first step runs inside startRoutine. An inactive object cannot start one.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Delayed calls by name (game time), cancellable by that name.
    void invoke(std::string name, double delay, std::function<void()> call);
    void invokeRepeating(std::string name, double delay, double interval, std::function<void()> call);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    const Time& time() const;

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enabledHooked_ = false;  // onEnable ran and onDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool wantsUpdate_ = false;
    bool listedForUpdate_ = false;  // in the engine's update walk
    unsigned long long updateOrder_ = 0;  // place in that walk: the order of awakening
};

}  // namespace platform
