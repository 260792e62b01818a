// A scene object: name, tag, layer, active flag, transform, parent and children, components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace platform {

class Scene;

// Ownership runs downwards: each object holds its children and components by unique_ptr, while
// parent_ is a plain pointer back up. Changes to the active flag or the parent go through the
// scene, which is asked to refresh activation afterwards.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // An index out of range throws std::out_of_range; a negative one turns into a huge unsigned
    // value and throws too.
    GameObject& child(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    // Moves this object under another (nullptr: to the scene root). Keeps the world position
    // when asked; otherwise the local values stay as they are.
    void setParent(GameObject* parent, bool keepWorldPosition = false);
    bool isChildOf(const GameObject& ancestor) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // -1 is outside the list, which setSiblingIndex takes as the end.
    void setAsLastSibling() { setSiblingIndex(-1); }
    void setAsFirstSibling() { setSiblingIndex(0); }

    // A descendant by path of child names ("Panel/Buttons/Undo").
    GameObject* find(std::string_view path) const;
    // The first descendant with this name, breadth first.
    GameObject* findDeep(std::string_view name) const;

    template <typename T, typename... Args>
    T& addComponent(Args&&... args);
    template <typename T>
    T* getComponent() const;
    template <typename T>
    std::vector<T*> getComponents() const;
    // This object first, then its descendants depth first.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <typename T>
    T* getComponentInParent() const;

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component& component(int index) const { return *components_.at(static_cast<std::size_t>(index)); }

    const LifeToken& lifeToken() const { return life_; }
    bool destroyRequested() const { return destroyRequested_; }
    bool persistent() const { return persistent_; }

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> component);
    void behaviourAdded(Behaviour& behaviour, bool updates);
    void refreshActiveInHierarchy();

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // A stored result, not worked out on reading: setActive and setParent ask the scene to refresh
    // it, so a new way of changing activeSelf_ or parent_ has to do the same.
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool destroying_ = false;
    bool persistent_ = false;
    // Constructed before the members declared below it, so the Transform constructor must not read
    // the parent or the lists through the reference it gets.
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    // Members are destroyed in reverse order: components go before the children, and both before
    // the transform and the name, which they can still reach at that point.
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken life_;
};

// The component is constructed first, then attached, and only then announced to the scene if it is
// a Behaviour. Its constructor therefore runs without an owner; work that needs the GameObject
// belongs in a later hook.
template <typename T, typename... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    // The reference outlives the move into components_, since the vector stores pointers and the
    // component itself stays where it is when the vector grows.
    T& ref = *owned;
    attach(std::move(owned));
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        // Per-frame work is opt-in: only classes that override update join the update list.
        constexpr bool updates = !std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
        // `&T::update` has the type of the class that declares the function, so an override
        // inherited from a class between T and Behaviour also counts as one.
        behaviourAdded(ref, updates);
    }
    return ref;
}

template <typename T>
T* GameObject::getComponent() const {
    // Goes in order of attachment and matches derived types too, so asking for a base class gives
    // the earliest component that is one.
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

template <typename T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole subtree, not just for itself.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (auto& child : children_)
        if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (T* t : getComponents<T>()) found.push_back(t);
    // Each child's subtree is finished before the next child. For A with children B and D, where B
    // holds C, the order is A, B, C, D.
    for (auto& child : children_)
        for (T* t : child->getComponentsInChildren<T>(includeInactive)) found.push_back(t);
    return found;
}

template <typename T>
T* GameObject::getComponentInParent() const {
    // Takes no account of the active flags: a component on an inactive ancestor is found as well.
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <typename T>
T* Component::getComponent() const {
    // Defined here because the body needs the complete GameObject. owner_ is set by
    // GameObject::attach, so this must not be called from a component's constructor.
    return owner_->getComponent<T>();
}

}  // namespace platform
