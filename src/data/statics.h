// The data layer's statics, reset in one call (a new run, a test's start and end).
#pragma once

namespace data {

void resetStatics();

}  // namespace data
