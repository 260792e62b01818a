// Reading the board's content: bad presets are refused with the place of the problem.
#include "board/content_files.h"
#include "board/preset_check.h"

#include <gtest/gtest.h>

namespace board {
namespace {

using platform::Json;

// Wraps one level as a complete Classic book. The level is taken by value, so a test can alter its
// own copy and pass it in.
Json book(Json level) { return Json{{"mode", "Classic"}, {"levels", Json::array({std::move(level)})}}; }

// A level that passes every check and fills in the optional fields too. Each call parses a new
// copy, so a test that changes one field knows that this field caused the outcome. The two move
// counts differ, 3 for minMovesToSort and 2 for provenMinMoves, so a test can tell which one was
// read.
Json goodLevel() {
    return Json::parse(R"({"name":"Level 001","tubesToSort":2,"minMovesToSort":3,"minTimeToSort":20,
        "haveKey":true,"provenMinMoves":2,"perfectPlay":false,"difficulty":5,"tubes":[[1,2,1,2],[2,1,2,1],[],[]],
        "solution":[[0,2],[1,3]],"measure":{"boards":30,"deadEnds":4,"firstPours":3,"fatalFirst":1,"games":16,
        "wins":12,"exhaustive":true}})");
}

TEST(ContentFiles, ReadsAPresetBookAndWritesItBack) {
    const Loaded<PresetBook> loaded = readPresetBook(book(goodLevel()));
    // The value may be used only after this check; on failure the error text is printed instead.
    ASSERT_TRUE(loaded) << loaded.error;
    const ColorWaterLevel* level = loaded.value->find("Level 001");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->tubesToSort, 2);
    EXPECT_TRUE(level->haveKey);
    EXPECT_EQ(level->tubes.size(), 4u);
    EXPECT_EQ(level->solution[1], (Pour{1, 3}));
    EXPECT_EQ(level->provenMinMoves, 2);
    EXPECT_EQ(level->difficulty, 5);
    // The numbers follow the order of the fields in the JSON: boards, deadEnds, firstPours,
    // fatalFirst, games, wins, exhaustive.
    EXPECT_EQ(level->measure, (PlayerMeasure{30, 4, 3, 1, 16, 12, true}));
    // Compares JSON values rather than text, so a field lost or changed on the way in or out shows
    // up while layout and spacing do not matter.
    EXPECT_EQ(presetBookToJson(*loaded.value), book(goodLevel()));
}

TEST(ContentFiles, AnOlderPresetWithoutTheProvenMinimumTakesItsMinMoves) {
    Json level = goodLevel();
    // Removes the four fields that an older preset lacks. minMovesToSort stays at 3, and that is
    // the value provenMinMoves must take over.
    for (const char* field : {"provenMinMoves", "perfectPlay", "difficulty", "measure"}) level.erase(field);
    const Loaded<PresetBook> loaded = readPresetBook(book(level));
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.value->levels[0].provenMinMoves, 3);
    EXPECT_FALSE(loaded.value->levels[0].perfectPlay);
    EXPECT_EQ(loaded.value->levels[0].difficulty, 0);
    EXPECT_EQ(loaded.value->levels[0].measure.games, 0);  // not measured, and not written back
    EXPECT_FALSE(presetBookToJson(*loaded.value)["levels"][0].contains("measure"));
}

// Each row replaces one field of the good level and names a fragment of the message expected. The
// first row alone spells out the full place, with list index, level name and tube. The solution
// row fails because the level has four tubes, numbered 0 to 3, and 9 names none of them.
TEST(ContentFiles, BadPresetsNameTheLevelAndTheProblem) {
    struct Case {
        const char* field;
        Json value;
        const char* expected;
    } cases[] = {
        {"tubes", Json::parse("[[1,2,3,4,5]]"), "levels[0] (Level 001).tubes[0]: more than four portions"},
        {"tubes", Json::parse("[[19]]"), "tubes[0][0]: colour outside 0-18"},
        {"tubes", Json::parse("[[-1]]"), "tubes[0][0]: colour outside 0-18"},
        {"tubes", Json::parse("[[\"red\"]]"), "not a colour number"},
        {"tubes", Json::parse("[]"), "no tubes"},
        {"tubes", Json::parse("{}"), "tubes: not a list"},
        {"tubesToSort", Json("two"), "tubesToSort: not an integer"},
        {"haveKey", Json(1), "haveKey: not true or false"},
        {"provenMinMoves", Json(2.5), "provenMinMoves: not an integer"},
        {"perfectPlay", Json("yes"), "perfectPlay: not true or false"},
        {"difficulty", Json("hard"), "difficulty: not an integer"},
        {"measure", Json(3), "measure: not an object"},
        {"measure", Json::parse(R"({"boards":3})"), "measure: missing \"deadEnds\""},
        {"measure", Json::parse(R"({"boards":3,"deadEnds":1,"firstPours":2,"fatalFirst":0,"games":"x","wins":1})"),
         "measure.games: not an integer"},
        // Past a float: it would be written back as null and refused on the next read.
        {"minTimeToSort", Json(4.4e91), "minTimeToSort: out of range"},
        {"solution", Json::parse("[[0,9]]"), "solution[0]: not a [from, to] pair"},
    };
    for (const Case& c : cases) {
        // A new copy for each row, so that one row's bad value cannot cause the refusal of the
        // next.
        Json level = goodLevel();
        level[c.field] = c.value;
        const Loaded<PresetBook> loaded = readPresetBook(book(level));
        EXPECT_FALSE(loaded) << c.expected;
        EXPECT_NE(loaded.error.find(c.expected), std::string::npos) << loaded.error;
    }
}

// The reader refuses -1 and 19 but keeps a 0 exactly where it stood. Dropping it here would shift
// the portions above it and leave the builder nothing to report.
TEST(ContentFiles, AZeroIsLetThroughForTheBuilderToReport) {
    Json level = goodLevel();
    level["tubes"] = Json::parse("[[1,0,1],[],[],[]]");
    const Loaded<PresetBook> loaded = readPresetBook(book(level));
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.value->levels[0].tubes[0].waterNames, (std::vector<int>{1, 0, 1}));
}

// A board look padded with a hundred thousand fields of no meaning still reads.
TEST(ContentFiles, ABoardLookOfAHundredThousandFieldsReads) {
    // The object is left open on purpose: the loop appends pad fields, each starting with its own
    // comma, and the closing brace comes last.
    std::string text = R"({"liquids": [{"water": "#FF0000", "foam": "#00FF00"}],
        "fillerTubeAngle": [[1, 2], [3, 4], [5, 6], [7, 8]])";
    for (int i = 0; i < 100'000; ++i) text += ", \"pad" + std::to_string(i) + "\": " + std::to_string(i);
    text += "}";
    std::string error;
    const std::optional<Json> json = platform::parseJson(text, &error);
    ASSERT_TRUE(json.has_value()) << error;
    const Loaded<BoardLook> look = readBoardLook(*json);
    ASSERT_TRUE(look.value.has_value()) << look.error;
    // One liquid and four angles, the same as without the padding: unknown fields are skipped and
    // neither counted nor refused.
    EXPECT_EQ(look.value->waterCols.size(), 1u);
    EXPECT_EQ(look.value->fillerTubeAngle.size(), 4u);
}

TEST(ContentFiles, EmptyBookAndMissingFile) {
    // An empty list of levels is an error, not an empty book.
    EXPECT_EQ(readPresetBook(Json::parse(R"({"levels":[]})")).error, "levels: no levels");
    // The file reader puts the path in front of the message, so a failure names the file it came
    // from.
    const Loaded<PresetBook> missing = readContentFile<PresetBook>("/nonexistent/Classic.json", readPresetBook);
    EXPECT_EQ(missing.error, "/nonexistent/Classic.json: cannot be read");
}

// An entry serves the tube count given by its position: the first is for one tube, the second for
// two. An entry with too few poses does not spoil the table; looking up its count gives null, as
// does a count past the end, so callers must check.
TEST(ContentFiles, LayoutEntriesNeedEnoughPoses) {
    const Loaded<LevelPoseFormatSO> table = readLayoutTable(Json::parse(
        R"({"levelPoseFormates":[{"name":"1","camSize":3,"tubePoses":[[0,0]]},{"camSize":4,"tubePoses":[[0,0]]}]})"));
    ASSERT_TRUE(table) << table.error;
    EXPECT_NE(table.value->forTubeCount(1), nullptr);
    EXPECT_EQ(table.value->forTubeCount(2), nullptr);  // one pose for two tubes
    EXPECT_EQ(table.value->forTubeCount(3), nullptr);
    // An entry with camera size 0 and no poses is refused while reading, unlike the entry above
    // that is merely short of poses.
    EXPECT_FALSE(readLayoutTable(Json::parse(R"({"levelPoseFormates":[{"camSize":0,"tubePoses":[]}]})")));
}

// A preset built in memory (not read from a file) meets the readers' rules with their messages.
TEST(PresetCheck, ABuiltPresetIsHeldToTheReadersRules) {
    // Two entries, so this table covers boards of one and two tubes. That is why the case with
    // three tubes is too many.
    const Loaded<LevelPoseFormatSO> layout = readLayoutTable(Json::parse(
        R"({"levelPoseFormates":[{"camSize":3,"tubePoses":[[0,0]]},{"camSize":3,"tubePoses":[[0,0],[1,0]]}]})"));
    ASSERT_TRUE(layout) << layout.error;
    struct Case {
        std::vector<std::vector<int>> tubes;
        const char* expected;  // "" when it fits
    } cases[] = {
        {{{1, 0, 1}, {}}, ""},  // a 0 is the build's to report
        {{{18, 18, 18, 18}}, ""},
        {{}, "no tubes"},
        {{{1}, {}, {}}, "3 tubes: more than the layout covers"},
        {{{1}, {1, 1, 1, 1, 1}}, "tubes[1]: more than four portions"},
        {{{1, 19}}, "tubes[0][1]: colour outside 0-18"},
        {{{-1}}, "tubes[0][0]: colour outside 0-18"},
    };
    for (const Case& c : cases) {
        ColorWaterLevel preset;
        for (const auto& tube : c.tubes) preset.tubes.push_back({tube});
        // The whole message is compared, and an empty one means that the preset fits. The layout
        // is passed in because the limit on tubes comes from the table and not from the preset.
        EXPECT_EQ(presetProblem(preset, *layout.value), c.expected);
    }
}

// Level numbers here count from 1 and are padded to at least three digits: 7 becomes 007, while
// 1000 is written in full and not cut.
TEST(ContentFiles, PresetNames) {
    EXPECT_EQ(presetPath("Classic", 7), "LevelPresets/Classic/Level 007");
    EXPECT_EQ(presetPath("Timed", 1000), "LevelPresets/Timed/Level 1000");
}

}  // namespace
}  // namespace board
