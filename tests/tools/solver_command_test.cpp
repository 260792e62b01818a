// `watersort-levels solve`: a line per board, bad files refused, and plain boards past the game's
// eighteen colours: boards of 20 and 31 colours are answered, a colour the solver cannot pack is
// refused by name, never folded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "board/tube_model.h"
#include "platform/storage/json.h"
#include "support/levels_tool.h"

namespace tools {
namespace {

// Tube c holds three of c under one of the next colour (the last under colour 1), then two empty
// tubes: one pour into an empty tube starts a chain that completes every tube, so the fewest
// pours is one more than the colours.
platform::Json chainBoard(int colors) {
    platform::Json tubes = platform::Json::array();
    for (int c = 1; c <= colors; ++c) tubes.push_back({c, c, c, c % colors + 1});
    tubes.push_back(platform::Json::array());
    tubes.push_back(platform::Json::array());
    return tubes;
}

TEST(SolverCommand, AnswersPlainBoardsOfAnyColourThePackingHoldsAndRefusesTheRest) {
    const auto path = std::filesystem::temp_directory_path() / ("watersort-solver-cli-" + std::to_string(::getpid()) + ".json");
    struct Case {
        const char* name;
        platform::Json tubes;
        int status;
        const char* expected;  // in the board's line
    } cases[] = {
        {"twenty", chainBoard(20), 0, "\"fewest_pours\":21"},
        {"thirty-one", chainBoard(31), 0, "\"fewest_pours\":32"},
        {"past", platform::Json::parse("[[32,32,32,32],[1,1,1,1],[]]"), 2,
         "\"error\":\"tubes[0]: colour 32 is past the 31 colours the solver packs\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(path) << platform::dumpJson({{"levels", {{{"name", c.name}, {"tubes", c.tubes}}}}});
        std::string out, err;
        EXPECT_EQ(testing::runLevelsTool({"solve", path.string()}, out, err), c.status) << err;
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
        if (c.status) {
            EXPECT_NE(err.find(std::string("solve: ") + c.name + ": tubes[0]: colour 32"), std::string::npos) << err;
        }
        // The solution replays under the game's rules to a won board.
        if (c.status == 0) {
            const platform::Json line = platform::Json::parse(out.substr(0, out.find('\n')));
            board::BoardContents b;
            for (const auto& tube : c.tubes) b.push_back(*board::TubeContents::fromColors(tube.get<std::vector<int>>()));
            for (const auto& pour : line["solution"]) ASSERT_GT(board::applyPour(b, {pour[0].get<int>(), pour[1].get<int>()}), 0);
            EXPECT_TRUE(board::isWon(b, static_cast<int>(b.size()) - 2)) << board::describe(b);
        }
    }
    // Presets keep the game's colours.
    std::ofstream(path) << R"({"mode":"Classic","levels":[{"name":"p","tubes":[[19,19,19,19],[]]}]})";
    std::string out, err;
    EXPECT_EQ(testing::runLevelsTool({"solve", path.string()}, out, err), 2);
    EXPECT_NE(err.find("colour outside 1-18"), std::string::npos) << err;
    std::filesystem::remove(path);
}

TEST(LevelTool, SolvePrintsOneLinePerBoardAndRefusesBadFiles) {
    const auto path = std::filesystem::temp_directory_path() / ("watersort-solve-test-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"levels":[{"name":"a","tubes":[[1,2,1,2],[2,1,2,1],[],[]]},{"name":"b","tubes":[[1,2],[2,1]]}]})";
    std::string out, err;
    EXPECT_EQ(testing::runLevelsTool({"solve", path.string()}, out, err), 0);
    std::istringstream lines(out);
    std::string a, b;
    std::getline(lines, a);
    std::getline(lines, b);
    EXPECT_NE(a.find("\"name\":\"a\",\"fewest_pours\":"), std::string::npos) << a;
    EXPECT_NE(b.find("\"fewest_pours\":null"), std::string::npos) << b;
    std::ofstream(path) << R"({"levels":[{"name":"x","tubes":[[1,2,3,4,5]]}]})";
    EXPECT_EQ(testing::runLevelsTool({"solve", path.string()}, out, err), 2);
    EXPECT_NE(err.find("levels[0] (x): tubes[0]: more than four portions"), std::string::npos) << err;
    EXPECT_EQ(testing::runLevelsTool({"solve", path.string(), "--max-states", "lots"}, out, err), 2);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace tools
