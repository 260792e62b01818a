// Reading and writing the transform properties that channels drive by name.
#include "platform/anim/channel_target.h"

#include <array>
#include <utility>

#include "platform/core/game_object.h"

namespace platform {

namespace {

// Splits a channel's target into object path and property name, turns that name into an enum value
// through this table, and reads or writes the matching float on a GameObject. The names are
// matched once, and later access goes by the enum's numeric value. That makes the enum's order
// part of the logic: three positions, three rotations, three scales, then Active.
constexpr std::array<std::pair<std::string_view, ChannelProperty>, 10> kNames{{
    {"position.x", ChannelProperty::PositionX},
    {"position.y", ChannelProperty::PositionY},
    {"position.z", ChannelProperty::PositionZ},
    {"rotation.x", ChannelProperty::RotationX},
    {"rotation.y", ChannelProperty::RotationY},
    {"rotation.z", ChannelProperty::RotationZ},
    {"scale.x", ChannelProperty::ScaleX},
    {"scale.y", ChannelProperty::ScaleY},
    {"scale.z", ChannelProperty::ScaleZ},
    {"active", ChannelProperty::Active},
}};

// Returns a reference, so one helper serves both reading and writing.
float& component(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace

// Both views point into the caller's text and must not outlive it. The last slash splits, so
// "rotation.z" alone gives an empty path.
ChannelPath splitChannelPath(std::string_view target) {
    const auto slash = target.rfind('/');
    if (slash == std::string_view::npos) return {{}, target};
    return {target.substr(0, slash), target.substr(slash + 1)};
}

std::optional<ChannelProperty> parseChannelProperty(std::string_view property) {
    for (const auto& [name, p] : kNames)
        if (name == property) return p;
    return std::nullopt;
}

float readChannelProperty(const GameObject& object, ChannelProperty p) {
    const Transform& t = object.transform();
    const int i = static_cast<int>(p);
    // Handled before the arithmetic below, because Active is 9 and would otherwise count as a
    // scale.
    if (p == ChannelProperty::Active) return object.activeSelf() ? 1.0f : 0.0f;
    Vec3 v = i < 3 ? t.localPosition() : i < 6 ? t.localEulerAngles() : t.localScale();
    // RotationY is 4: below 6 picks the euler angles, and 4 % 3 = 1 picks y.
    return component(v, i % 3);
}

void writeChannelProperty(GameObject& object, ChannelProperty p, float value) {
    Transform& t = object.transform();
    const int i = static_cast<int>(p);
    if (p == ChannelProperty::Active) {
        const bool on = value >= 0.5f;
        // setActive runs only on a change, so a curve resting at 1 doesn't call it each time.
        if (object.activeSelf() != on) object.setActive(on);
        return;
    }
    if (i < 3) {
        Vec3 v = t.localPosition();
        component(v, i % 3) = value;
        t.setLocalPosition(v);
    } else if (i < 6) {
        Vec3 v = t.localEulerAngles();
        component(v, i % 3) = value;
        t.setLocalEulerAngles(v);
    } else {
        Vec3 v = t.localScale();
        component(v, i % 3) = value;
        t.setLocalScale(v);
    }
}

}  // namespace platform
