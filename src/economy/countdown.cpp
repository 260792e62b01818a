// The countdown, its stamp and its format.
#include "economy/countdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/text.h"

namespace economy {

// Turns a stored UTC stamp and a period in hours into a clamped time left, a label text and a
// callback. Each tick reads the stamp afresh through readStamp, so a stamp rewritten in the store
// counts from the next tick on. update paces the ticks, and quietSeconds works from the left_ and
// sinceTick_ they leave behind.
std::string formatCountdown(double seconds) {
    const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[32];
    // 3725.9 is floored to 3725 and gives 1:02:05; hours do not wrap at a day, so 90000 gives
    // 25:00:00.
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

platform::DateTime readStamp(platform::Engine& engine, const board::keys::TextKey& key) {
    const platform::DateTime now = engine.clock().utcNow();
    platform::PrefStore& prefs = engine.prefs();
    if (!key.exists(prefs)) return now;
    const std::optional<platform::DateTime> stamp = platform::parseDateTime(key.get(prefs));
    if (!stamp) {
        engine.log().warning("Stamp unreadable, set to now=>" + key.name());
        // The result is not needed: if the store refuses, the caller still gets now and the next
        // read tries again.
        writeStamp(engine, key);
        return now;
    }
    if (*stamp > now) {
        engine.log().warning("Stamp in the future, set to now=>" + key.name());
        writeStamp(engine, key);
        return now;
    }
    return *stamp;
}

bool writeStamp(platform::Engine& engine, const board::keys::TextKey& key) {
    if (key.set(engine.prefs(), platform::formatDateTime(engine.clock().utcNow()))) return true;
    engine.log().error("Stamp not stored=>" + key.name());
    return false;
}

void Countdown::configure(board::keys::TextKey key, double hours, platform::Text* label, std::function<void()> due) {
    key_ = std::move(key);
    hours_ = hours;
    label_ = label;
    due_ = std::move(due);
    // An enabled countdown shows its new period at once, so `due` may already run inside this
    // call.
    if (isActiveAndEnabled()) tick();
}

void Countdown::onEnable() { tick(); }

void Countdown::update() {
    sinceTick_ += time().unscaledDeltaTime;
    // The epsilon lets frames that add up to a hair under 0.5 s still count as a full tick.
    if (sinceTick_ + platform::kTimeEpsilon < kTickSeconds) return;
    tick();
}

double Countdown::quietSeconds() const {
    if (isDue()) return kTickSeconds;
    // The shown second is the whole part of what is left: it changes when the fraction runs out.
    // A little after, so the wake finds the new second already there.
    const double untilChange = left_ - std::floor(left_) + 0.001;
    // With 10.8 left right after a tick this gives 0.801, and the label then finds 9.999 and shows
    // 9 seconds; with 10.3 left the tick's 0.5 is the longer wait.
    return std::max(kTickSeconds - sinceTick_, untilChange);
}

void Countdown::tick() {
    sinceTick_ = 0;
    // Enabled before configure there is no key yet, so nothing is read or shown.
    if (key_.name().empty()) return;
    platform::Engine& engine = this->engine();
    stamp_ = readStamp(engine, key_);
    const double period = hours_ * 3600.0;
    left_ = std::clamp(period - engine.clock().utcNow().secondsSince(stamp_), 0.0, period);
    const std::string text = formatCountdown(left_);
    if (text != shown_) {
        shown_ = text;
        if (label_) label_->setText(text);
    }
    // Runs last, with left_ and the label up to date, and again at each tick until the stamp or
    // the period changes.
    if (isDue() && due_) due_();
}

}  // namespace economy
