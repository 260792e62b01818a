// Small builders for interface tests: a canvas and widgets placed by lower-left corner and size.
#pragma once

#include <string>

#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace platform::testing {

inline GameObject& makeCanvas(Scene& scene, std::string name = "Canvas") {
    GameObject& object = scene.createObject(std::move(name));
    object.addComponent<Canvas>();
    return object;
}

// A widget whose rect in its parent is exactly (x, y, w, h), corner anchored at the lower left.
inline GameObject& makeWidget(Scene& scene, GameObject& parent, std::string name, Rect r) {
    GameObject& object = scene.createObject(std::move(name), &parent);
    auto& rt = object.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    return object;
}

inline Button& makeButton(Scene& scene, GameObject& parent, std::string name, Rect r, int* clicks) {
    GameObject& object = makeWidget(scene, parent, std::move(name), r);
    object.addComponent<Image>();
    auto& button = object.addComponent<Button>();
    if (clicks) button.addListener([clicks] { ++*clicks; });
    return button;
}

}  // namespace platform::testing
