// Reading boards from the three file shapes.
#include "levels/board_files.h"

#include "board/preset_check.h"

namespace levels {

using board::Loaded;
using platform::Json;

namespace {

// The level's name, or "" when it has none that is text.
std::string nameOf(const Json& level, const char* key) {
    return level.is_object() && level.contains(key) && level[key].is_string() ? level[key].get<std::string>() : std::string();
}

// Names the level for error messages. The zero-based index is always there, since the name may be
// missing or not text.
std::string place(size_t index, const Json& level, const char* nameKey) {
    std::string where = "levels[" + std::to_string(index) + "]";
    if (level.is_object() && level.contains(nameKey) && level[nameKey].is_string())
        where += " (" + level[nameKey].get<std::string>() + ")";
    return where;
}

// One tube's colours, bottom first: authors write real colours only, the game's 1..18 in presets
// and level lists, any a tube holds in plain boards.
bool readColors(const Json& json, board::ColourRange range, board::TubeContents& tube, std::string& why) {
    std::vector<int> colours;
    // The comma expression stores the reason and then yields false, so a rejected list leaves
    // through this one line.
    if (const board::TubeProblem problem = readTubeColours(json, range, colours))
        return (why = problem.why, false);
    // The tube is filled only after the whole list has passed, so a failure leaves it as it was,
    // and the cast to the narrower colour type comes after the range check.
    for (const int colour : colours) tube.push(static_cast<board::ColorNumber>(colour));
    return true;
}

// One bad level fails the whole list: the caller gets the first problem met, never a partial set
// of boards.
Loaded<std::vector<NamedBoard>> readLevelList(const Json& levels) {
    std::vector<NamedBoard> boards;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Json& level = levels[i];
        const std::string where = place(i, level, "lvlName");
        if (!level.is_object() || !level.contains("tubeControls") || !level["tubeControls"].is_array())
            return Loaded<std::vector<NamedBoard>>::failure(where + ": no tubeControls list");
        NamedBoard board;
        board.name = nameOf(level, "lvlName");
        // A missing or non-integer value is not an error: the field stays 0, which stands for one
        // per colour on the board.
        if (level.contains("colorsToSort") && level["colorsToSort"].is_number_integer())
            board.colorsToSort = level["colorsToSort"].get<int>();
        const Json& tubes = level["tubeControls"];
        for (size_t t = 0; t < tubes.size(); ++t) {
            board::TubeContents tube;
            std::string why;
            // A null pointer marks an entry that is no object or has no colorNames. The test below
            // then stops before readColors, `why` stays empty, and the message falls back to its
            // own text.
            const Json* colors = tubes[t].is_object() && tubes[t].contains("colorNames") ? &tubes[t]["colorNames"] : nullptr;
            if (!colors || !readColors(*colors, board::ColourRange::OneToEighteen, tube, why))
                return Loaded<std::vector<NamedBoard>>::failure(where + ": tubeControls[" + std::to_string(t) +
                                                                "]: " + (colors ? why : "no colorNames"));
            board.tubes.push_back(tube);
        }
        // Checked once the tubes are read, so a fault inside a tube is reported before a wrong
        // number of tubes. A null result means the number is accepted.
        if (const char* why = board::tubesProblem(board.tubes.size()))
            return Loaded<std::vector<NamedBoard>>::failure(where + ": " + why);
        boards.push_back(std::move(board));
    }
    return {std::move(boards), {}};
}

// Here a tube is the bare array of its colours, where a level list wraps it in an object. The
// caller picks the range, as presets and plain boards share this shape.
Loaded<std::vector<NamedBoard>> readPlainOrPresets(const Json& levels, board::ColourRange range) {
    std::vector<NamedBoard> boards;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Json& level = levels[i];
        const std::string where = place(i, level, "name");
        if (!level.is_object() || !level.contains("tubes") || !level["tubes"].is_array())
            return Loaded<std::vector<NamedBoard>>::failure(where + ": no tubes list");
        NamedBoard board;
        board.name = nameOf(level, "name");
        // Both keys fill the same field and the later one wins: tubesToSort 3 with colors 4 gives
        // 4. With neither, it stays 0.
        for (const char* key : {"tubesToSort", "colors"})
            if (level.contains(key) && level[key].is_number_integer()) board.colorsToSort = level[key].get<int>();
        const Json& tubes = level["tubes"];
        for (size_t t = 0; t < tubes.size(); ++t) {
            board::TubeContents tube;
            std::string why;
            if (!readColors(tubes[t], range, tube, why))
                return Loaded<std::vector<NamedBoard>>::failure(where + ": tubes[" + std::to_string(t) + "]: " + why);
            board.tubes.push_back(tube);
        }
        if (const char* why = board::tubesProblem(board.tubes.size()))
            return Loaded<std::vector<NamedBoard>>::failure(where + ": " + why);
        boards.push_back(std::move(board));
    }
    return {std::move(boards), {}};
}

}  // namespace

// Tells the three shapes apart by their content, not by a file name, and hands the list to the
// matching reader.
Loaded<std::vector<NamedBoard>> readBoards(const Json& json, board::ColourRange plainColours) {
    if (!json.is_object() || !json.contains("levels") || !json["levels"].is_array())
        return Loaded<std::vector<NamedBoard>>::failure("no \"levels\" list");
    const Json& levels = json["levels"];
    // Must come before the look at levels[0], which an empty list does not have.
    if (levels.empty()) return Loaded<std::vector<NamedBoard>>::failure("levels: no levels");
    // The first level decides for the whole file. If it has tubeControls and levels[1] has only
    // tubes, the level list reader fails at levels[1]. A first entry that is no object goes to the
    // other reader, which reports it.
    const bool list = levels[0].is_object() && levels[0].contains("tubeControls");
    if (list) return readLevelList(levels);
    // A preset book names its mode; its colours are the game's.
    return readPlainOrPresets(levels, json.contains("mode") ? board::ColourRange::OneToEighteen : plainColours);
}

Loaded<std::vector<NamedBoard>> readBoardsFile(const std::string& path, board::ColourRange plainColours) {
    std::string why;
    const auto json = board::readJsonFile(path, why);
    if (!json) return Loaded<std::vector<NamedBoard>>::failure(why);
    auto result = readBoards(*json, plainColours);
    // readBoards knows nothing of the file, so the path is put in front here. A failure to read
    // the file returned earlier with its own message.
    if (!result) result.error = path + ": " + result.error;
    return result;
}

}  // namespace levels
