// The fly-in shared by the collectors: pictures spawned under the collector, each flies out to
// a point on a circle around it, then all fly to the target; each arrival lands its share of
// the amount in the wallet's counter. Moves in real time, so a paused game still pays out.
//
// The amount is already stored when the effect runs (the payer stores it, or payAndFly does):
// the effect only holds it in flight (Wallet::startFlight) and lands it share by share. Build
// the collector hidden, set its fields, then show it: showing starts a run, hiding ends it and
// lands whatever is still in flight.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/fly_ins/placement.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace platform {
class GameObject;
class PrefStore;
}  // namespace platform

namespace data::fly_ins {

class FlyInCollector : public platform::Behaviour {
public:
    // Builds one picture under `parent`. Empty: a child named "Coin" showing `coinSprite` at
    // `coinSize` (an Image on the canvas, a SpriteRenderer in world units).
    std::function<platform::GameObject&(platform::GameObject& parent)> coinTemplate;
    std::string coinSprite = "UI/Coin";
    platform::Vec2 coinSize{90, 90};

    int coinsToSpawn = 30;
    // Where the pictures go; a dead handle sends them back to the collector itself.
    platform::Handle<platform::GameObject> targetPos;
    float minSpawnGap = 0.2f;
    float maxSpawnGap = 0.2f;
    float circleRadius = 150;
    float moveSpeed = 2300;
    float minMoveSpeedInCircle = 1950;
    float maxMoveSpeedInCircle = 2100;
    // World-space pictures (moved through the Transform) instead of canvas ones.
    bool is2dCoins = false;

    // The run so far: the pictures, their circle points and speeds out to them.
    std::vector<platform::Handle<platform::GameObject>> spawnedCoinsObj;
    std::vector<platform::Vec3> spawnedCoinsPos;
    std::vector<float> movingTime;
    int spawnedObj = 0;
    bool isSpawned = false;
    // The last distance to the target measured.
    float distance = 0;

    // Stores the whole amount in one write, then (re)starts the effect to fly it. False, with a
    // log line and nothing stored, for a currency the wallet does not have.
    bool payAndFly(platform::PrefStore& prefs, float amount);
    // Shows the collector; one already shown starts over (its flight landed first).
    void show();
    bool running() const { return running_; }

    // Frame hooks.
    void onEnable() override;
    void update() override;
    double quietSeconds() const override { return running_ ? 0 : kForever; }
    void onDisable() override;

protected:
    // The wallet's currency number (0: none, nothing is held in flight).
    virtual int currency() const = 0;
    virtual float amountToAdd() const = 0;
    virtual void setAmountToAdd(float amount) = 0;
    // True: a run with nothing to add does not animate and calls nothingToAdd instead.
    virtual bool skipsEmptyRuns() const { return true; }
    virtual bool playsSounds() const { return true; }
    virtual Space space() const { return is2dCoins ? Space::World : Space::Canvas; }
    virtual void nothingToAdd() {}
    // The run has landed everything; each collector ends it its own way.
    virtual void finished() = 0;
    // Hidden before the run finished (not called when it is being destroyed).
    virtual void cutShort() {}

private:
    void begin();
    platform::Routine spawnCoins();
    platform::GameObject& makeCoin();
    void flyOut(double dt);
    void flyIn(double dt);
    platform::Vec3 targetPosition();
    void playSound(std::string_view clip);
    void deliver(size_t index, bool arrived);
    void complete();
    void clearCoins();
    void landRest();

    bool running_ = false;
    int runCurrency_ = 0;
    float runTotal_ = 0;
    int runCount_ = 0;
    // What this run still holds in flight.
    float flying_ = 0;
    std::vector<bool> delivered_;
    bool warnedNoTarget_ = false;
};

}  // namespace data::fly_ins
