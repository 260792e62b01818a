// The engine: owns the scene, time, routines and timers, and runs one frame in a fixed order.
//
// One frame (Engine::step):
//   1. input is sampled (pointer down this frame, position; keys); the canvas hands the pointer
//      to its widgets;
//   2. start hooks of behaviours that have not started yet;
//   3. update hooks;
//   4. routines waiting for the next frame, for seconds (game or real time) or for a condition;
//      then delayed calls and timers whose time has come;
//   5. animators advance and fire their events;
//   6. tweens advance and fire their completions; hit areas report begin/end contacts;
//   7. routines waiting for the end of the frame;
//   8. deferred destruction, then a pending scene load;
//   9. (front-end) render and present, outside this class.
// Whatever a phase starts (a routine, a tween, a timer) is first seen by that phase next frame,
// except that a routine's first step runs inside the call that starts it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/rest.h"

// Everything the engine owns is declared only: include the header of the part you use.
namespace platform {

class Animators;
class AudioOutput;
class Behaviour;
class Clock;
class GameObject;
class Input;
class Log;
class Physics2D;
class Prefabs;
class PrefStore;
class Random;
class Resources;
class RoutineScheduler;
class SaveFiles;
class Scene;
class Timers;
class Tweens;
class Ui;
struct PlayerData;
struct Services;
struct Time;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of `realSeconds` (scaled by the time scale for game time).
    void step(double realSeconds);
    // One headless frame of the fixed step.
    void step();

    Log& log() { return *log_; }
    Time& time() { return *time_; }
    const Time& time() const { return *time_; }
    Scene& scene() { return *scene_; }
    RoutineScheduler& routines() { return *routines_; }
    Timers& timers() { return *timers_; }
    Animators& animators() { return *animators_; }
    Prefabs& prefabs() { return *prefabs_; }
    Input& input() { return *input_; }
    Physics2D& physics2d() { return *physics2d_; }
    Tweens& tweens() { return *tweens_; }
    Ui& ui() { return *ui_; }

    // The outside world. Defaults are headless and deterministic (in-memory player data, a fake
    // clock, a fixed seed, recorded audio and services); the app swaps in the real ones.
    PrefStore& prefs();
    SaveFiles& saveFiles();
    const PlayerData& playerData() const { return *playerData_; }
    void usePlayerData(PlayerData data);
    Clock& clock() { return *clock_; }
    void useClock(std::unique_ptr<Clock> clock);
    Random& random() { return *random_; }
    AudioOutput& audio() { return *audio_; }
    void useAudio(std::unique_ptr<AudioOutput> audio);
    Services& services() { return *services_; }
    // `owner` keeps the services the bundle refers to alive.
    void useServices(Services bundle, std::shared_ptr<void> owner);
    Resources& resources() { return *resources_; }

    GameObject* instantiate(std::string_view prefabPath, GameObject* parent = nullptr);

    // Whether the next frame would change anything (a start, queued input, an update that
    // moves something, a routine or tween running, an animator playing, a pending destruction
    // or load), and when the earliest wait or timer comes due. Walks only live routines,
    // timers, tweens, animators and enabled updaters, so a front-end can ask every frame.
    RestState restState() const;

    // Bookkeeping of the scene's life cycle.
    void behaviourAwake(Behaviour& behaviour, bool updates);
    void behaviourEnabled(Behaviour& behaviour);
    void behaviourGone(Behaviour& behaviour);

private:
    void runStarts();
    void runUpdates();
    void relistUpdaters();

    // Declaration order is tear-down order in reverse: the scene goes first, while the
    // services its objects use on destruction still exist. All are made in this order in the
    // constructor.
    std::unique_ptr<Log> log_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<Timers> timers_;
    std::unique_ptr<Animators> animators_;
    std::unique_ptr<Prefabs> prefabs_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Ui> ui_;
    std::unique_ptr<PlayerData> playerData_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<AudioOutput> audio_;
    std::shared_ptr<void> servicesOwner_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Physics2D> physics2d_;
    std::unique_ptr<Tweens> tweens_;
    std::vector<Handle<Behaviour>> pendingStarts_;
    // Only behaviours that are enabled are walked each frame, in the order they awoke: a
    // scene of thousands of idle ones costs nothing per frame.
    struct Updater {
        Handle<Behaviour> behaviour;
        unsigned long long order = 0;
    };
    std::vector<Updater> updaters_;
    std::vector<Handle<Behaviour>> relisted_;  // enabled again since they left the walk
    unsigned long long nextUpdateOrder_ = 0;
    std::unique_ptr<Scene> scene_;
};

}  // namespace platform
