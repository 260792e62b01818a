// What the gift boxes and the progression box hold (content/economy.json, its "giftBoxes" and
// "progressionBox" sections). A broken section is refused as a whole: the feature it feeds is
// then not offered, and the rest of the game plays on.
#pragma once

#include <string>
#include <vector>

#include "board/content_files.h"

namespace platform {
class Engine;
}

namespace economy {

struct GiftBoxContent {
    // Boxes on the panel (the layout has room for nine).
    int boxes = 9;
    // Coin prizes dealt out, one distinct entry per box: at least as many as boxes.
    std::vector<int> prices;
    // The chance value of a top-reward box: dealt when a draw of 0..100 is at most this.
    int topRewardPercent = 30;
    // The top reward when every top skin is owned.
    int topRewardCoins = 500;
    std::vector<int> topRewardSkins;
    // Keys a visit starts with (taken from the stored ones), each free top-up and how many.
    int keysPerVisit = 3;
    int topUps = 2;
    // Real seconds before Continue shows once the keys are used up.
    double continueDelay = 2;
    // Pictures each paying box sends to the counter.
    int coinsToSpawn = 10;
};

struct ProgressionBoxContent {
    // The skins the box gives, in the order they are checked.
    std::vector<int> skins;
    // The fill step from the first box on ("ProgValue").
    float laterProgValue = 0.1f;
};

board::Loaded<GiftBoxContent> readGiftBoxes(const platform::Json& economy);
board::Loaded<ProgressionBoxContent> readProgressionBox(const platform::Json& economy);

// The sections of the game's content/economy.json; nullopt after the refusal's log line.
std::optional<GiftBoxContent> loadGiftBoxes(platform::Engine& engine);
std::optional<ProgressionBoxContent> loadProgressionBox(platform::Engine& engine);

}  // namespace economy
