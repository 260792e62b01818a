// Driving the reward panels as a player meets them: a level won at the frontier of Classic, its
// coins collected with Next, and what the flow opens after them.
#pragma once

#include <string>

#include "board/game_manager.h"
#include "flow/screen_fade.h"
#include "flow/ui_manager.h"
#include "platform/storage/pref_store.h"
#include "support/board_world.h"

namespace economy::testing {

using board::testing::BoardWorld;

inline int storedInt(BoardWorld& world, const std::string& key, int fallback = 0) {
    return world.engine().prefs().getInt(key, fallback);
}
inline float storedFloat(BoardWorld& world, const std::string& key, float fallback = 0) {
    return world.engine().prefs().getFloat(key, fallback);
}
inline float coins(BoardWorld& world) { return storedFloat(world, "Currency_1"); }
inline bool owns(BoardWorld& world, int skin) { return storedInt(world, "Tube" + std::to_string(skin), 1) == 0; }
inline void own(BoardWorld& world, int first, int last) {
    for (int n = first; n <= last; ++n) world.engine().prefs().setInt("Tube" + std::to_string(n), 0);
}

// Wins the furthest unlocked Classic level (two stars: 100 coins the first time) and lets the
// won panel fill.
inline void winNewLevel(BoardWorld& world) {
    board::testing::setMode(board::CurrMode::Classic);
    board::GameManager::currLvlNum = storedInt(world, "Mode_1_LvlUnlocked", 1) - 1;
    world.play(board::testing::fourPourLevel(2));
    board::testing::winFourPourLevel(world);
    world.advanceSeconds(3.5);
}

// Next on the won panel: the coins fly in, and what follows them opens behind the fade.
inline bool collect(BoardWorld& world) {
    if (!world.pressWidget("wpNextBtn")) return false;
    world.advanceSeconds(4.0);
    return world.stepUntil([&] { return !world.ui().fade().running(); }, 3.0);
}

}  // namespace economy::testing
