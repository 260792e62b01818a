// The preset checker's rules and reports, and the level list file's compact form.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/level_manager.h"
#include "levels/level_checker.h"
#include "levels/level_json.h"
#include "platform/core/scene.h"
#include "platform/storage/files.h"
#include "support/authoring_world.h"

namespace levels {
namespace {

using testing::AuthoringWorld;

// Runs LevelChecker over small boards frame by frame and reads its verdicts back from the log,
// where a report is this prefix followed by the level's name. The second half covers the level
// list: levelsToText and readLevelsText on strings, then LevelJson on a real file. sampleList and
// kSampleText are the same list as objects and as text, so a change to one needs the same change
// in the other.
constexpr const char* kReport = "Something went wrong with Level=>";

// Checks the boards; returns the report lines in order.
std::vector<std::string> check(AuthoringWorld& world, const std::vector<std::vector<std::vector<int>>>& boards) {
    // Boards are named by position from "Level 1", which is what the expected reports refer to.
    // The list is handed over before any frame runs, because the checker works as the frames go
    // by.
    std::vector<platform::Handle<board::LevelManager>> levels;
    int n = 1;
    for (const auto& tubes : boards) {
        const std::string name = "Level " + std::to_string(n++);
        levels.push_back(platform::handleTo(world.addBoard(name.c_str(), tubes)));
    }
    LevelChecker& checker = world.scene().createObject("LevelChecker").addComponent<LevelChecker>();
    checker.levels = levels;
    int pauses = 0;
    // Counts the pauses in place of a real one; the checker should pause once for each report.
    checker.pause = [&pauses] { ++pauses; };
    // The limit of 500 frames turns a checker that never finishes into a failure and not an
    // endless loop.
    EXPECT_TRUE(world.stepUntil([&] { return checker.done(); }, 500));
    EXPECT_EQ(pauses, checker.reports());
    std::vector<std::string> reports;
    for (const auto& line : world.log().lines())
        if (line.text.rfind(kReport, 0) == 0) reports.push_back(line.text.substr(std::string(kReport).size()));
    // The closing line comes once for the whole list, not once a level.
    EXPECT_EQ(world.log().count("Successfully Checked=>"), 1);
    return reports;
}

TEST(LevelChecker, ReportsEveryBrokenRule) {
    // The complete tube gives three reports: one for the tube itself and one each for colours 2
    // and 3, which the stopped scan has seen twice, not four times. Three colours pass with five
    // tubes and are reported with four. In the last row colours 1 and 2 appear four times and
    // colour 3 only three.
    struct Case {
        const char* what;
        std::vector<std::vector<int>> tubes;
        std::vector<std::string> reports;
    } cases[] = {
        {"playable", {{1, 2, 3, 1}, {2, 3, 1, 2}, {3, 1, 2, 3}, {}, {}}, {}},
        // The complete tube stops the scan: colours 2 and 3 were seen twice only.
        {"complete tube", {{2, 3, 2, 3}, {1, 1, 1, 1}, {2, 3, 2, 3}, {}, {}}, {"Level 1", "Level 1", "Level 1"}},
        {"one tube short", {{1, 2, 3, 1}, {2, 3, 1, 2}, {3, 1, 2, 3}, {}}, {"Level 1"}},
        {"a colour three times", {{1, 2, 3, 1}, {2, 3, 1, 2}, {3, 1, 2}, {}, {}}, {"Level 1"}},
    };
    for (const Case& c : cases) {
        AuthoringWorld world;
        EXPECT_EQ(check(world, {c.tubes}), c.reports) << c.what;
    }
}

// Two colours in three tubes are reported, in four they are not. The second board would show up as
// "Level 2" if the first one's counts leaked into it.
TEST(LevelChecker, GoesOnWithTheNextLevelAfterAReport) {
    AuthoringWorld world;
    const auto reports = check(world, {{{1, 2, 1, 2}, {2, 1, 2, 1}, {}}, {{1, 2, 1, 2}, {2, 1, 2, 1}, {}, {}}});
    EXPECT_EQ(reports, std::vector<std::string>{"Level 1"});
}

TEST(LevelChecker, AnEmptyListOnlySaysItIsDone) {
    AuthoringWorld world;
    EXPECT_TRUE(check(world, {}).empty());
    // Counts the whole log, not just the reports, so the closing line must be the only one.
    EXPECT_EQ(world.log().lines().size(), 1u);
}

TEST(LevelChecker, ScansOneTubePerFrame) {
    AuthoringWorld world;
    LevelChecker& checker = world.scene().createObject("LevelChecker").addComponent<LevelChecker>();
    checker.levels = {platform::handleTo(world.addBoard("Level 9", {{1, 2, 1, 2}, {2, 1, 2, 1}, {}, {}}))};
    world.stepFrames(1);
    EXPECT_EQ(checker.lvlChecking, "Level 9");
    EXPECT_FALSE(checker.done());
    world.stepFrames(3);
    EXPECT_FALSE(checker.done()) << "four tubes take four frames after the first";
    // Four frames have run by now, so the fifth is the earliest that can finish the level and the
    // seventh the last one allowed.
    ASSERT_TRUE(world.stepUntil([&] { return checker.done(); }, 3));
    EXPECT_EQ(checker.reports(), 0);
}

Levels sampleList() {
    Levels levels;
    LevelManage level;
    level.lvlName = "Level 101";
    level.colorsToSort = 1;
    level.minMoveToSort = 7;
    // 12.5 is exact in binary, so the float is written as 12.5 with no stray digits.
    level.minTimeToSort = 12.5f;
    level.tubeControls.push_back({2, {board::ColorNames::Red, board::ColorNames::Zinc}, true});
    level.tubeControls.push_back({0, {}, false});
    levels.levels.push_back(level);
    // An untouched level pins the defaults in the text: an empty name, 1 colour, 3 moves and 15.0
    // seconds.
    levels.levels.push_back(LevelManage{});
    return levels;
}

// Compared character for character, so key order, the missing spaces and the ".0" on whole times
// are all part of the format.
constexpr const char* kSampleText =
    R"({"levels":[{"lvlName":"Level 101","colorsToSort":1,"minMoveToSort":7,"minTimeToSort":12.5,"tubeControls":[)"
    R"({"filledColor":2,"colorNames":[1,18],"haveKey":true},{"filledColor":0,"colorNames":[],"haveKey":false}]},)"
    R"({"lvlName":"","colorsToSort":1,"minMoveToSort":3,"minTimeToSort":15.0,"tubeControls":[]}]})";

TEST(LevelList, WritesTheCompactFormAndReadsItBackUnchanged) {
    EXPECT_EQ(levelsToText(sampleList()), kSampleText);
    const auto read = readLevelsText(kSampleText);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(levelsToText(*read.value), kSampleText);
    // The fields are checked one by one as well, because a writer and a reader that share a
    // mistake would still round-trip the text.
    const LevelManage& level = read.value->levels[0];
    EXPECT_EQ(level.lvlName, "Level 101");
    EXPECT_EQ(level.minMoveToSort, 7);
    EXPECT_EQ(level.tubeControls[0].colorNames, (std::vector<board::ColorNames>{board::ColorNames::Red, board::ColorNames::Zinc}));
    EXPECT_TRUE(level.tubeControls[0].haveKey);
    EXPECT_FALSE(level.tubeControls[1].haveKey);
}

TEST(LevelList, BadDocumentsNameTheProblem) {
    // Most limits are tried one step past the end: colour 19 after 18, five portions after four,
    // filledColor 5 after 4. 1e300 does not fit a float, nor 99999999999 a 32-bit int. The indexes
    // in the messages count from zero.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"[]", "no \"levels\" list"},
        {R"({"levels":[{"lvlName":3}]})", "levels[0]: lvlName: not text"},
        {R"({"levels":[{"tubeControls":[{"colorNames":[19]}]}]})", "levels[0]: tubeControls[0]: colorNames: colour outside 0-18"},
        {R"({"levels":[{"tubeControls":[{"colorNames":[1,1,1,1,1]}]}]})", "more than four portions"},
        {R"({"levels":[{"tubeControls":[{"filledColor":5}]}]})", "filledColor outside 0-4"},
        {R"({"levels":[{"minTimeToSort":1e300}]})", "minTimeToSort: out of range"},
        {R"({"levels":[{"colorsToSort":99999999999}]})", "colorsToSort: out of range"},
        {"{", "not JSON"},
    };
    for (const Case& c : cases) {
        const auto read = readLevelsText(c.text);
        EXPECT_FALSE(read) << c.text;
        // Looks for a part of the message, so a row may leave out the path that leads to the
        // field.
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
}

TEST(LevelJson, SavesAndLoadsTheFileAtItsPath) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("level_json_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "Level_101_200.json").string();
    {
        AuthoringWorld world;
        LevelJson& writer = world.scene().createObject("LevelJson").addComponent<LevelJson>();
        writer.setFilePath(file);
        writer.levels = sampleList();
        EXPECT_TRUE(writer.SaveJson());
        // A file that was not written reads as empty text and fails the comparison.
        EXPECT_EQ(platform::readTextFile(file).value_or(""), kSampleText);

        // The path has to be set before the next frame, since the component loads when it starts.
        LevelJson& reader = world.scene().createObject("LevelJson").addComponent<LevelJson>();
        reader.setFilePath(file);
        world.stepFrames(1);  // reads when it starts
        EXPECT_EQ(levelsToText(reader.loadedLevels), kSampleText);

        LevelJson& missing = world.scene().createObject("LevelJson").addComponent<LevelJson>();
        missing.setFilePath((folder / "absent.json").string());
        world.stepFrames(1);
        EXPECT_TRUE(world.log().contains("absent.json: cannot be read"));
        EXPECT_TRUE(missing.loadedLevels.levels.empty());
        // The folder "no" was not created and saving does not create it, so SaveJson reports
        // failure.
        missing.setFilePath((folder / "no" / "folder.json").string());
        EXPECT_FALSE(missing.SaveJson());
    }
    // Runs after the block has closed, so the world and its components are gone before their files
    // are.
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace levels
