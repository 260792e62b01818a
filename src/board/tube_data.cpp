// The skin's animation events and the liquid surface of a tube's visual part.
#include "board/tube_data.h"

#include <cmath>

#include "board/board_events.h"
#include "platform/core/game_object.h"

namespace board {

// Connects the skin's clips to plain fields: awake registers handlers by event name, and the clips
// then set flags, portion numbers, the liquid level and the shine. The tilt handlers only raise
// their flags and never lower them. The surface height is worked out from the animated level at
// each call.
void TubeData::awake() {
    registerAnimationEvent("TiltComplete", [this](int) { TiltComplete(); });
    registerAnimationEvent("TiltReverse", [this](int) { TiltReverse(); });
    registerAnimationEvent("PortionSent", [this](int portionNum) { PortionSent(portionNum); });
    registerAnimationEvent("ReceiveEndAt", [this](int portNum) { ReceiveEndAt(portNum); });
    registerAnimationEvent("ReceiverStart", [this](int) { ReceiverStart(); });
    registerAnimationEvent("ReceiverEnd", [this](int) { ReceiverEnd(); });
    registerAnimationEvent("BlastConfetti", [this](int) { BlastConfetti(); });
    registerAnimatedFloat("level", [this](float value) { level = value; });
    registerAnimatedFloat("shine", [this](float value) { shine = value; });
}

void TubeData::BlastConfetti() {
    BoardEvents::tubeCompleted.raise(transform().position());
}

float TubeData::LiquidSurfaceY() const { return liquidSurfaceY(shape, transform().localToWorld(), level); }

float TubeData::apparentAngle() const {
    const platform::Vec3 scale = transform().lossyScale();
    float angle = transform().worldRotationZ();
    if (scale.x * scale.y < 0) angle = -angle;
    // fmod keeps the sign of its input, so negative angles need a full turn added. A mirrored part
    // turned by 30 becomes -30, stays -30 here and is returned as 330.
    angle = std::fmod(angle, 360.0f);
    return angle < 0 ? angle + 360.0f : angle;
}

}  // namespace board
