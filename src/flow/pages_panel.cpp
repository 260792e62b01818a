// The pages panel.
#include "flow/pages_panel.h"

#include <string>

#include "board/game_manager.h"
#include "board/player_keys.h"
#include "flow/basic_class.h"
#include "flow/level_selection.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_layout.h"
#include "platform/ui/text.h"

namespace flow {
namespace {

// Splits a mode's levels into page buttons made from a template and passes the chosen range on to
// the level grid. Each button carries its page's first level as the handler's argument; the
// one-argument UI_SLP_MainBtn() works out the last level from the mode stored in the prefs, so
// that mode must be the one the pages were built for. modeLevels() gives 0 without a game or for a
// number out of range.
int modeLevels(int mode) {
    const board::GameManager* game = board::GameManager::instance();
    if (!game || mode < 1 || mode > static_cast<int>(game->modes.size())) return 0;
    return game->modes[static_cast<size_t>(mode - 1)].totalLvls;
}

// Searches below the root by name; null when either the object or its component is missing, so
// callers test the result.
template <typename T>
T* part(platform::GameObject& root, const char* name) {
    platform::GameObject* object = root.findDeep(name);
    return object ? object->getComponent<T>() : nullptr;
}

}  // namespace

PagesPanel::PagesPanel(UIManager& ui) : Panel(ui) {}

PagesPanel::~PagesPanel() = default;

void PagesPanel::build() {
    FlowPanel loaded = loadFlowPanelWithTemplates(ui_, kLayout, false);
    if (!loaded.panel) return;
    // Kept for the panel's lifetime, because buildPages() makes its buttons from this layout at
    // each call.
    layout_ = std::move(loaded.layout);
    slvlPanel = &loaded.panel->gameObject();
    slvlBtnParent = loaded.panel->findWidget("slvlBtnParent");
}

void PagesPanel::buildPages(int modeNum) {
    // Comes before the checks, so old pages go even when no new ones can be made.
    destroyPages();
    if (!layout_ || !slvlBtnParent) return;
    platform::Scene& scene = ui_.scene();
    const int total = modeLevels(modeNum);
    const int unlocked = board::keys::LvlUnlocked(modeNum).get(ui_.engine().prefs());
    for (int i = 0; i < selection::pageCount(total); ++i) {
        // In a mode of 600 levels, i = 2 gives first = 501, and pageEnd() ends that page at 600.
        const int first = i * selection::kPageSize + 1;
        const int last = selection::pageEnd(first, total);
        platform::GameObject* page = platform::instantiateTemplate(scene, *layout_, kTemplate, slvlBtnParent,
                                                                   "pageBtn_" + std::to_string(i + 1));
        if (!page) return;
        // Recorded before it is filled in, so destroyPages() and stopTweens() cover it from the
        // start.
        pageBtns.push_back(platform::handleTo(*page));
        // Starts at nothing; ScaleWithPing() below makes it pop in.
        page->transform().setLocalScale({0, 0, 0});
        // A page opens with its first level: the one starting at 251 is closed while 250 is the
        // furthest level, and open at 251.
        const bool open = unlocked >= first;
        const int stars = open ? SubLvlStars(ui_.engine().prefs(), modeNum, first, last) : 0;
        for (const char* name : {"slBtn", "bar"}) {
            if (auto* button = part<platform::Button>(*page, name)) {
                button->setHandler("UI_SLP_MainBtn", first);
                // Only ever switched on here; a closed page keeps the template's own setting.
                if (open) button->interactable = true;
            }
        }
        if (auto* span = part<platform::Text>(*page, "lvlText"))
            span->setText(std::to_string(first) + "-" + std::to_string(last));
        // Out of the page's own levels, so each page reads on its own.
        if (auto* starText = part<platform::Text>(*page, "starText"))
            starText->setText("<sprite=\"Star\" index=0> " + std::to_string(stars) + "/" +
                              std::to_string((last - first + 1) * 3));
    }
    // Laid out once, after the last page is in and before the popping starts.
    if (auto* group = slvlBtnParent->getComponent<platform::LayoutGroup>()) group->rebuild();
    BasicClass::ScaleWithPing(pageBtns, selection::kBtnPopSpeed * 2);
}

void PagesPanel::destroyPages() { selection::destroyAll(pageBtns); }

void PagesPanel::stopTweens() {
    platform::Tweens& tweens = ui_.engine().tweens();
    // The list holds handles, so a button that is already gone gives null and is skipped.
    for (const auto& page : pageBtns)
        if (const platform::GameObject* object = page.get()) tweens.killTarget(*object, true);
}

void PagesPanel::UI_SLP_MainBtn(int stPoint) {
    const int mode = board::keys::CurrModeNum().get(ui_.engine().prefs());
    // The same pageEnd() that made the caption, so the range opened is the range shown: 501 gives
    // 501-600.
    UI_SLP_MainBtn(stPoint, selection::pageEnd(stPoint, modeLevels(mode)));
}

void PagesPanel::UI_SLP_MainBtn(int stPoint, int endPoint) {
    if (!selection::firstPress("SlvlMain")) return;
    // Ends the motion of the buttons before the grid takes over from them.
    ui_.stopSelectionTweens();
    const int mode = board::keys::CurrModeNum().get(ui_.engine().prefs());
    ui_.openLevelGrid(mode, stPoint, endPoint);
    hide();
}

void PagesPanel::UI_SLP_CloseBtn() {
    if (!selection::firstPress("SlvlClose")) return;
    ui_.openModes();
    hide();
    ui_.stopSelectionTweens();
}

// Esc leads back to the modes, as the close button does, under the same repeat guard.
Back PagesPanel::back() {
    UI_SLP_CloseBtn();
    return Back::Handled;
}

void PagesPanel::show() {
    if (slvlPanel) slvlPanel->setActive(true);
}

void PagesPanel::hide() {
    if (slvlPanel) slvlPanel->setActive(false);
}

bool PagesPanel::shown() const { return slvlPanel && slvlPanel->activeSelf(); }

}  // namespace flow
