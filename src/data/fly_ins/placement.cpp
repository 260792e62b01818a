// Canvas points from rects and pivots; the move step that never divides by a zero distance.
#include "data/fly_ins/placement.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace data::fly_ins {

// Reads, sets and advances a picture's position in either canvas or world space, so the flight
// code can use the same steps for both. A caller reads a point with positionOf, moves it with
// stepToward and writes it back with placeAt, using one Space throughout. On the canvas the point
// is the pivot: a rect at x 100, 200 wide, with pivot 0.5 gives 200.
platform::Vec3 positionOf(const platform::GameObject& object, Space space) {
    if (space == Space::World) return object.transform().position();
    const platform::Rect r = platform::canvasRectOf(object);
    const auto* rt = object.getComponent<platform::RectTransform>();
    const platform::Vec2 pivot = rt ? rt->pivot : platform::Vec2{0.5f, 0.5f};
    return {r.x + pivot.x * r.width, r.y + pivot.y * r.height};
}

void placeAt(platform::GameObject& object, platform::Vec3 position, Space space) {
    if (space == Space::World) {
        object.transform().setPosition(position);
        return;
    }
    auto* rt = object.getComponent<platform::RectTransform>();
    if (!rt) {
        rt = &object.addComponent<platform::RectTransform>();
        rt->fillParent();
    }
    // Shifting by the difference works whatever the anchors are: a pivot at 300 asked to go to 340
    // moves anchoredPosition by 40.
    const platform::Vec3 now = positionOf(object, Space::Canvas);
    rt->anchoredPosition = rt->anchoredPosition + (position - now).xy();
}

platform::Vec3 stepToward(platform::Vec3 from, platform::Vec3 to, float speed, double dt) {
    const float d = (to - from).length();
    if (!(d > 0)) return to;
    // For 100 units at speed 2300, a 0.02 second frame covers 0.46 of the way; 0.05 would give
    // 1.15 and is cut to 1, so a slow frame cannot overshoot.
    const double fraction = std::clamp(dt / (d / speed), 0.0, 1.0);
    // A fraction of NaN (speed NaN) stays put.
    if (!(fraction >= 0)) return from;
    return platform::lerp(from, to, static_cast<float>(fraction));
}

}  // namespace data::fly_ins
