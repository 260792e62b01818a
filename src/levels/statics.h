// The level toolchain's statics, reset in one call.
#pragma once

namespace levels {

void resetStatics();

}  // namespace levels
