// Building boards: the stored mode and level, bad presets refused whole, the key, the asset
// clean-up, extra tubes, and rebuilding while a pour runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "board/tube_data.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/resources/resources.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/core/engine.h"
#include "support/board_world.h"

namespace board {
namespace {

using testing::BoardWorld;
using testing::preset;
namespace fs = std::filesystem;

// The stored level number counts from 1 and currLvlNum from 0, so a stored 5 becomes index 4 while
// the board is still named Level 005. Stored mode 2 selects Timed.
TEST(BoardBuild, TheStoredModeAndLevelPickThePreset) {
    BoardWorld world;
    world.engine().prefs().setInt("CurrModeNum", 2);
    world.engine().prefs().setInt("CurrLvlNum", 5);
    ASSERT_TRUE(world.playStoredLevel());
    EXPECT_EQ(world.board()->gameObject().name(), "Level 005");
    EXPECT_EQ(GameManager::currMode, CurrMode::Timed);
    EXPECT_EQ(GameManager::currModeName, "Timed");
    EXPECT_EQ(GameManager::currLvlNum, 4);
    EXPECT_EQ(world.tubes().size(), world.game().lvlPreset.tubes.size());
    // Laid out by the table: each tube on its pose, the camera framing them.
    const LevelPoseFormat* format = world.game().levelFormat_B.forTubeCount(static_cast<int>(world.tubes().size()));
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(world.tube(1).startPos, (platform::Vec3{format->tubePoses[1].x, format->tubePoses[1].y, 0}));
}

// The stored 9999 is not clamped to the last level: it wraps to index 0, which is Level 001.
TEST(BoardBuild, ALevelPastTheLastOneBuildsLevelOne) {
    BoardWorld world;
    world.engine().prefs().setInt("CurrLvlNum", 9999);
    ASSERT_TRUE(world.playStoredLevel());
    EXPECT_EQ(GameManager::currLvlNum, 0);
    EXPECT_EQ(world.board()->gameObject().name(), "Level 001");
}

// Gives each test a private copy of the content folder, so that a test can overwrite or delete the
// Classic book without touching the real one. The process id in the name keeps test processes
// running at the same time out of each other's copy.
class BadContent : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("watersort-content-" + std::to_string(::getpid()));
        // Clears whatever an interrupted run with the same process id left behind, since the copy
        // below does not overwrite existing files and would fail on them.
        fs::remove_all(dir_);
        fs::copy(WATERSORT_CONTENT_DIR, dir_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Opening the stream truncates the old book, and the temporary closes at the end of the
    // statement, so the new text is on disk before a world is built from it.
    void writeClassic(const std::string& text) { std::ofstream(dir_ / "levels" / "Classic.json") << text; }
    fs::path dir_;
};

// Each broken book is written first and then read by a new world, so nothing cached from the
// previous case can hide the problem. The last part puts a good book back and expects it to build,
// which ties the refusals to the content.
TEST_F(BadContent, ABrokenPresetIsRefusedWithTheReasonAndBuildsNothing) {
    const std::string good = R"({"name":"Level 001","tubesToSort":1,"tubes":[[1,1,1],[1]]})";
    struct Case {
        std::string book;
        const char* reason;
    } cases[] = {
        {"not json", "not JSON"},
        {R"({"levels":[{"name":"Level 001","tubes":[[1,1,1,1,1]]}]})", "more than four portions"},
        {R"({"levels":[{"name":"Level 001","tubes":[[19,1]]}]})", "colour outside 0-18"},
        {R"({"levels":[{"name":"Level 002","tubes":[[1]]}]})", "no such preset"},
        {R"({"levels":[{"name":"Level 001","tubes":[)" + std::string(30 * 3, ' ') + "[1]" +
             [] {
                 // Adds 29 tubes to the one already in the text, which makes 30. The run of spaces
                 // before the first tube is plain JSON whitespace and has no effect.
                 std::string more;
                 for (int i = 0; i < 29; ++i) more += ",[1]";
                 return more;
             }() +
             "]}]}",
         "more than the layout covers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        writeClassic(c.book);
        BoardWorld world(true, dir_.string());
        // Drops the messages written while the world started, so the checks below see only what
        // this build logs.
        world.log().clear();
        // Starts as true so that a callback that never runs fails the test as well. The value is
        // checked right after the call, so the callback has to run before InstantiateNewLevel
        // returns.
        bool result = true;
        world.game().InstantiateNewLevel([&](bool ok) { result = ok; });
        EXPECT_FALSE(result);
        EXPECT_TRUE(world.log().contains("Asset load exception=>")) << (world.log().lines().empty() ? "" : world.log().lines().back().text);
        EXPECT_TRUE(world.log().contains(c.reason));
        EXPECT_EQ(world.board(), nullptr);
    }
    fs::remove(dir_ / "levels" / "Classic.json");
    {
        // The inner block ends this world before the book is written again for the last one.
        BoardWorld world(true, dir_.string());
        EXPECT_FALSE(world.playStoredLevel());
        EXPECT_TRUE(world.log().contains("Classic.json: cannot be read"));
    }
    writeClassic(R"({"levels":[)" + good + "]}");
    BoardWorld world(true, dir_.string());
    EXPECT_TRUE(world.playStoredLevel());
}

// The game drops unused resources every few levels; the book of the mode in play is read once
// and stays while its level does, so the next level is not held up reading it again.
TEST(BoardBuild, TheBookOfTheLevelInPlayOutlivesDroppingUnusedResources) {
    BoardWorld world(true);
    ASSERT_TRUE(world.playStoredLevel());
    platform::Resources& resources = world.engine().resources();
    // Without this check the one after the release would not show that the book survived; it might
    // have been loaded in between.
    ASSERT_TRUE(resources.cached("LevelPresetBooks/Classic"));
    resources.releaseUnused();
    EXPECT_TRUE(resources.cached("LevelPresetBooks/Classic"));
}

TEST(BoardBuild, AZeroInAPresetIsLoggedAndStaysEmpty) {
    BoardWorld world;
    world.play(preset({{1, 0, 1}, {}, {}}, 1));
    EXPECT_TRUE(world.log().contains("color num never be zero(0)"));
    // The zero still takes up a slot: 1,0,1 counts as three filled portions, with the middle one
    // named Empty and drawn opaque black.
    EXPECT_EQ(world.tube(0).filledColors, 3);
    EXPECT_EQ(world.tube(0).colorNames[1], ColorNames::Empty);
    EXPECT_EQ(world.tube(0).slotColor(1), kOpaqueBlack);
}

TEST(BoardBuild, ColourZeroPortionsCountAsAColourAndWinOnlyWhenSorted) {
    BoardWorld world;
    world.play(preset({{0, 1, 0, 1}, {1, 0, 1, 0}, {}, {}}, 2));
    EXPECT_TRUE(world.log().contains("color num never be zero(0)"));
    // The seven pours move one portion each. Tube 2 collects the 1s and tube 3 the 0s; after the
    // fifth pour, for example, the board is [0], [1,0], [1,1,1], [0,0,0]. The check at the top of
    // each round also covers the result of the pour before it.
    for (const Pour pour : {Pour{0, 2}, Pour{1, 3}, Pour{0, 3}, Pour{1, 2}, Pour{0, 2}, Pour{1, 3}, Pour{0, 3}}) {
        EXPECT_TRUE(flow::UIManager::isGameplaying) << world.describeBoard();
        world.tapTube(pour.from);  // a lone tap first: it must never be a win
        // The second tap puts the tube down again, so the pour below starts with no tube lifted.
        world.tapTube(pour.from);
        world.pour(pour.from, pour.to);
        ASSERT_TRUE(world.settle());
    }
    EXPECT_EQ(world.describeBoard(), "[[],[1],[1,1,1],[0,0,0,0]]");
    // Four 0s make one sorted tube, but the preset asks for two, so play goes on until the last 1
    // joins the other three.
    EXPECT_TRUE(flow::UIManager::isGameplaying);
    world.pour(1, 2);
    ASSERT_TRUE(world.settle());
    EXPECT_FALSE(flow::UIManager::isGameplaying);
}

TEST(BoardBuild, TheKeySitsOnTheFirstEmptyTubeUntilCollectedWhenLiquidFirstFlowsIn) {
    BoardWorld world;
    ColorWaterLevel level = preset({{1, 2, 2}, {2, 1, 1}, {}, {}}, 2);
    level.haveKey = true;
    world.play(level);
    ASSERT_TRUE(world.game().keyObj);
    EXPECT_TRUE(world.tube(2).haveKey);
    EXPECT_FALSE(world.tube(3).haveKey);
    // The key is a child of the tube's object, so it moves along with the tube.
    EXPECT_EQ(world.game().keyObj->parent(), &world.tube(2).gameObject());
    world.tapTube(0);
    world.tapTube(2);
    EXPECT_TRUE(world.tube(2).haveKey);  // not on the tap
    // Stops at the first step in which the tube holds a portion. Waiting for the pour to settle
    // would only show that the key was taken at some point before the end.
    ASSERT_TRUE(world.stepUntil([&] { return world.tube(2).filledColors > 0; }));
    EXPECT_FALSE(world.tube(2).haveKey);
    EXPECT_EQ(world.audio().oneShotCount("KeyCollect"), 1);
    // One entry records that this level's key is taken, and the other counts the keys collected.
    // The first is kept per mode and level, and the same level played again below no longer offers
    // its key.
    EXPECT_EQ(world.engine().prefs().getInt("Mode_1_Lvl_1_KeyPicked"), 1);
    EXPECT_EQ(world.engine().prefs().getInt("PickedKeys"), 1);
    ASSERT_TRUE(world.settle());
    world.play(level);  // collected before: no key this time
    EXPECT_FALSE(world.game().keyObj);
}

TEST(BoardBuild, EveryFifthBoardAsksForTheAssetCleanUp) {
    BoardWorld world;
    const int before = world.engine().resources().releaseRequests();
    // The counter is static and building boards may already have moved it, so it is set to a known
    // value. Calls one to four must then ask for nothing, the fifth asks once and the sixth adds
    // nothing.
    GameManager::lvlLoaded = 0;
    for (int i = 0; i < 4; ++i) world.game().OnInstantiateLvl();
    const int afterFour = world.engine().resources().releaseRequests();
    world.game().OnInstantiateLvl();
    EXPECT_EQ(world.engine().resources().releaseRequests(), afterFour + 1);
    world.game().OnInstantiateLvl();
    EXPECT_EQ(world.engine().resources().releaseRequests(), afterFour + 1);
    EXPECT_EQ(afterFour, before);
}

// The board starts with seven tubes, so the rounds end with eight and nine. Both counts need their
// own entry in the layout table.
TEST(BoardBuild, TwoExtraTubesAreLaidOutAndTheButtonThenTurnsOff) {
    BoardWorld world;
    world.play(preset({{1, 2}, {2, 1}, {3, 4}, {4, 3}, {1, 2}, {3, 4}, {}}, 4));
    const LevelPoseFormatSO& table = world.game().levelFormat_B;
    for (int added = 1; added <= 2; ++added) {
        world.ui().AddXtraTubeInLevel();
        world.board()->AddExtraTube();
        world.stepFrames(2);
        const int count = 7 + added;
        ASSERT_EQ(static_cast<int>(world.tubes().size()), count);
        const LevelPoseFormat* format = table.forTubeCount(count);
        // Every tube is compared, not just the new one, because the poses belong to the tube count
        // and the older tubes must move to the new layout too.
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(world.tube(i).transform().position().xy(), format->tubePoses[static_cast<size_t>(i)]);
        EXPECT_EQ(world.tube(count - 1).filledColors, 0);
        EXPECT_NE(world.tube(count - 1).data, nullptr);
    }
    EXPECT_FALSE(world.ui().panel<flow::PowerUps>().xtratubeBtn->interactable);
}

TEST(BoardBuild, RebuildingDuringAPourStopsItAndStartsClean) {
    BoardWorld world;
    world.play(preset({{1, 2, 2}, {2}, {}, {1, 1, 1}}, 2));
    world.pour(0, 1);
    world.tapTube(3);
    // Makes sure there is recorded work to clear. Otherwise the empty list after the rebuild would
    // prove nothing.
    ASSERT_FALSE(GameManager::recordingNodes.empty());
    world.play(preset({{1, 2}, {2, 1}, {}, {}}, 2));
    EXPECT_TRUE(GameManager::recordingNodes.empty());
    // The recording list and the filler tube are static members, so they outlive the board and
    // must be reset when another one is built. A leftover reference would point into the old
    // board.
    EXPECT_FALSE(GameManager::tempFillerTube);
    EXPECT_EQ(world.boardRoutines(), 0);
    EXPECT_EQ(world.describeBoard(), "[[1,2],[2,1],[],[]]");
    // A pour that runs to its end shows that the new board accepts input and is not held up by
    // state from the stopped one.
    world.pour(0, 2);
    EXPECT_TRUE(world.settle());
}

}  // namespace
}  // namespace board
