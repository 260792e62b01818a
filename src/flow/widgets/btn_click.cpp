// The tap and its delayed interstitial.
#include "flow/widgets/btn_click.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/timers.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace flow {

// Listens to the button while enabled and turns a tap on a low-placed one into a delayed request
// for an interstitial.
void BtnClick::onEnable() {
    if (auto* button = getComponent<platform::Button>(); button && listener_ == 0)
        listener_ = button->addListener([this] { Clicked(); });
}

void BtnClick::onDisable() {
    if (auto* button = getComponent<platform::Button>(); button && listener_ != 0) button->removeListener(listener_);
    listener_ = 0;
}

void BtnClick::Clicked() {
    const auto* rt = getComponent<platform::RectTransform>();
    // A y of 0 still passes; anything higher, or an object without a RectTransform, asks for
    // nothing.
    if (!rt || rt->anchoredPosition.y > 0) return;
    platform::Engine& eng = engine();
    platform::Timers::Options options;
    options.owner = this;
    // Captures the engine rather than this, so the callback reads nothing from the component when
    // it fires.
    eng.timers().after(kAdDelay, [&eng] { eng.services().ads.showInterstitial(); }, options);
}

}  // namespace flow
