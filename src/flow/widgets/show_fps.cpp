// The frame-rate counter.
#include "flow/widgets/show_fps.h"

#ifndef NDEBUG

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace flow {

// Builds a red label in a canvas's top left corner and shows the average frame rate on it. start
// sets the base time and the zero count that update measures from; update counts frames and works
// out a new rate once the interval has passed.
void ShowFPS::start() {
    m_lastInterval = time().realtimeSinceStartup();
    m_frames = 0;
    engine().time().targetFrameRate = 60;
    platform::Canvas* canvas = gameObject().getComponentInParent<platform::Canvas>();
    // Falls back to a canvas found in the scene; with none, no label is made.
    if (!canvas) canvas = scene().findObjectOfType<platform::Canvas>();
    if (!canvas) return;
    platform::GameObject& object = scene().createObject("FPSText", &canvas->gameObject());
    auto& rt = object.addComponent<platform::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
    // Measured from the top left corner, so -20 moves the label down.
    rt.anchoredPosition = {20, -20};
    rt.sizeDelta = {400, 60};
    label_ = &object.addComponent<platform::Text>();
    label_->fontSize = 40;
    label_->color = {1, 0, 0, 1};
    label_->alignment = platform::Alignment::UpperLeft;
}

void ShowFPS::update() {
    ++m_frames;
    const double now = time().realtimeSinceStartup();
    if (now > m_lastInterval + Update_Interval) {
        // Divides by the time really passed, as the last frame overshoots the interval: 33 frames
        // in 0.55 seconds give 60.
        m_fps = static_cast<float>(m_frames / (now - m_lastInterval));
        m_frames = 0;
        m_lastInterval = now;
    }
    if (label_) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "FPS:%.2f", m_fps);
        label_->setText(shown);
    }
}

}  // namespace flow

#endif  // NDEBUG
