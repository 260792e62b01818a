// The level grid.
#include "flow/level_grid_panel.h"

#include <algorithm>

#include "board/board_content.h"
#include "board/game_manager.h"
#include "board/level_records.h"
#include "board/main_manager.h"
#include "board/player_keys.h"
#include "flow/basic_class.h"
#include "flow/level_flow.h"
#include "flow/level_selection.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/resources/resources.h"
#include "platform/services/log.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace flow {

// Builds one page of level buttons, scrolls to the furthest unlocked one and starts the level that
// is tapped. buildLevels reads the player's progress into firstShown_ and unlocked_, which
// snapToUnlocked later relies on, so the page must be built first. A tap comes back through the
// handler table with its level number, is checked against the presets, stored, and handed to the
// level flow. Closing goes back to the pages and destroys the buttons.
LevelGridPanel::LevelGridPanel(UIManager& ui) : Panel(ui) {}

LevelGridPanel::~LevelGridPanel() = default;

// The layout is kept because buildLevels makes its buttons from the template in it. If loading
// fails, layout_ stays null and buildLevels makes none.
void LevelGridPanel::build() {
    FlowPanel loaded = loadFlowPanelWithTemplates(ui_, kLayout, false);
    if (!loaded.panel) return;
    layout_ = std::move(loaded.layout);
    levelPanel = &loaded.panel->gameObject();
    lvlScrollRect = loaded.panel->findWidget<platform::ScrollView>("lvlScrollRect");
    lvlParentGrid = loaded.panel->findWidget<platform::RectTransform>("lvlParentGrid");
    levelShown_ = platform::Subscription(UIManager::gameplayPanelSet, [this] { hide(); });
}

// Both ends are level numbers from 1 and are included. With unlocked_ at 12, button 11 gets its
// stars, 12 is open and unmarked, and 13 is locked and cannot be pressed.
void LevelGridPanel::buildLevels(int mode, int stPoint, int endPoint) {
    destroyLevels();
    firstShown_ = stPoint;
    unlocked_ = board::keys::LvlUnlocked(mode).get(ui_.engine().prefs());
    if (!layout_ || !lvlParentGrid) return;
    platform::GameObject& grid = lvlParentGrid->gameObject();
    for (int v = stPoint; v <= endPoint; ++v) {
        platform::GameObject* button =
            platform::instantiateTemplate(ui_.scene(), *layout_, kTemplate, &grid, "lvlBtn_" + std::to_string(v));
        if (!button) return;
        lvlBtns.push_back(platform::handleTo(*button));
        // Starts at nothing, for the pop at the end of this method to grow it.
        button->transform().setLocalScale({0, 0, 0});
        // Children are found by position: the template's first child must be the label and its
        // second the star mark.
        if (button->childCount() > 0)
            if (auto* label = button->child(0).getComponent<platform::Text>()) label->setText(std::to_string(v));
        auto* tap = button->getComponent<platform::Button>();
        // The name must match the entry in kIntHandlers; v is the number UI_Lvl_OnLvlBtn receives.
        if (tap) tap->setHandler("UI_Lvl_OnLvlBtn", v);
        if (v > unlocked_) {
            if (tap) tap->interactable = false;
            if (platform::GameObject* lock = button->findDeep("lvlLock")) lock->setActive(true);
            continue;
        }
        if (tap) tap->interactable = true;
        if (v < unlocked_ && button->childCount() > 1)
            if (auto* mark = button->child(1).getComponent<platform::Image>()) AssignStarToBtn(*mark, mode, v);
    }
    // Comes after the loop so that the layout measures all the buttons; the scrolled content then
    // takes the height they need.
    if (auto* group = grid.getComponent<platform::LayoutGroup>()) lvlParentGrid->sizeDelta.y = group->rebuild().y;
    if (lvlScrollRect) lvlScrollRect->setNormalizedPosition(0);
    // The pops count from the page's first button.
    BasicClass::ScaleWithPing(lvlBtns, unlocked_ - 1 - (stPoint - 1), selection::kBtnPopSpeed);
}

// Turns the furthest level into a position on this page. With the page starting at 21, unlocked
// level 25 gives 4, the fifth button. A level beyond the page is clamped to the last button, one
// before it to the first.
void LevelGridPanel::snapToUnlocked() {
    if (lvlBtns.empty() || !lvlScrollRect || !lvlParentGrid) return;
    const int k = std::clamp(unlocked_ - firstShown_, 0, static_cast<int>(lvlBtns.size()) - 1);
    platform::GameObject* target = lvlBtns[static_cast<size_t>(k)].get();
    auto* rect = target ? target->getComponent<platform::RectTransform>() : nullptr;
    if (!rect) return;
    // SnapToY measures from the view's bottom; the grid reads from its top.
    const float viewHeight = platform::canvasRectOf(lvlScrollRect->gameObject()).height;
    // Places the button's pivot, measured up from the view's bottom. For a view 1000 high and a
    // button 200 high with its pivot at 0.5, this is 1000 - 100 - 100 = 800, so the top edge lies
    // at 900, 100 below the view's top.
    const float offset = viewHeight + kSnapOffset - rect->rect().height * (1 - rect->pivot.y);
    BasicClass::SnapToY(*lvlScrollRect, *lvlParentGrid, *rect, offset);
}

void LevelGridPanel::AssignStarToBtn(platform::Image& image, int mode, int lvl) {
    const int stars = board::keys::LvlStars(mode, lvl).get(ui_.engine().prefs());
    const std::string* sprites[] = {&lvlBtn1Star, &lvlBtn2Star, &lvlBtn3Star};
    // Must come before the lookup: the table holds three entries, for counts 1 to 3.
    if (stars < 1 || stars > 3) return;
    image.sprite = *sprites[stars - 1];
    image.gameObject().setActive(true);
}

// Modes count from 1 while the list counts from 0, so mode 1 reads modes[0]. An asset that loads
// without a preset counts as missing.
bool LevelGridPanel::presetExists(int mode, int lvlNum) const {
    const board::GameManager* game = board::GameManager::instance();
    if (!game || mode < 1 || mode > static_cast<int>(game->modes.size())) return false;
    const std::string path = board::presetPath(game->modes[static_cast<size_t>(mode - 1)].name, lvlNum);
    const auto asset = ui_.engine().resources().load<board::PresetAsset>(path);
    return asset && asset->preset;
}

void LevelGridPanel::UI_Lvl_OnLvlBtn(int lvlNum) {
    if (!selection::firstPress("LvlPanelBtn")) return;
    platform::PrefStore& prefs = ui_.engine().prefs();
    const int mode = board::keys::CurrModeNum().get(prefs);
    // Checked before the fade, so a missing level leaves the player here rather than on a board
    // they did not choose.
    if (!presetExists(mode, lvlNum)) {
        ui_.engine().log().error("Level cannot be built, staying on the grid=>mode " + std::to_string(mode) +
                                 " level " + std::to_string(lvlNum));
        // Forgets this press, or firstPress would refuse the next tap on a level.
        UIManager::lastBtnPressed.clear();
        return;
    }
    // Stored before LoadLevel, which starts whatever level is stored.
    board::keys::CurrLvlNum().set(prefs, lvlNum);
    ui_.levelFlow().LoadLevel(false);
    ui_.stopSelectionTweens();
    ui_.closeLevelSelection();
    ui_.engine().time().targetFrameRate = board::MainManager::normalFps;
}

// Tweens must end before destroyLevels, since stopTweens finds the buttons through lvlBtns, which
// that call empties.
void LevelGridPanel::UI_Lvl_LvlCloseBtn() {
    if (!selection::firstPress("LvlClose")) return;
    ui_.backToPages();
    hide();
    ui_.stopSelectionTweens();
    destroyLevels();
}

// Counts as handled even when firstPress ignores a repeated press.
Back LevelGridPanel::back() {
    UI_Lvl_LvlCloseBtn();
    return Back::Handled;
}

void LevelGridPanel::destroyLevels() { selection::destroyAll(lvlBtns); }

// Buttons already gone are skipped; the grid is a target of its own because scrolling moves it.
void LevelGridPanel::stopTweens() {
    platform::Tweens& tweens = ui_.engine().tweens();
    for (const auto& button : lvlBtns)
        if (const platform::GameObject* object = button.get()) tweens.killTarget(*object, true);
    if (lvlParentGrid) tweens.killTarget(*lvlParentGrid, true);
}

void LevelGridPanel::show() {
    if (levelPanel) levelPanel->setActive(true);
}

void LevelGridPanel::hide() {
    if (levelPanel) levelPanel->setActive(false);
}

bool LevelGridPanel::shown() const { return levelPanel && levelPanel->activeSelf(); }

}  // namespace flow
