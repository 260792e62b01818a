// The safe's gems.
#include "economy/safe_anim_receiver.h"

#include "board/player_keys.h"
#include "data/fly_ins/currency_collector.h"
#include "data/wallet.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/random.h"

namespace economy {

// Pays out the safe's gems in step with its animation. The pay call holds the amount back from the
// counters, the EnableGems signal shows the pictures, and MoveGems releases the held amount into a
// flight that reports when it ends. The paying_ flag ties these together: signals that come before
// pay or after stop do nothing.
void SafeAnimReceiver::awake() {
    flight_ = getComponent<data::fly_ins::CurrencyCollector>();
    if (!flight_) flight_ = &gameObject().addComponent<data::fly_ins::CurrencyCollector>();
    flight_->currencyName = board::keys::Currency(data::Wallet::kGems).name();
    registerAnimationEvent("EnableGems", [this](int) { EnableGems(); });
    registerAnimationEvent("MoveGems", [this](int) { MoveGems(); });
}

void SafeAnimReceiver::pay(float amount) {
    totalAmount = amount;
    held_.hold(data::Wallet::kGems, amount);
    paying_ = true;
}

void SafeAnimReceiver::stop() {
    paying_ = false;
    held_.release();
    totalAmount = 0;
}

void SafeAnimReceiver::EnableGems() {
    if (!paying_) return;
    for (const auto& gem : gems)
        if (platform::GameObject* object = gem.get()) object->setActive(true);
}

void SafeAnimReceiver::MoveGems() {
    // A repeated signal during a flight is dropped, so the amount is handed over once.
    if (!paying_ || !flight_ || flight_->isMoving) return;
    flight_->items = gems;
    flight_->targetPoint = targetPoint;
    // Releasing the hold returns the amount, which the flight now carries to the counter.
    flight_->amountToAdd = held_.release();
    flight_->DoStart([this](bool done) {
        // The payout ends either way, but onSended hears only of a completed flight.
        paying_ = false;
        totalAmount = 0;
        if (done && onSended) onSended();
    });
    // The flight draws its own speeds; the safe's gems take theirs in whole hundreds.
    platform::Random& random = engine().random();
    // This must follow DoStart, whose own speeds would otherwise replace these. The + 1 lets step
    // 26 be drawn, giving 2600.
    for (float& s : flight_->speed) s = 100.0f * static_cast<float>(random.range(kMinSpeedStep, kMaxSpeedStep + 1));
}

int SafeAnimReceiver::sended() const { return flight_ ? flight_->sended : 0; }

bool SafeAnimReceiver::isMoving() const { return flight_ && flight_->isMoving; }

const std::vector<float>& SafeAnimReceiver::speed() const {
    static const std::vector<float> none;
    return flight_ ? flight_->speed : none;
}

}  // namespace economy
