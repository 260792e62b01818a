/*
 * Turns level lists into JSON text and back. Reading goes down from the document to levels, tubes
 * and single fields; each helper returns false with the reason in `why`, and the callers put the
 * position in front, giving messages such as "levels[2]: tubeControls[0]: filledColor outside
 * 0-4". Apart from the top "levels" list, a missing key is no error and leaves the field at its
 * default. The first bad value fails the whole read, so callers get a complete list or none.
 */
#include "levels/level_list.h"

#include <cmath>
#include <limits>

#include "board/preset_check.h"

namespace levels {

using board::Loaded;
using platform::Json;

// Values are written as they stand, without the range checks made on reading. The key names must
// match those the readers below look up, since a key they do not find is skipped silently.
Json levelsToJson(const Levels& levels) {
    Json list = Json::array();
    for (const LevelManage& level : levels.levels) {
        Json tubes = Json::array();
        for (const TubeControl& tube : level.tubeControls) {
            Json colors = Json::array();
            for (const board::ColorNames c : tube.colorNames) colors.push_back(static_cast<int>(c));
            Json entry = Json::object();
            entry["filledColor"] = tube.filledColor;
            entry["colorNames"] = std::move(colors);
            entry["haveKey"] = tube.haveKey;
            tubes.push_back(std::move(entry));
        }
        Json entry = Json::object();
        entry["lvlName"] = level.lvlName;
        entry["colorsToSort"] = level.colorsToSort;
        entry["minMoveToSort"] = level.minMoveToSort;
        entry["minTimeToSort"] = level.minTimeToSort;
        entry["tubeControls"] = std::move(tubes);
        list.push_back(std::move(entry));
    }
    Json document = Json::object();
    document["levels"] = std::move(list);
    return document;
}

std::string levelsToText(const Levels& levels) { return platform::dumpJson(levelsToJson(levels)); }

namespace {

// `out` changes only when the key is present and valid. The returns with a comma set `why` first
// and then yield false.
bool readInt(const Json& object, const char* key, int& out, std::string& why) {
    if (!object.contains(key)) return true;
    const Json& value = object[key];
    if (!value.is_number_integer()) return (why = std::string(key) + ": not a whole number", false);
    // An unsigned value too large for long long is held at its maximum, so that the range test
    // below refuses it. Converted directly, 18446744073709551615 would become -1 and pass as a
    // valid int.
    const long long n = value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                            ? std::numeric_limits<long long>::max()
                            : value.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return (why = std::string(key) + ": out of range", false);
    out = static_cast<int>(n);
    return true;
}

bool readTube(const Json& json, TubeControl& tube, std::string& why) {
    if (!json.is_object()) return (why = "not an object", false);
    if (!readInt(json, "filledColor", tube.filledColor, why)) return false;
    if (tube.filledColor < 0 || tube.filledColor > board::kTubeCapacity) return (why = "filledColor outside 0-4", false);
    if (json.contains("colorNames")) {
        std::vector<int> colours;
        const board::TubeProblem problem = readTubeColours(json["colorNames"], board::ColourRange::ZeroToEighteen, colours);
        if (problem)
            return (why = std::string("colorNames: ") + problem.why, false);
        // The cast comes after the check of the whole list, so no refused number becomes a
        // ColorNames value.
        for (const int colour : colours) tube.colorNames.push_back(static_cast<board::ColorNames>(colour));
    }
    if (json.contains("haveKey")) {
        if (!json["haveKey"].is_boolean()) return (why = "haveKey: not true or false", false);
        tube.haveKey = json["haveKey"].get<bool>();
    }
    return true;
}

bool readLevel(const Json& json, LevelManage& level, std::string& why) {
    if (!json.is_object()) return (why = "not an object", false);
    if (json.contains("lvlName")) {
        if (!json["lvlName"].is_string()) return (why = "lvlName: not text", false);
        level.lvlName = json["lvlName"].get<std::string>();
    }
    // The second read is skipped when the first fails, so `why` names the first bad field.
    if (!readInt(json, "colorsToSort", level.colorsToSort, why) || !readInt(json, "minMoveToSort", level.minMoveToSort, why))
        return false;
    if (json.contains("minTimeToSort")) {
        const Json& time = json["minTimeToSort"];
        if (!time.is_number()) return (why = "minTimeToSort: not a number", false);
        const double seconds = time.get<double>();
        // Tested as a double, before narrowing: 1e39 is finite here but does not fit a float, and
        // converting it would be undefined.
        if (!std::isfinite(seconds) || std::fabs(seconds) > std::numeric_limits<float>::max())
            return (why = "minTimeToSort: out of range", false);
        level.minTimeToSort = static_cast<float>(seconds);
    }
    if (json.contains("tubeControls")) {
        const Json& tubes = json["tubeControls"];
        if (!tubes.is_array()) return (why = "tubeControls: not a list", false);
        for (size_t t = 0; t < tubes.size(); ++t) {
            TubeControl tube;
            if (!readTube(tubes[t], tube, why)) {
                // `why` already holds the tube's own message; the index goes in front of it.
                why = "tubeControls[" + std::to_string(t) + "]: " + why;
                return false;
            }
            level.tubeControls.push_back(std::move(tube));
        }
    }
    return true;
}

}  // namespace

// A missing "levels" list is a failure, while an empty one reads as a valid list with no levels.
Loaded<Levels> readLevels(const Json& json) {
    if (!json.is_object() || !json.contains("levels") || !json["levels"].is_array())
        return Loaded<Levels>::failure("no \"levels\" list");
    Levels levels;
    const Json& list = json["levels"];
    for (size_t i = 0; i < list.size(); ++i) {
        LevelManage level;
        std::string why;
        if (!readLevel(list[i], level, why)) return Loaded<Levels>::failure("levels[" + std::to_string(i) + "]: " + why);
        levels.levels.push_back(std::move(level));
    }
    return {std::move(levels), {}};
}

Loaded<Levels> readLevelsText(std::string_view text) {
    std::string why;
    const auto json = platform::parseJson(text, &why);
    if (!json) return Loaded<Levels>::failure("not JSON: " + why);
    return readLevels(*json);
}

}  // namespace levels
