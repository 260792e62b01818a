// The not-enough message.
#include "economy/not_enough_message.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace economy {

// Places the message over the pressed button, shows it and schedules its hiding on the host.
// Hiding first cancels the earlier timer, which works only if the same host is passed each time.
void NotEnoughMessage::show(platform::Behaviour& host, const platform::GameObject& pressed, const std::string& message) {
    if (!notEnoughGems) return;
    hide(host);
    if (text) text->setText(message);
    // In the interface's own units: the message's centre sits 100 above the button's.
    if (auto* rect = notEnoughGems->getComponent<platform::RectTransform>()) {
        const platform::GameObject* layer = notEnoughGems->parent();
        const float layerCentre = layer ? platform::canvasRectOf(*layer).center().y : 0;
        // Canvas height becomes height relative to the parent's centre: button 500, parent 300
        // gives 500 + 100 - 300 = 300.
        rect->anchoredPosition.y = platform::canvasRectOf(pressed).center().y + kAbove - layerCentre;
    }
    notEnoughGems->setActive(true);
    // The callback copies this pointer, so the message object must outlive the wait.
    platform::GameObject* message_ = notEnoughGems;
    host.invoke(kHideCall, kShownSeconds, [message_] { message_->setActive(false); });
}

void NotEnoughMessage::hide(platform::Behaviour& host) {
    host.cancelInvoke(kHideCall);
    if (notEnoughGems) notEnoughGems->setActive(false);
}

bool NotEnoughMessage::shown() const { return notEnoughGems && notEnoughGems->activeSelf(); }

}  // namespace economy
