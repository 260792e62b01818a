// The coin chest's and the gems bank's numbers (content/economy.json, "coinChest" and
// "gemsBank"; the bank's cap is the win rewards' "bankMax", the one key the win fills it by).
// A broken section is refused with its reason, and the feature it feeds is not offered.
#pragma once

#include <string>

#include "board/content_files.h"
#include "platform/storage/json.h"

namespace platform {
class Engine;
}

namespace economy {

struct CoinChestContent {
    int stars = 50;      // stars that open the chest
    int coins = 500;     // what it pays
    int pictures = 10;   // coin pictures in the open chest that fly the payout
};

struct GemsBankContent {
    int openAt = 300;    // gems from which it opens
    int max = 600;       // "bankMax": what it holds at most
    int pictures = 10;   // gem pictures the safe sends out
};

board::Loaded<CoinChestContent> readCoinChest(const platform::Json& economy);
board::Loaded<GemsBankContent> readGemsBank(const platform::Json& economy);

// The same from the game's economy file; nullopt, with "Coin chest content broken=>" or
// "Gems bank content broken=>" and the reason logged, when the file or the section is broken.
std::optional<CoinChestContent> loadCoinChest(platform::Engine& engine);
std::optional<GemsBankContent> loadGemsBank(platform::Engine& engine);

}  // namespace economy
