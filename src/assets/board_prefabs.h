// The board's templates as prefab builders: the tube body, the tube skins, the key, the
// instruction text, the tutorial board and the confetti of a completed tube.
#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace assets {

// Skins found in content/skins/tube_<n>.json become "Tube_Template/Tube_<n>".
void registerBoardPrefabs(platform::Engine& engine, const std::string& contentDir);

// Sprite names the front-end draws; the game only names them.
namespace sprites {
// The glass is named with its skin's number: "Tube/GlassBack/3".
inline constexpr const char* kGlassBack = "Tube/GlassBack";
inline constexpr const char* kGlassFront = "Tube/GlassFront";
// A skin's sheen, a band of light over its glass: "Tube/Sheen/29".
inline constexpr const char* kGlassSheen = "Tube/Sheen";
inline constexpr const char* kLiquidSlot = "Tube/LiquidSlot";
inline constexpr const char* kFoam = "Tube/Foam";
inline constexpr const char* kStream = "Tube/Stream";
inline constexpr const char* kBubbles = "Tube/Bubbles";
inline constexpr const char* kTick = "Tube/Tick";
inline constexpr const char* kHighlight = "Tube/Highlight";
inline constexpr const char* kArrow = "Tube/Arrow";
inline constexpr const char* kKey = "Key";
inline constexpr const char* kSparkle = "Key/Sparkle";
inline constexpr const char* kInstruction = "Board/Instruction";
inline constexpr const char* kConfetti = "Board/Confetti";
}  // namespace sprites

}  // namespace assets
