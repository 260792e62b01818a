// The stored values the board builds from are kept to their ranges: a value out of range is
// logged and replaced, and a board is still built.
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/game_object.h"
#include "platform/storage/pref_store.h"
#include "support/board_world.h"

namespace board {
namespace {

using testing::BoardWorld;

TEST(StoredValues, OutOfRangeValuesAreLoggedAndReplacedAndALevelIsBuilt) {
    struct Case {
        const char* key;
        int value;
        bool atStart;  // read by the next start (else by the next level start)
        const char* logged;
        const char* board;
        int modeNum;
    } cases[] = {
        {"CurrModeNum", 0, true, "CurrModeNum 0, using 1", "Level 001", 1},
        {"CurrModeNum", 99, true, "CurrModeNum 99, using 1", "Level 001", 1},
        {"CurrModeNum", INT_MIN, false, "CurrModeNum -2147483648, using 1", "Level 001", 1},
        {"CurrLvlNum", INT_MIN, false, "CurrLvlNum -2147483648, using 1", "Level 001", 1},
        {"CurrLvlNum", 0, false, "CurrLvlNum 0, using 1", "Level 001", 1},
        {"Mode_1_LvlUnlocked", 0, true, "Mode_1_LvlUnlocked 0, using 1", "Level 001", 1},
        {"Mode_1_LvlUnlocked", INT_MIN, true, "Mode_1_LvlUnlocked -2147483648, using 1", "Level 001", 1},
        // Past every level: the last one is done, and level 1 is built again.
        {"Mode_1_LvlUnlocked", INT_MAX, true, "Mode_1_LvlUnlocked 2147483647, using 1501", "Level 001", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        BoardWorld world;
        world.engine().prefs().setInt(c.key, c.value);
        if (c.atStart)
            world.restart();
        else
            EXPECT_TRUE(world.playStoredLevel());
        EXPECT_TRUE(world.log().contains(std::string("Stored value out of range=>") + c.logged));
        ASSERT_NE(world.board(), nullptr);
        EXPECT_EQ(world.board()->gameObject().name(), c.board);
        EXPECT_EQ(GameManager::currModeNum, c.modeNum);
        EXPECT_EQ(world.engine().prefs().getInt(c.key), c.value) << "the stored value is left as it was";
    }
}

TEST(StoredValues, ValuesInRangeAreUsedSilently) {
    BoardWorld world;
    world.engine().prefs().setInt("Mode_1_LvlUnlocked", 1501);
    world.restart();
    EXPECT_EQ(world.engine().prefs().getInt("CurrLvlNum"), 1501);
    EXPECT_FALSE(world.log().contains("Stored value out of range=>"));
}

}  // namespace
}  // namespace board
