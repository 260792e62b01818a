// What the three selection panels (modes, pages, level grid) share: the guard against a second
// press, the click, the pages' size and stars, and stopping their motion.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/handle.h"

namespace platform {
class GameObject;
class PrefStore;
}  // namespace platform

namespace flow {

class UIManager;

namespace selection {

// Levels per page button.
inline constexpr int kPageSize = 250;
// Seconds a level button takes to pop in (page buttons take twice that).
inline constexpr float kBtnPopSpeed = 0.05f;

// False, doing nothing, when the last button pressed was this one (a double tap); otherwise
// remembers it and plays the click.
bool firstPress(std::string_view name);
int pageCount(int totalLvls);
// The last level of the page starting at `first`.
int pageEnd(int first, int totalLvls);
// Made buttons go: hidden at once, so layouts and taps skip them before the scene drops them.
void destroyAll(std::vector<platform::Handle<platform::GameObject>>& objects);

}  // namespace selection

// The best stars of levels start..end of the mode; 0 when end < start.
int SubLvlStars(const platform::PrefStore& prefs, int mode, int start, int end);

}  // namespace flow
