// Breathes an object's x and y scale up and down between minScale and maxScale (a triangle
// wave, as buttons that ask to be tapped do); z stays as it is.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace flow {

class PingPongScale : public platform::Behaviour {
public:
    platform::Vec3 minScale{1, 1, 1};
    platform::Vec3 maxScale{1.1f, 1.1f, 1.1f};
    float speed = 1;

    // The triangle wave: min at t = 0, min + L at t = L, back at 2L; L = max - 1. A span of 0
    // or less holds the min.
    static float pingPong(float t, float minValue, float maxValue);

    void start() override;
    // Pulses every frame it is shown.
    void update() override;
    double quietSeconds() const override { return 0; }

private:
    double startTime_ = 0;
};

}  // namespace flow
