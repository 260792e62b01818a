// The icon on a rewarded-ad button: a spinning "loading" picture and a dimmed button until a
// video is ready, then the "loaded" picture on a full button. Rechecked every second while shown.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace data {

class AdLoadingIcon : public platform::Behaviour {
public:
    // The resources hold no sprite sheets: the sheet's third picture is its own sprite name.
    static constexpr const char* kStartSprite = "ADICON/sprites_2";
    static constexpr float kWaitingAlpha = 0.75f;
    static constexpr double kFirstCheckSeconds = 0.01;
    static constexpr double kCheckEverySeconds = 1;

    platform::Image* adBtn = nullptr;
    // Shown with the icon, hidden with it.
    std::vector<platform::GameObject*> eoe;
    float speed = 10;  // kept for the prefab; the spin is the animation's
    // The icon's own image; found on the object when not set.
    platform::Image* sr = nullptr;
    bool rotate = true;
    bool isEnabled = false;

    void SetImageIcon();

    // Frame hooks.
    void start() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace data
