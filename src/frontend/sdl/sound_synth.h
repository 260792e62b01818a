// The game's sounds, made at start from oscillators, envelopes and noise: one short clip per
// effect the game plays by name, and a gentle music loop. Plain samples, no SDL.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

inline constexpr int kSynthSampleRate = 22050;
inline constexpr const char* kMusicClip = "Music";

// Mono 16-bit samples.
struct PcmClip {
    std::string name;
    int sampleRate = kSynthSampleRate;
    std::vector<std::int16_t> samples;

    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

// The effects the game asks for (MainManager's clip names).
inline constexpr std::array<std::string_view, 17> kEffectClips{
    "BtnClick",  "EmptyTube", "FilledTube",  "WaterPour",   "CorkPop",     "KeyCollect", "Confetti",
    "GameWon",   "GameLose",  "StarCollect", "GemsCollect", "GemsReceive", "ShopBoxPop", "TubeUnlock",
    "keyUseClip", "boxOpenClip", "chestOpenClip",
};

// One clip per name of kEffectClips, in that order. Deterministic.
std::vector<PcmClip> synthesizeEffects(int sampleRate = kSynthSampleRate);
// A seamless loop of about 24 s, named kMusicClip.
PcmClip synthesizeMusic(int sampleRate = kSynthSampleRate);

// The clip as a RIFF/WAVE file in memory, to hear a clip outside the game.
std::vector<std::uint8_t> encodeWav(const PcmClip& clip);

}  // namespace frontend
