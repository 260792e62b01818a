// The mixer: the loudest pile-ups of the game's sounds stay under -1 dBFS, a single effect (or an
// effect over the music) comes out as it went in, and the limiter neither clips nor pumps.
#include "frontend/sdl/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace frontend {
namespace {

constexpr double kPi = 3.14159265358979323846;

float peakOf(const std::vector<float>& samples) {
    float p = 0;
    for (float s : samples) p = std::max(p, std::abs(s));
    return p;
}

// Made once: synthesis is the slow part of these tests.
const std::vector<PcmClip>& effects() {
    static const std::vector<PcmClip> clips = synthesizeEffects();
    return clips;
}
const PcmClip& music() {
    static const PcmClip clip = synthesizeMusic();
    return clip;
}

Mixer gameMixer() {
    Mixer mixer;
    for (const PcmClip& clip : effects()) mixer.addClip(clip);
    mixer.addClip(music());
    return mixer;
}

const PcmClip& clipNamed(const std::vector<PcmClip>& clips, const std::string& name) {
    return *std::find_if(clips.begin(), clips.end(), [&](const PcmClip& c) { return c.name == name; });
}

// A clip starting at a time, for building a moment of play.
struct Cue {
    double at = 0;
    std::string clip;
};

struct Moment {
    std::vector<Cue> cues;
    std::vector<float> mixed;  // what the mixer made
    std::vector<float> summed;  // the plain sum of the same voices at the same gains
};

constexpr size_t kBuffer = 512;

// Cues start at the buffer they fall in, as the game's calls land between callbacks.
size_t startOf(const Cue& cue, int rate) { return static_cast<size_t>(cue.at * rate) / kBuffer * kBuffer; }

// Renders the cues (and the music from the start) in buffers of the callback's size.
Moment play(std::vector<Cue> cues, double seconds) {
    Mixer mixer = gameMixer();
    const int rate = mixer.sampleRate();
    const size_t total = static_cast<size_t>(seconds * rate);
    std::sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.at < b.at; });

    Moment moment{cues, std::vector<float>(total), std::vector<float>(total, 0.0f)};
    for (size_t i = 0; i < total; ++i)
        moment.summed[i] = Mixer::kMusicGain * music().samples[i % music().samples.size()] / 32768.0f;
    for (const Cue& cue : cues) {
        const size_t start = startOf(cue, rate);
        const PcmClip& clip = clipNamed(effects(), cue.clip);
        for (size_t i = 0; i < clip.samples.size() && start + i < total; ++i)
            moment.summed[start + i] += Mixer::kEffectGain * clip.samples[i] / 32768.0f;
    }

    mixer.playMusic(kMusicClip, true);
    size_t next = 0;
    for (size_t done = 0; done < total;) {
        while (next < cues.size() && startOf(cues[next], rate) == done) {
            EXPECT_EQ(mixer.playOneShot(cues[next].clip), Mixer::Start::Played) << cues[next].clip;
            ++next;
        }
        const size_t n = std::min(kBuffer, total - done);
        mixer.render(moment.mixed.data() + done, n);
        done += n;
    }
    return moment;
}

std::vector<Cue> at(double t, std::initializer_list<const char*> clips, int times = 1, double apart = 0) {
    std::vector<Cue> cues;
    for (int i = 0; i < times; ++i)
        for (const char* c : clips) cues.push_back({t + i * apart, c});
    return cues;
}

std::vector<Cue> operator+(std::vector<Cue> a, const std::vector<Cue>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Mixer, TheLoudestMomentsStayUnderMinusOneDecibel) {
    std::vector<Cue> everyEffect;
    for (std::string_view name : kEffectClips) everyEffect.push_back({0.2, std::string(name)});
    struct Case {
        const char* what;
        std::vector<Cue> cues;
    };
    const Case cases[] = {
        {"six pours at once", at(0.2, {"WaterPour"}, 6)},
        {"six pours, the win, confetti and three stars at once",
         at(0.2, {"WaterPour"}, 6) + at(0.2, {"GameWon", "Confetti", "StarCollect", "StarCollect", "StarCollect"})},
        {"six pours a few milliseconds apart, then the win and the stars popping in",
         at(0.2, {"WaterPour"}, 6, 0.013) + at(0.3, {"CorkPop", "FilledTube"}) + at(0.35, {"GameWon", "Confetti"}) +
             at(0.45, {"StarCollect"}, 3, 0.1) + at(0.5, {"GemsCollect"}, 3, 0.05)},
        {"every effect at once", everyEffect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Moment m = play(c.cues, 2.5);
        // Without the limiter these would clip: the test would prove nothing otherwise.
        EXPECT_GT(peakOf(m.summed), 1.0f);
        EXPECT_LE(peakOf(m.mixed), kMixCeiling);
        EXPECT_EQ(std::count_if(m.mixed.begin(), m.mixed.end(), [](float s) { return std::abs(s) >= 1.0f; }), 0);
        // Limited, not silenced: the pile-up is still about as loud as it may be.
        EXPECT_GT(peakOf(m.mixed), 0.8f * kMixCeiling);
    }
}

TEST(Mixer, OneEffectOrAnEffectOverTheMusicPassesUntouched) {
    std::vector<std::vector<Cue>> cases;
    for (std::string_view name : kEffectClips) cases.push_back({{0.1, std::string(name)}});
    cases.push_back(at(0.1, {"WaterPour", "FilledTube"}));  // an ordinary pour
    for (const std::vector<Cue>& cues : cases) {
        SCOPED_TRACE(cues.front().clip);
        const Moment m = play(cues, 2.0);
        ASSERT_LE(peakOf(m.summed), kMixCeiling);
        // Same samples, only later by the limiter's look-ahead: the shape is kept, nothing squashed.
        const int lag = Mixer().latency();
        float worst = 0;
        for (size_t i = static_cast<size_t>(lag); i < m.mixed.size(); ++i)
            worst = std::max(worst, std::abs(m.mixed[i] - m.summed[i - static_cast<size_t>(lag)]));
        EXPECT_LT(worst, 1e-6f);
    }
}

TEST(Mixer, VoicesEndAndAreCapped) {
    Mixer mixer = gameMixer();
    for (int i = 0; i < Mixer::kMaxVoices; ++i) EXPECT_EQ(mixer.playOneShot("BtnClick"), Mixer::Start::Played);
    EXPECT_EQ(mixer.playOneShot("BtnClick"), Mixer::Start::Dropped);
    EXPECT_EQ(mixer.playOneShot("NoSuchClip"), Mixer::Start::Unknown);
    mixer.render(static_cast<size_t>(mixer.sampleRate() * 0.2));  // the click is 50 ms
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(Mixer, TheMusicPausesInPlace) {
    Mixer mixer = gameMixer();
    EXPECT_FALSE(mixer.playMusic("NoSuchClip"));
    ASSERT_TRUE(mixer.playMusic(kMusicClip));
    const std::vector<float> first = mixer.render(4096);
    mixer.setMusicPaused(true);
    mixer.render(static_cast<size_t>(mixer.latency()));  // what was already in the look-ahead
    EXPECT_EQ(peakOf(mixer.render(8192)), 0.0f) << "paused music is silent";
    // Carries on where it stopped: compare with a mixer that never paused.
    mixer.setMusicPaused(false);
    const std::vector<float> resumed = mixer.render(4096);
    Mixer straight = gameMixer();
    straight.playMusic(kMusicClip);
    straight.render(4096);
    const std::vector<float> expected = straight.render(4096);
    const size_t lag = static_cast<size_t>(mixer.latency());
    for (size_t i = lag; i < resumed.size(); i += 97) EXPECT_NEAR(resumed[i], expected[i], 1e-6f) << i;
    EXPECT_GT(peakOf(first), 0.01f);
}

TEST(PeakLimiter, HoldsALoudToneAtTheCeilingWithoutPumpingAndLetsGoAfter) {
    const int rate = 22050;
    PeakLimiter limiter(rate);
    // Quiet, then a tone at twice full scale, then quiet again.
    std::vector<float> s(static_cast<size_t>(rate * 3));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double level = t >= 1.0 && t < 2.0 ? 2.0 : 0.3;
        s[i] = static_cast<float>(level * std::sin(2 * kPi * 440 * t));
    }
    std::vector<double> gains;
    for (size_t i = 0; i < s.size(); i += 64) {
        limiter.process(s.data() + i, std::min<size_t>(64, s.size() - i));
        gains.push_back(limiter.gain());
    }
    EXPECT_LE(peakOf(s), kMixCeiling);
    const auto window = [&](double from, double to) {
        return std::vector<float>(s.begin() + static_cast<long>(from * rate), s.begin() + static_cast<long>(to * rate));
    };
    EXPECT_NEAR(peakOf(window(0.0, 0.99)), 0.3f, 0.01f) << "quiet passes untouched";
    EXPECT_GT(peakOf(window(1.2, 1.9)), 0.85f) << "the loud tone is held just under the ceiling";
    const auto gainAt = [&](double t) { return gains[static_cast<size_t>(t * rate / 64)]; };
    EXPECT_NEAR(gainAt(1.3), gainAt(1.8), 0.01) << "a steady tone gets a steady gain";
    EXPECT_LT(gainAt(2.05), 0.9) << "the gain comes back slowly";
    EXPECT_GT(gainAt(2.9), 0.99) << "and is back once the burst is over";
}

}  // namespace
}  // namespace frontend
