// The level list file: plain records of levels and their tubes, and their compact JSON form
// {"levels":[{"lvlName","colorsToSort","minMoveToSort","minTimeToSort","tubeControls":[{
// "filledColor","colorNames","haveKey"}]}]}, keys in that order.
#pragma once

#include <string>
#include <vector>

#include "board/colors.h"
#include "board/content_files.h"
#include "platform/storage/json.h"

namespace levels {

struct TubeControl {
    int filledColor = 0;
    std::vector<board::ColorNames> colorNames;
    bool haveKey = false;
};

struct LevelManage {
    std::string lvlName;
    int colorsToSort = 1;
    int minMoveToSort = 3;
    float minTimeToSort = 15.0f;
    std::vector<TubeControl> tubeControls;
};

struct Levels {
    std::vector<LevelManage> levels;
};

platform::Json levelsToJson(const Levels& levels);
// The compact text, as the file holds it.
std::string levelsToText(const Levels& levels);

// Never throws; a bad document yields its first problem by place ("levels[2]: tubeControls[0]:
// colour outside 0-18"). Colours are 0..18, at most four a tube, filledColor 0..4.
board::Loaded<Levels> readLevels(const platform::Json& json);
board::Loaded<Levels> readLevelsText(std::string_view text);

}  // namespace levels
