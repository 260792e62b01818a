// The shipped-level pipeline: repeatable, every level fair and proven, and the checks that catch
// a level that is not.
#include "levels/level_pipeline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "levels/cli/command.h"
#include "levels/exact_solver.h"

namespace levels {
namespace {

board::ColorWaterLevel fairLevel() {
    board::ColorWaterLevel level;
    level.name = "Level 001";
    level.tubesToSort = 2;
    level.tubes = {{{1, 2, 1, 2}}, {{2, 1, 2, 1}}, {{}}, {{}}};
    const auto result = solveExactly(level.contents(), 2);
    level.minMovesToSort = result.fewestPours;
    level.solution = result.solution;
    return level;
}

TEST(LevelPipeline, ASmallBuildIsRepeatableFairAndProven) {
    const ModePlan plan{"Classic", 25, 10, 6, 2};
    const PipelineOptions options{7, 3, 2};
    const auto first = buildMode(plan, options, {});
    const auto second = buildMode(plan, options, {});
    ASSERT_TRUE(first) << first.error;
    ASSERT_EQ(board::presetBookToJson(*first.value), board::presetBookToJson(*second.value));
    for (const board::ColorWaterLevel& level : first.value->levels) {
        SCOPED_TRACE(level.name);
        EXPECT_TRUE(checkLevel(level).empty());
        EXPECT_EQ(solveExactly(level.contents(), level.tubesToSort).fewestPours, level.minMovesToSort);
        EXPECT_FLOAT_EQ(level.minTimeToSort, referenceTime(level.minMovesToSort));
    }
    EXPECT_EQ(first.value->levels[9].haveKey, true);
    EXPECT_EQ(first.value->levels[8].haveKey, false);
}

TEST(LevelPipeline, TheCurveClimbsWithBeatsAndBreathers) {
    const ModePlan plan{"Classic", 1500, 250, 14, 2};
    EXPECT_EQ(colorsForLevel(plan, 1), 2);
    EXPECT_EQ(colorsForLevel(plan, 1500), 14);
    EXPECT_EQ(colorsForLevel(plan, 100), colorsForLevel(plan, 99) + 1);  // a beat
    EXPECT_LT(colorsForLevel(plan, 105), colorsForLevel(plan, 104) + 1);  // a breather
    EXPECT_LE(colorsForLevel(plan, 300), colorsForLevel(plan, 700));
}

TEST(LevelPipeline, TheChecksCatchEveryKindOfUnfairLevel) {
    EXPECT_TRUE(checkLevel(fairLevel()).empty());
    struct Case {
        const char* problem;
        std::function<void(board::ColorWaterLevel&)> spoil;
    } cases[] = {
        {"complete at the start", [](auto& l) { l.tubes = {{{1, 1, 1, 1}}, {{2, 2, 2, 2}}, {{}}, {{}}}; }},
        {"portions", [](auto& l) { l.tubes[0].waterNames.pop_back(); }},
        {"tubes for", [](auto& l) { l.tubes.push_back({}); }},
        {"stored solution has", [](auto& l) { l.solution.pop_back(); }},
        {"not legal", [](auto& l) { l.solution[0] = {2, 3}; }},
        {"does not win", [](auto& l) {
             l.solution.resize(1);
             l.minMovesToSort = 1;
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

int runTool(std::vector<std::string> args, std::string& out, std::string& err) {
    args.insert(args.begin(), "watersort-levels");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream o, e;
    const int status = cli::run(static_cast<int>(argv.size()), argv.data(), o, e);
    out = o.str();
    err = e.str();
    return status;
}

TEST(LevelTool, VerifyNamesTheFileAndLevelOfABrokenSolution) {
    board::PresetBook book{"Classic", {fairLevel()}};
    book.levels[0].solution[0] = {2, 3};
    const auto path = std::filesystem::temp_directory_path() / ("watersort-verify-test-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << platform::dumpJson(board::presetBookToJson(book));
    std::string out, err;
    EXPECT_EQ(runTool({"verify", path.string()}, out, err), 1);
    EXPECT_NE(out.find(path.string() + ": Level 001: pour 1"), std::string::npos) << out;
    std::filesystem::remove(path);
    EXPECT_EQ(runTool({"verify", path.string()}, out, err), 2);
    EXPECT_NE(err.find("cannot be read"), std::string::npos);
}

TEST(LevelTool, SolvePrintsOneLinePerBoardAndRefusesBadFiles) {
    const auto path = std::filesystem::temp_directory_path() / ("watersort-solve-test-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"levels":[{"name":"a","tubes":[[1,2,1,2],[2,1,2,1],[],[]]},{"name":"b","tubes":[[1,2],[2,1]]}]})";
    std::string out, err;
    EXPECT_EQ(runTool({"solve", path.string()}, out, err), 0);
    std::istringstream lines(out);
    std::string a, b;
    std::getline(lines, a);
    std::getline(lines, b);
    EXPECT_NE(a.find("\"name\":\"a\",\"fewest_pours\":"), std::string::npos) << a;
    EXPECT_NE(b.find("\"fewest_pours\":null"), std::string::npos) << b;
    std::ofstream(path) << R"({"levels":[{"name":"x","tubes":[[1,2,3,4,5]]}]})";
    EXPECT_EQ(runTool({"solve", path.string()}, out, err), 2);
    EXPECT_NE(err.find("levels[0] (x): tubes[0]: more than four portions"), std::string::npos) << err;
    EXPECT_EQ(runTool({"solve", path.string(), "--max-states", "lots"}, out, err), 2);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace levels
