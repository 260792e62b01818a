// The fly-in of any currency (gems by default): 10 pictures carry 50, and the caller hears the
// end through the callback StartSend stores.
#pragma once

#include <functional>
#include <string>

#include "board/player_keys.h"
#include "data/fly_ins/fly_in_collector.h"

namespace data::fly_ins {

class GemsCollector : public FlyInCollector {
public:
    GemsCollector() {
        coinSprite = "UI/Gem";
        coinsToSpawn = 10;
        minMoveSpeedInCircle = 2500;
        maxMoveSpeedInCircle = 2700;
    }

    // The wallet key of the currency carried ("Currency_2", gems).
    std::string currencyName = board::keys::Currency(2).name();
    float totalAmountToAdd = 50;

    // Stores the callback and shows the collector (one already shown starts over). With nothing
    // to add it calls back true at once, silently, and stays shown; otherwise it calls back true
    // once everything has landed, after hiding itself. Hidden mid-run: it calls back false
    // (no call when it is being destroyed).
    void StartSend(std::function<void(bool)> callback);
    // Stores the amount in one write, then sends it.
    void payAndSend(platform::PrefStore& prefs, float amount, std::function<void(bool)> callback);

protected:
    int currency() const override;
    float amountToAdd() const override { return totalAmountToAdd; }
    void setAmountToAdd(float amount) override { totalAmountToAdd = amount; }
    void nothingToAdd() override;
    void finished() override;
    void cutShort() override;

private:
    void endRun();
    void callBack(bool done);
    std::function<void(bool)> callback_;
};

}  // namespace data::fly_ins
