// Pictures already placed on a panel fly to the counter and land the amount share by share;
// each one, once landed, is hidden and put back where it started for the next run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/player_keys.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace platform {
class GameObject;
}

namespace data::fly_ins {

class CurrencyCollector : public platform::Behaviour {
public:
    // The wallet key of the currency carried ("Currency_1", coins).
    std::string currencyName = board::keys::Currency(1).name();
    platform::Handle<platform::GameObject> targetPoint;
    std::vector<platform::Handle<platform::GameObject>> items;
    float minSpeed = 1500;
    float maxSpeed = 1800;
    // Already stored by the payer; only held in flight here. Back to 0 after each run.
    float amountToAdd = 0;

    // The run: pictures landed (kept after the run until the next starts), where each started (canvas units, degrees) and its speed.
    int sended = 0;
    std::vector<platform::Vec3> startPoses;
    std::vector<float> startRots;
    std::vector<float> speed;
    bool isMoving = false;
    // The last distance to the target measured.
    float dist = 0;
    std::function<void(bool)> Callback;

    // Shows every picture and sends them. The callback hears true once all have landed; a run
    // cut short (hidden, or started again) hears false, and one being destroyed nothing. With no
    // pictures it lands at once.
    void DoStart(std::function<void(bool)> callback);

    // Frame hooks.
    void update() override;
    double quietSeconds() const override { return isMoving ? 0 : kForever; }
    void onDisable() override;

private:
    void deliver(size_t index, bool arrived);
    void finish();
    void cutShort();
    void putBack(size_t index);
    void clearRun();
    void callBack(bool done);

    int runCurrency_ = 0;
    float runTotal_ = 0;
    // What this run still holds in flight.
    float flying_ = 0;
    std::vector<bool> delivered_;
};

}  // namespace data::fly_ins
