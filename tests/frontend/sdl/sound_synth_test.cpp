// The synthesised sounds: every clip the game asks for exists, sounds, stays in range and differs.
#include "frontend/sdl/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "board/main_manager.h"

namespace frontend {
namespace {

int peak(const PcmClip& clip) {
    int p = 0;
    for (std::int16_t s : clip.samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

TEST(SoundSynth, MakesEveryClipTheGamePlaysAudibleInRangeAndDistinct) {
    const std::vector<PcmClip> clips = synthesizeEffects();
    ASSERT_EQ(clips.size(), kEffectClips.size());
    std::set<std::vector<std::int16_t>> seen;
    for (size_t i = 0; i < clips.size(); ++i) {
        const PcmClip& clip = clips[i];
        SCOPED_TRACE(clip.name);
        EXPECT_EQ(clip.name, kEffectClips[i]);
        EXPECT_TRUE(board::MainManager::isKnownClip(clip.name));
        EXPECT_GT(clip.seconds(), 0.02);
        EXPECT_LT(clip.seconds(), 2.0);
        // Loud enough to hear, with headroom for overlapping effects.
        EXPECT_GT(peak(clip), 8000);
        EXPECT_LE(peak(clip), 23000);
        EXPECT_TRUE(seen.insert(clip.samples).second) << "same samples as an earlier clip";
    }
}

TEST(SoundSynth, IsTheSameEveryRun) {
    const auto a = synthesizeEffects();
    const auto b = synthesizeEffects();
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].samples, b[i].samples) << a[i].name;
}

TEST(SoundSynth, MusicIsAQuietSeamlessLoopOfTwentyToThirtySeconds) {
    const PcmClip music = synthesizeMusic();
    EXPECT_EQ(music.name, kMusicClip);
    EXPECT_GE(music.seconds(), 20.0);
    EXPECT_LE(music.seconds(), 30.0);
    EXPECT_LE(peak(music), 23000);
    // No click at the seam: the last sample runs into the first like any two neighbours.
    int largestStep = 0;
    for (size_t i = 1; i < music.samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(music.samples[i] - music.samples[i - 1]));
    EXPECT_LE(std::abs(music.samples.front() - music.samples.back()), largestStep);
}

TEST(SoundSynth, WavHeaderDescribesTheSamples) {
    const PcmClip clip{"Test", 22050, {1, -1, 300, -300}};
    const std::vector<std::uint8_t> wav = encodeWav(clip);
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    const auto u32 = [&](size_t at) { return wav[at] | (wav[at + 1] << 8) | (wav[at + 2] << 16) | (wav[at + 3] << 24); };
    EXPECT_EQ(u32(24), 22050);  // sample rate
    EXPECT_EQ(u32(40), 8);      // data bytes
    EXPECT_EQ(wav[44 + 4], 300 & 0xff);
}

}  // namespace
}  // namespace frontend
