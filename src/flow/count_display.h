// A power-up counter: its texts, its badge and the video icon that stands in for an empty count.
#pragma once

#include <vector>

namespace platform {
class GameObject;
class LayoutGroup;
class Text;
}  // namespace platform

namespace flow {

void showCount(int count, const std::vector<platform::Text*>& texts, platform::GameObject* videoIcon,
               platform::GameObject* countParent, platform::GameObject* plus,
               const std::vector<platform::LayoutGroup*>& layouts);

}  // namespace flow
