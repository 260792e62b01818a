// The scene: owns the root objects, runs the object life cycle (awake, enable, disable, destroy),
// defers destruction to the end of the frame and loads scenes by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/signal.h"

namespace platform {

class Engine;

class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    explicit Scene(Engine& engine) : engine_(engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }

    GameObject& createObject(std::string name, GameObject* parent = nullptr);

    // Takes effect at the end of the frame; until then the target still answers lookups.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // Now, inside the caller. For tear-down and tools; game code uses destroy.
    void destroyImmediate(GameObject& object);

    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject& root(int index) const { return *roots_.at(static_cast<std::size_t>(index)); }

    // Active objects only. A name with '/' is a path from a root ("Canvas/GamePanel").
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <typename T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

    // The object (moved to the root if needed) survives scene loads.
    void dontDestroyOnLoad(GameObject& object);

    // Scenes are builders registered by name. Loading happens at the end of the frame: every
    // object that does not survive loads is destroyed, then the builder runs.
    void registerScene(std::string name, Builder build);
    bool hasScene(std::string_view name) const;
    void loadScene(std::string name);
    void reloadScene() { loadScene(currentScene_); }
    const std::string& currentScene() const { return currentScene_; }
    // Raised once a scene has been built (its objects are awake, their starts still to come).
    Signal<> sceneLoaded;

    // While a build runs (a prefab, a scene), awake and enable hooks of the components it adds
    // wait until the outermost build ends, so builders can set fields first.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }
        ~BuildScope() { scene_.endBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    // No destruction or scene load waits for the end of a frame.
    bool settled() const {
        return pendingObjects_.empty() && pendingComponents_.empty() && pendingAwake_.empty() && !loadPending_;
    }

    // Frame phase 8.
    void flushDestroyed();
    void applyPendingLoad();
    // Destroys every object now, the surviving ones too.
    void clear();

private:
    friend class GameObject;
    friend class Behaviour;

    void behaviourAdded(Behaviour& behaviour);
    void awaken(Behaviour& behaviour);
    void enableHook(Behaviour& behaviour);
    void disableHook(Behaviour& behaviour);
    void refreshActivation(GameObject& object);
    void activate(GameObject& object);
    void deactivate(GameObject& object);
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& component);
    void runDestroyHooks(GameObject& object);
    void endLives(GameObject& object);
    void endBuild();
    std::unique_ptr<GameObject> detach(GameObject& object);
    void attachTo(std::unique_ptr<GameObject> object, GameObject* parent);

    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Handle<GameObject>> pendingObjects_;
    std::vector<Handle<Component>> pendingComponents_;
    std::vector<Handle<Behaviour>> pendingAwake_;
    std::map<std::string, Builder, std::less<>> scenes_;
    std::string currentScene_;
    std::string pendingScene_;
    bool loadPending_ = false;
    int buildDepth_ = 0;
};

template <typename T>
T* Scene::findObjectOfType(bool includeInactive) const {
    for (auto& root : roots_)
        if (T* t = root->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> Scene::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (auto& root : roots_)
        for (T* t : root->getComponentsInChildren<T>(includeInactive)) found.push_back(t);
    return found;
}

}  // namespace platform
