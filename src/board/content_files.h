// Reading (and writing) the board's content files: the presets of a mode, the layout table, the
// mode records, the board's look, the background themes and the tutorial board. Readers never
// throw; a bad file yields the first problem, named by its place in the document
// ("levels[3].tubes[2]: more than four portions").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/level_records.h"
#include "platform/core/math.h"
#include "platform/storage/json.h"

namespace board {

template <typename T>
struct Loaded {
    std::optional<T> value;
    std::string error;

    static Loaded failure(std::string why) { return {std::nullopt, std::move(why)}; }
    explicit operator bool() const { return value.has_value(); }
};

struct PresetBook {
    std::string mode;
    std::vector<ColorWaterLevel> levels;

    const ColorWaterLevel* find(const std::string& name) const;
};

// Liquid and foam colours side by side, and the pour angle per portion count.
struct BoardLook {
    std::vector<platform::Color> waterCols;
    std::vector<platform::Color> foamCols;
    // Element 4 - n: x is the tilt angle in degrees for a pour from a tube of n portions.
    std::vector<platform::Vec2> fillerTubeAngle;
};

// The shapes a theme's layer can draw, by their names in the themes file.
enum class ThemeShape { Bubbles, Dots, Glow, Stars, Leaves, Waves, Hills, Tiles, Hexes, Stripes, Rays };
inline constexpr const char* kThemeShapeNames[] = {"bubbles", "dots",  "glow",  "stars",   "leaves", "waves",
                                                  "hills",   "tiles", "hexes", "stripes", "rays"};
std::optional<ThemeShape> themeShapeOf(const std::string& name);
const char* themeShapeName(ThemeShape shape);

// One layer of shapes over a theme's gradient. Places and sizes are parts of the background's
// rectangle, so a theme looks the same at any size.
struct ThemeLayer {
    ThemeShape kind = ThemeShape::Dots;
    platform::Color color;   // its alpha is the layer's
    int count = 12;          // shapes, bands, rays, or tiles across (1..400)
    float size = 0.05f;      // parts of the width (0..1]
    int seed = 0;            // where scattered shapes fall
    float top = 0, bottom = 1;  // the band of the height it covers, from the top (0..1)
    float angle = 0;         // degrees: the stripes' slant, the leaves' lean, the rays' turn
};

// A background theme: the plain colour behind it (the camera's), a gradient from top to bottom
// and the layers drawn over it in order.
struct ThemeLook {
    std::string name;
    platform::Color backdrop;
    std::vector<platform::Color> stops;  // at least two, evenly spaced from top to bottom
    std::vector<ThemeLayer> layers;
};

// The tutorial board as content: tubes standing at their own places with fixed contents and the
// tap order of each, and the instruction text.
struct TutorialTube {
    platform::Vec2 position;
    std::vector<int> colors;  // 1..18, bottom first, at most four
    std::vector<int> steps;   // the tutorial steps at which this tube is the one to tap
};

struct TutorialContent {
    float camSize = 5.0f;
    int colorsToSort = 1;  // 1 up to the number of tubes
    std::string text;
    platform::Vec2 textPosition{0, 2};
    std::vector<TutorialTube> tubes;  // at least one
};

// A preset: colour numbers 0..18 (0 is let through, the board builder reports it), at most four
// portions a tube, at least one tube.
Loaded<ColorWaterLevel> readPreset(const platform::Json& json);
Loaded<PresetBook> readPresetBook(const platform::Json& json);
Loaded<LevelPoseFormatSO> readLayoutTable(const platform::Json& json);
Loaded<std::vector<Modes>> readModes(const platform::Json& json);
Loaded<BoardLook> readBoardLook(const platform::Json& json);
// At least one theme; theme n is entry n - 1. Unknown fields and shape kinds are refused by name.
Loaded<std::vector<ThemeLook>> readThemes(const platform::Json& json);
Loaded<TutorialContent> readTutorial(const platform::Json& json);

// The shipped modes, in menu order, and the file holding a mode's presets.
inline constexpr const char* kShippedModes[] = {"Classic", "Timed", "Hard"};
std::string presetBookPath(const std::string& contentDir, const std::string& mode);

platform::Json presetToJson(const ColorWaterLevel& preset);
platform::Json presetBookToJson(const PresetBook& book);

// Reads a file and hands its document to a reader; a missing or unparsable file is an error
// that names the file.
template <typename T>
Loaded<T> readContentFile(const std::string& file, Loaded<T> (*reader)(const platform::Json&));
std::optional<platform::Json> readJsonFile(const std::string& file, std::string& error);

template <typename T>
Loaded<T> readContentFile(const std::string& file, Loaded<T> (*reader)(const platform::Json&)) {
    std::string error;
    const std::optional<platform::Json> json = readJsonFile(file, error);
    if (!json) return Loaded<T>::failure(error);
    Loaded<T> result = reader(*json);
    if (!result) result.error = file + ": " + result.error;
    return result;
}

}  // namespace board
