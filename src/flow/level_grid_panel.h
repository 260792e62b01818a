// The level grid (content/ui/LevelGrid.json): a page's levels as buttons in a scrolling grid,
// made from the layout's "lvlBtn" template. Levels before the furthest unlocked carry their best
// stars, the furthest is open without a mark, later ones are locked. A button starts its level.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "flow/handler_table.h"
#include "flow/panel.h"
#include "platform/core/handle.h"
#include "platform/core/signal.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
class ScrollView;
struct PanelLayout;
}  // namespace platform

namespace flow {

class UIManager;

class LevelGridPanel : public Panel {
public:
    static constexpr const char* kLayout = "LevelGrid";
    static constexpr const char* kTemplate = "lvlBtn";
    // The grid's scroll puts the furthest level's top edge this far below the view's top.
    static constexpr float kSnapOffset = -100;

    explicit LevelGridPanel(UIManager& ui);

    std::string_view name() const override { return "level grid"; }
    ~LevelGridPanel();

    void build() override;
    bool isOpen() const override { return shown(); }
    Back back() override;
    void registerHandlers(HandlerRegistry& registry) override {
        registry.add(*this, kHandlers);
        registry.add(*this, kIntHandlers);
    }

    platform::GameObject* levelPanel = nullptr;
    platform::ScrollView* lvlScrollRect = nullptr;
    platform::RectTransform* lvlParentGrid = nullptr;
    // The marks of one, two and three stars.
    std::string lvlBtn1Star = "UI/LvlStar1";
    std::string lvlBtn2Star = "UI/LvlStar2";
    std::string lvlBtn3Star = "UI/LvlStar3";
    // "lvlBtn_<level>" in level order.
    std::vector<platform::Handle<platform::GameObject>> lvlBtns;

    // The old buttons go and levels stPoint..endPoint of the mode pop in.
    void buildLevels(int mode, int stPoint, int endPoint);
    // Scrolls to the furthest unlocked level of the page (its last when all are done).
    void snapToUnlocked();
    void destroyLevels();
    void stopTweens();
    // Stars 1 to 3 set the image's mark; none leaves it as it is.
    void AssignStarToBtn(platform::Image& image, int mode, int lvl);
    void UI_Lvl_OnLvlBtn(int lvlNum);
    void UI_Lvl_LvlCloseBtn();
    void show();
    void hide();
    bool shown() const;

private:
    static constexpr Handler<LevelGridPanel> kHandlers[] = {
        {"UI_Lvl_LvlCloseBtn", &LevelGridPanel::UI_Lvl_LvlCloseBtn},
    };
    static constexpr IntHandler<LevelGridPanel> kIntHandlers[] = {
        {"UI_Lvl_OnLvlBtn", &LevelGridPanel::UI_Lvl_OnLvlBtn},
    };
    bool presetExists(int mode, int lvlNum) const;

    std::shared_ptr<const platform::PanelLayout> layout_;
    int firstShown_ = 1;
    int unlocked_ = 1;
    // The grid stays under the fade until the chosen level is on screen.
    platform::Subscription levelShown_;
};

}  // namespace flow
