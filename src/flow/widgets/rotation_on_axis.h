// Turns an object steadily about one of its axes (a spinning ray, a loading wheel), on real
// time so a paused game does not stop it.
#pragma once

#include "platform/core/component.h"

namespace flow {

class RotationOnAxis : public platform::Behaviour {
public:
    // The first one chosen, in the order x, y, z, is used; none turns nothing.
    bool xAxis = false;
    bool yAxis = false;
    bool zAxis = true;
    // Degrees per second.
    float speed = 10;
    bool canMove = false;

    void onEnable() override { canMove = true; }
    void onDisable() override { canMove = false; }
    void update() override;
    double quietSeconds() const override { return canMove && (xAxis || yAxis || zAxis) && speed != 0 ? 0 : kForever; }
};

}  // namespace flow
