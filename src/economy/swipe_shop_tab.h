// The page swiping of one shop tab: the pages stand side by side on a strip; a drag moves nothing
// while it lasts, and at its end a swipe of at least a fifth of the screen's width turns the page
// (never past the first or the last), anything shorter glides back. The dots show the page.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {
class Engine;
class Image;
class RectTransform;
}  // namespace platform

namespace economy {

class SwipeShopTab {
public:
    platform::RectTransform* mover = nullptr;
    float percentThreshold = 0.2f;
    float easing = 0.5f;
    float canvWidth = 1125;
    int totalPages = 1;
    std::vector<platform::Image*> dotImages;
    std::string unfillDot = "UI/DotOff";
    std::string filledDot = "UI/DotOn";
    // The strip's resting x for the current page.
    float panelLocation = 0;
    int currentPage = 1;

    // The strip's place as it stands becomes the rest; the dots follow.
    void Start();
    // The end of a drag on the tab, in screen pixels, on a screen `screenWidth` wide.
    void OnEndDrag(platform::Vec2 start, platform::Vec2 end, float screenWidth);
    // Straight to a page, without a glide (a tab opened again starts on its first page).
    void showPage(int page);
    void SetDots();

private:
    void glideTo(float x);
};

}  // namespace economy
