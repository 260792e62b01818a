// The game flow's statics, reset in one call.
#pragma once

namespace flow {

void resetStatics();

}  // namespace flow
