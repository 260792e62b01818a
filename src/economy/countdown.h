// The one countdown the daily features run on: a period of hours from a UTC stamp in the store
// ("SpinTime" for the wheel; the piggy and the offers reuse it). The stamp is read through
// `readStamp`, which mends it: an unreadable one becomes now, and one in the future (the clock
// was set back) becomes now once, each with a log line, so no countdown shows more than its
// period or goes below zero.
//
// The label ticks every 0.5 s of real time, and at rest the game is woken only when the second
// it shows changes.
#pragma once

#include <functional>
#include <string>

#include "board/player_keys.h"
#include "platform/core/component.h"
#include "platform/services/date_time.h"

namespace platform {
class Engine;
class Text;
}  // namespace platform

namespace economy {

// "H:MM:SS" of a span in seconds, H the total hours; a negative span shows 0:00:00.
std::string formatCountdown(double seconds);

// The stamp under `key`, mended as above; an absent key reads as now and writes nothing.
platform::DateTime readStamp(platform::Engine& engine, const board::keys::TextKey& key);
// Writes now to `key`; false (and a log line) when the store refuses.
bool writeStamp(platform::Engine& engine, const board::keys::TextKey& key);

class Countdown : public platform::Behaviour {
public:
    static constexpr double kTickSeconds = 0.5;

    // What it counts: `hours` from the stamp under `key`, shown on `label`; `due` runs at each
    // tick once the period is over.
    void configure(board::keys::TextKey key, double hours, platform::Text* label, std::function<void()> due);

    // Real seconds left, as of the last tick (0 once due).
    double secondsLeft() const { return left_; }
    bool isDue() const { return left_ <= 0; }
    const std::string& shown() const { return shown_; }

    void onEnable() override;
    void update() override;
    // Until the shown second changes, never before the next tick.
    double quietSeconds() const override;

    // Reads the stamp again and shows the time left; runs `due` when it is over.
    void tick();

private:
    board::keys::TextKey key_{"", ""};
    double hours_ = 24;
    platform::Text* label_ = nullptr;
    std::function<void()> due_;
    platform::DateTime stamp_;
    double left_ = 0;
    double sinceTick_ = 0;
    std::string shown_;
};

}  // namespace economy
