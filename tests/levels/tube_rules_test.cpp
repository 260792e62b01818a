// One bad tube through every reader of boards: each rule answers with the same message wherever it
// is applied, and only the colour range differs (0 is let into presets and level lists).
#include <gtest/gtest.h>

#include "board/content_files.h"
#include "levels/board_files.h"
#include "levels/level_list.h"

namespace levels {
namespace {

using platform::Json;

// The readers return different result types; this keeps the two parts they share, so one loop can
// check them alike.
struct Read {
    bool ok;
    std::string error;
};

// Wraps a value as the single element of a list, so a tube [1,0] becomes the tube list [[1,0]].
Json one(Json value) { return Json::array({std::move(value)}); }

// Puts the tube in the smallest preset book that has a mode, so that the tube is the only thing
// left to refuse.
Read asPreset(const Json& tube) {
    const Json book{{"mode", "Classic"}, {"levels", one({{"name", "a"}, {"tubes", one(tube)}})}};
    const auto read = board::readPresetBook(book);
    return {bool(read), read.error};
}
// Level lists nest the same tube differently: it becomes the colorNames of the one entry in
// tubeControls.
Read asLevelList(const Json& tube) {
    const auto read = readLevels(Json{{"levels", one({{"tubeControls", one({{"colorNames", tube}})}})}});
    return {bool(read), read.error};
}
Read asAuthorsBoard(const Json& tube) {
    const auto read = readBoards(Json{{"levels", one({{"name", "a"}, {"tubes", one(tube)}})}});
    return {bool(read), read.error};
}

// Each row breaks one rule at most: [1,2,3,4,5] has only valid colours, so its length alone is
// refused. 18446744073709551615 is the largest unsigned 64-bit number, which would turn into -1 or
// another small value if narrowed before the range check; it has to be reported as out of range
// like 19.
TEST(TubeRules, EveryReaderGivesARuleTheSameMessage) {
    constexpr const char* kFits = "";
    struct Case {
        const char* tube;
        const char* preset;  // and level list
        const char* authorsBoard;
    } cases[] = {
        {"[1,2,3,4,5]", "more than four portions", "more than four portions"},
        {"[19]", "colour outside 0-18", "colour outside 1-18"},
        {"[-1]", "colour outside 0-18", "colour outside 1-18"},
        {"[18446744073709551615]", "colour outside 0-18", "colour outside 1-18"},
        {"[1,0]", kFits, "colour outside 1-18"},
        {"[18,1]", kFits, kFits},
        {"[\"red\"]", "not a colour number", "not a colour number"},
        {"{}", "not a list of colours", "not a list of colours"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tube);
        const Json tube = Json::parse(c.tube);
        const std::pair<const char*, Read> zeroAllowed[] = {{"preset", asPreset(tube)}, {"level list", asLevelList(tube)}};
        for (const auto& [reader, read] : zeroAllowed) {
            // The row's message drives both checks: a tube with a message must be refused, and the
            // error must contain that text, whatever the reader puts around it.
            EXPECT_EQ(read.ok, *c.preset == 0) << reader << ": " << read.error;
            if (*c.preset) {
                EXPECT_NE(read.error.find(c.preset), std::string::npos) << reader << ": " << read.error;
            }
        }
        const Read board = asAuthorsBoard(tube);
        EXPECT_EQ(board.ok, *c.authorsBoard == 0) << board.error;
        if (*c.authorsBoard) {
            EXPECT_NE(board.error.find(c.authorsBoard), std::string::npos) << board.error;
        }
    }
    // No tubes at all.
    const Json noTubes = Json::parse(R"({"levels":[{"tubes":[]}]})");
    // The board has neither a name nor a mode, and the preset reader must still name the missing
    // tubes.
    EXPECT_NE(readBoards(noTubes).error.find("no tubes"), std::string::npos);
    EXPECT_NE(board::readPresetBook(noTubes).error.find("no tubes"), std::string::npos);
}

}  // namespace
}  // namespace levels
