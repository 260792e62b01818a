// Strict readers of the board's content files.
#include "board/content_files.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <utility>

#include "board/preset_check.h"
#include "platform/storage/files.h"
#include "platform/ui/hex_color.h"

namespace board {
namespace {

using platform::Json;

// Field access that records the first problem and its place.
class Reader {
public:
    // Keeps a reference, so the string must outlive the reader. It must also start empty, because
    // an empty string is what ok() takes as success.
    explicit Reader(std::string& error) : error_(error) {}

    // Only the first problem is kept, so later ones that merely follow from it cannot hide the
    // cause. fail("modes[1].totalLvls", "below 1") on a fresh reader stores "modes[1].totalLvls:
    // below 1". The result is false whether or not the text was stored, which lets bool readers
    // end with "return fail(...)".
    bool fail(const std::string& where, const std::string& why) {
        if (error_.empty()) error_ = where + ": " + why;
        return false;
    }
    // Once false it stays false. The loops below test it before each entry, so reading stops at
    // the first bad one, and the public readers test it last to drop a half-filled value.
    bool ok() const { return error_.empty(); }

    // Null has two meanings: an optional key is absent (no error recorded), or the read failed
    // (error recorded). Callers that must tell them apart ask ok(). A value that is not an object
    // fails even when the key is optional.
    const Json* field(const Json& object, const std::string& where, const char* key, bool required) {
        if (!object.is_object()) {
            fail(where, "not an object");
            return nullptr;
        }
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) fail(where, std::string("missing \"") + key + "\"");
            return nullptr;
        }
        // Points into the caller's document rather than at a copy, so it is good only while that
        // document lives unchanged.
        return &*it;
    }

    // On an absent key or any failure `out` keeps its value, which is how the defaults in the
    // content structs survive. A key that is present with the wrong type, null included, is an
    // error rather than a request for the default.
    void readInt(const Json& object, const std::string& where, const char* key, int& out, bool required = false) {
        const Json* value = field(object, where, key, required);
        if (!value) return;
        if (!value->is_number_integer()) {
            fail(where + "." + key, "not an integer");
            return;
        }
        // Read wide first, so the range test sees the number as written: 3000000000 is refused
        // instead of being narrowed to some other int.
        const auto number = value->get<long long>();
        if (number < INT32_MIN || number > INT32_MAX) {
            fail(where + "." + key, "out of range");
            return;
        }
        out = static_cast<int>(number);
    }
    void readFloat(const Json& object, const std::string& where, const char* key, float& out, bool required = false) {
        const Json* value = field(object, where, key, required);
        if (!value) return;
        // The type test must come first, since get<double>() is only meaningful on a number. Whole
        // numbers pass too: 5 is read as 5.0f.
        if (!value->is_number() || !std::isfinite(value->get<double>())) {
            fail(where + "." + key, "not a number");
            return;
        }
        // Past a float's range it would be read as infinity and written back as null.
        if (std::abs(value->get<double>()) > std::numeric_limits<float>::max()) {
            fail(where + "." + key, "out of range");
            return;
        }
        out = value->get<float>();
    }
    // Has no required form: an absent key leaves the default in `out`. The numbers 0 and 1 are not
    // taken for false and true.
    void readBool(const Json& object, const std::string& where, const char* key, bool& out) {
        const Json* value = field(object, where, key, false);
        if (!value) return;
        if (!value->is_boolean()) {
            fail(where + "." + key, "not true or false");
            return;
        }
        out = value->get<bool>();
    }
    void readString(const Json& object, const std::string& where, const char* key, std::string& out,
                    bool required = false) {
        const Json* value = field(object, where, key, required);
        if (!value) return;
        if (!value->is_string()) {
            fail(where + "." + key, "not text");
            return;
        }
        out = value->get<std::string>();
    }
    // An empty list is returned like any other. Where at least one entry is needed, the caller
    // checks that itself.
    const Json* readArray(const Json& object, const std::string& where, const char* key, bool required) {
        const Json* value = field(object, where, key, required);
        if (value && !value->is_array()) {
            fail(where + "." + key, "not a list");
            return nullptr;
        }
        return value;
    }
    // The tests run from left to right: the elements are looked at only once the value is known to
    // be a list of exactly two. `out` is written only on success.
    bool readPoint(const Json& value, const std::string& where, platform::Vec2& out) {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
            return fail(where, "not an [x, y] pair");
        out = {value[0].get<float>(), value[1].get<float>()};
        return true;
    }
    // Replaces the whole colour, alpha included, so a caller with an alpha of its own must set it
    // after this call.
    bool readColor(const Json& value, const std::string& where, platform::Color& out) {
        if (!value.is_string()) return fail(where, "not a colour text");
        const auto color = platform::parseHexColor(value.get<std::string>());
        if (!color) return fail(where, "not a #RRGGBB colour");
        out = *color;
        return true;
    }

private:
    // The string belongs to the function that made the reader, which returns it as the error text
    // once reading is over.
    std::string& error_;
};

// Builds the places used in messages, counting from 0. Calls nest: at("levels", 3) gives
// "levels[3]", and at("levels[3].tubes", 2) gives "levels[3].tubes[2]".
std::string at(const std::string& where, size_t index) { return where + "[" + std::to_string(index) + "]"; }

// A negative portion means the problem concerns the tube as a whole, so its own place is named.
// Otherwise the portion's index is added: portion 1 of "preset.tubes[2]" is reported as
// "preset.tubes[2][1]".
bool readTube(Reader& reader, const Json& json, const std::string& where, WaterName& out) {
    const TubeProblem problem = readTubeColours(json, ColourRange::ZeroToEighteen, out.waterNames);
    if (!problem) return true;
    return reader.fail(problem.portion < 0 ? where : at(where, static_cast<size_t>(problem.portion)), problem.why);
}

// Shared by readPreset and readPresetBook, so a preset meets the same checks alone or in a book.
// Only "tubes" is required. Problems go to the reader, and the preset may be left half filled, so
// the caller must check ok() before using it.
void readPresetInto(Reader& reader, const Json& json, const std::string& where, ColorWaterLevel& preset) {
    reader.readString(json, where, "name", preset.name);
    reader.readInt(json, where, "tubesToSort", preset.tubesToSort);
    reader.readInt(json, where, "minMovesToSort", preset.minMovesToSort);
    reader.readFloat(json, where, "minTimeToSort", preset.minTimeToSort);
    reader.readBool(json, where, "haveKey", preset.haveKey);
    // The fallback has to sit between the two reads: with minMovesToSort 12 and no provenMinMoves
    // the result is 12, while a file that gives provenMinMoves 10 overwrites it with 10.
    preset.provenMinMoves = preset.minMovesToSort;
    reader.readInt(json, where, "provenMinMoves", preset.provenMinMoves);
    reader.readBool(json, where, "perfectPlay", preset.perfectPlay);
    reader.readInt(json, where, "difficulty", preset.difficulty);
    // The block may be left out as a whole, but once present its six counts are all required. Only
    // "exhaustive" may be missing.
    if (const Json* measure = reader.field(json, where, "measure", false)) {
        PlayerMeasure& m = preset.measure;
        const std::string in = where + ".measure";
        reader.readInt(*measure, in, "boards", m.boards, true);
        reader.readInt(*measure, in, "deadEnds", m.deadEnds, true);
        reader.readInt(*measure, in, "firstPours", m.firstPours, true);
        reader.readInt(*measure, in, "fatalFirst", m.fatalFirst, true);
        reader.readInt(*measure, in, "games", m.games, true);
        reader.readInt(*measure, in, "wins", m.wins, true);
        reader.readBool(*measure, in, "exhaustive", m.exhaustive);
    }
    if (const Json* tubes = reader.readArray(json, where, "tubes", true)) {
        // A refused tube count makes ok() false, so the loop below does not run at all.
        if (const char* why = tubesProblem(tubes->size())) reader.fail(where + ".tubes", why);
        for (size_t i = 0; i < tubes->size() && reader.ok(); ++i) {
            WaterName tube;
            if (readTube(reader, (*tubes)[i], at(where + ".tubes", i), tube)) preset.tubes.push_back(tube);
        }
    }
    // Must follow the tubes, because each index is checked against how many were read. If a tube
    // failed, ok() is already false and no pour is looked at.
    if (const Json* solution = reader.readArray(json, where, "solution", false)) {
        const int tubeCount = static_cast<int>(preset.tubes.size());
        for (size_t i = 0; i < solution->size() && reader.ok(); ++i) {
            const Json& pour = (*solution)[i];
            // The shape is settled before any number is taken out, since a pour may be any kind of
            // value here.
            const bool pair = pour.is_array() && pour.size() == 2 && pour[0].is_number_integer() &&
                              pour[1].is_number_integer();
            // -1 stands for a malformed pair, so the single range test below refuses bad shapes
            // and bad indices alike. With three tubes [2, 0] is kept and [0, 3] is refused. Only
            // the indices are tested here, not whether the pour obeys the game's rules.
            const int from = pair ? pour[0].get<int>() : -1;
            const int to = pair ? pour[1].get<int>() : -1;
            if (from < 0 || to < 0 || from >= tubeCount || to >= tubeCount)
                reader.fail(at(where + ".solution", i), "not a [from, to] pair of tube indices");
            else
                preset.solution.push_back({from, to});
        }
    }
}

}  // namespace

// Searches in file order, so the first of two levels with the same name wins. The pointer leads
// into `levels` and is good only while the book lives and that list is not changed; null means no
// such name.
const ColorWaterLevel* PresetBook::find(const std::string& name) const {
    for (const ColorWaterLevel& level : levels)
        if (level.name == name) return &level;
    return nullptr;
}

// The pattern of the public readers: fill a local value through a Reader, then hand back either
// the value with an empty error or the error with no value. A partly read preset is not returned.
Loaded<ColorWaterLevel> readPreset(const Json& json) {
    std::string error;
    Reader reader(error);
    ColorWaterLevel preset;
    readPresetInto(reader, json, "preset", preset);
    if (!reader.ok()) return Loaded<ColorWaterLevel>::failure(error);
    return {std::move(preset), {}};
}

// One bad level fails the whole book. "mode" is optional and is not compared with anything here.
Loaded<PresetBook> readPresetBook(const Json& json) {
    std::string error;
    Reader reader(error);
    PresetBook book;
    reader.readString(json, "book", "mode", book.mode);
    if (const Json* levels = reader.readArray(json, "book", "levels", true)) {
        if (levels->empty()) reader.fail("levels", "no levels");
        for (size_t i = 0; i < levels->size() && reader.ok(); ++i) {
            ColorWaterLevel preset;
            const Json& level = (*levels)[i];
            std::string where = at("levels", i);
            // Adds the level's name to its place, as in "levels[6] (Level 007).tubes[2]". The name
            // has not been validated yet at this point, hence the tests before it is read.
            if (level.is_object() && level.contains("name") && level["name"].is_string())
                where += " (" + level["name"].get<std::string>() + ")";
            readPresetInto(reader, level, where, preset);
            book.levels.push_back(std::move(preset));
        }
    }
    if (!reader.ok()) return Loaded<PresetBook>::failure(error);
    return {std::move(book), {}};
}

// Entry names and camera sizes may be left out, but each entry needs its "tubePoses". Entries and
// points keep the file's order.
Loaded<LevelPoseFormatSO> readLayoutTable(const Json& json) {
    std::string error;
    Reader reader(error);
    LevelPoseFormatSO table;
    if (const Json* entries = reader.readArray(json, "layout", "levelPoseFormates", true)) {
        for (size_t i = 0; i < entries->size() && reader.ok(); ++i) {
            const std::string where = at("levelPoseFormates", i);
            LevelPoseFormat entry;
            reader.readString((*entries)[i], where, "name", entry.name);
            reader.readFloat((*entries)[i], where, "camSize", entry.camSize);
            // Tests the value in hand, whether read or left at its default. If the read itself
            // failed, that earlier message stands, because fail() keeps the first.
            if (entry.camSize <= 0) reader.fail(where + ".camSize", "not above 0");
            if (const Json* poses = reader.readArray((*entries)[i], where, "tubePoses", true)) {
                for (size_t p = 0; p < poses->size() && reader.ok(); ++p) {
                    platform::Vec2 point;
                    if (reader.readPoint((*poses)[p], at(where + ".tubePoses", p), point)) entry.tubePoses.push_back(point);
                }
            }
            table.levelPoseFormates.push_back(std::move(entry));
        }
    }
    if (!reader.ok()) return Loaded<LevelPoseFormatSO>::failure(error);
    return {std::move(table), {}};
}

// Keeps the modes in file order and refuses an empty list. Each mode must give its name and its
// number of levels.
Loaded<std::vector<Modes>> readModes(const Json& json) {
    std::string error;
    Reader reader(error);
    std::vector<Modes> modes;
    if (const Json* entries = reader.readArray(json, "modes", "modes", true)) {
        if (entries->empty()) reader.fail("modes", "no modes");
        for (size_t i = 0; i < entries->size() && reader.ok(); ++i) {
            const std::string where = at("modes", i);
            Modes mode;
            reader.readString((*entries)[i], where, "name", mode.name, true);
            reader.readString((*entries)[i], where, "label", mode.label);
            reader.readInt((*entries)[i], where, "starsToUnlock", mode.starsToUnlock);
            reader.readInt((*entries)[i], where, "totalLvls", mode.totalLvls, true);
            if (mode.totalLvls < 1) reader.fail(where + ".totalLvls", "below 1");
            modes.push_back(std::move(mode));
        }
    }
    if (!reader.ok()) return Loaded<std::vector<Modes>>::failure(error);
    return {std::move(modes), {}};
}

// Reads two lists the look cannot do without: the liquid colours with their foam, and the pour
// angles.
Loaded<BoardLook> readBoardLook(const Json& json) {
    std::string error;
    Reader reader(error);
    BoardLook look;
    if (const Json* pairs = reader.readArray(json, "look", "liquids", true)) {
        for (size_t i = 0; i < pairs->size() && reader.ok(); ++i) {
            const std::string where = at("liquids", i);
            platform::Color water, foam;
            const Json* waterText = reader.field((*pairs)[i], where, "water", true);
            const Json* foamText = reader.field((*pairs)[i], where, "foam", true);
            // Both colours must parse before either is stored. This keeps the two lists the same
            // length, so index i in one matches index i in the other.
            if (waterText && foamText && reader.readColor(*waterText, where + ".water", water) &&
                reader.readColor(*foamText, where + ".foam", foam)) {
                look.waterCols.push_back(water);
                look.foamCols.push_back(foam);
            }
        }
        if (reader.ok() && look.waterCols.empty()) reader.fail("liquids", "no colours");
    }
    if (const Json* angles = reader.readArray(json, "look", "fillerTubeAngle", true)) {
        for (size_t i = 0; i < angles->size() && reader.ok(); ++i) {
            platform::Vec2 angle;
            if (reader.readPoint((*angles)[i], at("fillerTubeAngle", i), angle)) look.fillerTubeAngle.push_back(angle);
        }
        // Angles are looked up at element 4 - n for n portions: a full tube of four uses element 0
        // and a single portion uses element 3, so four entries are the least that cover every
        // case. Further entries are accepted and kept.
        if (reader.ok() && look.fillerTubeAngle.size() < 4) reader.fail("fillerTubeAngle", "fewer than four angles");
    }
    if (!reader.ok()) return Loaded<BoardLook>::failure(error);
    return {std::move(look), {}};
}

namespace {

// Fields outside `known` are refused: a misspelt one would quietly draw its default.
bool onlyKnownFields(Reader& reader, const Json& object, const std::string& where,
                     std::initializer_list<const char*> known) {
    // Refusing other kinds of value first is what makes the walk over the keys below meaningful.
    if (!object.is_object()) return reader.fail(where, "not an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (const char* key : known) found = found || it.key() == key;
        if (!found) return reader.fail(where, "unknown field \"" + it.key() + "\"");
    }
    return true;
}

// Apart from kind and colour, a field left out keeps the default in ThemeLayer. Each range test
// follows its own read and is skipped after a failure, so the message names the field that went
// wrong first.
void readThemeLayer(Reader& reader, const Json& entry, const std::string& where, ThemeLayer& layer) {
    if (!onlyKnownFields(reader, entry, where, {"kind", "color", "alpha", "count", "size", "seed", "band", "angle"}))
        return;
    std::string kind;
    reader.readString(entry, where, "kind", kind, true);
    // Without a usable kind there is no shape to look up.
    if (!reader.ok()) return;
    const std::optional<ThemeShape> shape = themeShapeOf(kind);
    if (!shape) {
        reader.fail(where + ".kind", "unknown shape \"" + kind + "\"");
        return;
    }
    layer.kind = *shape;
    if (const Json* text = reader.field(entry, where, "color", true)) reader.readColor(*text, where + ".color", layer.color);
    // Alpha is its own field, opaque when omitted. It is stored after readColor, which overwrites
    // all four channels; the other way round it would be lost.
    float alpha = 1;
    reader.readFloat(entry, where, "alpha", alpha);
    if (reader.ok() && (alpha < 0 || alpha > 1)) reader.fail(where + ".alpha", "not between 0 and 1");
    layer.color.a = alpha;
    reader.readInt(entry, where, "count", layer.count);
    if (reader.ok() && (layer.count < 1 || layer.count > 400)) reader.fail(where + ".count", "not between 1 and 400");
    reader.readFloat(entry, where, "size", layer.size);
    if (reader.ok() && (layer.size <= 0 || layer.size > 1)) reader.fail(where + ".size", "not above 0 and at most 1");
    reader.readInt(entry, where, "seed", layer.seed);
    if (reader.ok() && layer.seed < 0) reader.fail(where + ".seed", "below 0");
    // Three comparisons are enough: top >= 0, bottom <= 1 and top < bottom together hold both ends
    // within 0..1. [0.25, 0.75] covers the middle half, [0.5, 0.5] is refused as having no height,
    // and an omitted band covers the full height.
    if (const Json* band = reader.field(entry, where, "band", false)) {
        platform::Vec2 span;
        if (reader.readPoint(*band, where + ".band", span)) {
            if (span.x < 0 || span.y > 1 || span.x >= span.y)
                reader.fail(where + ".band", "not [top, bottom] with 0 <= top < bottom <= 1");
            layer.top = span.x;
            layer.bottom = span.y;
        }
    }
    reader.readFloat(entry, where, "angle", layer.angle);
    if (reader.ok() && std::abs(layer.angle) > 360) reader.fail(where + ".angle", "not between -360 and 360");
}

}  // namespace

// The position in kThemeShapeNames is the enum value: "glow" is entry 2 and ThemeShape::Glow is 2.
// A new shape must therefore go at the same place in both lists. The match is exact, including
// case.
std::optional<ThemeShape> themeShapeOf(const std::string& name) {
    for (size_t i = 0; i < std::size(kThemeShapeNames); ++i)
        if (name == kThemeShapeNames[i]) return static_cast<ThemeShape>(i);
    return std::nullopt;
}

// The inverse lookup by position, without a range check: the shape must be one of the enumerators.
const char* themeShapeName(ThemeShape shape) { return kThemeShapeNames[static_cast<size_t>(shape)]; }

namespace {
// A theme is painted again whenever the view's size changes: a bound on its work.
constexpr size_t kMaxStops = 16;
// Together with the limit of 400 on a layer's count, this holds the counts of a theme to 24 x 400
// = 9600 in total.
constexpr size_t kMaxLayers = 24;
}  // namespace

// Each theme needs a name, a backdrop and a gradient; layers are optional. One bad theme fails the
// whole list, so theme numbers do not shift around a skipped entry.
Loaded<std::vector<ThemeLook>> readThemes(const Json& json) {
    std::string error;
    Reader reader(error);
    std::vector<ThemeLook> themes;
    if (const Json* entries = reader.readArray(json, "themes", "themes", true)) {
        if (entries->empty()) reader.fail("themes", "no themes");
        for (size_t i = 0; i < entries->size() && reader.ok(); ++i) {
            const std::string where = at("themes", i);
            const Json& entry = (*entries)[i];
            ThemeLook theme;
            // Leaving the loop is enough: the problem is already recorded, and the check at the
            // end turns it into a failure.
            if (!onlyKnownFields(reader, entry, where, {"name", "backdrop", "gradient", "layers"})) break;
            reader.readString(entry, where, "name", theme.name, true);
            if (reader.ok() && theme.name.empty()) reader.fail(where + ".name", "empty");
            if (const Json* text = reader.field(entry, where, "backdrop", true))
                reader.readColor(*text, where + ".backdrop", theme.backdrop);
            if (const Json* stops = reader.readArray(entry, where, "gradient", true)) {
                // Two stops are the least that make a gradient. A list outside the limits is
                // refused before any of its colours is read.
                if (stops->size() < 2 || stops->size() > kMaxStops)
                    reader.fail(where + ".gradient", "not 2 to " + std::to_string(kMaxStops) + " colours");
                for (size_t s = 0; s < stops->size() && reader.ok(); ++s) {
                    platform::Color stop;
                    if (reader.readColor((*stops)[s], at(where + ".gradient", s), stop)) theme.stops.push_back(stop);
                }
            }
            if (const Json* layers = reader.readArray(entry, where, "layers", false)) {
                if (layers->size() > kMaxLayers)
                    reader.fail(where + ".layers", "more than " + std::to_string(kMaxLayers) + " layers");
                for (size_t l = 0; l < layers->size() && reader.ok(); ++l) {
                    ThemeLayer layer;
                    readThemeLayer(reader, (*layers)[l], at(where + ".layers", l), layer);
                    theme.layers.push_back(layer);
                }
            }
            themes.push_back(std::move(theme));
        }
    }
    if (!reader.ok()) return Loaded<std::vector<ThemeLook>>::failure(error);
    return {std::move(themes), {}};
}

// Only the tubes, and a position for each, are required. A tube without "colors" stays empty, and
// one without "steps" has no tap listed.
Loaded<TutorialContent> readTutorial(const Json& json) {
    std::string error;
    Reader reader(error);
    TutorialContent tutorial;
    reader.readFloat(json, "tutorial", "camSize", tutorial.camSize);
    if (reader.ok() && tutorial.camSize <= 0) reader.fail("camSize", "not above 0");
    reader.readInt(json, "tutorial", "colorsToSort", tutorial.colorsToSort);
    reader.readString(json, "tutorial", "text", tutorial.text);
    // This pointer hides the function at() inside this if statement, so the function cannot be
    // called here; the calls further down are outside its scope.
    if (const Json* at = reader.field(json, "tutorial", "textPosition", false))
        reader.readPoint(*at, "textPosition", tutorial.textPosition);
    if (const Json* tubes = reader.readArray(json, "tutorial", "tubes", true)) {
        if (const char* why = tubesProblem(tubes->size())) reader.fail("tubes", why);
        for (size_t i = 0; i < tubes->size() && reader.ok(); ++i) {
            const std::string where = at("tubes", i);
            const Json& entry = (*tubes)[i];
            TutorialTube tube;
            if (const Json* position = reader.field(entry, where, "position", true))
                reader.readPoint(*position, where + ".position", tube.position);
            if (const Json* colors = reader.field(entry, where, "colors", false)) {
                // Stricter than presets, which let 0 through: here a colour must be 1 to 18.
                const TubeProblem problem = readTubeColours(*colors, ColourRange::OneToEighteen, tube.colors);
                if (problem)
                    reader.fail(problem.portion < 0 ? where + ".colors"
                                                    : at(where + ".colors", static_cast<size_t>(problem.portion)),
                                problem.why);
            }
            if (const Json* steps = reader.readArray(entry, where, "steps", false)) {
                for (size_t s = 0; s < steps->size() && reader.ok(); ++s) {
                    const Json& step = (*steps)[s];
                    // The type is tested first, then the range on the wide value, so the narrowing
                    // to int below keeps the number. Step 0 is allowed, -1 is not.
                    if (!step.is_number_integer() || step.get<long long>() < 0 || step.get<long long>() > INT32_MAX)
                        reader.fail(at(where + ".steps", s), "not a step number");
                    else
                        tube.steps.push_back(step.get<int>());
                }
            }
            tutorial.tubes.push_back(std::move(tube));
        }
        // Waits until the tubes are read, because their number is the upper limit: with three
        // tubes 1, 2 and 3 pass and 4 is refused. The default is tested in the same way when the
        // key is absent.
        if (reader.ok() && (tutorial.colorsToSort < 1 || tutorial.colorsToSort > static_cast<int>(tubes->size())))
            reader.fail("colorsToSort", "not between 1 and the number of tubes");
    }
    if (!reader.ok()) return Loaded<TutorialContent>::failure(error);
    return {std::move(tutorial), {}};
}

// Writes the keys that readPresetInto reads, so a field added to one must be added to the other.
// The solution is written even when empty.
Json presetToJson(const ColorWaterLevel& preset) {
    const PlayerMeasure& m = preset.measure;
    Json tubes = Json::array();
    for (const WaterName& tube : preset.tubes) tubes.push_back(tube.waterNames);
    Json solution = Json::array();
    // An explicit array keeps each pour as a list of two numbers, the form the reader expects:
    // from 0 to 2 becomes [0, 2].
    for (const Pour& pour : preset.solution) solution.push_back(Json::array({pour.from, pour.to}));
    Json json{{"name", preset.name},
                {"tubesToSort", preset.tubesToSort},
                {"minMovesToSort", preset.minMovesToSort},
                {"minTimeToSort", preset.minTimeToSort},
                {"haveKey", preset.haveKey},
                {"provenMinMoves", preset.provenMinMoves},
                {"perfectPlay", preset.perfectPlay},
                {"difficulty", preset.difficulty},
                {"tubes", std::move(tubes)},
                {"solution", std::move(solution)}};
    // A measure without games is left out, and reading the preset back then leaves the defaults.
    // When written, it carries all six counts, since the reader refuses a block that lacks one.
    if (m.games > 0)
        json["measure"] = Json{{"boards", m.boards},         {"deadEnds", m.deadEnds}, {"firstPours", m.firstPours},
                               {"fatalFirst", m.fatalFirst}, {"games", m.games},       {"wins", m.wins},
                               {"exhaustive", m.exhaustive}};
    return json;
}

// Levels keep their order, which also decides which of two equal names PresetBook::find returns
// after reading back.
Json presetBookToJson(const PresetBook& book) {
    Json levels = Json::array();
    for (const ColorWaterLevel& level : book.levels) levels.push_back(presetToJson(level));
    return Json{{"mode", book.mode}, {"levels", std::move(levels)}};
}

// The mode is used as the file name unchanged: "content" and "Hard" give
// "content/levels/Hard.json".
std::string presetBookPath(const std::string& contentDir, const std::string& mode) {
    return contentDir + "/levels/" + mode + ".json";
}

// The two failures read differently: a file that cannot be read gives "file: reason", and one that
// cannot be parsed gives "file: not JSON (reason)". `error` is left alone on success, so callers
// should judge by the returned value.
std::optional<Json> readJsonFile(const std::string& file, std::string& error) {
    std::string why;
    const std::optional<std::string> text = platform::readTextFile(file, &why);
    if (!text) {
        error = file + ": " + why;
        return std::nullopt;
    }
    std::optional<Json> json = platform::parseJson(*text, &why);
    if (!json) error = file + ": not JSON (" + why + ")";
    return json;
}

}  // namespace board
