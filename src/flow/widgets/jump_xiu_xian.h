// A link button to a partner game, kept in menus but switched off: it hides itself at start,
// and a tap (should one come) only says so in the log.
#pragma once

#include "platform/core/component.h"

namespace flow {

class JumpXiuXian : public platform::Behaviour {
public:
    static constexpr const char* kClickLine = "JumpXiuXian: no partner game to open";

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void Clicked();

private:
    int listener_ = 0;
};

}  // namespace flow
