// The move-count estimate: the plain tube copies, the greedy run on a board, its log lines and the
// 50-move cap.
#include <gtest/gtest.h>

#include "board/level_manager.h"
#include "board/tube_controller.h"
#include "levels/sort_algo.h"
#include "platform/core/scene.h"
#include "support/authoring_world.h"

namespace levels {
namespace {

using testing::AuthoringWorld;

// The constructor copies values until the first one that is not a colour: {2, 0, 4, 4} keeps only
// the 2, and a leading 0 or -1 gives an empty tube. TubeColors counts runs and not distinct
// colours, so {1, 2, 1, 2} answers 4. A tube is sorted only when full of one colour, which {7, 7,
// 7, 0} is not. TopIndex equals the number of entries, one past the top entry.
TEST(SortAlgoTube, BuildsFromFourValuesUpToTheFirstGap) {
    struct Case {
        std::array<int, 4> values;
        std::vector<int> entries;
        int runs, top;
        bool sorted;
    } cases[] = {
        {{3, 3, 5, 3}, {3, 3, 5, 3}, 3, 3, false}, {{2, 0, 4, 4}, {2}, 1, 2, false},
        {{7, 7, 7, 7}, {7, 7, 7, 7}, 1, 7, true},  {{7, 7, 7, 0}, {7, 7, 7}, 1, 7, false},
        {{0, 1, 1, 1}, {}, 0, 0, false},           {{-1, 4, 4, 4}, {}, 0, 0, false},
        {{1, 2, 1, 2}, {1, 2, 1, 2}, 4, 2, false},
    };
    for (const Case& c : cases) {
        const Tube tube(c.values[0], c.values[1], c.values[2], c.values[3]);
        SCOPED_TRACE(::testing::Message() << c.values[0] << c.values[1] << c.values[2] << c.values[3]);
        EXPECT_EQ(tube.tube, c.entries);
        EXPECT_EQ(tube.TubeColors(), c.runs);
        EXPECT_EQ(tube.TopColorVal(), c.top);
        EXPECT_EQ(tube.IsTubeSorted(), c.sorted);
        EXPECT_EQ(tube.IsTubeEmpty(), c.entries.empty());
        EXPECT_EQ(tube.TopIndex(), static_cast<int>(c.entries.size()));
    }
}

// Three removals on two entries: the last one meets an empty tube and must leave it empty.
TEST(SortAlgoTube, EntriesComeAndGoAtTheTop) {
    Tube tube(5, 0, 0, 0);
    EXPECT_TRUE(tube.SetColorOnIndex(6));
    EXPECT_EQ(tube.tube, (std::vector<int>{5, 6}));
    tube.RemoveLastEntity();
    tube.RemoveLastEntity();
    tube.RemoveLastEntity();
    EXPECT_TRUE(tube.IsTubeEmpty());
}

// Runs the estimate on a board of bare tubes; returns the estimate.
int estimate(AuthoringWorld& world, std::vector<std::vector<int>> tubes, int colors, std::uint64_t seed) {
    // The board has to stand before the solver is stepped, and the seed is set before the first
    // frame so that the run repeats. A run that does not finish within the limit fails the
    // expectation but still returns the moves made so far.
    world.addBoard("Level 001", std::move(tubes), colors);
    SortAlgo& solver = world.scene().createObject("SortAlgo").addComponent<SortAlgo>();
    solver.useSeed(seed);
    EXPECT_TRUE(world.stepUntil([&] { return solver.done(); }, 2000));
    return solver.moves;
}

// Tops are the last entries, so tube 0 gives up 1, 3, 2 and 1 in turn, each to the tube that lacks
// it: four moves. The forced order makes the result the same for every seed tried.
TEST(SortAlgo, CopiesTheBoardAndLogsTheEstimateWhenEveryColourIsDone) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        AuthoringWorld world;
        const int moves = estimate(world, {{1, 2, 3, 1}, {2, 2, 2}, {3, 3, 3}, {1, 1}, {}}, 3, seed);
        EXPECT_EQ(moves, 4);
        EXPECT_EQ(world.log().count("Estimated min moves=>4"), 1);
        // The board shows the moves: the three receivers are full.
        const auto tubes = world.scene().findObjectsOfType<board::TubeController>();
        ASSERT_EQ(tubes.size(), 5u);
        EXPECT_EQ(tubes[0]->filledColors, 0);
        EXPECT_EQ(tubes[1]->filledColors, 4);
        EXPECT_TRUE(board::sameColor(tubes[1]->slotColor(3), board::Colors::GetColor(2)));
        EXPECT_EQ(tubes[3]->filledColors, 4);
        // A one-run sender first looks for a one-run receiver through the category switch.
        EXPECT_FALSE(world.log().contains("rece is null"));
    }
}

// Looser than the four-move board: portions can go more than one way, yet each of the eight seeds
// must arrive at the same two-digit total.
TEST(SortAlgo, TwelvePortionMovesAreLoggedAsTwelve) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        AuthoringWorld world;
        const int moves = estimate(world, {{2, 1, 3, 3}, {3}, {2, 1}, {1, 2, 3, 1}, {2}}, 3, seed);
        EXPECT_EQ(moves, 12) << "seed " << seed;
        EXPECT_TRUE(world.log().contains("Estimated min moves=>12"));
    }
}

// Reaching the cap also sets done(), which is what lets the stepping in estimate() end. The 50
// logged here is where counting stopped, not the length of a solution.
TEST(SortAlgo, TheEstimateStopsAtFifty) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        AuthoringWorld world;
        const int moves = estimate(world, {{1}, {2, 2, 3, 3}, {3, 1, 3, 1}, {2, 2}, {1}}, 3, seed);
        EXPECT_EQ(moves, 50);
        EXPECT_EQ(world.log().count("Estimated min moves=>50"), 1);
    }
}

// Each filled tube is already a single run and neither colour has four portions, so no sender is
// found and the board can never be completed. estimate() is not used because it expects the solver
// to finish.
TEST(SortAlgo, WithoutAnySenderItKeepsLookingOncePerFrame) {
    AuthoringWorld world;
    world.addBoard("Level 001", {{1, 1}, {2}, {}}, 2);
    SortAlgo& solver = world.scene().createObject("SortAlgo").addComponent<SortAlgo>();
    world.stepFrames(11);
    EXPECT_FALSE(solver.done());
    EXPECT_EQ(solver.moves, 0);
    // Eleven frames were stepped; asking for nine searches leaves room for up to two frames that
    // do not search.
    EXPECT_GE(world.log().count("NewSenderTube=>-1"), 9);
}

}  // namespace
}  // namespace levels
