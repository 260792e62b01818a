// The mode and level of the board last built, as the panels label them ("经典模式: 12").
#pragma once

#include <string>

namespace flow {

std::string modeLevelLabel();

}  // namespace flow
