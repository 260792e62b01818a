// A tube skin as content: the glass's interior, lips, fill points, streams and the animator of
// the skin contract, read from content/skins/<name>.json.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "board/liquid_geometry.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/math.h"
#include "platform/storage/json.h"

namespace platform {
class Log;
}

namespace assets {

struct TubeSkin {
    std::string name;
    board::TubeShape shape;
    platform::Vec2 glassSize{0.62f, 1.86f};
    platform::Vec2 lipRight{0.25f, 0.85f};
    platform::Vec2 lipLeft{-0.25f, 0.85f};
    std::array<platform::Vec2, 2> fillPoints{};
    int streams = 3;
    std::shared_ptr<const platform::AnimatorController> controller;
};

// Null, with one line naming the file and the problem, when the skin cannot be used: a wrong
// shape, lips or fill points, or an animator without a state of the skin contract or the event
// the pour waits on in it.
std::shared_ptr<const TubeSkin> readTubeSkin(const platform::Json& json, const std::string& source,
                                             platform::Log& log);

}  // namespace assets
