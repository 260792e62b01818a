// The level generator: the board it builds, what its scramble leaves behind, the minimum-moves
// figure, and its refusals.
#include <gtest/gtest.h>

#include <map>

#include "board/level_manager.h"
#include "board/tube_controller.h"
#include "levels/level_maker.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "support/authoring_world.h"

namespace levels {
namespace {

using board::ColorNames;
using board::TubeController;
using testing::AuthoringWorld;

// The live tubes in the order of myTubes. Null handles are skipped, so an index here equals the
// tube's number only while none are missing.
std::vector<TubeController*> tubesOf(LevelMaker& maker) {
    std::vector<TubeController*> tubes;
    for (auto& handle : maker.myTubes)
        if (handle) tubes.push_back(handle.get());
    return tubes;
}

// Checks the board before any scramble: names, places, contents and the figures given to the level
// manager.
TEST(LevelMaker, BuildsFullTubesThenEmptyOnesUnderTheLevelObject) {
    AuthoringWorld world;
    LevelMaker& maker = world.addMaker(3, 5, 30, 7);
    // The maker builds its board during the first frame, so nothing can be looked up before this
    // step.
    world.stepFrames(1);

    platform::GameObject* level = world.scene().find("Level 001");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->activeInHierarchy());
    // Must hold before the loop below asks for children 0 to 4.
    ASSERT_EQ(level->childCount(), 5);
    ASSERT_EQ(maker.colorNames.size(), 3u);
    EXPECT_NE(maker.colorNames[0], maker.colorNames[1]);
    EXPECT_NE(maker.colorNames[0], maker.colorNames[2]);
    EXPECT_NE(maker.colorNames[1], maker.colorNames[2]);
    const board::LevelPoseFormat* format = world.layout().forTubeCount(5);
    ASSERT_NE(format, nullptr);
    for (int a = 0; a < 5; ++a) {
        platform::GameObject& object = level->child(a);
        EXPECT_EQ(object.name(), "Tube " + std::to_string(a));
        const TubeController* tube = object.getComponent<TubeController>();
        ASSERT_NE(tube, nullptr);
        // Tube a holds four portions of colour a for the first three tubes; tubes 3 and 4 start
        // empty.
        const auto expected = a < 3 ? std::vector<ColorNames>(4, maker.colorNames[static_cast<size_t>(a)])
                                    : std::vector<ColorNames>{};
        EXPECT_EQ(tube->colorNames, expected) << "tube " << a;
        EXPECT_EQ(tube->filledColors, a < 3 ? 4 : 0);
        EXPECT_FLOAT_EQ(object.transform().position().x, format->tubePoses[static_cast<size_t>(a)].x);
        EXPECT_FLOAT_EQ(object.transform().position().y, format->tubePoses[static_cast<size_t>(a)].y);
    }
    EXPECT_EQ(tubesOf(maker).size(), 5u);
    board::LevelManager* manager = maker.generatedLevel();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->colorsToSort, 3);
    EXPECT_FLOAT_EQ(manager->minTimeToSort, 15.0f);
}

// Each case has two tubes more than colours, so with two tubes empty the portions exactly fill the
// others: 3 colours make 12 portions, which is three full tubes out of five. The case with 0 moves
// covers a scramble without its second phase.
TEST(LevelMaker, ScrambleLeavesFourOfEachColourAndExactlyTwoEmptyTubes) {
    struct Case {
        int colors, tubes, moves;
        std::uint64_t seed;
    } cases[] = {{3, 5, 30, 1}, {3, 5, 30, 2}, {1, 3, 10, 3}, {5, 7, 0, 4}, {7, 9, 40, 5}, {12, 14, 30, 6}, {18, 20, 60, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.colors << " colours, " << c.tubes << " tubes, seed " << c.seed);
        AuthoringWorld world;
        LevelMaker& maker = world.addMaker(c.colors, c.tubes, c.moves, c.seed);
        world.stepFrames(1);
        maker.StartDisorder();
        int over = 0;
        // Looks at every tube each time the condition is tested, so a tube that is overfilled for
        // a while and later emptied is still counted.
        const bool ended = world.stepUntil([&] {
            for (TubeController* tube : tubesOf(maker))
                if (tube->filledColors > 4 || tube->colorNames.size() > 4) ++over;
            return !maker.isDisordering();
        });
        // The counts below describe a finished board; a scramble still under way would make them
        // fail for the wrong reason.
        ASSERT_TRUE(ended);
        EXPECT_EQ(over, 0) << "a tube held more than four portions";
        EXPECT_EQ(maker.finishedCount(), 1);

        std::map<ColorNames, int> portions;
        int empty = 0;
        for (TubeController* tube : tubesOf(maker)) {
            // A tube records its fill twice, as a number and as the length of its colour list, and
            // the two must agree.
            EXPECT_EQ(tube->filledColors, static_cast<int>(tube->colorNames.size()));
            for (ColorNames color : tube->colorNames) ++portions[color];
            if (tube->filledColors == 0) ++empty;
        }
        EXPECT_EQ(empty, 2);
        // Checked before the lookups below, since indexing a map adds an entry for a missing
        // colour.
        ASSERT_EQ(portions.size(), static_cast<size_t>(c.colors));
        for (ColorNames color : maker.colorNames) EXPECT_EQ(portions[color], 4);

        // The extra moves are drawn at random from minXtraMoves up to but not including
        // maxXtraMoves, so the test can only bound the figure between the two ends.
        const int figure = maker.generatedLevel()->minMoveToSort;
        EXPECT_GE(figure, LevelMaker::minMoveFigure(maker.movesDone, maker.minXtraMoves));
        EXPECT_LE(figure, LevelMaker::minMoveFigure(maker.movesDone, maker.maxXtraMoves - 1));
    }
}

// Only the moves are divided, not the extra: 40 / 1.5 is 26.67, plus 6 is 32.67, which rounds up
// to 33. 39 moves divide evenly, 26 + 5 = 31, and no moves leave just the extra.
TEST(LevelMaker, MinimumMovesIsTheExtraPlusTheMovesDoneOverOneAndAHalfRoundedUp) {
    struct Case {
        int movesDone, extra, expected;
    } cases[] = {{40, 6, 33}, {0, 5, 5}, {1, 5, 6}, {3, 7, 9}, {4, 5, 8}, {39, 5, 31}};
    for (const Case& c : cases) EXPECT_EQ(LevelMaker::minMoveFigure(c.movesDone, c.extra), c.expected) << c.movesDone;
}

// With 0 second-phase moves requested, the count after StartDisorder must already be the final
// one.
TEST(LevelMaker, WithoutSecondPhaseMovesOnlyTheFirstPhaseCounts) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        AuthoringWorld world;
        LevelMaker& maker = world.addMaker(4, 6, 0, seed);
        world.stepFrames(1);
        maker.StartDisorder();
        // Read before another frame passes, so it holds just the moves made inside the
        // StartDisorder call itself.
        const int firstPhase = maker.movesDone;
        // Three from each of the four full tubes at least; never more than three a tube.
        EXPECT_GE(firstPhase, 12);
        // Six tubes with three moves each give the upper bound of 18, as four tubes gave 12 below
        // it.
        EXPECT_LE(firstPhase, 18);
        ASSERT_TRUE(world.stepUntil([&] { return !maker.isDisordering(); }));
        EXPECT_EQ(maker.movesDone, firstPhase) << "balancing moves are not counted";
    }
}

// Calls the single-portion move directly, without a scramble, to show that it does not ask for
// matching colours and that it checks both ends.
TEST(LevelMaker, APortionMayLandOnAnotherColour) {
    AuthoringWorld world;
    LevelMaker& maker = world.addMaker(2, 4, 0, 1);
    world.stepFrames(1);
    std::vector<TubeController*> tubes = tubesOf(maker);
    ASSERT_EQ(tubes.size(), 4u);
    const ColorNames first = maker.colorNames[0], second = maker.colorNames[1];
    maker.SendReceiveColor(*tubes[0], *tubes[2]);
    // colName keeps the colour of the portion just moved.
    EXPECT_EQ(maker.colName, first);
    EXPECT_EQ(tubes[0]->filledColors, 3);
    EXPECT_EQ(tubes[0]->colorNames.size(), 3u);
    maker.SendReceiveColor(*tubes[1], *tubes[2]);
    // The list runs from the bottom up, so the latest arrival stands last.
    EXPECT_EQ(tubes[2]->colorNames, (std::vector<ColorNames>{first, second}));
    EXPECT_EQ(tubes[2]->filledColors, 2);
    // Slot 1 is the second portion from the bottom; the colour shown must follow the list.
    EXPECT_TRUE(board::sameColor(tubes[2]->slotColor(1), board::Colors::GetColor(second)));
    // Filled to four, a tube refuses more; an empty one has nothing to give; nothing changes.
    maker.SendReceiveColor(*tubes[0], *tubes[2]);
    // The second of two moves from tube 0: tube 2 goes from 2 to 4 portions and tube 0 from 3 to
    // 1.
    maker.SendReceiveColor(*tubes[0], *tubes[2]);
    EXPECT_EQ(tubes[2]->colorNames, (std::vector<ColorNames>{first, second, first, first}));
    maker.SendReceiveColor(*tubes[1], *tubes[2]);
    EXPECT_TRUE(world.log().contains("a full tube cannot receive"));
    // Tube 1 holds three portions and has room, so only the empty sender can be the reason for
    // this refusal.
    maker.SendReceiveColor(*tubes[3], *tubes[1]);
    EXPECT_TRUE(world.log().contains("an empty tube cannot send"));
    EXPECT_EQ(tubes[1]->filledColors, 3);
    EXPECT_EQ(tubes[2]->filledColors, 4);
    EXPECT_EQ(tubes[3]->filledColors, 0);
}

// Regenerates in the middle of a scramble. The lists are cleared at once, the old object is gone
// after a frame, and the new board appears only after the delay.
TEST(LevelMaker, RegeneratingReplacesTheBoardOneSecondLater) {
    AuthoringWorld world;
    LevelMaker& maker = world.addMaker(3, 5, 30, 11);
    world.stepFrames(1);
    maker.StartDisorder();
    platform::GameObject* old = world.scene().find("Level 001");
    // Set before regenerating, because the new level object takes its name from this number.
    maker.lvlName = 2;
    maker.ReGenerateLvl();
    EXPECT_FALSE(maker.isDisordering());
    EXPECT_TRUE(maker.myTubes.empty());
    EXPECT_TRUE(maker.colorNames.empty());
    world.stepFrames(1);
    EXPECT_EQ(world.scene().find("Level 001"), nullptr);
    // The pointer is only compared and must not be followed: its object has left the scene by now.
    EXPECT_NE(old, nullptr);
    EXPECT_EQ(world.scene().find("Level 002"), nullptr);
    // A little over the one-second delay, so that rounding in the frame times cannot leave the
    // build pending.
    world.advanceSeconds(1.1);
    ASSERT_NE(world.scene().find("Level 002"), nullptr);
    EXPECT_EQ(tubesOf(maker).size(), 5u);
    // Three and not six: the new colours replace the old ones instead of being added to them.
    EXPECT_EQ(maker.colorNames.size(), 3u);
}

// Covers both sides of the colour range, 0 and 19, then a board with a single spare tube, then one
// with enough tubes but no layout for that many.
TEST(LevelMaker, SettingsThatCannotMakeABoardAreRefused) {
    struct Case {
        int colors, tubes;
        const char* message;
    } cases[] = {{0, 3, "outside 1-18"}, {19, 21, "outside 1-18"}, {3, 4, "at least two more tubes"}, {3, 40, "no places for 40"}};
    for (const Case& c : cases) {
        // A fresh world for each case, so a message logged by one cannot satisfy the next.
        AuthoringWorld world;
        LevelMaker& maker = world.addMaker(c.colors, c.tubes, 5, 1);
        world.stepFrames(1);
        EXPECT_TRUE(world.log().contains(c.message)) << c.message;
        EXPECT_EQ(maker.generatedLevel(), nullptr);
        // Starting a scramble without a board must be refused with a message and leave the maker
        // idle.
        maker.StartDisorder();
        EXPECT_FALSE(maker.isDisordering());
        EXPECT_TRUE(world.log().contains("no board to scramble"));
    }
}

TEST(LevelMaker, TheSameSeedMakesTheSameBoard) {
    // Builds and scrambles in a world of its own, so two calls share nothing but the seed. The
    // colour lists are copied out because the world and its tubes end with the call.
    auto make = [](std::uint64_t seed) {
        AuthoringWorld world;
        LevelMaker& maker = world.addMaker(6, 8, 25, seed);
        world.stepFrames(1);
        maker.StartDisorder();
        EXPECT_TRUE(world.stepUntil([&] { return !maker.isDisordering(); }));
        std::vector<std::vector<ColorNames>> board;
        for (TubeController* tube : tubesOf(maker)) board.push_back(tube->colorNames);
        return std::make_pair(board, maker.generatedLevel()->minMoveToSort);
    };
    EXPECT_EQ(make(99), make(99));
    // Compares the boards alone, since different boards may well share a minimum-moves figure.
    EXPECT_NE(make(99).first, make(100).first);
}

}  // namespace
}  // namespace levels
