// The shipped-level pipeline: repeatable, every level fair and proven, and the checks that catch
// a level that is not.
#include "levels/level_pipeline.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "levels/board_identity.h"
#include "levels/difficulty.h"
#include "levels/exact_solver.h"
#include "levels/level_deals.h"

namespace levels {
namespace {

board::ColorWaterLevel fairLevel() {
    board::ColorWaterLevel level;
    level.name = "Level 001";
    level.tubesToSort = 2;
    level.tubes = {{{1, 2, 1, 2}}, {{2, 1, 2, 1}}, {{}}, {{}}};
    const auto result = solveExactly(level.contents(), 2);
    level.provenMinMoves = result.fewestPours;
    level.minMovesToSort = movesToSort(result.fewestPours, false);
    level.minTimeToSort = referenceTime(level.minMovesToSort);
    level.solution = result.solution;
    return level;
}

TEST(LevelPipeline, ASmallBuildIsRepeatableFairProvenAndNeverRepeatsABoard) {
    // Short enough for one-empty boards (from 40 % of the mode) and a three-empty breather (75).
    const ModePlan plan{"Hard", 80, 60, 6, 2};
    const PipelineOptions options{7, 3, 5, 2};
    std::set<std::string> used;
    const auto first = buildMode(plan, options, {}, nullptr, &used);
    const auto second = buildMode(plan, options, {});
    ASSERT_TRUE(first) << first.error;
    ASSERT_EQ(board::presetBookToJson(*first.value), board::presetBookToJson(*second.value));
    EXPECT_EQ(used.size(), 80u);  // every board a new one
    std::set<int> empties;
    for (const board::ColorWaterLevel& level : first.value->levels) {
        SCOPED_TRACE(level.name);
        EXPECT_TRUE(checkLevel(level).empty());
        EXPECT_EQ(solveExactly(level.contents(), level.tubesToSort).fewestPours, level.provenMinMoves);
        EXPECT_EQ(level.minMovesToSort, movesToSort(level.provenMinMoves, level.perfectPlay));
        EXPECT_FLOAT_EQ(level.minTimeToSort, referenceTime(level.minMovesToSort));
        EXPECT_EQ(level.difficulty, measureDifficulty(level.contents(), level.tubesToSort, level.solution).value);
        empties.insert(emptyTubes(level.contents()));
    }
    EXPECT_EQ(empties, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(first.value->levels[9].haveKey, true);
    EXPECT_EQ(first.value->levels[8].haveKey, false);
    EXPECT_TRUE(first.value->levels[9].perfectPlay);  // a small Hard beat
    // A second mode built after the first shares none of its boards.
    const auto other = buildMode({"Timed", 30, 20, 5, 2}, options, {}, nullptr, &used);
    ASSERT_TRUE(other) << other.error;
    EXPECT_EQ(used.size(), 110u);
}

TEST(LevelPipeline, TheCurvePeaksLateWithBeatsAndBreathers) {
    const ModePlan plan{"Classic", 1500, 1150, 14, 2};
    EXPECT_EQ(colorsForLevel(plan, 1), 2);
    EXPECT_LT(colorsForLevel(plan, 801), 14);
    EXPECT_EQ(colorsForLevel(plan, 1151), 14);
    EXPECT_EQ(colorsForLevel(plan, 1500), 14);
    EXPECT_EQ(colorsForLevel(plan, 100), colorsForLevel(plan, 99) + 1);  // a beat
    EXPECT_EQ(colorsForLevel(plan, 105), colorsForLevel(plan, 104) - 1);  // a breather
    for (int n = 2; n <= 1500; ++n)
        if (n % 5 && (n - 1) % 5) EXPECT_GE(colorsForLevel(plan, n), colorsForLevel(plan, n - 1)) << n;
    EXPECT_EQ(colorsForLevel({"Hard", 750, 600, 14, 3}, 650), 14);
    // One-empty boards only late, three-empty ones only on breathers.
    for (int n = 1; n <= 1500; ++n) {
        const int empties = emptyTubesForLevel(plan, n);
        if (n < 600) EXPECT_NE(empties, 1) << n;
        if (empties == 3) EXPECT_TRUE(isBreather(n)) << n;
    }
}

TEST(LevelPipeline, LimitsLeaveRoomAboveTheProvenMinimum) {
    struct Case {
        int proven;
        bool perfect;
        int margin;
    } cases[] = {{1, false, 2}, {12, false, 2}, {20, false, 2}, {21, false, 3}, {30, false, 3},
                 {44, false, 5}, {50, false, 5}, {51, false, 6}, {12, true, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(movesMargin(c.proven, c.perfect), c.margin) << c.proven;
        EXPECT_EQ(movesToSort(c.proven, c.perfect), c.proven + c.margin) << c.proven;
    }
    // Three stars at about two seconds a pour; Timed's limit, four times it, near seven.
    EXPECT_FLOAT_EQ(referenceTime(49), 3.0f + 1.75f * 49);
    EXPECT_NEAR(4 * referenceTime(49) / 49, 7.2, 0.1);
    EXPECT_TRUE(isPerfectPlay("Hard", 20, 16));
    EXPECT_FALSE(isPerfectPlay("Hard", 20, 17));
    EXPECT_FALSE(isPerfectPlay("Hard", 21, 10));
    EXPECT_FALSE(isPerfectPlay("Classic", 20, 10));
}

TEST(LevelDeals, TheBackwardScrambleMakesSolvableOneEmptyBoards) {
    std::mt19937_64 rng(11);
    for (const int colors : {3, 6, 10, 14}) {
        const std::vector<int> palette = drawColors(rng, colors);
        const board::BoardContents board = scrambleBackward(rng, palette, 8 * colors);
        SCOPED_TRACE(board::describe(board));
        ASSERT_EQ(static_cast<int>(board.size()), colors + 1);
        EXPECT_EQ(emptyTubes(board), 1);
        EXPECT_EQ(board::completeTubes(board), 0);
        std::map<int, int> tally;
        for (const board::TubeContents& tube : board)
            for (int p = 0; p < tube.count; ++p) ++tally[tube.slots[static_cast<size_t>(p)]];
        EXPECT_EQ(static_cast<int>(tally.size()), colors);
        for (const auto& [color, count] : tally) EXPECT_EQ(count, 4) << color;
        EXPECT_EQ(solveExactly(board, colors).status, SolverResult::Status::Solved);
    }
}

TEST(LevelDeals, TheIdentityKeyThePipelineKeepsIgnoresColourNamesAndTubeOrderOnly) {
    const auto make = [](std::vector<std::vector<int>> tubes) {
        board::BoardContents board;
        for (const auto& t : tubes) board.push_back(*board::TubeContents::fromColors(t));
        return board;
    };
    const auto a = make({{1, 2, 1, 2}, {2, 3, 3, 1}, {3, 1, 2, 3}, {}, {}});
    const auto renamed = make({{7, 9, 9, 4}, {}, {9, 4, 7, 9}, {4, 7, 4, 7}, {}});  // 1->4, 2->7, 3->9, moved
    const auto other = make({{1, 2, 1, 2}, {2, 3, 3, 1}, {3, 1, 3, 2}, {}, {}});
    EXPECT_EQ(boardIdentityKey(a), boardIdentityKey(renamed));
    EXPECT_NE(boardIdentityKey(a), boardIdentityKey(other));
    // Tubes alike in shape but for their colours: the order among them must not matter.
    const auto twins = make({{1, 2, 3, 4}, {4, 3, 2, 1}, {}, {}});
    const auto twinsMoved = make({{}, {1, 2, 3, 4}, {}, {4, 3, 2, 1}});
    const auto twinsRenamed = make({{2, 1, 4, 3}, {3, 4, 1, 2}, {}, {}});
    EXPECT_EQ(boardIdentityKey(twins), boardIdentityKey(twinsMoved));
    EXPECT_EQ(boardIdentityKey(twins), boardIdentityKey(twinsRenamed));
}

TEST(Difficulty, CountsWrongTurnsAndForcedStepsAlongOptimalPlay) {
    const board::ColorWaterLevel level = fairLevel();
    const Difficulty d = measureDifficulty(level.contents(), 2, level.solution);
    EXPECT_TRUE(d.complete);
    EXPECT_EQ(d.steps, level.provenMinMoves);
    EXPECT_GE(d.choices, d.steps);
    EXPECT_LE(d.losing, d.choices - d.steps);
    EXPECT_EQ(d.value, d.losing + 2 * d.forcedSteps);
    // One pour from done, the two winning pours reach one board (tube order aside): one choice,
    // forced, nothing lost.
    const auto nearlyDone = [] {
        board::BoardContents board;
        for (const auto& t : std::vector<std::vector<int>>{{1, 1, 1}, {2, 2, 2, 2}, {1}})
            board.push_back(*board::TubeContents::fromColors(t));
        return board;
    }();
    const Difficulty last = measureDifficulty(nearlyDone, 2, {{2, 0}});
    EXPECT_EQ(last.choices, 1);
    EXPECT_EQ(last.forcedSteps, 1);
    EXPECT_EQ(last.losing, 0);
    EXPECT_EQ(last.value, 2);
}

TEST(LevelPipeline, TheChecksCatchEveryKindOfUnfairLevel) {
    EXPECT_TRUE(checkLevel(fairLevel()).empty());
    struct Case {
        const char* problem;
        std::function<void(board::ColorWaterLevel&)> spoil;
    } cases[] = {
        {"complete at the start", [](auto& l) { l.tubes = {{{1, 1, 1, 1}}, {{2, 2, 2, 2}}, {{}}, {{}}}; }},
        {"portions", [](auto& l) { l.tubes[0].waterNames.pop_back(); }},
        {"tubes for", [](auto& l) { l.tubes.insert(l.tubes.end(), 2, board::WaterName{}); }},
        {"tubes for", [](auto& l) { l.tubes.resize(2); }},
        {"stored solution has", [](auto& l) { l.solution.pop_back(); }},
        {"pours, provenMinMoves", [](auto& l) { l.solution.push_back(l.solution.back()); }},
        {"minMovesToSort 2 below provenMinMoves", [](auto& l) { l.minMovesToSort = 2; }},
        {"perfectPlay but minMovesToSort", [](auto& l) { l.perfectPlay = true; }},
        {"difficulty -1 below 0", [](auto& l) { l.difficulty = -1; }},
        {"not legal", [](auto& l) { l.solution[0] = {2, 3}; }},
        {"does not win", [](auto& l) {
             l.solution.resize(1);
             l.provenMinMoves = 1;
         }},
        {"minMovesToSort 0 below 1", [](auto& l) { l.minMovesToSort = 0; }},
        {"minTimeToSort", [](auto& l) { l.minTimeToSort = 0; }},
    };
    for (const Case& c : cases) {
        board::ColorWaterLevel level = fairLevel();
        c.spoil(level);
        const auto problems = checkLevel(level);
        ASSERT_FALSE(problems.empty()) << c.problem;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

}  // namespace
}  // namespace levels
