// The board layer's statics, reset in one call (a new run, a test's start and end).
#pragma once

namespace board {

void resetStatics();

}  // namespace board
