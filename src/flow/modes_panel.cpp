// The modes panel.
#include "flow/modes_panel.h"

#include <string>

#include "board/game_manager.h"
#include "board/main_manager.h"
#include "board/player_keys.h"
#include "flow/basic_class.h"
#include "flow/level_selection.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/text.h"

namespace flow {
namespace {

// Fills a row for each mode from the game's mode records and the player's prefs, then leads on to
// the pages or back to the menu. Mode numbers start at 1; modeRecord() turns them into indexes and
// gives null for a number out of range or without a game, and the callers then leave that row as
// it was. ShowModesPanel() writes the captions before show() makes them visible. It uses
// UIManager::totalStars as it stands, so the total must be counted beforehand.
const board::Modes* modeRecord(int mode) {
    const board::GameManager* game = board::GameManager::instance();
    if (!game || mode < 1 || mode > static_cast<int>(game->modes.size())) return nullptr;
    return &game->modes[static_cast<size_t>(mode - 1)];
}

// A level is worth three stars, so 40 stars in a mode of 100 levels read "40/300".
std::string starsCaption(const board::Modes& mode) {
    return "<sprite=\"Star\" index=0> " + std::to_string(mode.achievedStars) + "/" +
           std::to_string(mode.totalLvls * 3);
}

void setText(platform::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

void setShown(platform::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

}  // namespace

// Lookups are done once and the pointers kept. Null ones are tolerated later by setText(),
// setShown() and the checks in setLockedRow(), so a layout may lack a widget.
void ModesPanel::build() {
    const platform::Panel* panel = loadFlowPanel(ui_, kLayout, false);
    if (!panel) return;
    modesPanel = &panel->gameObject();
    mpTotalStarsText = panel->findWidget<platform::Text>("mpTotalStarsText");
    classicLvlText = panel->findWidget<platform::Text>("classicLvlText");
    classicStarText = panel->findWidget<platform::Text>("classicStarText");
    timeLvlBtn = panel->findWidget<platform::Button>("timeLvlBtn");
    timedBtnIcon = panel->findWidget<platform::Button>("timedBtnIcon");
    timedLvlText = panel->findWidget<platform::Text>("timedLvlText");
    timedStarsText = panel->findWidget<platform::Text>("timedStarsText");
    timedUnlockText = panel->findWidget<platform::Text>("timedUnlockText");
    hardLvlBtn = panel->findWidget<platform::Button>("hardLvlBtn");
    hardBtnIcon = panel->findWidget<platform::Button>("hardBtnIcon");
    hardLvlText = panel->findWidget<platform::Text>("hardLvlText");
    hardStarsText = panel->findWidget<platform::Text>("hardStarsText");
    hardUnlockText = panel->findWidget<platform::Text>("hardUnlockText");
    // The order must follow the mode numbers, because ShowModesPanel() gives entry m - 1 the label
    // of mode m.
    nameTexts_ = {panel->findWidget<platform::Text>("classicNameText"),
                  panel->findWidget<platform::Text>("timedNameText"),
                  panel->findWidget<platform::Text>("hardNameText")};
}

void ModesPanel::UI_Main_ShowModePanel() {
    if (!selection::firstPress("ShowModes")) return;
    // Counted before the panel is filled, since both the total shown and the locks depend on it.
    ui_.CountTotalStars();
    ShowModesPanel();
}

// The lock is worked out afresh at each call from the star total and is not stored. Reaching the
// threshold exactly opens the mode: 150 stars open one that needs 150, 149 do not.
void ModesPanel::setLockedRow(const LockedRow& row, int mode, const char* lvlCaption) {
    const board::Modes* record = modeRecord(mode);
    if (!record) return;
    const bool open = UIManager::totalStars >= record->starsToUnlock;
    const int unlocked = board::keys::LvlUnlocked(mode).get(ui_.engine().prefs());
    setShown(row.lvl ? &row.lvl->gameObject() : nullptr, open);
    // The stars sit in a badge; the badge goes with them.
    setShown(row.stars ? row.stars->gameObject().parent() : nullptr, open);
    // The reverse of the level text, so a row shows either its progress or its price.
    setShown(row.unlock ? &row.unlock->gameObject() : nullptr, !open);
    if (row.button) row.button->interactable = open;
    if (row.icon) row.icon->interactable = open;
    setText(row.unlock, "需要 " + std::to_string(record->starsToUnlock) + " 颗星解锁");
    // A locked row's level and star texts are hidden by now, so their old contents do not matter.
    if (!open) return;
    setText(row.lvl, lvlCaption + std::to_string(unlocked));
    setText(row.stars, starsCaption(*record));
}

void ModesPanel::ShowModesPanel() {
    const platform::PrefStore& prefs = ui_.engine().prefs();
    SetTotalStars();
    // Runs over the three name widgets, not over the modes; with fewer modes the null record skips
    // the rest.
    for (int m = 1; m <= static_cast<int>(nameTexts_.size()); ++m)
        if (const board::Modes* record = modeRecord(m)) setText(nameTexts_[static_cast<size_t>(m - 1)], record->label);
    // The first mode has no lock: its row is written without looking at starsToUnlock.
    if (const board::Modes* classic = modeRecord(1)) {
        setText(classicLvlText, "关卡 " + std::to_string(board::keys::LvlUnlocked(1).get(prefs)));
        setText(classicStarText, starsCaption(*classic));
    }
    setLockedRow({timeLvlBtn, timedBtnIcon, timedLvlText, timedStarsText, timedUnlockText}, 2, "关卡 ");
    setLockedRow({hardLvlBtn, hardBtnIcon, hardLvlText, hardStarsText, hardUnlockText}, 3, "Level ");

    // The other screens are sent away before this panel appears. Callers that are already on one
    // of them, such as the pages' close button, need not do it themselves.
    ui_.fadeMainMenu(0, 1);
    ui_.leaveWonPanel();
    ui_.closeLevelPanels();
    show();
}

void ModesPanel::SetTotalStars() {
    setText(mpTotalStarsText, "<sprite=\"Star\" index=0> " + std::to_string(UIManager::totalStars));
}

void ModesPanel::UI_MP_ModesToSubLvl(int modeNum) {
    if (!selection::firstPress("ModesToSlvl")) return;
    ui_.engine().time().targetFrameRate = board::MainManager::uiFps;
    // Kept in the prefs as well as in the static. The pages panel reads the pref when a page is
    // tapped, so it has to be written before the pages open.
    board::keys::CurrModeNum().set(ui_.engine().prefs(), modeNum);
    board::GameManager::currModeNum = modeNum;
    ui_.openPages(modeNum);
    hide();
}

void ModesPanel::UI_MP_ModesCloseBtn() {
    if (!selection::firstPress("CloseModes")) return;
    ui_.fadeMainMenu(1, 1);
    // Comes before the build below, so the board behind the menu is the chosen mode's furthest
    // level.
    ui_.storeFurthestLevel();
    // The callback ignores the result: the menu is already coming back, whether or not a board was
    // built.
    if (board::GameManager* game = board::GameManager::instance()) game->InstantiateNewLevel([](bool) {});
    ui_.stopSelectionTweens();
    hide();
    ui_.closeLevelSelection();
}

// Esc goes through the same repeat guard as the button, and counts as handled even when the guard
// drops it.
Back ModesPanel::back() {
    UI_MP_ModesCloseBtn();
    return Back::Handled;
}

void ModesPanel::show() { setShown(modesPanel, true); }

void ModesPanel::hide() { setShown(modesPanel, false); }

bool ModesPanel::shown() const { return modesPanel && modesPanel->activeSelf(); }

}  // namespace flow
