// The headless audio recorder.
#include "platform/services/audio.h"

namespace platform {

// Records sound requests and tracks what would be heard. Each call that changes or plays something
// is logged first, so one-shots dropped while effects are off appear in calls_ but not in
// oneShots_ or counts_. Music is remembered separately from its on/off switch.
void HeadlessAudio::playOneShot(std::string_view clip, float volume) {
    calls_.push({AudioCallKind::OneShot, std::string(clip), volume, false});
    if (!effectsEnabled_) return;
    oneShots_.push({std::string(clip), volume});
    auto it = counts_.find(clip);
    // The key string is built only for a clip's first hearing; later lookups use the view
    // directly.
    if (it == counts_.end()) it = counts_.emplace(std::string(clip), 0).first;
    ++it->second;
}

void HeadlessAudio::playMusic(std::string_view clip, bool loop) {
    calls_.push({AudioCallKind::PlayMusic, std::string(clip), 1.0f, loop});
    music_ = clip;
    musicLoop_ = loop;
}

void HeadlessAudio::stopMusic() {
    calls_.push({AudioCallKind::StopMusic, {}, 1.0f, false});
    // musicEnabled_ is left alone, so the next playMusic is audible only if music is on.
    music_.clear();
    musicLoop_ = false;
}

void HeadlessAudio::setMusicEnabled(bool enabled) {
    calls_.push({AudioCallKind::SetMusicEnabled, {}, 1.0f, enabled});
    musicEnabled_ = enabled;
}

void HeadlessAudio::setEffectsEnabled(bool enabled) {
    calls_.push({AudioCallKind::SetEffectsEnabled, {}, 1.0f, enabled});
    effectsEnabled_ = enabled;
}

int HeadlessAudio::oneShotCount(std::string_view clip) const {
    const auto it = counts_.find(clip);
    return it == counts_.end() ? 0 : it->second;
}

void HeadlessAudio::clear() {
    calls_.clear();
    oneShots_.clear();
    counts_.clear();
}

}  // namespace platform
