// What the coin chest and the gems bank build alike: the panel from its layout with the bar the
// layout's template puts on the main menu, the pictures that carry a payout, and the bars.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace platform {
class Animator;
class GameObject;
class Image;
class Panel;
struct PanelLayout;
class Text;
}  // namespace platform

namespace flow {
class UIManager;
}

namespace economy {

// A bar on the main menu: the template's root (a button) and its parts, named after it
// ("<bar>Fill", "<bar>Text", "<bar>Icon"), with the beat animator on the root.
struct MenuBar {
    platform::GameObject* object = nullptr;
    platform::Image* fill = nullptr;
    platform::Text* count = nullptr;
    platform::Image* icon = nullptr;
    platform::Animator* anim = nullptr;
};

struct SavingsPanel {
    std::shared_ptr<const platform::PanelLayout> layout;
    platform::Panel* panel = nullptr;
    // Built from the layout's template of the same name; none without a menu.
    MenuBar bar;
};

// The panel (hidden) and its menu bar, shown only when the feature is `offered`; an empty panel
// when the layout is broken.
SavingsPanel loadSavingsPanel(flow::UIManager& ui, std::string_view layoutName, const std::string& barTemplate,
                              bool offered);

// `count` copies of the layout's template under `parent`, hidden, laid in a small heap of rows
// around its centre, each tilted a little.
std::vector<platform::Handle<platform::GameObject>> makePictures(flow::UIManager& ui, const platform::PanelLayout& layout,
                                                                 std::string_view pictureTemplate,
                                                                 platform::GameObject& parent, int count);

// The component of that type on the first descendant of that name (the bars are no panel of
// their own); nullptr when either is missing.
template <typename T>
T* componentIn(const platform::GameObject& root, std::string_view name) {
    platform::GameObject* widget = root.findDeep(name);
    return widget ? widget->getComponent<T>() : nullptr;
}

// The text's "{name}" places filled with the content's numbers (the wording is the layout's).
void fillIn(platform::Text* text, const std::vector<std::pair<std::string, int>>& numbers);

// A bar's fill (at most full); and a short beat of the menu bar when its savings can be opened.
void setFill(platform::Image* bar, float fill);
void beat(platform::Animator* barAnim);

}  // namespace economy
