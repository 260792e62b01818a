// Mixing the game's clips into one output: one-shot voices over a music voice, each with headroom,
// and a look-ahead peak limiter on the sum, so no pile-up of effects clips. Plain samples, no SDL:
// the audio callback and the tests render through the same code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/sdl/sound_synth.h"

namespace frontend {

// -1 dBFS: the loudest sample the mixer lets out.
inline constexpr float kMixCeiling = 0.891f;

// Gain rides below 1 only where a peak would pass the ceiling. The signal is delayed by the
// look-ahead, so the gain has finished coming down when the peak arrives (a short ramp, no
// click); afterwards it comes back slowly, so a burst does not pump.
class PeakLimiter {
public:
    explicit PeakLimiter(int sampleRate, float ceiling = kMixCeiling, double lookAheadSeconds = 0.005,
                         double releaseSeconds = 0.15);

    // In place; the output lags the input by latency() samples.
    void process(float* samples, size_t count);
    int latency() const { return window_ - 1; }
    // The gain on the sample last written (1 when nothing is being held down).
    float gain() const { return lastGain_; }

private:
    float ceiling_;
    int window_;
    double release_;
    std::vector<float> delay_;  // the last `window_` input samples
    std::vector<double> held_;  // the released gain, summed for the ramp
    size_t at_ = 0;
    // The gains the samples in the delay need, as a queue whose front is the lowest: each entry is
    // lower than every later one, so the minimum costs nothing per sample.
    struct Need {
        std::uint64_t sample = 0;
        double gain = 1.0;
    };
    std::vector<Need> needs_;
    size_t needsFront_ = 0;
    size_t needsCount_ = 0;
    std::uint64_t sampleCount_ = 0;
    double heldSum_;
    double released_ = 1.0;
    float lastGain_ = 1.0f;
};

class Mixer {
public:
    // Voices beyond this many one-shots are dropped, as a phone's sound pool would.
    static constexpr int kMaxVoices = 24;
    // Each effect's gain, and the music's: clips peak at 0.7, so the music and two effects at
    // their peaks together still stay under full scale; more than that is the limiter's.
    static constexpr float kEffectGain = 0.5f;
    static constexpr float kMusicGain = 0.4f;

    enum class Start { Played, Dropped, Unknown };

    explicit Mixer(int sampleRate = kSynthSampleRate);

    int sampleRate() const { return rate_; }
    int latency() const { return limiter_.latency(); }

    // Replaces a clip of the same name.
    void addClip(const PcmClip& clip);
    bool hasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    int clipCount() const { return static_cast<int>(clips_.size()); }

    // Volume 0-1 on top of kEffectGain.
    Start playOneShot(std::string_view clip, float volume = 1.0f);
    void stopEffects() { voices_.clear(); }
    int activeVoices() const { return static_cast<int>(voices_.size()); }

    // Replaces the current music; false (and no music) for an unknown clip.
    bool playMusic(std::string_view clip, bool loop = true);
    void stopMusic() { music_ = {}; }
    // A paused music voice keeps its place and carries on from there.
    void setMusicPaused(bool paused) { musicPaused_ = paused; }
    bool musicPlaying() const { return music_.clip != nullptr; }

    // The next `count` samples, mono, in -kMixCeiling..kMixCeiling.
    void render(float* out, size_t count);
    std::vector<float> render(size_t count);

private:
    struct Voice {
        const std::vector<float>* clip = nullptr;
        double position = 0;  // in clip samples
        double step = 1;      // clip samples per output sample
        float gain = 1;
        bool loop = false;
    };
    struct Clip {
        int sampleRate = kSynthSampleRate;
        std::vector<float> samples;
    };

    Voice voiceFor(const Clip& clip, float gain, bool loop) const;
    // Adds the voice into out; false once a one-shot has ended.
    static bool mixVoice(Voice& voice, float* out, size_t count);

    int rate_;
    std::map<std::string, Clip, std::less<>> clips_;
    std::vector<Voice> voices_;
    Voice music_;
    bool musicPaused_ = false;
    PeakLimiter limiter_;
};

}  // namespace frontend
