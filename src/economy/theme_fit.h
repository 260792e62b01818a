// The background theme covers the whole view at any camera size and keeps its aspect, and shows
// the theme in use from the start-up on (a step of the coordinator's start-up).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/signal.h"

namespace platform {
class GameObject;
}

namespace economy {

class ThemeFit : public platform::Behaviour {
public:
    // The theme's world sprite.
    platform::GameObject* bgTheme = nullptr;

    void SetThemeScale(float camOrthoSize);
    // Draws the background with theme `theme` (board::themeSprite) at the theme's alpha
    // (board::themeAlpha; theme 1 hides it) over the theme's backdrop, the main camera's colour.
    void SetBgTheme(int theme);

    // Frame hooks.
    void awake() override;
    void onDestroy() override;

private:
    std::vector<platform::Subscription> subscriptions_;
};

}  // namespace economy
