// The coins fly-in of the screen-space panels: 30 coins carry 150 to the coin counter by
// default, with the collect and receive sounds. The game flow hears the end through coinsSent.
#pragma once

#include "data/fly_ins/fly_in_collector.h"
#include "data/wallet.h"
#include "platform/core/signal.h"

namespace platform {
class GameObject;
}

namespace data::fly_ins {

class CoinsCollector : public FlyInCollector {
public:
    // Raised at the end of a run (or at once with nothing to add) when callToMain is set.
    static platform::Signal<> coinsSent;
    static void resetStatics() { coinsSent.clear(); }

    // A collector on a (hidden) placeholder of a panel, flying `coinsToSpawn` pictures to `target`;
    // none without the placeholder.
    static CoinsCollector* addTo(platform::GameObject* placeholder, platform::GameObject* target, int coinsToSpawn);

    float totalCoinsToAdd = 150;
    bool callToMain = false;

protected:
    int currency() const override { return Wallet::kCoins; }
    float amountToAdd() const override { return totalCoinsToAdd; }
    void setAmountToAdd(float amount) override { totalCoinsToAdd = amount; }
    void nothingToAdd() override;
    void finished() override;
};

}  // namespace data::fly_ins
