// Every static of the level toolchain.
#include "levels/statics.h"

#include "levels/level_maker.h"

namespace levels {

void resetStatics() { LevelMaker::resetStatics(); }

}  // namespace levels
