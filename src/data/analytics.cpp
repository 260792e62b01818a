// One counter of the run's events, surviving scene loads.
#include "data/analytics.h"

#include "board/board_events.h"
#include "data/level_counts.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/services/log.h"

namespace data {

// Keeps one event counter alive across scene loads: awake() picks the surviving copy and
// subscribes it to the tutorial event, start() runs the start-up decisions for a new player, and
// onDestroy() undoes subscription and registration.
platform::Handle<Analytics> Analytics::inst;

void Analytics::awake() {
    if (inst && inst.get() != this) {
        scene().destroy(gameObject());
        // Leaving before the subscription below keeps a duplicate from counting the same tutorial
        // build twice.
        return;
    }
    inst = platform::handleTo(*this);
    scene().dontDestroyOnLoad(gameObject());
    tutorialBuilt_ = platform::Subscription(board::BoardEvents::tutorialBuilt, [this] { countTutorialBuilt(engine()); });
}

void Analytics::start() {
    // A copy that is removing itself decides nothing.
    if (inst.get() == this && isNewUser) AbTest();
}

void Analytics::onDestroy() {
    tutorialBuilt_ = {};
    if (inst.get() == this) inst = {};
}

void Analytics::AbTest() {
    if (board::MainManager* main = board::MainManager::instance())
        main->ABResult();
    else
        engine().log().error("No main manager to take the start-up decisions");
}

}  // namespace data
