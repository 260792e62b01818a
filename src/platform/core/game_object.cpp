// Scene object: hierarchy edits, lookups by name, component attachment.
#include "platform/core/game_object.h"

#include <algorithm>
#include <deque>

#include "platform/core/scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

// The token ends in the destructor body, before the members are torn down, so handles to this
// object already read as none while its components and children are being destroyed.
GameObject::~GameObject() { life_.end(); }

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_.refreshActivation(*this);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->isChildOf(*this))) return;  // would make a cycle
    // The world pose is read while the old parent is still linked; once the object moves, the same
    // local values can mean another place.
    const Vec3 world = transform_.position();
    const float worldZ = transform_.worldRotationZ();
    // The list that holds this object owns it, so `owned` keeps it alive between leaving the old
    // list and entering the new one.
    auto owned = scene_.detach(*this);
    scene_.attachTo(std::move(owned), parent);
    if (keepWorldPosition) {
        transform_.setPosition(world);
        transform_.setWorldRotationZ(worldZ);
    }
    scene_.refreshActivation(*this);
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_.roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_.roots_;
    const int from = siblingIndex();
    if (from < 0) return;
    auto owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    const int size = static_cast<int>(list.size());
    // The index counts positions after the removal. With A, B, C, D, moving A to 2 leaves B, C, D
    // and gives B, C, A, D. A negative or too large index means the end.
    const int to = (index < 0 || index > size) ? size : index;
    list.insert(list.begin() + to, std::move(owned));
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // Among children of the same name the first is taken, with no way back if the rest of the
        // path fails below it.
        for (auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives nullptr, as does a missing part.
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::findDeep(std::string_view name) const {
    // The queue holds whole levels in order, so a child called "Undo" is found before a grandchild
    // of that name.
    std::deque<const GameObject*> queue;
    for (auto& c : children_) queue.push_back(c.get());
    while (!queue.empty()) {
        const GameObject* o = queue.front();
        queue.pop_front();
        if (o->name_ == name) return const_cast<GameObject*>(o);
        for (auto& c : o->children_) queue.push_back(c.get());
    }
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
}

void GameObject::behaviourAdded(Behaviour& behaviour, bool updates) {
    // Set before the scene hears of the behaviour, because the call below passes only the
    // behaviour itself.
    behaviour.wantsUpdate_ = updates;
    scene_.behaviourAdded(behaviour);
}

}  // namespace platform
