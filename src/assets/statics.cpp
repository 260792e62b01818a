// The one list of the layers' resets.
#include "assets/statics.h"

#include "board/statics.h"
#include "data/statics.h"
#include "economy/statics.h"
#include "flow/statics.h"
#include "levels/statics.h"

namespace assets {

void resetGameStatics() {
    economy::resetStatics();
    flow::resetStatics();
    levels::resetStatics();
    data::resetStatics();
    board::resetStatics();
}

}  // namespace assets
