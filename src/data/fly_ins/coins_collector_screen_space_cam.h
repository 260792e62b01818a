// The coins fly-in of panels drawn through a camera: world units through the Transform, no
// sounds, no shortcut for an empty run, and the end only hides it.
#pragma once

#include "data/fly_ins/fly_in_collector.h"
#include "data/wallet.h"

namespace data::fly_ins {

class CoinsCollector_ScreenSpaceCam : public FlyInCollector {
public:
    CoinsCollector_ScreenSpaceCam() {
        coinSize = {0.5f, 0.5f};
        circleRadius = 2.5f;
        moveSpeed = 2;
        minMoveSpeedInCircle = 100;
        maxMoveSpeedInCircle = 500;
    }

    float totalCoinsToAdd = 150;

protected:
    int currency() const override { return Wallet::kCoins; }
    float amountToAdd() const override { return totalCoinsToAdd; }
    void setAmountToAdd(float amount) override { totalCoinsToAdd = amount; }
    bool skipsEmptyRuns() const override { return false; }
    bool playsSounds() const override { return false; }
    Space space() const override { return Space::World; }
    void finished() override;
};

}  // namespace data::fly_ins
