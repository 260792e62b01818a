// The stored values the board builds from are kept to their ranges: a value out of range is
// logged and replaced, and a board is still built.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <optional>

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
        // What the key holds afterwards: the furthest level is stored back as the one built from,
        // so every menu shows that; the others are left as they were.
        std::optional<int> repaired = std::nullopt;
    } cases[] = {
        {"CurrModeNum", 0, true, "CurrModeNum 0, using 1", "Level 001", 1},
        {"CurrModeNum", 99, true, "CurrModeNum 99, using 1", "Level 001", 1},
        {"CurrModeNum", INT_MIN, false, "CurrModeNum -2147483648, using 1", "Level 001", 1},
        {"CurrLvlNum", INT_MIN, false, "CurrLvlNum -2147483648, using 1", "Level 001", 1},
        {"CurrLvlNum", 0, false, "CurrLvlNum 0, using 1", "Level 001", 1},
        {"Mode_1_LvlUnlocked", 0, true, "Mode_1_LvlUnlocked 0, using 1", "Level 001", 1, 1},
        {"Mode_1_LvlUnlocked", INT_MIN, true, "Mode_1_LvlUnlocked -2147483648, using 1", "Level 001", 1, 1},
        // Past every level: the last one is done, and level 1 is built again.
        {"Mode_1_LvlUnlocked", INT_MAX, true, "Mode_1_LvlUnlocked 2147483647, using 1501", "Level 001", 1, 1501},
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
        EXPECT_EQ(world.engine().prefs().getInt(c.key), c.repaired.value_or(c.value));
    }
}

TEST(StoredValues, BalancesThatAreNotNumbersAreLoggedAndReadAsNone) {
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInf = std::numeric_limits<float>::infinity();
    const struct {
        const char* key;
        float value;
        const char* logged;
    } cases[] = {
        {"Currency_1", kNaN, "Currency_1 nan, using 0"},
        {"Currency_1", kInf, "Currency_1 inf, using 0"},
        {"Currency_2", -kInf, "Currency_2 -inf, using 0"},
        {"ProgressVal", kNaN, "ProgressVal nan, using 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        BoardWorld world;
        world.engine().prefs().setFloat(c.key, c.value);
        world.restart();
        EXPECT_TRUE(world.log().contains(std::string("Stored value out of range=>") + c.logged));
        EXPECT_EQ(world.engine().prefs().getFloat(c.key), 0.f) << "stored back";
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
