// Prefab registry and instantiation.
#include "platform/core/prefabs.h"

#include "platform/core/scene.h"
#include "platform/services/log.h"

namespace platform {

// Adding a path again replaces its earlier builder.
void Prefabs::add(std::string path, Builder build) { builders_[std::move(path)] = std::move(build); }

bool Prefabs::has(std::string_view path) const { return builders_.find(path) != builders_.end(); }

std::vector<std::string> Prefabs::paths() const {
    std::vector<std::string> out;
    // The map keeps its keys sorted, so the paths come out in alphabetical order, not in order of
    // registration.
    for (auto& [path, _] : builders_) out.push_back(path);
    return out;
}

GameObject* Prefabs::instantiate(Scene& scene, std::string_view path, GameObject* parent) {
    auto it = builders_.find(path);
    if (it == builders_.end()) {
        log_.error("Prefab not found=>" + std::string(path));
        return nullptr;
    }
    // Must stay alive across the builder call: the hooks of the new components wait for the scope
    // to end, which happens after the result pointer is taken.
    Scene::BuildScope build(scene);
    return &it->second(scene, parent);
}

}  // namespace platform
