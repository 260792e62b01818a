// The short not-enough message of the shop (one object for coins and gems, its text set each
// time): shown 100 units above the button just pressed, hidden 1 second after the last attempt.
#pragma once

#include <string>

namespace platform {
class Behaviour;
class GameObject;
class Text;
}  // namespace platform

namespace economy {

class NotEnoughMessage {
public:
    static constexpr float kAbove = 100;
    static constexpr double kShownSeconds = 1.0;
    static constexpr const char* kHideCall = "HideNotEnoughMessage";

    platform::GameObject* notEnoughGems = nullptr;
    platform::Text* text = nullptr;

    // `host` runs the pending hide (a new attempt replaces it).
    void show(platform::Behaviour& host, const platform::GameObject& pressed, const std::string& message);
    void hide(platform::Behaviour& host);
    bool shown() const;
};

}  // namespace economy
