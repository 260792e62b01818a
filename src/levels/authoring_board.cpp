/*
 * Builds level objects from boards read from files, and reads level objects back into level list
 * records. The component fields carry the data both ways: each tube object takes its colours
 * bottom first, and the record takes them from the tubes below the level.
 */
#include "levels/authoring_board.h"

#include <set>

#include "board/level_manager.h"
#include "board/tube_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace levels {

board::LevelManager& buildAuthoringBoard(platform::Scene& scene, const NamedBoard& named) {
    platform::GameObject& level = scene.createObject(named.name);
    board::LevelManager& manager = level.addComponent<board::LevelManager>();
    std::set<int> colors;
    for (size_t t = 0; t < named.tubes.size(); ++t) {
        platform::GameObject& object = scene.createObject("Tube " + std::to_string(t), &level);
        board::TubeController& tube = object.addComponent<board::TubeController>();
        const board::TubeContents& contents = named.tubes[t];
        for (int i = 0; i < contents.count; ++i) {
            tube.colorNames.push_back(static_cast<board::ColorNames>(contents.slots[static_cast<size_t>(i)]));
            colors.insert(contents.slots[static_cast<size_t>(i)]);
        }
        tube.filledColors = contents.count;
    }
    // A count of 0 or less falls back to the distinct colours gathered over all the tubes: tubes
    // 1,1,2 and 2,1 give 2.
    manager.colorsToSort = named.colorsToSort > 0 ? named.colorsToSort : static_cast<int>(colors.size());
    // A board to read, not to play: its start would look for a camera through the whole scene,
    // once per board of the file.
    manager.setEnabled(false);
    return manager;
}

// Only reads fields, so a disabled manager serves as well. buildAuthoringBoard leaves the least
// moves and time unset, so its boards are recorded with the component's starting values.
LevelManage recordOf(const board::LevelManager& level) {
    LevelManage record;
    record.lvlName = level.gameObject().name();
    record.colorsToSort = level.colorsToSort;
    record.minMoveToSort = level.minMoveToSort;
    record.minTimeToSort = level.minTimeToSort;
    for (const board::TubeController* tube : level.gameObject().getComponentsInChildren<board::TubeController>(true)) {
        TubeControl control;
        control.filledColor = tube->filledColors;
        control.colorNames = tube->colorNames;
        control.haveKey = tube->haveKey;
        record.tubeControls.push_back(std::move(control));
    }
    return record;
}

}  // namespace levels
