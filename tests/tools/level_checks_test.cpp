// The checks on a set of levels as a whole, from the command line: verify names a broken solution
// and a board that repeats another up to colours and tube order, holds measured levels to the
// shipped rules and prints the player measure, and playtest reports each level
// by its mode's limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include "board/content_files.h"
#include "levels/difficulty.h"
#include "levels/exact_solver.h"
#include "levels/level_pipeline.h"
#include "levels/player_measure.h"
#include "platform/storage/json.h"
#include "support/board_dealer.h"
#include "support/levels_tool.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using board::testing::Tubes;

// A level that passes every check of its own: its minimum and solution from the solver.
board::ColorWaterLevel levelOf(int number, const Tubes& tubes) {
    board::ColorWaterLevel level;
    level.name = board::presetName(number);
    std::set<int> colors;
    // The set gathers the distinct colours, so empty tubes add nothing. Each colour is to fill one
    // tube, which makes their number the tubes to sort: kBoardA has colours 1, 2 and 3, so 3.
    for (const auto& tube : tubes) {
        level.tubes.push_back({tube});
        colors.insert(tube.begin(), tube.end());
    }
    level.tubesToSort = static_cast<int>(colors.size());
    const levels::SolverResult result = levels::solveExactly(level.contents(), level.tubesToSort);
    // No room above the minimum: the playtests' limits are the minimum itself.
    level.provenMinMoves = level.minMovesToSort = result.fewestPours;
    level.minTimeToSort = levels::referenceTime(level.minMovesToSort);
    level.solution = result.solution;
    return level;
}

// A level with the room above its minimum the pipeline gives.
board::ColorWaterLevel fairLevel() {
    board::ColorWaterLevel level;
    level.name = "Level 001";
    level.tubesToSort = 2;
    // Each tube is a struct around its colour list, hence the second pair of braces; the two empty
    // ones are tubes 2 and 3, counted from 0.
    level.tubes = {{{1, 2, 1, 2}}, {{2, 1, 2, 1}}, {{}}, {{}}};
    const auto result = levels::solveExactly(level.contents(), 2);
    level.provenMinMoves = result.fewestPours;
    level.minMovesToSort = levels::movesToSort(result.fewestPours, 2);
    level.minTimeToSort = levels::referenceTime(level.minMovesToSort);
    level.solution = result.solution;
    return level;
}

// Gives each test a folder named after the process and removes it afterwards, so a file name can
// be used again without meeting what an earlier test wrote.
class LevelChecks : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("watersort-level-checks-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const board::PresetBook& book) {
        const fs::path file = dir_ / name;
        // The stream is a temporary, so the file is flushed and closed before the path is
        // returned. Writing a name again replaces the earlier file.
        std::ofstream(file) << platform::dumpJson(board::presetBookToJson(book));
        return file.string();
    }

    fs::path dir_;
};

const Tubes kBoardA = {{1, 2, 3, 1}, {3, 2, 2, 1}, {3, 1, 2, 3}, {}, {}};
// kBoardA with colours 1, 2, 3 renamed 7, 4, 8 and its tubes in another order.
const Tubes kBoardARenamed = {{}, {8, 4, 4, 7}, {7, 4, 8, 7}, {}, {8, 7, 4, 8}};
// kBoardA but for one portion that trades places with another.
const Tubes kBoardNearA = {{1, 2, 3, 1}, {3, 2, 2, 3}, {1, 1, 2, 3}, {}, {}};

// Shows that a near miss is not taken for a repeat, then that a renamed and reordered board is,
// across two files and within one.
TEST_F(LevelChecks, VerifyNamesBothLevelsOfARepeatedBoardAcrossFiles) {
    board::ColorWaterLevel a = levelOf(1, kBoardA), nearA = levelOf(2, kBoardNearA);
    a.difficulty = 10;
    nearA.difficulty = 21;
    const std::string classic = write("Classic.json", {"Classic", {a, nearA}});
    const std::string fair = write("Hard.json", {"Hard", {levelOf(1, {{1, 2, 1, 2}, {2, 1, 2, 1}, {}, {}})}});
    std::string out, err;
    ASSERT_EQ(testing::runLevelsTool({"verify", classic, fair}, out, err), 0) << out << err;
    // Classic averages its two levels, (10 + 21) / 2 = 15.5; Hard's level has no difficulty set
    // and counts as 0.
    EXPECT_EQ(out, "Classic difficulty per 100 levels: 15.5\nHard difficulty per 100 levels: 0.0\n3 levels, 0 problems\n");

    // Overwrites the first Hard.json, so the second run sees two levels in each file, four in all
    // with one repeat.
    const std::string repeat =
        write("Hard.json", {"Hard", {levelOf(1, {{1, 2, 1, 2}, {2, 1, 2, 1}, {}, {}}), levelOf(2, kBoardARenamed)}});
    EXPECT_EQ(testing::runLevelsTool({"verify", classic, repeat}, out, err), 1);
    EXPECT_NE(out.find(repeat + ": Level 002: Hard Level 002 repeats Classic Level 001 (same board up to colours and tube order)\n"),
              std::string::npos) << out;
    EXPECT_NE(out.find("4 levels, 1 problems"), std::string::npos) << out;
    // Within one file too.
    const std::string twice = write("Twice.json", {"Classic", {levelOf(1, kBoardA), levelOf(2, kBoardNearA), levelOf(3, kBoardARenamed)}});
    // The near miss sits between the two matching boards, so the search has to look further than
    // neighbouring levels.
    EXPECT_EQ(testing::runLevelsTool({"verify", twice}, out, err), 1);
    EXPECT_NE(out.find("Classic Level 003 repeats Classic Level 001"), std::string::npos) << out;
}

TEST_F(LevelChecks, PlaytestPrintsALinePerLevelAndASummaryByTheModesLimits) {
    // Three pours sort it: the 2 on tube 0 goes to an empty tube, the 1 on tube 1 goes onto tube
    // 0, and the lone 2 goes back onto tube 1.
    board::ColorWaterLevel easy = levelOf(1, {{1, 1, 1, 2}, {2, 2, 2, 1}, {}, {}});
    board::ColorWaterLevel tight = levelOf(2, {{1, 1, 1, 2}, {2, 2, 2, 1}, {}, {}});
    // One pour short of the three needed, so play stops after two, with colour 1 sorted and colour
    // 2 not.
    tight.minMovesToSort -= 1;
    const std::string file = write("Hard.json", {"Hard", {easy, tight, levelOf(3, kBoardA)}});
    std::string out, err;
    ASSERT_EQ(testing::runLevelsTool({"playtest", file}, out, err), 0) << err;
    const std::string limitA = std::to_string(levelOf(3, kBoardA).minMovesToSort);
    // The first two lines are compared whole; the third level's result is left open, and the
    // checks below pin only the shape of the summary.
    EXPECT_EQ(out.substr(0, out.find("Hard Level 003")),
              "Hard Level 001: won in 3 pours (limit 3)\n"
              "Hard Level 002: lost: out of pours (limit 2, 1 of 2 colours sorted)\n") << out;
    EXPECT_NE(out.find("\nHard: won "), std::string::npos) << out;
    EXPECT_NE(out.find(" of 3 ("), std::string::npos) << out;
    EXPECT_NE(out.find(" within the limit; lost "), std::string::npos) << out;
    // Wins are split by number of colours: of the two levels with 2 colours one is won, so 1/2;
    // the count for 3 colours is left open.
    EXPECT_NE(out.find(" out of pours; by colours: 2 1/2, 3 "), std::string::npos) << out;

    // Classic rules: four times the minimum, and the stars.
    ASSERT_EQ(testing::runLevelsTool({"playtest", file, "--mode", "Classic", "--summary"}, out, err), 0) << err;
    EXPECT_EQ(out.find("Level"), std::string::npos) << "summary only: " << out;
    EXPECT_EQ(out.rfind("Classic: won 3 of 3 (100.0 %) within the limit; stars 3/2/1: ", 0), 0u) << out;

    for (const std::vector<std::string>& bad : {std::vector<std::string>{"playtest", file, "--depth", "9"},
                                                {"playtest", file, "--mode", "Easy"},
                                                {"playtest", (dir_ / "absent.json").string()}})
        EXPECT_EQ(testing::runLevelsTool(bad, out, err), 2) << bad.back();
}

TEST(LevelTool, VerifyNamesTheFileAndLevelOfABrokenSolution) {
    board::PresetBook book{"Classic", {fairLevel()}};
    // Tubes 2 and 3 are both empty, so this pour has nothing to move. The report counts pours from
    // 1, so solution[0] shows up as pour 1.
    book.levels[0].solution[0] = {2, 3};
    const auto path = std::filesystem::temp_directory_path() / ("watersort-verify-test-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << platform::dumpJson(board::presetBookToJson(book));
    std::string out, err;
    EXPECT_EQ(testing::runLevelsTool({"verify", path.string()}, out, err), 1);
    EXPECT_NE(out.find(path.string() + ": Level 001: pour 1"), std::string::npos) << out;
    // A fair level passes the proof and the measure; --levels gives its figures.
    book.levels[0] = fairLevel();
    // Measured from the level's own board, colours and solution, because --measure compares the
    // stored figure with one it works out itself.
    book.levels[0].difficulty = levels::measureDifficulty(book.levels[0].contents(), 2, book.levels[0].solution).value;
    std::ofstream(path, std::ios::trunc) << platform::dumpJson(board::presetBookToJson(book));
    EXPECT_EQ(testing::runLevelsTool({"verify", path.string(), "--prove", "--measure", "--levels"}, out, err), 0) << out;
    EXPECT_NE(out.find("Level 001: colours 2, empty tubes 2, provenMinMoves "), std::string::npos) << out;
    // A stored minimum the solver does not confirm, or a difficulty it does not measure, fails.
    ++book.levels[0].difficulty;
    // Repeats the last pour so that the solution grows by one along with the proven minimum below;
    // the solver is then left to dispute that figure.
    book.levels[0].solution.push_back(book.levels[0].solution.back());
    ++book.levels[0].provenMinMoves;
    std::ofstream(path, std::ios::trunc) << platform::dumpJson(board::presetBookToJson(book));
    EXPECT_EQ(testing::runLevelsTool({"verify", path.string(), "--prove", "--measure"}, out, err), 1);
    EXPECT_NE(out.find("but the solver says"), std::string::npos) << out;
    EXPECT_NE(out.find("but measured"), std::string::npos) << out;
    std::filesystem::remove(path);
    EXPECT_EQ(testing::runLevelsTool({"verify", path.string()}, out, err), 2);
    EXPECT_NE(err.find("cannot be read"), std::string::npos);
}

TEST_F(LevelChecks, VerifyPrintsThePlayerMeasureAndHoldsMeasuredLevelsToTheShippedRules) {
    board::ColorWaterLevel level = fairLevel();
    level.difficulty = levels::measureDifficulty(level.contents(), 2, level.solution).value;
    // The measure takes the move limit as well as the board, so it has to come after fairLevel has
    // set the limit.
    level.measure = levels::measurePlayer(level.contents(), 2, level.solution, level.minMovesToSort);
    const board::PlayerMeasure& m = level.measure;
    std::string out, err;
    const std::string file = write("Classic.json", {"Classic", {level}});
    ASSERT_EQ(testing::runLevelsTool({"verify", file, "--measure"}, out, err), 0) << out << err;
    char wins[64];
    // With a single level the average is that level's own share: 3 wins in 4 games would print
    // 75.0. The factor 100.0 also keeps the division from being an integer one.
    std::snprintf(wins, sizeof wins, "Classic good-player wins (%%) per 100 levels: %.1f\n", 100.0 * m.wins / m.games);
    EXPECT_NE(out.find(wins), std::string::npos) << out;
    EXPECT_NE(out.find("Classic dead ends (%) per 100 levels: "), std::string::npos) << out;
    EXPECT_NE(out.find("Classic fatal first pours (%) per 100 levels: "), std::string::npos) << out;

    // A stored measure that is not the board's own fails --measure; a level asking for perfect
    // play fails even the plain check.
    board::ColorWaterLevel tampered = level;
    // One off the true count without going below zero: 0 becomes 1, 5 becomes 4.
    tampered.measure.wins = m.wins == 0 ? 1 : m.wins - 1;
    // Without --measure the stored figure is not recomputed, so the altered one passes.
    ASSERT_EQ(testing::runLevelsTool({"verify", write("Classic.json", {"Classic", {tampered}})}, out, err), 0) << out;
    EXPECT_EQ(testing::runLevelsTool({"verify", write("Classic.json", {"Classic", {tampered}}), "--measure"}, out, err), 1);
    EXPECT_NE(out.find("Level 001: the stored player measure is not the one measured"), std::string::npos) << out;
    board::ColorWaterLevel perfect = level;
    perfect.perfectPlay = true;
    // Lowers the limit to the proven minimum to go with the flag, so a single wasted pour would
    // lose.
    perfect.minMovesToSort = perfect.provenMinMoves;
    EXPECT_EQ(testing::runLevelsTool({"verify", write("Classic.json", {"Classic", {perfect}})}, out, err), 1);
    EXPECT_NE(out.find("no level asks for perfect play"), std::string::npos) << out;

    // The shipped files must carry the measure on every level.
    const fs::path content = dir_ / "content";
    fs::create_directories(content / "levels");
    std::ofstream(content / "levels" / "Classic.json") << platform::dumpJson(board::presetBookToJson({"Classic", {level}}));
    board::ColorWaterLevel other = levelOf(1, kBoardA);
    // levelOf leaves no room above the minimum, so the limit is raised first; the time and the
    // measure are both worked out from it.
    other.minMovesToSort = levels::movesToSort(other.provenMinMoves, 3);
    other.minTimeToSort = levels::referenceTime(other.minMovesToSort);
    other.measure = levels::measurePlayer(other.contents(), 3, other.solution, other.minMovesToSort);
    std::ofstream(content / "levels" / "Timed.json") << platform::dumpJson(board::presetBookToJson({"Timed", {other}}));
    std::ofstream(content / "levels" / "Hard.json")
        << platform::dumpJson(board::presetBookToJson({"Hard", {levelOf(1, kBoardNearA)}}));
    // Read through --content, a level without a measure is a problem, though files passed by path
    // get by without one. The three boards differ, so no repeat adds to the count.
    EXPECT_EQ(testing::runLevelsTool({"verify", "--content", content.string()}, out, err), 1) << err;
    EXPECT_NE(out.find("Hard.json: Level 001: no player measure"), std::string::npos) << out;
    EXPECT_NE(out.find("3 levels, 1 problems"), std::string::npos) << out;
}

}  // namespace
}  // namespace tools
