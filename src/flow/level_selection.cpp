// The selection panels' shared helpers.
#include "flow/level_selection.h"

#include <algorithm>

#include "board/main_manager.h"
#include "board/player_keys.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace flow {
namespace selection {

// Helps the selection panels ignore repeated presses, split levels into pages, clear their buttons
// and total stars. A press counts only if its name differs from the shared lastBtnPressed.
bool firstPress(std::string_view name) {
    if (UIManager::lastBtnPressed == name) return false;
    UIManager::lastBtnPressed = std::string(name);
    playClick();
    return true;
}

// Rounds up: if kPageSize were 20, 41 levels would give 3 pages.
int pageCount(int totalLvls) { return totalLvls <= 0 ? 0 : (totalLvls + kPageSize - 1) / kPageSize; }

// The last level, included; the final page may be short.
int pageEnd(int first, int totalLvls) { return std::min(totalLvls, first - 1 + kPageSize); }

void destroyAll(std::vector<platform::Handle<platform::GameObject>>& objects) {
    for (auto& handle : objects) {
        if (platform::GameObject* object = handle.get()) {
            // Hidden first, so it disappears whenever the scene destroys it.
            object->setActive(false);
            object->scene().destroy(*object);
        }
    }
    objects.clear();
}

}  // namespace selection

// Both ends count; an end before start gives 0.
int SubLvlStars(const platform::PrefStore& prefs, int mode, int start, int end) {
    int stars = 0;
    for (int n = start; n <= end; ++n) stars += board::keys::LvlStars(mode, n).get(prefs);
    return stars;
}

}  // namespace flow
