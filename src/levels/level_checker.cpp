/*
 * Walks the boards in `levels` in a routine begun at start, spreading the work over frames. For
 * each board it collects the tubes, counts portions per colour into `allColors`, then holds those
 * counts and the number of tubes against the rules. Boards and tubes can vanish between frames, so
 * both are held by handle and looked up again after a wait. One board can be reported more than
 * once, so `reports_` counts reports, not boards.
 */
#include "levels/level_checker.h"

#include "board/level_manager.h"
#include "board/tube_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"

namespace levels {

using board::TubeController;

void LevelChecker::start() { startRoutine(checkLevels()); }

void LevelChecker::report(const std::string& name) {
    ++reports_;
    engine().log().error("Something went wrong with Level=>" + name);
    if (pause) pause();
}

void LevelChecker::tally(board::ColorNames color) {
    for (TubeColors& entry : allColors)
        if (entry.colName == color) {
            ++entry.val;
            return;
        }
    allColors.emplace_back(color, 1);
}

namespace {

bool complete(const TubeController& tube) {
    // The size test also makes `colorNames[0]` below valid to read.
    if (tube.colorNames.size() != 4) return false;
    for (const board::ColorNames c : tube.colorNames)
        if (c != tube.colorNames[0]) return false;
    return true;
}

}  // namespace

platform::Routine LevelChecker::checkLevels() {
    for (size_t i = 0;; ++i) {
        if (i >= levels.size()) {
            engine().log().info("Successfully Checked=>");
            done_ = true;
            co_return;
        }
        board::LevelManager* level = levels[i].get();
        // A board gone from the scene has nothing left to check.
        if (!level) continue;
        // Copied before the wait, so that a report does not need the board itself.
        const std::string name = level->gameObject().name();
        lvlChecking = name;
        co_await platform::endOfFrame();

        std::vector<platform::Handle<TubeController>> tubes;
        if ((level = levels[i].get()))
            for (TubeController* tube : level->gameObject().getComponentsInChildren<TubeController>())
                tubes.push_back(platform::handleTo(*tube));
        allColors.clear();
        if (!tubes.empty()) {
            co_await platform::endOfFrame();
            for (size_t j = 0; j < tubes.size(); ++j) {
                if (const TubeController* tube = tubes[j].get()) {
                    for (const board::ColorNames color : tube->colorNames) tally(color);
                    if (complete(*tube)) {
                        report(name);
                        break;
                    }
                }
                if (j + 1 < tubes.size()) co_await platform::endOfFrame();
            }
        }
        for (const TubeColors& entry : allColors)
            if (entry.val != 4) report(name);
        // A board of 9 colours must have 11 tubes.
        if (tubes.size() != allColors.size() + 2) report(name);
    }
}

}  // namespace levels
