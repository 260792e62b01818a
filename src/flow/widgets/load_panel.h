// LoadPanel: counts "new01" (once per device) when it starts, the first sight of the menu.
#pragma once

#include "platform/core/component.h"

namespace flow {

class LoadPanel : public platform::Behaviour {
public:
    void start() override;
};

}  // namespace flow
