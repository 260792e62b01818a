// What a channel name points at: a child path and one of the transform's built-in properties.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

class GameObject;

// Named "position.x", "rotation.z", "scale.y", ... and "active" in channel targets.
enum class ChannelProperty {
    PositionX, PositionY, PositionZ,
    RotationX, RotationY, RotationZ,  // local euler degrees
    ScaleX, ScaleY, ScaleZ,
    Active,  // shown while the value is at least 0.5
};

struct ChannelPath {
    std::string_view objectPath;  // empty: the animator's own object
    std::string_view property;
};

// "Visual/Glass/rotation.z" -> {"Visual/Glass", "rotation.z"}.
ChannelPath splitChannelPath(std::string_view target);
std::optional<ChannelProperty> parseChannelProperty(std::string_view property);

float readChannelProperty(const GameObject& object, ChannelProperty property);
void writeChannelProperty(GameObject& object, ChannelProperty property, float value);

}  // namespace platform
