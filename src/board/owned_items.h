// Which tube skins the player owns: the shop's lock flags ("Tube" + n, true = locked), read with
// locked as the default. Rewards that give a skin and the shop that sells one go through here.
#pragma once

namespace platform {
class PrefStore;
}

namespace board {

bool ownsSkin(const platform::PrefStore& prefs, int skin);
// Stores the skin as owned (one write; callers put it in the transaction of what paid for it).
bool unlockSkin(platform::PrefStore& prefs, int skin);

}  // namespace board
