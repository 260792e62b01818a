// Synthesis: every clip is a float buffer built from a few voices, then scaled to a fixed peak.
#include "frontend/sdl/sound_synth.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace frontend {
namespace {

// Sound clips are computed from formulas and fixed seeds, with no recorded samples. Each effect
// function adds tones and filtered noise bursts into a Buffer of doubles, and finish scales the
// sum to a common peak and converts it to 16-bit mono. The music is built the same way, except
// that its notes wrap around the end so that it can loop. A separate encoder turns a finished clip
// into the bytes of a WAV file.
constexpr double kPi = 3.14159265358979323846;
// Every clip peaks here; the mixer gives each voice its share of the headroom.
constexpr double kPeak = 0.7;

// Deterministic white noise (xorshift), so every run makes the same clips.
class Noise {
public:
    // A zero state would stay zero through all the shifts, so seed 0 becomes 1.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state to the range -1 to 1: a state of 2147483648 gives 0.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Twelve steps double the frequency: 69 gives 440 Hz, 81 gives 880 Hz.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

class Buffer {
public:
    // At least one sample is kept, so the modulo in tone never divides by zero.
    Buffer(int rate, double seconds) : rate_(rate), data_(static_cast<size_t>(std::max(1.0, seconds * rate)), 0.0) {}

    int rate() const { return rate_; }
    size_t size() const { return data_.size(); }
    double& at(size_t i) { return data_[i]; }

    // A tone from `start` for `length` seconds with a few harmonics and a pitch glide; attack then
    // exponential decay. Wraps past the end when `wrap` (for loops).
    void tone(double start, double length, double hz, double endHz, double gain, double attack, double decay,
              std::initializer_list<double> harmonics = {1.0}, bool wrap = false) {
        const size_t first = static_cast<size_t>(start * rate_);
        const size_t count = static_cast<size_t>(length * rate_);
        double phase = 0;
        for (size_t n = 0; n < count; ++n) {
            const size_t i = first + n;
            if (i >= data_.size() && !wrap) break;
            const double t = static_cast<double>(n) / rate_;
            // The glide is linear in Hz: from 1800 to 1400 it passes 1600 halfway.
            const double hzNow = hz + (endHz - hz) * (t / length);
            // The phase is summed sample by sample because the pitch moves; multiplying the
            // current pitch by the time would bend the glide too far.
            phase += 2 * kPi * hzNow / rate_;
            double v = 0;
            int k = 1;
            // The k-th entry is the level of k times the base frequency, so {1.0, 0.3} adds the
            // octave at 0.3.
            for (double h : harmonics) v += h * std::sin(phase * k++);
            // The decay runs from the note's start, not from the end of the attack. With attack
            // 0.6 and decay 2.0 the level at 0.6 s is exp(-0.3), about 0.74.
            const double env = std::min(1.0, attack > 0 ? t / attack : 1.0) * std::exp(-t / decay);
            data_[i % data_.size()] += gain * env * v;
        }
    }

    // Noise through a one-pole low-pass (cutoff in Hz), shaped by `envelope(t)`.
    void noise(double start, double length, double cutoff, double gain, std::uint32_t seed,
               const std::function<double(double)>& envelope) {
        Noise source(seed);
        // The filter's step towards each new sample: 900 Hz at a rate of 44100 gives about 0.12,
        // and a higher cutoff follows the noise more closely.
        const double a = 1.0 - std::exp(-2 * kPi * cutoff / rate_);
        double low = 0;
        const size_t first = static_cast<size_t>(start * rate_);
        const size_t count = static_cast<size_t>(length * rate_);
        // Unlike a wrapped tone, noise is cut at the buffer's end.
        for (size_t n = 0; n < count && first + n < data_.size(); ++n) {
            low += a * (source.next() - low);
            data_[first + n] += gain * envelope(static_cast<double>(n) / rate_) * low;
        }
    }

    // Gains within a clip only set the balance between its voices, since the loudest sample ends
    // at 0.7 of full scale, about 22937. A silent buffer gets scale 0 instead of a division by
    // zero.
    PcmClip finish(std::string name) const {
        double peak = 0;
        for (double v : data_) peak = std::max(peak, std::abs(v));
        const double scale = peak > 0 ? kPeak / peak : 0;
        PcmClip clip{std::move(name), rate_, {}};
        clip.samples.reserve(data_.size());
        for (double v : data_)
            clip.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v * scale, -1.0, 1.0) * 32767)));
        return clip;
    }

private:
    int rate_;
    std::vector<double> data_;
};

PcmClip btnClick(int rate) {
    Buffer b(rate, 0.05);
    // The clip lasts about six decay times, so the tone has faded to roughly 0.002 when it is cut.
    b.tone(0, 0.05, 1800, 1400, 1.0, 0.001, 0.008);
    b.noise(0, 0.01, 6000, 0.4, 11, [](double t) { return std::exp(-t / 0.002); });
    return b.finish("BtnClick");
}

PcmClip emptyTube(int rate) {
    Buffer b(rate, 0.14);
    b.tone(0, 0.14, 320, 180, 1.0, 0.002, 0.04, {1.0, 0.3});
    return b.finish("EmptyTube");
}

PcmClip filledTube(int rate) {
    Buffer b(rate, 0.45);
    b.tone(0, 0.45, noteHz(81), noteHz(81), 0.8, 0.003, 0.12, {1.0, 0.2, 0.1});
    b.tone(0.06, 0.39, noteHz(88), noteHz(88), 0.6, 0.003, 0.12, {1.0, 0.2});
    return b.finish("FilledTube");
}

PcmClip waterPour(int rate) {
    Buffer b(rate, 0.8);
    // Burbling: low-passed noise with a wobbling level, plus bubbles that rise as the tube fills.
    b.noise(0, 0.8, 900, 1.0, 23, [](double t) {
        // Fades in over 50 ms and out over the last 200 ms; at 0.7 s the level is half. The 0.8
        // must match the length passed to noise.
        const double fade = std::min(1.0, t / 0.05) * std::min(1.0, (0.8 - t) / 0.2);
        return fade * (0.6 + 0.4 * std::sin(2 * kPi * 11 * t));
    });
    for (int i = 0; i < 7; ++i) {
        // Bubbles start 100 ms apart and last 60 ms, so they don't overlap; the last ends at 0.71
        // s, inside the clip.
        const double start = 0.05 + i * 0.1;
        b.tone(start, 0.06, 500 + 60.0 * i, 800 + 70.0 * i, 0.15, 0.005, 0.02);
    }
    return b.finish("WaterPour");
}

PcmClip corkPop(int rate) {
    Buffer b(rate, 0.15);
    b.noise(0, 0.05, 3000, 1.0, 37, [](double t) { return std::exp(-t / 0.01); });
    b.tone(0, 0.15, 700, 180, 0.8, 0.001, 0.03);
    return b.finish("CorkPop");
}

PcmClip keyCollect(int rate) {
    Buffer b(rate, 0.55);
    const int notes[] = {84, 88, 91, 96};
    // Each note starts 70 ms after the one before and is shortened by as much, so all four ring to
    // the clip's end.
    for (int i = 0; i < 4; ++i)
        b.tone(i * 0.07, 0.55 - i * 0.07, noteHz(notes[i]), noteHz(notes[i]), 0.6, 0.002, 0.15, {1.0, 0.25});
    return b.finish("KeyCollect");
}

PcmClip confetti(int rate) {
    Buffer b(rate, 0.6);
    Noise timing(41);
    for (int i = 0; i < 14; ++i) {
        // Brings the noise value into 0 to 0.5 s, so the latest 30 ms burst still ends before 0.6
        // s. The seed 100 + i gives each burst its own noise.
        const double start = 0.5 * (timing.next() * 0.5 + 0.5);
        b.noise(start, 0.03, 5000, 0.5, 100 + i, [](double t) { return std::exp(-t / 0.006); });
    }
    b.noise(0, 0.08, 2000, 1.0, 43, [](double t) { return std::exp(-t / 0.02); });
    return b.finish("Confetti");
}

PcmClip gameWon(int rate) {
    Buffer b(rate, 1.6);
    // A short fanfare: three quick notes up, then the held chord.
    const int melody[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i)
        b.tone(i * 0.14, 0.3, noteHz(melody[i]), noteHz(melody[i]), 0.7, 0.005, 0.12, {1.0, 0.5, 0.25, 0.12});
    // The chord enters at 0.45 s, while the third melody note still rings until 0.58 s, and lasts
    // to the end of the clip.
    for (int note : {72, 76, 79, 84})
        b.tone(0.45, 1.15, noteHz(note), noteHz(note), 0.45, 0.01, 0.45, {1.0, 0.4, 0.2, 0.1});
    return b.finish("GameWon");
}

PcmClip gameLose(int rate) {
    Buffer b(rate, 0.9);
    b.tone(0, 0.35, noteHz(67), noteHz(66), 0.7, 0.01, 0.2, {1.0, 0.3, 0.2});
    // The second, lower note starts 50 ms before the first ends, so there is no gap between them.
    b.tone(0.3, 0.6, noteHz(63), noteHz(61), 0.7, 0.01, 0.3, {1.0, 0.3, 0.2});
    return b.finish("GameLose");
}

PcmClip starCollect(int rate) {
    Buffer b(rate, 0.4);
    b.tone(0, 0.4, noteHz(88), noteHz(96), 0.7, 0.002, 0.1, {1.0, 0.3});
    b.tone(0.05, 0.35, noteHz(100), noteHz(100), 0.3, 0.002, 0.08);
    return b.finish("StarCollect");
}

PcmClip gemsCollect(int rate) {
    Buffer b(rate, 0.35);
    // The classic coin: a short note and a higher held one.
    b.tone(0, 0.07, noteHz(83), noteHz(83), 0.7, 0.001, 0.05, {1.0, 0.4});
    b.tone(0.07, 0.28, noteHz(88), noteHz(88), 0.7, 0.001, 0.1, {1.0, 0.4});
    return b.finish("GemsCollect");
}

PcmClip gemsReceive(int rate) {
    Buffer b(rate, 0.6);
    for (int i = 0; i < 5; ++i) {
        // Alternates low and high while climbing: 86, 92, 88, 94, 90.
        const int note = 86 + (i % 2) * 5 + i;
        b.tone(i * 0.08, 0.25, noteHz(note), noteHz(note), 0.5, 0.001, 0.07, {1.0, 0.3});
    }
    return b.finish("GemsReceive");
}

PcmClip shopBoxPop(int rate) {
    Buffer b(rate, 0.35);
    b.noise(0, 0.06, 2500, 1.0, 59, [](double t) { return std::exp(-t / 0.015); });
    b.tone(0, 0.1, 300, 900, 0.6, 0.001, 0.03);
    b.tone(0.08, 0.27, noteHz(91), noteHz(91), 0.4, 0.002, 0.08);
    return b.finish("ShopBoxPop");
}

PcmClip tubeUnlock(int rate) {
    Buffer b(rate, 0.45);
    b.noise(0, 0.02, 4000, 0.6, 67, [](double t) { return std::exp(-t / 0.004); });
    b.tone(0.03, 0.42, noteHz(72), noteHz(84), 0.6, 0.01, 0.15, {1.0, 0.3, 0.1});
    return b.finish("TubeUnlock");
}

PcmClip keyUse(int rate) {
    Buffer b(rate, 0.4);
    // A key turning in a lock: two dry clicks, then a small bright ping.
    b.noise(0, 0.015, 3200, 0.9, 71, [](double t) { return std::exp(-t / 0.004); });
    b.noise(0.09, 0.02, 2200, 0.9, 73, [](double t) { return std::exp(-t / 0.005); });
    b.tone(0.12, 0.28, noteHz(93), noteHz(93), 0.45, 0.002, 0.07, {1.0, 0.5});
    return b.finish("keyUseClip");
}

PcmClip boxOpen(int rate) {
    Buffer b(rate, 1.0);
    // The progression box: a soft thump, a rising sweep and a bright arpeggio.
    b.tone(0, 0.15, 140, 70, 0.7, 0.002, 0.06);
    b.tone(0.05, 0.4, noteHz(60), noteHz(84), 0.35, 0.02, 0.2, {1.0, 0.3});
    const int notes[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i)
        b.tone(0.3 + i * 0.09, 0.45, noteHz(notes[i]), noteHz(notes[i]), 0.4, 0.002, 0.15, {1.0, 0.3, 0.1});
    return b.finish("boxOpenClip");
}

PcmClip chestOpen(int rate) {
    Buffer b(rate, 0.7);
    // A gift box's lid: a wooden knock, a puff of air and a two-note chime.
    b.tone(0, 0.08, 220, 160, 0.7, 0.001, 0.03, {1.0, 0.5});
    b.noise(0.02, 0.2, 1500, 0.5, 79, [](double t) { return std::exp(-t / 0.06); });
    b.tone(0.15, 0.5, noteHz(84), noteHz(84), 0.4, 0.002, 0.14, {1.0, 0.4});
    b.tone(0.25, 0.45, noteHz(91), noteHz(91), 0.35, 0.002, 0.14, {1.0, 0.4});
    return b.finish("chestOpenClip");
}

}  // namespace

std::vector<PcmClip> synthesizeEffects(int sampleRate) {
    const int rate = sampleRate > 0 ? sampleRate : kSynthSampleRate;
    return {btnClick(rate),   emptyTube(rate),   filledTube(rate),  waterPour(rate), corkPop(rate),
            keyCollect(rate), confetti(rate),    gameWon(rate),     gameLose(rate),  starCollect(rate),
            gemsCollect(rate), gemsReceive(rate), shopBoxPop(rate), tubeUnlock(rate), keyUse(rate),
            boxOpen(rate),    chestOpen(rate)};
}

PcmClip synthesizeMusic(int sampleRate) {
    const int rate = sampleRate > 0 ? sampleRate : kSynthSampleRate;
    // 10 bars of 4 beats at 100 beats a minute: 24 s. Notes that ring past the end wrap to the
    // start, so the loop has no seam.
    constexpr double beat = 0.6;
    constexpr int bars = 10;
    Buffer b(rate, bars * 4 * beat);
    // Roots of a calm progression (C Am F G C Am Dm G F G), chords as triads over the root.
    const int roots[bars] = {48, 45, 41, 43, 48, 45, 50, 43, 41, 43};
    const bool minor[bars] = {false, true, false, false, false, true, true, false, false, false};
    const int pentatonic[] = {72, 74, 76, 79, 81, 84};
    Noise pick(2026);
    for (int bar = 0; bar < bars; ++bar) {
        const double t0 = bar * 4 * beat;
        const int root = roots[bar];
        // A minor third is 3 semitones above the root, a major one 4.
        const int third = root + (minor[bar] ? 3 : 4);
        // The third goes up an octave and the fifth too (19 is 12 + 7): root 48 gives 48, 64 and
        // 67. Each chord rings 0.8 s into the next bar, under that chord's slow attack, and the
        // last one wraps into the first bar.
        for (int note : {root, third + 12, root + 19})
            b.tone(t0, 4 * beat + 0.8, noteHz(note), noteHz(note), 0.12, 0.6, 2.0, {1.0, 0.15}, true);
        b.tone(t0, 2 * beat, noteHz(root - 12), noteHz(root - 12), 0.18, 0.02, 0.8, {1.0, 0.3}, true);
        // A soft plucked melody on most eighth notes, picked from the pentatonic scale.
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Leaves out about 35 percent of the eighths. A rest uses one random value and a note
            // two, so another threshold changes the whole melody after it.
            if (pick.next() < -0.3) continue;
            // The factor 5.99 keeps the index within 0 to 5, the six notes of the scale.
            const int index = static_cast<int>((pick.next() * 0.5 + 0.5) * 5.99);
            const int note = pentatonic[index];
            b.tone(t0 + eighth * beat / 2, 0.9, noteHz(note), noteHz(note), 0.07, 0.005, 0.25, {1.0, 0.2}, true);
        }
    }
    return b.finish(kMusicClip);
}

std::vector<std::uint8_t> encodeWav(const PcmClip& clip) {
    // The header's sizes are 32-bit: a longer clip is cut to what they can say. Written into a
    // buffer of the final size (GCC 12 takes growing a reserved vector by 4-byte inserts for an
    // overflow, wrongly: -Wstringop-overflow).
    constexpr std::size_t kHeader = 44;
    const std::size_t samples = std::min<std::size_t>(clip.samples.size(), (UINT32_MAX - (kHeader - 8)) / 2);
    const auto dataBytes = static_cast<std::uint32_t>(samples * 2);
    std::vector<std::uint8_t> out(kHeader + dataBytes);
    std::size_t at = 0;
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(s[i]);
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto u16 = [&](std::uint16_t v) {
        out[at++] = static_cast<std::uint8_t>(v);
        out[at++] = static_cast<std::uint8_t>(v >> 8);
    };
    text("RIFF");
    u32(static_cast<std::uint32_t>(kHeader - 8) + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(clip.sampleRate));
    u32(static_cast<std::uint32_t>(clip.sampleRate) * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (std::size_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(clip.samples[i]));
    return out;
}

}  // namespace frontend
