// One pour of the undo history.
#pragma once

#include "board/colors.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace board {

class TubeController;

struct Record {
    platform::Handle<TubeController> senderTube;
    platform::Handle<TubeController> receiverTube;
    platform::Color color = kOpaqueBlack;
    int sendedPortions = 0;
};

}  // namespace board
