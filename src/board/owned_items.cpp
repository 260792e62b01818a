// The owned skins, on the shop's lock flags.
#include "board/owned_items.h"

#include "board/player_keys.h"

namespace board {

namespace {

constexpr const char* kTubeCategory = "Tube";

}  // namespace

bool ownsSkin(const platform::PrefStore& prefs, int skin) {
    return !keys::ShopItemLocked(kTubeCategory, skin).get(prefs, true);
}

bool unlockSkin(platform::PrefStore& prefs, int skin) { return keys::ShopItemLocked(kTubeCategory, skin).set(prefs, false); }

}  // namespace board
