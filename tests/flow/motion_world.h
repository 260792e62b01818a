// The test world for the motion helpers: every layer's statics clean on both ends, one canvas
// and a behaviour to run routines on.
#pragma once

#include "assets/statics.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace flow::testing {

struct Runner : platform::Behaviour {};

// A base, so the statics are reset before the engine is made and after it is gone.
struct CleanStatics {
    assets::GameStatics statics;
};

class MotionWorld : private CleanStatics, public platform::testing::TestWorld {
public:
    MotionWorld() {
        canvas = &scene().createObject("Canvas");
        canvas->addComponent<platform::Canvas>();
        runner = &scene().createObject("Runner").addComponent<Runner>();
    }

    // A button of the given rect on the canvas, counting its clicks.
    platform::Button& button(const char* name, platform::Rect r, int* clicks) {
        platform::GameObject& object = scene().createObject(name, canvas);
        auto& rt = object.addComponent<platform::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.width, r.height};
        object.addComponent<platform::Image>();
        auto& b = object.addComponent<platform::Button>();
        if (clicks) b.addListener([clicks] { ++*clicks; });
        return b;
    }

    platform::GameObject* canvas = nullptr;
    Runner* runner = nullptr;
};

}  // namespace flow::testing
