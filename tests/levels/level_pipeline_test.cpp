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
#include "levels/player_measure.h"

namespace levels {
namespace {

// Builds whole modes from a plan and recomputes each level's stored figures from its board, then
// tests the rules behind those figures one by one: colour curve, move and time limits, fairness,
// choice among candidates, deals, identity keys and difficulty. The hand-made level returned here
// is the good example that the two checking tests spoil, one property at a time. Its figures are
// filled in order because each rests on the one before: the solver gives the proven minimum, that
// gives the move limit, and that the reference time. Its player measure is left for the caller to
// fill.
board::ColorWaterLevel fairLevel() {
    board::ColorWaterLevel level;
    level.name = "Level 001";
    level.tubesToSort = 2;
    level.tubes = {{{1, 2, 1, 2}}, {{2, 1, 2, 1}}, {{}}, {{}}};
    const auto result = solveExactly(level.contents(), 2);
    level.provenMinMoves = result.fewestPours;
    level.minMovesToSort = movesToSort(result.fewestPours, 2);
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
    // This run gets no set of used boards and must still give the same levels, so handing over an
    // empty set changes nothing in the output.
    const auto second = buildMode(plan, options, {});
    ASSERT_TRUE(first) << first.error;
    ASSERT_EQ(board::presetBookToJson(*first.value), board::presetBookToJson(*second.value));
    EXPECT_EQ(used.size(), 80u);  // every board a new one
    std::set<int> empties;
    for (const board::ColorWaterLevel& level : first.value->levels) {
        SCOPED_TRACE(level.name);
        EXPECT_TRUE(checkLevel(level).empty());
        EXPECT_TRUE(checkShippedRules(level).empty());
        EXPECT_EQ(solveExactly(level.contents(), level.tubesToSort).fewestPours, level.provenMinMoves);
        EXPECT_EQ(level.minMovesToSort, movesToSort(level.provenMinMoves, level.tubesToSort));
        EXPECT_FLOAT_EQ(level.minTimeToSort, referenceTime(level.minMovesToSort));
        EXPECT_EQ(level.difficulty, measureDifficulty(level.contents(), level.tubesToSort, level.solution).value);
        // The stored player measure is the board's own, and one-empty boards are fair.
        EXPECT_EQ(level.measure, measurePlayer(level.contents(), level.tubesToSort, level.solution, level.minMovesToSort));
        if (emptyTubes(level.contents()) == 1) {
            EXPECT_TRUE(fairOneEmpty(level.measure));
        }
        EXPECT_FALSE(level.perfectPlay);
        empties.insert(emptyTubes(level.contents()));
    }
    EXPECT_EQ(empties, (std::set<int>{1, 2, 3}));
    // Indexes start at 0, so the tenth level carries a key and the ninth does not.
    EXPECT_EQ(first.value->levels[9].haveKey, true);
    EXPECT_EQ(first.value->levels[8].haveKey, false);
    // A second mode built after the first shares none of its boards.
    const auto other = buildMode({"Timed", 30, 20, 5, 2}, options, {}, nullptr, &used);
    ASSERT_TRUE(other) << other.error;
    // The set still holds the first mode's 80 boards, so 30 new ones make 110; a board shared
    // between the modes would leave it smaller.
    EXPECT_EQ(used.size(), 110u);
}

TEST(LevelPipeline, TheCurvePeaksLateWithBeatsAndBreathers) {
    const ModePlan plan{"Classic", 1500, 1150, 14, 2};
    EXPECT_EQ(colorsForLevel(plan, 1), 2);
    EXPECT_LT(colorsForLevel(plan, 801), 14);
    EXPECT_EQ(colorsForLevel(plan, 1151), 14);
    // Level 1500 is a multiple of ten like the beat at 100, yet it stays at 14: a beat does not go
    // above the plan's highest colour count.
    EXPECT_EQ(colorsForLevel(plan, 1500), 14);
    EXPECT_EQ(colorsForLevel(plan, 100), colorsForLevel(plan, 99) + 1);  // a beat
    EXPECT_EQ(colorsForLevel(plan, 105), colorsForLevel(plan, 104) - 1);  // a breather
    // Pairs that touch a multiple of 5 are left out, because beats and breathers step off the
    // curve there: after the extra colour at 100, level 101 may fall back. Among the other
    // neighbours, such as 101 and 102, the count may not fall.
    for (int n = 2; n <= 1500; ++n)
        if (n % 5 && (n - 1) % 5) EXPECT_GE(colorsForLevel(plan, n), colorsForLevel(plan, n - 1)) << n;
    EXPECT_EQ(colorsForLevel({"Hard", 750, 600, 14, 3}, 650), 14);
    // One-empty boards only late, three-empty ones only on breathers.
    for (int n = 1; n <= 1500; ++n) {
        const int empties = emptyTubesForLevel(plan, n);
        // 600 is 40 % of the 1500 levels. The two conditions only forbid: a later level need not
        // have one empty tube, nor a breather three.
        if (n < 600) EXPECT_NE(empties, 1) << n;
        if (empties == 3) EXPECT_TRUE(isBreather(n)) << n;
    }
}

TEST(LevelPipeline, LimitsLeaveRoomAboveTheProvenMinimum) {
    // Above 8 colours max(3, ceil(0.15 x proven)), up to 8 max(2, ceil(0.1 x proven)).
    struct Case {
        // The cases sit on both sides of each step. With 8 colours, 20 gives exactly 2 and 21
        // gives 2.1, rounded up to 3; with 9 colours, 12 gives 1.8, rounded up to 2 and then
        // lifted to the floor of 3. Exact products such as 0.15 x 40 = 6 must not gain a pour.
        int proven;
        int colors;
        int margin;
    } cases[] = {{1, 2, 2},   {12, 8, 2},  {20, 8, 2},  {21, 8, 3},  {30, 8, 3},  {44, 5, 5},
                 {12, 9, 3},  {20, 9, 3},  {21, 9, 4},  {40, 12, 6}, {41, 12, 7}, {60, 16, 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(movesMargin(c.proven, c.colors), c.margin) << c.proven << " " << c.colors;
        EXPECT_EQ(movesToSort(c.proven, c.colors), c.proven + c.margin) << c.proven;
    }
    // Three stars at 3 s a pour of the figure and 5 s to look; Timed's limit is four times it.
    for (const int moves : {5, 30, 62}) EXPECT_FLOAT_EQ(referenceTime(moves), 5.0f + 3.0f * moves);
    // 5 + 3 x 60 = 185 s, or about 3.08 s a pour: on a long board the fixed 5 s hardly count.
    EXPECT_NEAR(referenceTime(60) / 60, 3.0, 0.1);
}

TEST(LevelPipeline, OneEmptyBoardsShipOnlyWithAtMostAThirdOfTheirFirstPoursFatal) {
    // The share decides, not the count: 3 fatal of 9 is exactly a third and passes, while 3 of 4
    // fails. The measure stores the number of first pours before the fatal ones, so the two
    // arguments swap places in it.
    const auto withFatal = [](int fatal, int of) { return board::PlayerMeasure{30, 5, of, fatal, 16, 8, true}; };
    EXPECT_TRUE(fairOneEmpty(withFatal(0, 3)));
    EXPECT_TRUE(fairOneEmpty(withFatal(3, 9)));
    EXPECT_FALSE(fairOneEmpty(withFatal(4, 9)));
    EXPECT_FALSE(fairOneEmpty(withFatal(3, 4)));
}

TEST(LevelPipeline, CandidatesArePickedByThePlayerMeasure) {
    // Easiest first: wins falling, and in Hard two boards the good player wins as often.
    const auto m = [](int wins, int dead) { return board::PlayerMeasure{20, dead, 10, 0, 16, wins, false}; };
    const std::vector<board::PlayerMeasure> pool{m(14, 3), m(12, 9), m(12, 6), m(12, 4), m(10, 9), m(6, 12)};
    const ModePlan classic{"Classic", 1000, 800, 14, 2};
    // The result is an index into the pool as given; nothing is sorted on the way. The caller must
    // therefore pass the boards easiest first, or the ranks for beats and breathers point at the
    // wrong ones.
    EXPECT_EQ(pickCandidate(classic, 40, pool, false), 5u);   // a beat: the hardest
    EXPECT_EQ(pickCandidate(classic, 45, pool, false), 0u);   // a breather: the easiest
    EXPECT_EQ(pickCandidate(classic, 41, pool, true), 5u);    // a one-empty board: the hardest
    EXPECT_EQ(pickCandidate(classic, 1, pool, false), 3u);    // the middle early in the mode
    EXPECT_EQ(pickCandidate(classic, 999, pool, false), 5u);  // the hardest at its end
    // Hard: of the boards won as often as the one at the rank, the fewest dead ends.
    const ModePlan hard{"Hard", 1000, 800, 14, 2};
    EXPECT_EQ(pickCandidate(hard, 1, pool, false), 3u);
    std::vector<board::PlayerMeasure> sorted = pool;
    // Reversing first makes the sort do real work. The comparator swaps its arguments, so a board
    // goes ahead when the other is harder, which gives easiest first.
    std::reverse(sorted.begin(), sorted.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return harderForPlayer(b, a); });
    EXPECT_EQ(sorted, (std::vector<board::PlayerMeasure>{m(14, 3), m(12, 4), m(12, 6), m(12, 9), m(10, 9), m(6, 12)}));
    // Both modes land on rank 3, a board with 12 wins. Classic keeps it; Hard looks through the
    // boards with 12 wins, ranks 1 to 3, and takes the one with 4 dead ends.
    EXPECT_EQ(pickCandidate(classic, 2, sorted, false), 3u);  // 12 wins, 9 dead ends
    EXPECT_EQ(pickCandidate(hard, 2, sorted, false), 1u);     // 12 wins, 4 dead ends
}

TEST(LevelPipeline, TheShippedRulesCatchPerfectPlayWrongLimitsAndTrapBoards) {
    board::ColorWaterLevel fair = fairLevel();
    // fairLevel leaves the measure unset, and the shipped rules read it, so it is filled before
    // the level serves as the unspoiled example.
    fair.measure = measurePlayer(fair.contents(), 2, fair.solution, fair.minMovesToSort);
    EXPECT_TRUE(checkShippedRules(fair).empty());
    struct Case {
        const char* problem;
        std::function<void(board::ColorWaterLevel&)> spoil;
    } cases[] = {
        {"perfect play", [](auto& l) { l.perfectPlay = true; }},
        {"minMovesToSort", [](auto& l) { --l.minMovesToSort; }},
        {"minTimeToSort", [](auto& l) { l.minTimeToSort += 2; }},
        {"good-player wins", [](auto& l) { l.measure.wins = l.measure.games + 1; }},
        {"dead ends", [](auto& l) { l.measure.deadEnds = -1; }},
        {"distinct first pours fatal", [](auto& l) {
             // The one-empty limit needs a board with a single empty tube, so the tubes are
             // replaced along with the measure: 2 fatal of 3 first pours is over a third. Three
             // colours fall under the same margin rule as two, so the move limit still agrees and
             // the fatal share is the first problem reported.
             l.tubes = {{{1, 2, 3, 1}}, {{3, 2, 2, 1}}, {{3, 1, 2, 3}}, {{}}};
             l.tubesToSort = 3;
             l.measure = {40, 20, 3, 2, 16, 10, true};
         }},
    };
    for (const Case& c : cases) {
        board::ColorWaterLevel level = fair;
        c.spoil(level);
        const auto problems = checkShippedRules(level);
        ASSERT_FALSE(problems.empty()) << c.problem;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST(LevelDeals, TheBackwardScrambleMakesSolvableOneEmptyBoards) {
    std::mt19937_64 rng(11);
    for (const int colors : {3, 6, 10, 14}) {
        const std::vector<int> palette = drawColors(rng, colors);
        const board::BoardContents board = scrambleBackward(rng, palette, 8 * colors);
        SCOPED_TRACE(board::describe(board));
        // Together with the single empty tube and four portions of each colour, this means that
        // the remaining tubes are all full: 4 x colors portions in colors tubes of four slots.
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
    // Only the top two portions of the third tube trade places, so the colour counts still match
    // and the key has to see the order inside a tube.
    const auto other = make({{1, 2, 1, 2}, {2, 3, 3, 1}, {3, 1, 3, 2}, {}, {}});
    EXPECT_EQ(boardIdentityKey(a), boardIdentityKey(renamed));
    EXPECT_NE(boardIdentityKey(a), boardIdentityKey(other));
    // Tubes alike in shape but for their colours: the order among them must not matter.
    const auto twins = make({{1, 2, 3, 4}, {4, 3, 2, 1}, {}, {}});
    const auto twinsMoved = make({{}, {1, 2, 3, 4}, {}, {4, 3, 2, 1}});
    // The names swap in pairs, 1 with 2 and 3 with 4. Each tube holds four different colours, so
    // numbering colours by first appearance would make either tube look the same when read first.
    const auto twinsRenamed = make({{2, 1, 4, 3}, {3, 4, 1, 2}, {}, {}});
    EXPECT_EQ(boardIdentityKey(twins), boardIdentityKey(twinsMoved));
    EXPECT_EQ(boardIdentityKey(twins), boardIdentityKey(twinsRenamed));
}

TEST(Difficulty, CountsWrongTurnsAndForcedStepsAlongOptimalPlay) {
    const board::ColorWaterLevel level = fairLevel();
    const Difficulty d = measureDifficulty(level.contents(), 2, level.solution);
    EXPECT_TRUE(d.complete);
    EXPECT_EQ(d.steps, level.provenMinMoves);
    // Each step along the solution has at least the winning choice it takes. That gives at least
    // as many choices as steps, and leaves at most choices - steps that can lose.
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
    // Pouring 2->0 or 0->2 ends with one full tube of 1s, one of 2s and an empty one, so both
    // count as one choice. The value is 0 losing + 2 x 1 forced = 2.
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
             // The proven minimum is lowered along with the cut solution; otherwise the mismatch
             // in length would be reported first and hide the failure to win.
             l.solution.resize(1);
             l.provenMinMoves = 1;
         }},
        {"minMovesToSort 0 below 1", [](auto& l) { l.minMovesToSort = 0; }},
        {"minTimeToSort", [](auto& l) { l.minTimeToSort = 0; }},
    };
    for (const Case& c : cases) {
        // Each case spoils a new level, so no damage carries over. The first problem reported has
        // to contain the expected words, which ties these cases to the order in which checkLevel
        // reports.
        board::ColorWaterLevel level = fairLevel();
        c.spoil(level);
        const auto problems = checkLevel(level);
        ASSERT_FALSE(problems.empty()) << c.problem;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

}  // namespace
}  // namespace levels
