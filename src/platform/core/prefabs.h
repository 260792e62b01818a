// Prefabs: builder functions registered under resource paths ("Tube_Template/Tube_3").
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;
class Log;
class Scene;

class Prefabs {
public:
    // Builds the template's subtree under `parent` (nullptr: at the root) and returns its top object.
    using Builder = std::function<GameObject&(Scene& scene, GameObject* parent)>;

    explicit Prefabs(Log& log) : log_(log) {}

    void add(std::string path, Builder build);
    bool has(std::string_view path) const;
    std::vector<std::string> paths() const;

    // Awake and enable hooks of the new components run once the whole subtree is built.
    // A path nobody registered logs a line and gives nullptr.
    GameObject* instantiate(Scene& scene, std::string_view path, GameObject* parent = nullptr);

private:
    Log& log_;
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace platform
