// The mixer: voices summed in floats, then the limiter on the sum.
#include "frontend/sdl/mixer.h"

#include <algorithm>
#include <cmath>

namespace frontend {

PeakLimiter::PeakLimiter(int sampleRate, float ceiling, double lookAheadSeconds, double releaseSeconds)
    : ceiling_(ceiling),
      window_(std::max(1, static_cast<int>(std::lround(lookAheadSeconds * sampleRate)))),
      release_(1.0 - std::exp(-1.0 / std::max(1.0, releaseSeconds * sampleRate))),
      delay_(static_cast<size_t>(window_), 0.0f),
      held_(static_cast<size_t>(window_), 1.0),
      needs_(static_cast<size_t>(window_)),
      heldSum_(window_) {}

void PeakLimiter::process(float* samples, size_t count) {
    // Aim a hair under the ceiling so rounding in the ramp's running sum never lands above it.
    const double target = ceiling_ * 0.999;
    for (size_t n = 0; n < count; ++n) {
        const float in = samples[n];
        const double level = std::abs(static_cast<double>(in));
        const double wanted = level > target ? target / level : 1.0;
        // The lowest gain any sample still in the delay needs, held until it has gone out...
        const size_t size = needs_.size();
        if (needsCount_ > 0 && needs_[needsFront_].sample + size <= sampleCount_) {
            needsFront_ = (needsFront_ + 1) % size;
            --needsCount_;
        }
        while (needsCount_ > 0 && needs_[(needsFront_ + needsCount_ - 1) % size].gain >= wanted) --needsCount_;
        needs_[(needsFront_ + needsCount_) % size] = {sampleCount_++, wanted};
        ++needsCount_;
        const double lowest = needs_[needsFront_].gain;
        // ...coming back up slowly after it...
        released_ = std::min(lowest, released_ + (1.0 - released_) * release_);
        // ...and averaged over the look-ahead: the ramp down ends on the peak, never after it.
        heldSum_ += released_ - held_[at_];
        held_[at_] = released_;
        const double gain = std::min(1.0, heldSum_ / window_);
        delay_[at_] = in;
        at_ = (at_ + 1) % delay_.size();
        const float out = static_cast<float>(delay_[at_] * gain);
        // Only a guard: the gain above already keeps every sample inside.
        samples[n] = std::clamp(out, -ceiling_, ceiling_);
        lastGain_ = static_cast<float>(gain);
    }
}

Mixer::Mixer(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : kSynthSampleRate), limiter_(rate_) {}

void Mixer::addClip(const PcmClip& clip) {
    Clip converted{clip.sampleRate > 0 ? clip.sampleRate : rate_, {}};
    converted.samples.reserve(clip.samples.size());
    for (std::int16_t s : clip.samples) converted.samples.push_back(static_cast<float>(s) / 32768.0f);
    const auto it = clips_.find(clip.name);
    if (it == clips_.end()) {
        clips_.emplace(clip.name, std::move(converted));
        return;
    }
    // Voices point into the old samples.
    std::erase_if(voices_, [&](const Voice& v) { return v.clip == &it->second.samples; });
    if (music_.clip == &it->second.samples) music_ = {};
    it->second = std::move(converted);
}

Mixer::Voice Mixer::voiceFor(const Clip& clip, float gain, bool loop) const {
    return Voice{&clip.samples, 0.0, static_cast<double>(clip.sampleRate) / rate_, gain, loop};
}

Mixer::Start Mixer::playOneShot(std::string_view clip, float volume) {
    const auto it = clips_.find(clip);
    if (it == clips_.end()) return Start::Unknown;
    if (voices_.size() >= static_cast<size_t>(kMaxVoices)) return Start::Dropped;
    voices_.push_back(voiceFor(it->second, kEffectGain * std::clamp(volume, 0.0f, 1.0f), false));
    return Start::Played;
}

bool Mixer::playMusic(std::string_view clip, bool loop) {
    const auto it = clips_.find(clip);
    if (it == clips_.end()) {
        music_ = {};
        return false;
    }
    music_ = voiceFor(it->second, kMusicGain, loop);
    return true;
}

bool Mixer::mixVoice(Voice& voice, float* out, size_t count) {
    const std::vector<float>& s = *voice.clip;
    const size_t size = s.size();
    if (size == 0) return false;
    for (size_t n = 0; n < count; ++n) {
        if (voice.position >= static_cast<double>(size)) {
            if (!voice.loop) return false;
            voice.position = std::fmod(voice.position, static_cast<double>(size));
        }
        const size_t i = static_cast<size_t>(voice.position);
        const double frac = voice.position - static_cast<double>(i);
        // The next sample of a loop is its first; a one-shot's is silence.
        const float next = i + 1 < size ? s[i + 1] : (voice.loop ? s[0] : 0.0f);
        const double value = frac > 0 ? s[i] + (next - s[i]) * frac : s[i];
        out[n] += static_cast<float>(value * voice.gain);
        voice.position += voice.step;
    }
    return true;
}

void Mixer::render(float* out, size_t count) {
    std::fill(out, out + count, 0.0f);
    if (music_.clip && !musicPaused_ && !mixVoice(music_, out, count)) music_ = {};
    std::erase_if(voices_, [&](Voice& v) { return !mixVoice(v, out, count); });
    limiter_.process(out, count);
}

std::vector<float> Mixer::render(size_t count) {
    std::vector<float> out(count);
    render(out.data(), count);
    return out;
}

}  // namespace frontend
