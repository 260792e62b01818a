// The small calls every panel makes: a sound by name, the button click, and showing or enabling
// a widget that may be missing from its layout.
#pragma once

#include <string_view>

#include "board/main_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace flow {

inline void playSound(std::string_view name) {
    if (board::MainManager* main = board::MainManager::instance()) main->PlayOneShot(name);
}

inline void playClick() { playSound("BtnClick"); }

inline void setActive(platform::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

inline void setInteractable(platform::Button* button, bool on) {
    if (button) button->interactable = on;
}

}  // namespace flow
