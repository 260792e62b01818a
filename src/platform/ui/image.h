// A sprite drawn in its rect, tinted, optionally only partly filled.
#pragma once

#include <algorithm>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Component {
public:
    // A sprite name as the resources know it; empty draws a plain rect of the colour.
    std::string sprite;
    Color color;
    // With None the whole sprite shows; otherwise fillAmount of it, left to right, bottom to
    // top, or clockwise from the top.
    FillMethod fillMethod = FillMethod::None;
    bool raycastTarget = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN reads as 0.
    void setFillAmount(float amount) { fillAmount_ = amount >= 0 ? std::min(amount, 1.0f) : 0.0f; }

private:
    float fillAmount_ = 1;
};

}  // namespace platform
