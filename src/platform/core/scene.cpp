// The object life cycle: awake and enable hooks, activation, deferred destruction, scene loads.
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/services/log.h"

namespace platform {

namespace {

// Callers run hooks while they walk the result, and a hook may destroy, add or move children.
// Walking a snapshot of handles keeps the loop valid: a child that has gone reads as null, where
// an index or raw pointer could go stale.
std::vector<Handle<GameObject>> childHandles(const GameObject& o) {
    std::vector<Handle<GameObject>> out;
    out.reserve(static_cast<std::size_t>(o.childCount()));
    for (int i = 0; i < o.childCount(); ++i) out.push_back(handleTo(o.child(i)));
    return out;
}

std::vector<Handle<Behaviour>> behaviourHandles(const GameObject& o) {
    std::vector<Handle<Behaviour>> out;
    for (int i = 0; i < o.componentCount(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(&o.component(i))) out.push_back(handleTo(*b));
    return out;
}

}  // namespace

// Clearing in the destructor's body lets the disable and destroy hooks run while the queues and
// maps they may reach still exist. Plain member destruction of the roots would skip those hooks.
Scene::~Scene() { clear(); }

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *owned;
    attachTo(std::move(owned), parent);
    ref.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    return ref;
}

// Hands ownership to the caller, so dropping the result deletes the object with its subtree.
// Returns null when the object is not in the list its parent pointer implies. The active flag is
// left as it was.
std::unique_ptr<GameObject> Scene::detach(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    object.parent_ = nullptr;
    return owned;
}

void Scene::attachTo(std::unique_ptr<GameObject> object, GameObject* parent) {
    if (!object) return;
    object->parent_ = parent;
    if (parent) {
        // Scene loads read this flag on roots only, so a child shares the fate of its root.
        // Clearing it here keeps an object that later becomes a root again from surviving on an
        // old mark.
        object->persistent_ = false;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
}

// A behaviour added to an inactive object stays unawakened; the object's first activation wakes
// it.
void Scene::behaviourAdded(Behaviour& behaviour) {
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(handleTo(behaviour));
        return;
    }
    if (behaviour.gameObject().activeInHierarchy()) awaken(behaviour);
}

void Scene::endBuild() {
    if (--buildDepth_ > 0) return;
    // The queue is emptied before any hook runs, because an awake may open and close a build of
    // its own, which fills and drains this same queue. Entries are checked again since an earlier
    // awake may have destroyed, woken or deactivated a later one.
    auto waiting = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& h : waiting)
        if (Behaviour* b = h.get(); b && !b->awakened_ && b->gameObject().activeInHierarchy()) awaken(*b);
}

// The awakened flag is set before the hook, so an activation triggered from inside awake cannot
// wake the behaviour twice. The handle covers an awake that destroys its own behaviour, and the
// hooked flag covers one that already got it enabled.
void Scene::awaken(Behaviour& b) {
    Handle<Behaviour> alive = handleTo(b);
    b.awakened_ = true;
    engine_.behaviourAwake(b, b.wantsUpdate_);
    b.awake();
    if (alive && b.enabled_ && b.gameObject().activeInHierarchy() && !b.enabledHooked_) enableHook(b);
}

void Scene::enableHook(Behaviour& b) {
    if (b.enabledHooked_) return;
    // Set before the hook so that a nested call returns at the check above. Together with
    // disableHook this keeps onEnable and onDisable strictly alternating.
    b.enabledHooked_ = true;
    engine_.behaviourEnabled(b);
    b.onEnable();
}

void Scene::disableHook(Behaviour& b) {
    if (!b.enabledHooked_) return;
    b.enabledHooked_ = false;
    b.onDisable();
}

void Scene::refreshActivation(GameObject& object) {
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    const bool now = parentActive && object.activeSelf_;
    if (now == object.activeInHierarchy_) return;
    if (now)
        activate(object);
    else
        deactivate(object);
}

void Scene::activate(GameObject& object) {
    Handle<GameObject> self = handleTo(object);
    object.activeInHierarchy_ = true;
    for (auto& h : behaviourHandles(object)) {
        Behaviour* b = h.get();
        // Any hook before this one may have destroyed the object or switched it off again; the
        // remaining behaviours are then left alone.
        if (!b || !self || !object.activeInHierarchy_) continue;
        if (!b->awakened_) {
            if (buildDepth_ == 0) awaken(*b);  // during a build the build's end wakes it
        } else if (b->enabled_) {
            enableHook(*b);
        }
    }
    for (auto& h : childHandles(object))
        if (GameObject* c = h.get(); c && self && object.activeInHierarchy_ && c->activeSelf_ && !c->activeInHierarchy_)
            activate(*c);
}

void Scene::deactivate(GameObject& object) {
    Handle<GameObject> self = handleTo(object);
    // Cleared before the hooks, so onDisable already sees the object as inactive. The object goes
    // before its children.
    object.activeInHierarchy_ = false;
    for (auto& h : behaviourHandles(object)) {
        Behaviour* b = h.get();
        if (!b) continue;
        disableHook(*b);
        // Routines belong to live, active objects: deactivation ends them.
        engine_.routines().stopAll(b);
    }
    if (!self) return;
    for (auto& h : childHandles(object))
        if (GameObject* c = h.get(); c && c->activeInHierarchy_) deactivate(*c);
}

void Scene::destroy(GameObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    pendingObjects_.push_back(handleTo(object));
}

void Scene::destroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    pendingComponents_.push_back(handleTo(component));
}

void Scene::destroyImmediate(GameObject& object) { destroyNow(object); }

void Scene::flushDestroyed() {
    // Hooks run during destruction may ask for more; a few passes settle it, the rest waits a frame.
    for (int pass = 0; pass < 8 && (!pendingObjects_.empty() || !pendingComponents_.empty()); ++pass) {
        // Both queues are moved out before use, so requests made by hooks land in a fresh queue
        // for a later pass. If each onDestroy requests one further object, a chain of nine has
        // eight destroyed here and the ninth stays queued.
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& h : components)
            if (Component* c = h.get()) destroyComponentNow(*c);
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& h : objects)
            if (GameObject* o = h.get()) destroyNow(*o);
    }
}

// Runs parent first, while handles into the subtree still resolve. A behaviour that never awoke
// gets no onDestroy, but the engine is still told it is gone.
void Scene::runDestroyHooks(GameObject& object) {
    for (auto& h : behaviourHandles(object)) {
        Behaviour* b = h.get();
        if (!b) continue;
        engine_.behaviourGone(*b);
        if (b->awakened_) b->onDestroy();
    }
    for (auto& h : childHandles(object))
        if (GameObject* c = h.get()) runDestroyHooks(*c);
}

void Scene::endLives(GameObject& object) {
    object.life_.end();
    for (auto& c : object.components_) c->life_.end();
    for (auto& c : object.children_) endLives(*c);
}

void Scene::destroyNow(GameObject& object) {
    if (object.destroying_) return;
    // Marked first, so a hook that destroys this same object again returns at once instead of
    // recursing. The self checks below cover a hook that destroys an ancestor, which frees this
    // object too.
    object.destroying_ = true;
    object.destroyRequested_ = true;
    Handle<GameObject> self = handleTo(object);
    if (object.activeInHierarchy_) deactivate(object);
    if (self) runDestroyHooks(object);
    if (!self) return;
    // Handles read as none from here on, also from destructors below.
    endLives(object);
    auto owned = detach(object);
    owned.reset();
}

void Scene::destroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        Handle<Behaviour> alive = handleTo(*b);
        disableHook(*b);
        engine_.routines().stopAll(b);
        engine_.behaviourGone(*b);
        if (alive && b->awakened_) b->onDestroy();
        // The hook may have destroyed the whole object, taking this component and the owner's list
        // with it.
        if (!alive) return;
    }
    component.life_.end();
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

// For "Canvas/GamePanel", each active root named "Canvas" is asked for "GamePanel", moving on to
// the next root if it has no active match. A plain name is tried on all roots first, so a root
// wins over a nested object of the same name.
GameObject* Scene::find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    for (auto& r : roots_) {
        if (!r->activeInHierarchy_) continue;
        if (slash != std::string_view::npos) {
            if (r->name_ != nameOrPath.substr(0, slash)) continue;
            GameObject* o = r->find(nameOrPath.substr(slash + 1));
            if (o && o->activeInHierarchy_) return o;
            continue;
        }
        if (r->name_ == nameOrPath) return r.get();
    }
    if (slash != std::string_view::npos) return nullptr;
    for (auto& r : roots_) {
        if (!r->activeInHierarchy_) continue;
        std::vector<const GameObject*> stack{r.get()};
        // The last child pushed is popped first, so among siblings sharing a name the later one is
        // found. Inactive children are not pushed, which skips their whole branch.
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            if (o->name_ == nameOrPath && o->activeInHierarchy_) return const_cast<GameObject*>(o);
            for (auto& c : o->children_)
                if (c->activeInHierarchy_) stack.push_back(c.get());
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    std::vector<const GameObject*> stack;
    // Pushed in reverse so that popping yields hierarchy order, parents before children.
    // findWithTag relies on this when it takes the front.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        if (o->tag_ == tag) out.push_back(const_cast<GameObject*>(o));
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

void Scene::dontDestroyOnLoad(GameObject& object) {
    if (object.parent_) object.setParent(nullptr, true);
    object.persistent_ = true;
}

void Scene::registerScene(std::string name, Builder build) { scenes_[std::move(name)] = std::move(build); }

bool Scene::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

// Only records the request, so the last valid name before the load is applied wins. An unknown
// name is logged and leaves an earlier request standing.
void Scene::loadScene(std::string name) {
    if (!hasScene(name)) {
        engine_.log().error("Scene not found=>" + name);
        return;
    }
    pendingScene_ = std::move(name);
    loadPending_ = true;
}

void Scene::applyPendingLoad() {
    if (!loadPending_) return;
    // Cleared before the builder runs, so a load requested by the builder stays pending for the
    // next call.
    loadPending_ = false;
    std::vector<Handle<GameObject>> doomed;
    for (auto& r : roots_)
        if (!r->persistent_) doomed.push_back(handleTo(*r));
    for (auto& h : doomed)
        if (GameObject* o = h.get()) destroyNow(*o);
    currentScene_ = pendingScene_;
    auto it = scenes_.find(currentScene_);
    if (it == scenes_.end()) return;
    Builder build = it->second;  // the builder may register scenes; keep a copy
    {
        // The inner block ends the build, and so wakes the new objects, before the signal below is
        // raised.
        BuildScope scope(*this);
        build(*this);
    }
    sceneLoaded.raise();
}

void Scene::clear() {
    // The back is read afresh each round because hooks may add or remove roots; objects they
    // create are destroyed as well.
    while (!roots_.empty()) {
        GameObject* last = roots_.back().get();
        destroyNow(*last);
        // An object already being destroyed further up the stack still has to go.
        if (!roots_.empty() && roots_.back().get() == last) {
            endLives(*last);
            roots_.pop_back();
        }
    }
    // Emptied last, since hooks run above may have queued more. A pending scene load and the
    // registered builders are kept.
    pendingObjects_.clear();
    pendingComponents_.clear();
    pendingAwake_.clear();
}

}  // namespace platform
