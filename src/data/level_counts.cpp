// The events of play through the local counters.
#include "data/level_counts.h"

#include <string>

#include "board/game_manager.h"
#include "data/event_counters.h"

namespace data {
namespace {

// Turns the end of a level into two counts, one per device and one per occurrence, both labelled
// with the level number. That number is read at the moment of the call, so count a level before
// currLvlNum moves on. The tutorial count bypasses this helper and has no label.
void countLevel(platform::Engine& engine, const char* peopleKey, const char* numberKey) {
    const std::string label = std::to_string(board::GameManager::currLvlNum);
    UmengDisMgr& counters = UmengDisMgr::Instance(engine);
    counters.CountOnPeoples(peopleKey, label);
    counters.CountOnNumber(numberKey, label);
}

}  // namespace

void countTutorialBuilt(platform::Engine& engine) { UmengDisMgr::Instance(engine).CountOnPeoples("new02"); }

void countLevelWon(platform::Engine& engine) { countLevel(engine, "all03", "all04"); }

void countLevelLost(platform::Engine& engine) { countLevel(engine, "all05", "all06"); }

}  // namespace data
