// Both ends of a coins run hide the collector and, for the flow, raise coinsSent.
#include "data/fly_ins/coins_collector.h"

#include "platform/core/game_object.h"

namespace data::fly_ins {

platform::Signal<> CoinsCollector::coinsSent;

CoinsCollector* CoinsCollector::addTo(platform::GameObject* placeholder, platform::GameObject* target, int coinsToSpawn) {
    if (!placeholder) return nullptr;
    auto& collector = placeholder->addComponent<CoinsCollector>();
    collector.coinsToSpawn = coinsToSpawn;
    if (target) collector.targetPos = platform::handleTo(*target);
    return &collector;
}

void CoinsCollector::nothingToAdd() { finished(); }

void CoinsCollector::finished() {
    gameObject().setActive(false);
    if (callToMain) coinsSent.raise();
}

}  // namespace data::fly_ins
