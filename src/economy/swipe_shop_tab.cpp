// Swiping the shop's pages.
#include "economy/swipe_shop_tab.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace economy {

// Turns pages by shifting one strip sideways in whole multiples of canvWidth, keeping currentPage,
// the resting x in panelLocation and the dots in step. Start has to run while the strip stands at
// currentPage's place, because later positions are worked out from panelLocation and not read back
// from the strip. OnEndDrag and showPage then change page and rest together, and glideTo only
// moves the picture after them.
void SwipeShopTab::Start() {
    if (mover) panelLocation = mover->anchoredPosition.x;
    SetDots();
}

void SwipeShopTab::OnEndDrag(platform::Vec2 start, platform::Vec2 end, float screenWidth) {
    if (!mover || !(screenWidth > 0)) return;
    // Positive when the finger moved left: from 900 to 600 on a screen 1000 wide gives 0.3, enough
    // to bring in the next page.
    const float d = (start.x - end.x) / screenWidth;
    if (std::abs(d) >= percentThreshold) {
        float target = panelLocation;
        if (d > 0 && currentPage < totalPages) {
            ++currentPage;
            target -= canvWidth;
        } else if (d < 0 && currentPage > 1) {
            --currentPage;
            target += canvWidth;
        }
        glideTo(target);
        panelLocation = target;
        SetDots();
        return;
    }
    glideTo(panelLocation);
}

void SwipeShopTab::showPage(int page) {
    if (!mover) return;
    mover->engine().tweens().killTarget(*mover);
    const int to = std::clamp(page, 1, std::max(totalPages, 1));
    // Uses the old page, so it comes before currentPage changes: going from page 3 to 1 adds 2 *
    // 1125 = 2250.
    panelLocation += static_cast<float>(currentPage - to) * canvWidth;
    currentPage = to;
    mover->anchoredPosition.x = panelLocation;
    SetDots();
}

void SwipeShopTab::glideTo(float x) {
    platform::Tweens& tweens = mover->engine().tweens();
    tweens.killTarget(*mover);
    tweens.tweenFloat<platform::RectTransform>(
        platform::handleTo(*mover), [](const platform::RectTransform& rt) { return rt.anchoredPosition.x; },
        [](platform::RectTransform& rt, float value) { rt.anchoredPosition.x = value; }, x, easing);
}

void SwipeShopTab::SetDots() {
    for (platform::Image* dot : dotImages)
        if (dot) dot->sprite = unfillDot;
    const size_t current = static_cast<size_t>(std::max(currentPage - 1, 0));
    if (current < dotImages.size() && dotImages[current]) dotImages[current]->sprite = filledDot;
}

}  // namespace economy
