// What the coin chest's and the gems bank's tests share: the menu shown, a win that adds stars,
// and a copy of the game's content with the economy file changed.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/game_manager.h"
#include "flow/ui_manager.h"
#include "platform/storage/json.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/panel_group.h"
#include "support/board_world.h"

namespace economy::testing {

using board::testing::BoardWorld;

// The menu as a player who has accepted the privacy notice meets it.
inline bool showMenu(BoardWorld& world) {
    world.engine().prefs().setInt("PrivacyAccepted", 1);
    return world.ui().showMainMenu() &&
           world.stepUntil([&] { return world.ui().mainPanel && world.ui().mainPanel->alpha == 1.0f; }, 3.0);
}

// A Classic win that raises the level's best by `stars` (2 or 3), its panel filled.
inline void winAddingStars(BoardWorld& world, int stars) {
    board::testing::setMode(board::CurrMode::Classic);
    board::GameManager::currLvlNum = 0;
    world.play(board::testing::fourPourLevel(stars == 3 ? 4 : 2));
    board::testing::winFourPourLevel(world);
    world.advanceSeconds(3.5);
}

// The game's content copied to a scratch folder, with `change` applied to economy.json (or
// another of its files); removed when it goes.
class ChangedContent {
public:
    template <typename Change>
    explicit ChangedContent(Change&& change, const char* name = "economy.json")
        : dir_(std::filesystem::temp_directory_path() / ("watersort-savings-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(WATERSORT_CONTENT_DIR, dir_, std::filesystem::copy_options::recursive);
        const std::filesystem::path file = dir_ / name;
        std::ifstream in(file);
        platform::Json economy = platform::Json::parse(in);
        change(economy);
        std::ofstream(file) << economy.dump(1);
    }
    ~ChangedContent() { std::filesystem::remove_all(dir_); }
    std::string dir() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace economy::testing
