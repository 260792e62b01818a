// The frame, top to bottom, as the header lists it.
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/anim/animators.h"
#include "platform/anim/tweens.h"
#include "platform/core/component.h"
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
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/services/services.h"
#include "platform/storage/player_data.h"
#include "platform/ui/ui.h"

namespace platform {

Engine::Engine()
    : log_(std::make_unique<Log>()),
      time_(std::make_unique<Time>()),
      routines_(std::make_unique<RoutineScheduler>(*time_, *log_)),
      timers_(std::make_unique<Timers>(*time_)),
      animators_(std::make_unique<Animators>()),
      prefabs_(std::make_unique<Prefabs>(*log_)),
      input_(std::make_unique<Input>()),
      ui_(std::make_unique<Ui>()),
      playerData_(std::make_unique<PlayerData>(memoryPlayerData())),
      clock_(std::make_unique<FakeClock>()),
      random_(std::make_unique<Random>(1)),
      audio_(std::make_unique<HeadlessAudio>()),
      resources_(std::make_unique<Resources>(*log_)),
      physics2d_(std::make_unique<Physics2D>()),
      tweens_(std::make_unique<Tweens>(*time_, *log_)),
      scene_(std::make_unique<Scene>(*this)) {
    // Passed as the owner too, so the object lives as long as the bundle taken from it is in use.
    auto headless = std::make_shared<HeadlessServices>();
    useServices(headless->services(), headless);
}

Engine::~Engine() {
    // Objects first: their destroy hooks may still stop routines and cancel timers.
    scene_->clear();
    // What is still scheduled after the scene is cleared is dropped here.
    routines_->stopEverything();
    timers_->cancelEverything();
}

void Engine::step() { step(time_->fixedStep); }

PrefStore& Engine::prefs() { return playerData_->prefs; }

SaveFiles& Engine::saveFiles() { return *playerData_->saveFiles; }

void Engine::usePlayerData(PlayerData data) { *playerData_ = std::move(data); }

void Engine::useClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

void Engine::useAudio(std::unique_ptr<AudioOutput> audio) { audio_ = std::move(audio); }

void Engine::useServices(Services bundle, std::shared_ptr<void> owner) {
    // The new bundle goes in before the old owner is released, so services_ does not hold a bundle
    // whose owner has gone.
    services_ = std::make_unique<Services>(bundle);
    servicesOwner_ = std::move(owner);
}

GameObject* Engine::instantiate(std::string_view prefabPath, GameObject* parent) {
    return prefabs_->instantiate(*scene_, prefabPath, parent);
}

void Engine::step(double realSeconds) {
    time_->advance(realSeconds);
    // 1.
    input_->sample();
    ui_->dispatchPointer(*input_);
    // 2.
    runStarts();
    // 3.
    runUpdates();
    // 4.
    routines_->resumeFrameWaits();
    timers_->advance();
    // 5. animators
    animators_->advance(*time_);
    // 6. tweens, contacts
    tweens_->advance();
    physics2d_->step();  // after the tweens, so contacts see this frame's positions
    // 7.
    routines_->resumeEndOfFrameWaits();
    // 8.
    scene_->flushDestroyed();
    scene_->applyPendingLoad();
}

RestState Engine::restState() const {
    RestState rest;
    if (!pendingStarts_.empty() || !relisted_.empty()) rest.moving("start");
    if (!input_->settled()) rest.moving("input");
    if (!scene_->settled()) rest.moving("scene");
    for (const Updater& u : updaters_) {
        const Behaviour* b = u.behaviour.get();
        // These would not be updated next frame either, so they cannot keep the game awake.
        if (!b || !b->started_ || !b->isActiveAndEnabled()) continue;
        const double quiet = b->quietSeconds();
        // Written as a negation so that NaN, like zero or a negative value, counts as needing
        // every frame.
        if (!(quiet > 0)) {
            rest.moving("update");
            break;
        }
        // A quiet time of 0.5 asks for a wake in half a second; kForever is infinite and sets no
        // wake time.
        if (quiet < Behaviour::kForever) rest.wakeAfter(quiet);
    }
    routines_->addRest(rest);
    timers_->addRest(rest);
    animators_->addRest(rest, *time_);
    tweens_->addRest(rest);
    return rest;
}

void Engine::behaviourAwake(Behaviour& behaviour, bool updates) {
    if (!updates) return;
    // Given once and always rising, so appending keeps updaters_ sorted, which the binary searches
    // below depend on.
    behaviour.updateOrder_ = nextUpdateOrder_++;
    behaviour.listedForUpdate_ = true;
    updaters_.push_back({handleTo(behaviour), behaviour.updateOrder_});
}

void Engine::behaviourEnabled(Behaviour& behaviour) {
    // A behaviour switched off and on before the sweep in runUpdates() is still listed and is not
    // queued.
    if (behaviour.wantsUpdate_ && behaviour.awakened_ && !behaviour.listedForUpdate_)
        relisted_.push_back(handleTo(behaviour));
    if (behaviour.started_ || behaviour.startQueued_) return;
    behaviour.startQueued_ = true;
    pendingStarts_.push_back(handleTo(behaviour));
}

void Engine::behaviourGone(Behaviour& behaviour) {
    routines_->stopAll(&behaviour);
    timers_->cancelAll(&behaviour);
}

void Engine::runStarts() {
    // Taken out first because start() may enable other behaviours, which append to pendingStarts_.
    // Those start next frame.
    auto waiting = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& h : waiting) {
        Behaviour* b = h.get();
        if (!b || b->started_) continue;
        if (!b->isActiveAndEnabled()) {
            // Starts once it is enabled again.
            b->startQueued_ = false;
            continue;
        }
        // Set before the call, so that toggling the enable flag inside start() cannot queue a
        // second start.
        b->started_ = true;
        b->start();
    }
}

void Engine::relistUpdaters() {
    if (relisted_.empty()) return;
    auto waiting = std::move(relisted_);
    relisted_.clear();
    for (auto& h : waiting) {
        Behaviour* b = h.get();
        // Enabled twice, a behaviour may be queued twice; the first pass lists it and the second
        // is skipped here. One disabled again in the meantime is skipped too.
        if (!b || b->listedForUpdate_ || !b->enabledHooked_) continue;
        b->listedForUpdate_ = true;
        // With orders 1, 4 and 7 listed, a returning 5 goes between 4 and 7.
        const auto at = std::upper_bound(updaters_.begin(), updaters_.end(), b->updateOrder_,
                                         [](unsigned long long order, const Updater& u) { return order < u.order; });
        updaters_.insert(at, {std::move(h), b->updateOrder_});
    }
}

void Engine::runUpdates() {
    relistUpdaters();
    // Behaviours that awake during the walk are not started yet, so stopping short of them
    // loses nothing.
    const unsigned long long end = nextUpdateOrder_;
    bool sawIdle = false;
    for (std::size_t i = 0; i < updaters_.size() && updaters_[i].order < end;) {
        // Copied before update() runs, since insertions may move the list's elements.
        const unsigned long long order = updaters_[i].order;
        Behaviour* b = updaters_[i].behaviour.get();
        // Only noted here; erasing during the walk would shift the indexes.
        if (!b || !b->enabledHooked_)
            sawIdle = true;
        else if (b->started_ && b->isActiveAndEnabled())
            b->update();
        if (relisted_.empty()) {
            ++i;
            continue;
        }
        // Enabled again by this update: it runs this frame if its place is still ahead.
        relistUpdaters();
        // The index is found again from the order just handled. At 5 in 2, 5, 8, a returning 3
        // makes 2, 3, 5, 8 and the walk goes on at 8, leaving 3 for the next frame; a returning 6
        // would run next.
        i = static_cast<std::size_t>(
            std::upper_bound(updaters_.begin(), updaters_.end(), order,
                             [](unsigned long long o, const Updater& u) { return o < u.order; }) -
            updaters_.begin());
    }
    if (!sawIdle) return;
    std::erase_if(updaters_, [](Updater& u) {
        Behaviour* b = u.behaviour.get();
        if (b && b->enabledHooked_) return false;
        // Cleared so that behaviourEnabled() will queue it for relisting later.
        if (b) b->listedForUpdate_ = false;
        return true;
    });
}

}  // namespace platform
