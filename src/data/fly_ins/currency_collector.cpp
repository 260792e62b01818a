// Straight flights at a per-picture speed, turning upright on the way.
#include "data/fly_ins/currency_collector.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/haptics_manager.h"
#include "data/fly_ins/going_away.h"
#include "data/fly_ins/placement.h"
#include "data/fly_ins/shares.h"
#include "data/wallet.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"
#include "platform/services/random.h"

namespace data::fly_ins {

namespace {

// Flies each picture from its place on the panel to the counter and lands its share of the amount
// as it arrives. DoStart records the starting poses and puts the amount in flight, update moves
// the pictures every frame, and deliver lands them one by one until finish closes the run. flying_
// holds what has not landed yet; clearRun lands any rest, so a run that is cut short leaves
// nothing of its own in flight.
constexpr float kArrivalDistance = 0.02f;

// Toward 0 degrees by the fraction t of the short way round. Unclamped: the last step may swing
// past upright; the picture is put back upright-or-not on landing anyway.
float turnUpright(float degrees, double t) {
    // Folds the angle into -180 to 180, so 350 becomes -10 and turns the short way; with t at 0.5
    // the result is -5.
    const double angle = std::remainder(static_cast<double>(degrees), 360.0);
    if (!std::isfinite(t)) return 0;
    return static_cast<float>(std::remainder(angle * (1.0 - t), 360.0));
}

}  // namespace

void CurrencyCollector::DoStart(std::function<void(bool)> callback) {
    // The interrupted run has to end first: its callback is heard before the new one replaces it,
    // and its lists are emptied, since the pushes below append.
    if (isMoving) cutShort();
    Callback = std::move(callback);
    const std::optional<int> currency = Wallet::currencyOf(currencyName);
    if (!currency) engine().log().error("Currency collector has an unknown currency=> " + currencyName);
    // With 0 the pictures still fly, but nothing is put in flight and so nothing is landed.
    runCurrency_ = currency.value_or(0);
    runTotal_ = amountToAdd;
    sended = 0;
    platform::Random& random = engine().random();
    for (const auto& handle : items) {
        platform::GameObject* item = handle.get();
        // A missing picture still gets an entry in each list, so an index means the same picture
        // throughout the run.
        startPoses.push_back(item ? positionOf(*item, Space::Canvas) : platform::Vec3{});
        startRots.push_back(item ? item->transform().localEulerAngles().z : 0.f);
        speed.push_back(random.range(minSpeed, maxSpeed));
        delivered_.push_back(false);
        if (item) item->setActive(true);
    }
    isMoving = true;
    if (runTotal_ > 0 && runCurrency_ != 0) {
        Wallet::startFlight(runCurrency_, runTotal_);
        flying_ = runTotal_;
    }
    // With no pictures deliver is never called, so the run has to be ended here.
    if (items.empty()) finish();
}

void CurrencyCollector::update() {
    if (!isMoving) return;
    const double dt = time().unscaledDeltaTime;
    platform::GameObject* target = targetPoint.get();
    const platform::Vec3 to = target ? positionOf(*target, Space::Canvas) : positionOf(gameObject(), Space::Canvas);
    // deliver can finish the run and empty delivered_ in the middle of this loop, so both
    // conditions are tested again for each picture.
    for (size_t i = 0; i < delivered_.size() && isMoving; ++i) {
        if (delivered_[i]) continue;
        // Someone may shorten the list mid-run; a missing picture counts as landed.
        platform::GameObject* item = i < items.size() ? items[i].get() : nullptr;
        // Hidden or removed by someone else: its share still reaches the counter.
        if (!item || !item->activeSelf()) {
            deliver(i, false);
            continue;
        }
        const platform::Vec3 at = positionOf(*item, Space::Canvas);
        // Measured before the step, so a picture that reaches the target now is delivered by the
        // next update.
        dist = (to - at).length();
        placeAt(*item, stepToward(at, to, speed[i], dt), Space::Canvas);
        platform::Vec3 euler = item->transform().localEulerAngles();
        // dist / speed is the flight time left, and dt over it is the part covered in this frame.
        // At 300 units and speed 1500 that is 0.2 s, so a 0.02 s frame turns away a tenth of the
        // remaining angle.
        euler.z = turnUpright(euler.z, dist > 0 ? dt / (dist / speed[i]) : 1.0);
        item->transform().setLocalEulerAngles(euler);
        if (dist < kArrivalDistance) deliver(i, true);
    }
}

void CurrencyCollector::deliver(size_t index, bool arrived) {
    delivered_[index] = true;
    putBack(index);
    const int count = static_cast<int>(delivered_.size());
    // However the total is divided, a share never lands more than is still in flight.
    const float share = std::min(shareOf(runTotal_, count, static_cast<int>(index)), flying_);
    if (share > 0) {
        flying_ -= share;
        Wallet::land(runCurrency_, share);
    }
    if (arrived) board::HapticsManager::pulseShort();
    // Counts against the pictures the run started with, so a list shortened on the way does not
    // end it early.
    if (++sended >= static_cast<int>(delivered_.size())) finish();
}

void CurrencyCollector::putBack(size_t index) {
    platform::GameObject* item = index < items.size() ? items[index].get() : nullptr;
    if (!item || index >= startPoses.size()) return;
    item->setActive(false);
    placeAt(*item, startPoses[index], Space::Canvas);
    platform::Vec3 euler = item->transform().localEulerAngles();
    euler.z = startRots[index];
    item->transform().setLocalEulerAngles(euler);
}

void CurrencyCollector::finish() {
    // Cleared before the callback, which may start the next run and then finds empty lists.
    clearRun();
    callBack(true);
}

void CurrencyCollector::cutShort() {
    for (size_t i = 0; i < items.size() && i < delivered_.size(); ++i)
        if (!delivered_[i]) putBack(i);
    clearRun();
    if (goingAway(gameObject()))
        Callback = nullptr;
    else
        callBack(false);
}

void CurrencyCollector::clearRun() {
    if (flying_ > 0) Wallet::land(runCurrency_, flying_);
    flying_ = 0;
    isMoving = false;
    startPoses.clear();
    startRots.clear();
    speed.clear();
    delivered_.clear();
    amountToAdd = 0;
}

void CurrencyCollector::onDisable() {
    if (isMoving) cutShort();
}

void CurrencyCollector::callBack(bool done) {
    // Emptied before the call, so a callback that calls DoStart can store a new one without it
    // being wiped afterwards.
    if (auto call = std::exchange(Callback, nullptr)) call(done);
}

}  // namespace data::fly_ins
