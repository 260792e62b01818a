// Spawn, fly out to the circle, fly in to the target, land share by share.
#include "data/fly_ins/fly_in_collector.h"

#include <cmath>

#include "board/haptics_manager.h"
#include "board/main_manager.h"
#include "data/fly_ins/going_away.h"
#include "data/fly_ins/shares.h"
#include "data/wallet.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace data::fly_ins {

namespace {

// Closer than this, a picture has arrived.
constexpr float kArrivalDistance = 0.02f;

}  // namespace

// The wallet stores the amount before the pictures start, so the run only changes what the
// counters show. Setting a new amount does not disturb a run still flying: show() hides it first,
// and it lands from its own flying_.
bool FlyInCollector::payAndFly(platform::PrefStore& prefs, float amount) {
    if (!Wallet::AddCurrency(prefs, amount, currency())) {
        engine().log().error("Fly-in not paid, unknown currency or amount=> " + gameObject().name());
        return false;
    }
    setAmountToAdd(amount);
    show();
    return true;
}

// Switching off and on restarts a visible collector: onDisable lands the old run and clears its
// pictures, then onEnable begins the new one.
void FlyInCollector::show() {
    if (gameObject().activeInHierarchy() && enabled()) gameObject().setActive(false);
    gameObject().setActive(true);
}

void FlyInCollector::onEnable() { begin(); }

void FlyInCollector::begin() {
    clearCoins();
    const float total = amountToAdd();
    // The negated comparison makes NaN count as nothing to add. running_ is still false here, so
    // hiding the collector later does not call cutShort().
    if (skipsEmptyRuns() && !(total > 0)) {
        nothingToAdd();
        return;
    }
    running_ = true;
    // Currency, amount and count are copied so that the landings match what startFlight held, even
    // if the fields change during the run.
    runCurrency_ = currency();
    runTotal_ = total;
    runCount_ = coinsToSpawn;
    // Already stored by the payer: with no pictures there is nothing to carry.
    if (runCount_ <= 0) {
        complete();
        return;
    }
    if (total > 0 && runCurrency_ != 0) {
        Wallet::startFlight(runCurrency_, total);
        flying_ = total;
    }
    startRoutine(spawnCoins());
}

// Makes one picture per gap while update() flies out those already made. The lists are filled with
// no wait between them, so an index means the same picture in each.
platform::Routine FlyInCollector::spawnCoins() {
    playSound("GemsCollect");
    platform::Random& random = engine().random();
    const Space where = space();
    for (int i = 0; i < runCount_; ++i) {
        platform::GameObject& coin = makeCoin();
        coin.setActive(true);
        const platform::Vec3 centre = positionOf(gameObject(), where);
        placeAt(coin, centre, where);
        const float angle = platform::degToRad(random.range(0.f, 360.f));
        spawnedCoinsObj.push_back(platform::handleTo(coin));
        spawnedCoinsPos.push_back(centre + platform::Vec3{std::cos(angle), std::sin(angle)} * circleRadius);
        movingTime.push_back(random.range(minMoveSpeedInCircle, maxMoveSpeedInCircle));
        delivered_.push_back(false);
        ++spawnedObj;
        co_await platform::realSeconds(random.range(minSpawnGap, maxSpawnGap));
    }
    // Set after the last gap, which lets update() switch to flying in. Ten pictures with gaps of
    // 0.2 take about 2 seconds to get here.
    isSpawned = true;
}

platform::GameObject& FlyInCollector::makeCoin() {
    if (coinTemplate) return coinTemplate(gameObject());
    platform::GameObject& coin = scene().createObject("Coin", &gameObject());
    if (space() == Space::Canvas) {
        coin.addComponent<platform::RectTransform>().sizeDelta = coinSize;
        auto& image = coin.addComponent<platform::Image>();
        image.sprite = coinSprite;
        image.raycastTarget = false;
    } else {
        auto& sprite = coin.addComponent<platform::SpriteRenderer>();
        sprite.sprite = coinSprite;
        sprite.size = coinSize;
    }
    return coin;
}

void FlyInCollector::update() {
    if (!running_) return;
    const double dt = time().unscaledDeltaTime;
    if (isSpawned)
        flyIn(dt);
    else
        flyOut(dt);
}

// movingTime holds speeds, not durations: at 2000 units a second a picture covers a radius of 150
// in 0.075 seconds, then rests there until all are out.
void FlyInCollector::flyOut(double dt) {
    const Space where = space();
    for (size_t i = 0; i < spawnedCoinsObj.size(); ++i) {
        platform::GameObject* coin = spawnedCoinsObj[i].get();
        if (!coin || delivered_[i]) continue;
        placeAt(*coin, stepToward(positionOf(*coin, where), spawnedCoinsPos[i], movingTime[i], dt), where);
    }
}

platform::Vec3 FlyInCollector::targetPosition() {
    const Space where = space();
    if (platform::GameObject* target = targetPos.get()) return positionOf(*target, where);
    // flyIn asks for the target on each frame, so the flag keeps the error to one line per
    // collector.
    if (!warnedNoTarget_) {
        warnedNoTarget_ = true;
        engine().log().error("Fly-in has no target, pictures return to=> " + gameObject().name());
    }
    return positionOf(gameObject(), where);
}

void FlyInCollector::flyIn(double dt) {
    const Space where = space();
    const platform::Vec3 target = targetPosition();
    bool anyShown = false;
    for (size_t i = 0; i < spawnedCoinsObj.size(); ++i) {
        // Arrived pictures are hidden, so without this check they would look like ones removed
        // from outside and be delivered again.
        if (delivered_[i]) continue;
        platform::GameObject* coin = spawnedCoinsObj[i].get();
        // Hidden or removed by someone else: its share still reaches the counter.
        if (!coin || !coin->activeSelf()) {
            deliver(i, false);
            continue;
        }
        anyShown = true;
        const platform::Vec3 at = positionOf(*coin, where);
        // Measured before the step: with 100 units left, a speed of 2300 and a 0.05 second frame,
        // the picture is put on the target but delivered on the next frame.
        distance = (target - at).length();
        placeAt(*coin, stepToward(at, target, moveSpeed, dt), where);
        if (distance < kArrivalDistance) {
            deliver(i, true);
            coin->setActive(false);
        }
    }
    // A picture that arrives in this pass still counts as shown, so the run completes on a later
    // frame.
    if (!anyShown) complete();
}

void FlyInCollector::deliver(size_t index, bool arrived) {
    delivered_[index] = true;
    // 50 over 10 pictures gives 5 each; 5 over 10 gives nine shares of 0 and all 5 to the last
    // index. The minimum keeps landings within what the run still holds.
    const float share = std::min(shareOf(runTotal_, runCount_, static_cast<int>(index)), flying_);
    if (share > 0) {
        flying_ -= share;
        Wallet::land(runCurrency_, share);
    }
    if (arrived) board::HapticsManager::pulseShort();
}

void FlyInCollector::complete() {
    // Cleared before finished(), which may hide the collector: onDisable would otherwise take the
    // ended run for one cut short.
    running_ = false;
    landRest();
    playSound("GemsReceive");
    finished();
}

// The routine stops before the lists are cleared, so it cannot add pictures to an emptied run.
// cutShort() comes last, once the money has landed.
void FlyInCollector::onDisable() {
    const bool wasRunning = running_;
    running_ = false;
    stopAllRoutines();
    landRest();
    clearCoins();
    if (wasRunning && !goingAway(gameObject())) cutShort();
}

// Zeroing flying_ makes a second call do nothing, as when complete() is followed by onDisable.
void FlyInCollector::landRest() {
    if (flying_ > 0) Wallet::land(runCurrency_, flying_);
    flying_ = 0;
}

void FlyInCollector::clearCoins() {
    for (const auto& handle : spawnedCoinsObj)
        if (platform::GameObject* coin = handle.get()) scene().destroy(*coin);
    spawnedCoinsObj.clear();
    spawnedCoinsPos.clear();
    movingTime.clear();
    delivered_.clear();
    spawnedObj = 0;
    isSpawned = false;
}

void FlyInCollector::playSound(std::string_view clip) {
    if (!playsSounds()) return;
    if (board::MainManager* main = board::MainManager::instance()) main->PlayOneShot(clip);
}

}  // namespace data::fly_ins
