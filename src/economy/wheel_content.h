// The spin wheel's content (content/wheel.json): its segments in draw order, clockwise from the
// top, each a prize kind, the amount it pays, its weight, picture and colour; and the turn. A table
// with a negative weight, or whose weights sum to zero, is refused with "Wheel content broken=>"
// and the reason, and the wheel is not offered.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/content_files.h"
#include "platform/storage/json.h"

namespace platform {
class Engine;
}

namespace economy {

enum class SpinItemName { gems = 0, coins = 1, undoMoves = 2, xtraTubes = 3, hints = 4, skips = 5, spins = 6 };

struct SpinItem {
    float percentage = 5;
    SpinItemName itemName = SpinItemName::spins;
    int quantity = 1;
    std::string itemSp;  // the picture on the segment and on the flying images
    std::string color;   // the segment's colour, "#RRGGBB"
};

struct WheelContent {
    std::vector<SpinItem> spinItems;
    int rounds = 3;
    float rotaionTime = 3;
    int pictures = 6;  // reward images that fly to a counter
};

inline constexpr const char* kWheelFile = "wheel.json";

board::Loaded<WheelContent> readWheel(const platform::Json& json);
// The same from the game's file; nullopt, with the line logged, when it is missing or broken.
std::optional<WheelContent> loadWheel(platform::Engine& engine);

}  // namespace economy
