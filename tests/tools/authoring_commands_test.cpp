// The authoring subcommands end to end: generate a list, check it, estimate it, convert presets.
#include <gtest/gtest.h>

#include "board/content_files.h"

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "levels/level_list.h"
#include "platform/storage/files.h"
#include "support/levels_tool.h"

namespace tools {
namespace {

// Runs one seeded generate twice, to a file and to standard output, then feeds the file to check
// and estimate, so the later steps work on a generated list.
TEST(AuthoringCommands, GeneratedListsAreRepeatableAndPassTheChecker) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("authoring_cli_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "made.json").string();
    std::string out, err;
    ASSERT_EQ(testing::runLevelsTool({"generate", "--colors", "4", "--moves", "12", "--seed", "3", "--count", "2", "--name-from", "7", "--out", file}, out, err), 0) << err;
    // Four colours with no --tubes give six tubes, two more than the colours.
    EXPECT_NE(out.find("Level 007: 6 tubes"), std::string::npos) << out;
    const std::string first = platform::readTextFile(file).value_or("");
    const auto list = levels::readLevelsText(first);
    ASSERT_TRUE(list) << list.error;
    ASSERT_EQ(list.value->levels.size(), 2u);
    // Names count up from --name-from and are padded to three digits: 7 and 8 become 007 and 008.
    EXPECT_EQ(list.value->levels[1].lvlName, "Level 008");

    std::string again;
    ASSERT_EQ(testing::runLevelsTool({"generate", "--colors", "4", "--moves", "12", "--seed", "3", "--count", "2", "--name-from", "7"}, again, err), 0);
    // Without --out the list goes to standard output, where it ends in a newline that the file
    // does not have.
    EXPECT_EQ(again, first + "\n");

    EXPECT_EQ(testing::runLevelsTool({"check", file}, out, err), 0) << out;
    EXPECT_EQ(out, "Successfully Checked=>\n");
    const int estimated = testing::runLevelsTool({"estimate", file, "--seed", "1"}, out, err);
    // Estimate may answer 0 or 1 here; the test only shuts out higher statuses, such as the 2 that
    // unusable input gets.
    EXPECT_LE(estimated, 1);
    EXPECT_NE(out.find("Level 007: "), std::string::npos);
    std::filesystem::remove_all(folder);
}

// Tells two kinds of failure apart: status 1 for a board that was read but did not pass, status 2
// for input or arguments that cannot be used.
TEST(AuthoringCommands, CheckReportsBrokenBoardsAndBadFiles) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("authoring_check_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "plain.json").string();
    ASSERT_TRUE(platform::writeFileAtomically(file, R"({"levels":[{"name":"short","tubes":[[1,2,1,2],[2,1,2,1],[]]}]})"));
    std::string out, err;
    EXPECT_EQ(testing::runLevelsTool({"check", file}, out, err), 1);
    // The closing line is printed even after a reported board, so the status tells of the failure,
    // not the last line.
    EXPECT_EQ(out, "Something went wrong with Level=>short\nSuccessfully Checked=>\n");

    ASSERT_TRUE(platform::writeFileAtomically(file, R"({"levels":[]})"));
    EXPECT_EQ(testing::runLevelsTool({"check", file}, out, err), 0);
    EXPECT_EQ(out, "Successfully Checked=>\n");

    ASSERT_TRUE(platform::writeFileAtomically(file, R"({"levels":[{"name":"x","tubes":[[1,2,3,4,5]]}]})"));
    EXPECT_EQ(testing::runLevelsTool({"check", file}, out, err), 2);
    // The message leads from the file to the level's index and name and then to the tube, both
    // indices counted from 0.
    EXPECT_NE(err.find(file + ": levels[0] (x): tubes[0]: more than four portions"), std::string::npos) << err;
    EXPECT_EQ(testing::runLevelsTool({"estimate", (folder / "absent.json").string()}, out, err), 2);
    EXPECT_NE(err.find("absent.json"), std::string::npos);
    // Three colours in four tubes leave a single spare tube, which generate refuses; the next call
    // has a seed that is not a number.
    EXPECT_EQ(testing::runLevelsTool({"generate", "--colors", "3", "--tubes", "4"}, out, err), 2);
    EXPECT_EQ(testing::runLevelsTool({"generate", "--colors", "3", "--seed", "x"}, out, err), 2);
    std::filesystem::remove_all(folder);
}

TEST(AuthoringCommands, ADeeplyNestedFileIsAnErrorForEveryCommandThatReadsOne) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("authoring_deep_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "deep.json").string();
    // The brackets balance, so the text is well-formed and fails on its depth. A reader that
    // recursed without a limit could run out of stack here before it reported anything.
    ASSERT_TRUE(platform::writeFileAtomically(file, "{\"levels\":" + std::string(100000, '[') + std::string(100000, ']') + "}"));
    for (const char* command : {"check", "list", "estimate", "solve", "verify"}) {
        std::string out, err;
        EXPECT_EQ(testing::runLevelsTool({command, file}, out, err), 2) << command;
        EXPECT_NE(err.find(file + ": not JSON (nested deeper than 256)"), std::string::npos) << command << ": " << err;
    }
    std::filesystem::remove_all(folder);
}

TEST(AuthoringCommands, TheContentFolderGivenIsTheOneRead) {
    // Nothing in this test creates the folder; the first two cases need it to be absent.
    const std::string missing = (std::filesystem::temp_directory_path() / "watersort-no-content").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string inError;
    };
    // The first two cases show which file each command misses in the folder given; the last two
    // end in a flag with no value, and board.json need not exist for that error.
    const Case cases[] = {
        {{"verify", "--content", missing}, 2, missing + "/levels/Classic.json"},
        {{"build", "--content", missing, "--classic", "1", "--timed", "0", "--hard", "0"}, 2, missing + "/modes.json"},
        {{"verify", "--content"}, 2, "--content needs a value"},
        {{"check", "board.json", "--content"}, 2, "--content needs a value"},
    };
    for (const Case& c : cases) {
        std::string out, err;
        EXPECT_EQ(testing::runLevelsTool(c.args, out, err), c.status) << c.args[0] << " " << err;
        EXPECT_NE(err.find(c.inError), std::string::npos) << err;
    }
    // Without the flag the tools run from the build folder and read the source tree.
    std::string out, err;
    // Status 0 also needs the shipped levels to pass verify, so a bad edit to them can show up
    // here.
    EXPECT_EQ(testing::runLevelsTool({"verify"}, out, err), 0) << out << err;
}

TEST(AuthoringCommands, ListTurnsPresetsIntoTheLevelListForm) {
    std::string out, err;
    ASSERT_EQ(testing::runLevelsTool({"list", WATERSORT_CONTENT_DIR "/levels/Classic.json"}, out, err), 0) << err;
    // The first level of the shipped file, field for field, in the compact form.
    const auto book = board::readContentFile<board::PresetBook>(WATERSORT_CONTENT_DIR "/levels/Classic.json",
                                                                board::readPresetBook);
    ASSERT_TRUE(book) << book.error;
    const board::ColorWaterLevel& first = book.value->levels[0];
    // Stops after the first tube's colour names, so the test does not depend on the rest of the
    // list. filledColor is the number of portions in that tube.
    std::string expected = R"({"levels":[{"lvlName":")" + first.name + R"(","colorsToSort":)" +
                           std::to_string(first.tubesToSort) + R"(,"minMoveToSort":)" +
                           std::to_string(first.minMovesToSort) + R"(,"minTimeToSort":)" +
                           platform::dumpJson(platform::Json(first.minTimeToSort)) + R"(,"tubeControls":[{"filledColor":)" +
                           std::to_string(first.tubes[0].waterNames.size()) + R"(,"colorNames":)" +
                           platform::dumpJson(platform::Json(first.tubes[0].waterNames)) + ",";
    EXPECT_EQ(out.rfind(expected, 0), 0u) << expected << "\n" << out.substr(0, 200);
    EXPECT_TRUE(levels::readLevelsText(out));
}

}  // namespace
}  // namespace tools
