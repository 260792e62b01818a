// The chest's and the bank's shared widgets.
#include "economy/savings_widgets.h"

#include <algorithm>

#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/panel_layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace economy {

// Builds the parts that the coin chest and the gems bank share and keeps their bars up to date. A
// layout gives both the hidden panel and the template for its bar on the main menu; the picture
// heap is made from a layout template too, under a parent the caller picks. Parts can be absent,
// so the functions that write to a text, fill or animator accept null and do nothing.
SavingsPanel loadSavingsPanel(flow::UIManager& ui, std::string_view layoutName, const std::string& barTemplate,
                              bool offered) {
    flow::FlowPanel loaded = flow::loadFlowPanelWithTemplates(ui, layoutName, false);
    if (!loaded.panel) return {};
    SavingsPanel built{loaded.layout, loaded.panel, {}};
    platform::GameObject* bar =
        ui.mainPanel ? platform::instantiateTemplate(ui.scene(), *loaded.layout, barTemplate, &ui.mainPanel->gameObject(),
                                                     barTemplate)
                     : nullptr;
    // Without a main menu or a usable template the panel still comes back, with each pointer in
    // its bar null.
    if (!bar) return built;
    built.bar = {bar, componentIn<platform::Image>(*bar, barTemplate + "Fill"),
                 componentIn<platform::Text>(*bar, barTemplate + "Text"), componentIn<platform::Image>(*bar, barTemplate + "Icon"),
                 bar->getComponent<platform::Animator>()};
    // A feature not offered has no bar either.
    bar->setActive(offered);
    return built;
}

std::vector<platform::Handle<platform::GameObject>> makePictures(flow::UIManager& ui, const platform::PanelLayout& layout,
                                                                 std::string_view pictureTemplate,
                                                                 platform::GameObject& parent, int count) {
    constexpr int kPerRow = 5;
    constexpr float kStepX = 62, kStepY = 40;
    std::vector<platform::Handle<platform::GameObject>> pictures;
    // Rounds up so a partly filled row counts: 12 pictures make (12 + 4) / 5 = 3 rows.
    const int rows = (count + kPerRow - 1) / kPerRow;
    for (int i = 0; i < count; ++i) {
        platform::GameObject* picture = platform::instantiateTemplate(ui.scene(), layout, pictureTemplate, &parent,
                                                                      std::string(pictureTemplate) + std::to_string(i + 1));
        // Stops at the first failed copy, so the list can be shorter than `count`; callers should
        // go by its size.
        if (!picture) break;
        const int row = i / kPerRow, column = i % kPerRow;
        // The last row may be short and is centred by its own length: with 12 pictures row 2 holds
        // min(5, 12 - 10) = 2, placed at x -31 and 31, while a full row runs from -124 to 124.
        const int inRow = std::min(kPerRow, count - row * kPerRow);
        // Each row a half step in from the one below, like coins heaped up.
        const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * kStepX;
        // Rows are centred on the parent and the first one is lowest: three rows sit at y -40, 0
        // and 40.
        const float y = (static_cast<float>(row) - static_cast<float>(rows - 1) / 2) * kStepY;
        if (auto* rect = picture->getComponent<platform::RectTransform>()) rect->anchoredPosition = {x, y};
        platform::Vec3 euler = picture->transform().localEulerAngles();
        // A fixed scatter from -25 to 24 degrees that needs no random source, so the heap looks
        // the same each time: the first four tilt by -25, 12, -1 and -14.
        euler.z = static_cast<float>((i * 37) % 50 - 25);
        picture->transform().setLocalEulerAngles(euler);
        picture->setActive(false);
        pictures.push_back(platform::handleTo(*picture));
    }
    return pictures;
}

// The places are overwritten in the text itself, so a later call with other numbers finds none
// left to fill.
void fillIn(platform::Text* text, const std::vector<std::pair<std::string, int>>& numbers) {
    if (!text) return;
    std::string value = text->text();
    for (const auto& [name, number] : numbers) {
        const std::string place = "{" + name + "}";
        // Searching on from `at` is enough, because the digits just written can't form a new
        // place, and a place used twice is filled twice.
        for (size_t at = value.find(place); at != std::string::npos; at = value.find(place, at))
            value.replace(at, place.size(), std::to_string(number));
    }
    text->setText(value);
}

void setFill(platform::Image* bar, float fill) {
    // Savings can pass the goal: 60 stars of 50 give 1.2, which shows as a full bar.
    if (bar) bar->setFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

void beat(platform::Animator* barAnim) {
    // The trigger is sent only while the bar is active in the hierarchy; a hidden bar gets no
    // beat.
    if (barAnim && barAnim->gameObject().activeInHierarchy()) barAnim->setTrigger("Beat");
}

}  // namespace economy
