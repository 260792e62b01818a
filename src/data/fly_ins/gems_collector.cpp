// The callback is taken before it runs, so a callback that sends again stores its own.
#include "data/fly_ins/gems_collector.h"

#include <utility>

#include "data/wallet.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"

namespace data::fly_ins {

void GemsCollector::StartSend(std::function<void(bool)> callback) {
    endRun();
    callback_ = std::move(callback);
    show();
}

void GemsCollector::payAndSend(platform::PrefStore& prefs, float amount, std::function<void(bool)> callback) {
    endRun();
    callback_ = std::move(callback);
    if (!payAndFly(prefs, amount)) callBack(false);
}

void GemsCollector::endRun() {
    // A run cut short answers its own caller, not the new one.
    if (gameObject().activeInHierarchy() && enabled()) gameObject().setActive(false);
}

int GemsCollector::currency() const {
    if (const std::optional<int> number = Wallet::currencyOf(currencyName)) return *number;
    engine().log().error("Gems collector has an unknown currency=> " + currencyName);
    return 0;
}

void GemsCollector::nothingToAdd() { callBack(true); }

void GemsCollector::finished() {
    gameObject().setActive(false);
    callBack(true);
}

void GemsCollector::cutShort() { callBack(false); }

void GemsCollector::callBack(bool done) {
    if (auto call = std::exchange(callback_, nullptr)) call(done);
}

}  // namespace data::fly_ins
