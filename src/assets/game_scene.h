// Puts the game into an engine: content loaders, prefabs and the game scene ("Game"): the main
// camera, the background theme, the canvas and the long-lived managers.
#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace assets {

inline constexpr const char* kGameScene = "Game";
// The font every interface text is set to when the game flow starts.
inline constexpr const char* kInterfaceFont = "Font/FDZH_GBK";

void installGame(platform::Engine& engine, const std::string& contentDir);

}  // namespace assets
