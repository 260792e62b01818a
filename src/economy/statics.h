// The economy's statics, reset in one call (none yet; the call stays so every layer has one).
#pragma once

namespace economy {

inline void resetStatics() {}

}  // namespace economy
