// The ad button's icon, kept to whether a video is ready.
#include "data/ad_loading_icon.h"

#include "data/ads_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"

namespace data {

// Keeps an ad button's picture and brightness in step with the ads manager by polling: onEnable
// starts a repeating check, SetImageIcon does the work, and onDisable stops it.
void AdLoadingIcon::start() {
    if (!sr) sr = getComponent<platform::Image>();
    if (sr) sr->sprite = kStartSprite;
}

void AdLoadingIcon::onEnable() {
    isEnabled = true;
    for (platform::GameObject* object : eoe)
        if (object) object->setActive(true);
    // onDisable cancels by this same name, so the two strings must stay equal.
    invokeRepeating("SetImageIcon", kFirstCheckSeconds, kCheckEverySeconds, [this] { SetImageIcon(); });
}

void AdLoadingIcon::onDisable() {
    isEnabled = false;
    cancelInvoke("SetImageIcon");
    for (platform::GameObject* object : eoe)
        if (object) object->setActive(false);
}

void AdLoadingIcon::SetImageIcon() {
    const platform::Color waiting{1, 1, 1, kWaitingAlpha};
    AdsManager* ads = AdsManager::instance.get();
    if (ads && ads->IsVideoLoaded()) {
        if (sr) sr->sprite = ads->adLoadedIcon;
        if (adBtn) adBtn->color = platform::Color{1, 1, 1, 1};
        rotate = false;
        // The icon may have stopped at any angle, so it is set upright.
        transform().setLocalEulerAngles({0, 0, 0});
    } else if (ads) {
        if (sr) sr->sprite = ads->adLoadingIcon;
        if (adBtn) adBtn->color = waiting;
        rotate = true;
    } else if (adBtn) {
        // Without a manager there are no sprite names to take, so picture and rotate keep their
        // last values.
        adBtn->color = waiting;
    }
}

}  // namespace data
