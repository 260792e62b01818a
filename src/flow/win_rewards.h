// What a win pays (content/economy.json): coins per star gained, the gems bank's step and cap,
// the progression step, the multiplier meter's zones and the won coins' fly-in.
#pragma once

#include <string>
#include <vector>

#include "board/content_files.h"

namespace flow {

struct WinRewards {
    int coinsPerStar = 50;
    int bankGemsPerWin = 10;
    int bankMax = 600;
    // "ProgValue" when the store has none yet.
    float progValue = 0.2f;
    // The multipliers the meter passes, left to right; the first is what a claim pays before
    // the meter has moved.
    std::vector<int> multiplierZones{2, 3, 5, 3, 2};
    int flyInCoins = 20;
    float flyInGap = 0.03f;
    float flyInRadius = 150;
    float flyInSpeed = 2300;
};

board::Loaded<WinRewards> readWinRewards(const platform::Json& json);

}  // namespace flow
