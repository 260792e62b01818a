// The rules a board's contents keep, each with its one message.
#include "board/preset_check.h"

#include <limits>

#include "board/colors.h"

namespace board {

// Judges the contents of tubes and boards against fixed limits, giving a constant message for a
// broken rule and null or an empty value for a kept one. Two paths share the small checks:
// readTubeColours takes one tube from JSON, and presetProblem walks a whole preset already in
// memory. Both test a tube's size before its single colours and stop at the first problem, so one
// call reports one fault.
const char* colourProblem(long long colour, ColourRange range) {
    if (range == ColourRange::AnyColour) return colour < 1 || colour > 255 ? "colour outside 1-255" : nullptr;
    if (range == ColourRange::OneToEighteen)
        return colour < 1 || colour > kColorCount ? "colour outside 1-18" : nullptr;
    return colour < 0 || colour > kColorCount ? "colour outside 0-18" : nullptr;
}

const char* portionsProblem(std::size_t portions) {
    return portions > static_cast<std::size_t>(kTubeCapacity) ? "more than four portions" : nullptr;
}

const char* tubesProblem(std::size_t tubes) { return tubes == 0 ? "no tubes" : nullptr; }

const char* layoutProblem(std::size_t tubes, const LevelPoseFormatSO& layout) {
    // The size test comes first because the cast to int is only meaningful for counts an int can
    // hold; a larger count is reported as not covered without asking the layout.
    const bool covered = tubes <= static_cast<std::size_t>(std::numeric_limits<int>::max()) &&
                         layout.forTubeCount(static_cast<int>(tubes)) != nullptr;
    return covered ? nullptr : "more than the layout covers";
}

TubeProblem readTubeColours(const platform::Json& json, ColourRange range, std::vector<int>& out) {
    if (!json.is_array()) return {"not a list of colours"};
    if (const char* why = portionsProblem(json.size())) return {why};
    for (std::size_t i = 0; i < json.size(); ++i) {
        const platform::Json& value = json[i];
        const int portion = static_cast<int>(i);
        if (!value.is_number_integer()) return {"not a colour number", portion};
        // Past the signed range is out of any range; it must not wrap into it.
        const long long colour = value.is_number_unsigned() && value.get<unsigned long long>() > 255
                                     ? std::numeric_limits<long long>::max()
                                     : value.get<long long>();
        if (const char* why = colourProblem(colour, range)) return {why, portion};
        // Colours are appended as they pass and out is not cleared first. After a problem at
        // portion 2, out already holds portions 0 and 1.
        out.push_back(static_cast<int>(colour));
    }
    return {};
}

std::string presetProblem(const ColorWaterLevel& preset, const LevelPoseFormatSO& layout) {
    const std::size_t tubes = preset.tubes.size();
    if (const char* why = tubesProblem(tubes)) return why;
    // Asked before the tubes are walked, so a board too large for the layout is reported by its
    // count, not by a fault inside a tube.
    if (const char* why = layoutProblem(tubes, layout)) return std::to_string(tubes) + " tubes: " + why;
    for (std::size_t t = 0; t < tubes; ++t) {
        const std::vector<int>& colours = preset.tubes[t].waterNames;
        const std::string place = "tubes[" + std::to_string(t) + "]";
        if (const char* why = portionsProblem(colours.size())) return place + ": " + why;
        for (std::size_t i = 0; i < colours.size(); ++i)
            if (const char* why = colourProblem(colours[i], ColourRange::ZeroToEighteen))
                return place + "[" + std::to_string(i) + "]: " + why;
    }
    return {};
}

}  // namespace board
