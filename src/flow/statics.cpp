// Every static of the game flow.
#include "flow/statics.h"

#include "flow/basic_class.h"
#include "flow/reward_scale.h"
#include "flow/ui_manager.h"

namespace flow {

void resetStatics() {
    UIManager::resetStatics();
    BasicClass::resetStatics();
    RewardScale::resetStatics();
}

}  // namespace flow
