// GameVersion: writes its label, ": " and the build's version into the text on its object each
// time it is shown.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace flow {

class GameVersion : public platform::Behaviour {
public:
    std::string label = "Version";

    static std::string buildVersion();
    void onEnable() override;
};

}  // namespace flow
