// World-space drawing data: a sprite with a colour and a drawing order, and the group that
// orders a whole subtree. The game writes them; the front-end only reads them.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class SpriteRenderer : public Component {
public:
    // A name the front-end knows how to draw ("Tube1/Glass", "Key"); empty draws nothing.
    std::string sprite;
    Color color{1, 1, 1, 1};
    // World size of the sprite before the transform's scale.
    Vec2 size{1, 1};
    // The point of the sprite that sits on the object's position, 0..1 from its lower-left corner.
    Vec2 pivot{0.5f, 0.5f};
    // Later orders draw on top within the same sorting group.
    int sortingOrder = 0;
    bool visible = true;
    bool flipX = false;
};

// Draws its subtree as one unit at its own order, above groups of lower order.
class SortingGroup : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace platform
