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
#include <optional>
#include <vector>

#include "platform/anim/animators.h"
#include "platform/anim/tweens.h"
#include "platform/core/handle.h"
#include "platform/core/prefabs.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "platform/input/input.h"
#include "platform/input/physics2d.h"
#include "platform/resources/resources.h"
#include "platform/services/audio.h"
#include "platform/services/clock.h"
#include "platform/services/random.h"
#include "platform/services/services.h"
#include "platform/storage/player_data.h"
#include "platform/ui/ui.h"
#include "platform/services/log.h"

namespace platform {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of `realSeconds` (scaled by the time scale for game time).
    void step(double realSeconds);
    // One headless frame of the fixed step.
    void step() { step(time_.fixedStep); }

    Log& log() { return log_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scene& scene() { return scene_; }
    RoutineScheduler& routines() { return routines_; }
    Timers& timers() { return timers_; }
    Animators& animators() { return animators_; }
    Prefabs& prefabs() { return prefabs_; }
    Input& input() { return input_; }
    Physics2D& physics2d() { return physics2d_; }
    Tweens& tweens() { return tweens_; }
    Ui& ui() { return ui_; }

    // The outside world. Defaults are headless and deterministic (in-memory player data, a fake
    // clock, a fixed seed, recorded audio and services); the app swaps in the real ones.
    PrefStore& prefs() { return playerData_.prefs; }
    SaveFiles& saveFiles() { return *playerData_.saveFiles; }
    const PlayerData& playerData() const { return playerData_; }
    void usePlayerData(PlayerData data) { playerData_ = std::move(data); }
    Clock& clock() { return *clock_; }
    void useClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    Random& random() { return random_; }
    AudioOutput& audio() { return *audio_; }
    void useAudio(std::unique_ptr<AudioOutput> audio) { audio_ = std::move(audio); }
    Services& services() { return *services_; }
    // `owner` keeps the services the bundle refers to alive.
    void useServices(Services bundle, std::shared_ptr<void> owner) {
        services_.emplace(bundle);
        servicesOwner_ = std::move(owner);
    }
    Resources& resources() { return resources_; }

    GameObject* instantiate(std::string_view prefabPath, GameObject* parent = nullptr) {
        return prefabs_.instantiate(scene_, prefabPath, parent);
    }

    // Bookkeeping of the scene's life cycle.
    void behaviourAwake(Behaviour& behaviour, bool updates);
    void behaviourEnabled(Behaviour& behaviour);
    void behaviourGone(Behaviour& behaviour);

private:
    void runStarts();
    void runUpdates();

    // Declaration order is tear-down order in reverse: the scene goes first, while the
    // services its objects use on destruction still exist.
    Log log_;
    Time time_;
    RoutineScheduler routines_{time_, log_};
    Timers timers_{time_};
    Animators animators_;
    Prefabs prefabs_{log_};
    Input input_;
    Ui ui_;
    PlayerData playerData_ = memoryPlayerData();
    std::unique_ptr<Clock> clock_ = std::make_unique<FakeClock>();
    Random random_{1};
    std::unique_ptr<AudioOutput> audio_ = std::make_unique<HeadlessAudio>();
    std::shared_ptr<void> servicesOwner_;
    std::optional<Services> services_;
    Resources resources_{log_};
    Physics2D physics2d_;
    Tweens tweens_{time_, log_};
    std::vector<Handle<Behaviour>> pendingStarts_;
    std::vector<Handle<Behaviour>> updaters_;
    Scene scene_{*this};
};

}  // namespace platform
