// Debug builds only: the frame rate, measured over half-second spans of real time, in red at
// the top left of the screen.
#pragma once

#ifndef NDEBUG

#include <string>

#include "platform/core/component.h"

namespace platform {
class Text;
}

namespace flow {

class ShowFPS : public platform::Behaviour {
public:
    float Update_Interval = 0.5f;
    double m_lastInterval = 0;
    int m_frames = 0;
    float m_fps = 0;

    void start() override;
    // Counts every frame, so it never lets the game rest while shown.
    void update() override;
    double quietSeconds() const override { return 0; }

    // The label it draws ("FPS:59.98"); null before start or without a canvas above or in the scene.
    platform::Text* label() const { return label_; }

private:
    platform::Text* label_ = nullptr;
};

}  // namespace flow

#endif  // NDEBUG
