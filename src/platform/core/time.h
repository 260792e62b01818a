// Frame time of the engine: scaled and unscaled, real time since start, the headless fixed step.
#pragma once

#include <cstdint>

namespace platform {

struct Time {
    // Scaled game time: what gameplay, tweens and game-time waits run on.
    double time = 0;
    double deltaTime = 0;
    // Unscaled time: real seconds, untouched by the time scale.
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    std::int64_t frameCount = 0;
    // The front-end paces frames to this; headless runs ignore it.
    int targetFrameRate = 60;
    // The step headless runs take, so that tests are exact.
    double fixedStep = 1.0 / 60.0;

    double realtimeSinceStartup() const { return unscaledTime; }

    void advance(double realSeconds) {
        if (realSeconds < 0) realSeconds = 0;
        ++frameCount;
        unscaledDeltaTime = realSeconds;
        unscaledTime += realSeconds;
        deltaTime = realSeconds * (timeScale > 0 ? timeScale : 0);
        time += deltaTime;
    }
};

// Waits compare against times accumulated from float-ish steps; this absorbs the rounding.
inline constexpr double kTimeEpsilon = 1e-9;

enum class TimeKind { Scaled, Real };

}  // namespace platform
