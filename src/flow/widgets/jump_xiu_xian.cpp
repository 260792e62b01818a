// The hidden link button.
#include "flow/widgets/jump_xiu_xian.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"

namespace flow {

// Hides the button's object at start and ties its tap listener to being enabled. Should other code
// show the object again, a tap logs one line, since the check on listener_ keeps repeated enabling
// from adding a second listener.
void JumpXiuXian::start() { gameObject().setActive(false); }

void JumpXiuXian::onEnable() {
    if (auto* button = getComponent<platform::Button>(); button && listener_ == 0)
        listener_ = button->addListener([this] { Clicked(); });
}

void JumpXiuXian::onDisable() {
    if (auto* button = getComponent<platform::Button>(); button && listener_ != 0) button->removeListener(listener_);
    listener_ = 0;
}

void JumpXiuXian::Clicked() { engine().log().info(kClickLine); }

}  // namespace flow
