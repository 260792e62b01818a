// UIManager's statics, its set-up, and the members that belong to the board: the key and the
// extra-tube count.
#include "board/game_manager.h"
#include "board/main_manager.h"
#include "board/tube_controller.h"
#include "board/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_layout.h"
#include "platform/ui/text.h"

namespace board {

// Holds the board's share of UIManager: the statics, the registration of the manager in play, the
// wiring of the gameplay panel and two small reactions to play. awake() registers the manager and
// then loads the panel, so the widget pointers are filled at that point and stay null if the panel
// cannot be had; code using them must test them first. The statics outlive any one manager, while
// the widget pointers and tubesAdded belong to the instance.
platform::Handle<UIManager> UIManager::inst;
bool UIManager::isGameplaying = false;
bool UIManager::isAudioOn = true;
std::string UIManager::lastBtnPressed;
std::vector<platform::Handle<TubeController>> UIManager::blinkingTubes;
float UIManager::totalMoves = 0;
int UIManager::movesUsed = 0;

// These values repeat the initialisers above, so a static added there needs a line here too, or
// its old value survives the reset.
void UIManager::resetStatics() {
    inst = {};
    isGameplaying = false;
    isAudioOn = true;
    lastBtnPressed.clear();
    blinkingTubes.clear();
    totalMoves = 0;
    movesUsed = 0;
}

void UIManager::awake() {
    // A manager already registered keeps its place; a later one still loads and wires its own
    // widgets.
    if (!inst) inst = platform::handleTo(*this);
    findGamePlayWidgets();
}

void UIManager::onDestroy() {
    // A second manager going away must not unregister the first.
    if (inst.get() == this) inst = {};
}

void UIManager::findGamePlayWidgets() {
    platform::Canvas* canvas = scene().findObjectOfType<platform::Canvas>(true);
    if (!canvas) return;
    platform::GameObject* root = platform::loadPanel(scene(), platform::panelLayoutFile(kGamePlayLayout),
                                                     &canvas->gameObject(), engine().log());
    // A failed load and a root without a Panel both end here, before any pointer has been set.
    const platform::Panel* panel = root ? root->getComponent<platform::Panel>() : nullptr;
    if (!panel) return;
    gameplayB = root;
    starFillbar = panel->findWidget<platform::Image>("starFillbar");
    modeText = panel->findWidget<platform::Text>("modeText");
    threeStar = panel->findWidget<platform::Image>("threeStar");
    twoStar = panel->findWidget<platform::Image>("twoStar");
    oneStar = panel->findWidget<platform::Image>("oneStar");
    movesText = panel->findWidget<platform::Text>("movesText");
    skipBtn = panel->findWidget<platform::Button>("skipBtn");
    undoBtn = panel->findWidget<platform::Button>("undoBtn");
    xtratubeBtn = panel->findWidget<platform::Button>("xtratubeBtn");
    hintBtn = panel->findWidget<platform::Button>("hintBtn");
    hintCountText = panel->findWidget<platform::Text>("hintCountText");
    pauseBtn = panel->findWidget<platform::Button>("pauseBtn");
    gpNmmTxt = panel->findWidget("gpNmmTxt");
    keys.clear();
    // A missing slot is skipped, not held as null: with keySlot2 absent, keys[1] is keySlot3.
    for (const char* slot : {"keySlot1", "keySlot2", "keySlot3"})
        if (platform::GameObject* widget = panel->findWidget(slot)) keys.push_back(widget);
    nmmPanel = panel->findWidget("nmmPanel");
}

void UIManager::KeyPicked(platform::GameObject* keyObj) {
    if (!keyObj) return;
    if (MainManager* main = MainManager::instance()) main->PlayOneShot("KeyCollect");
    platform::PrefStore& prefs = engine().prefs();
    // The stored level number is one above currLvlNum: mode 2 with currLvlNum 4 writes
    // "Mode_2_Lvl_5_KeyPicked".
    prefs.setInt("Mode_" + std::to_string(GameManager::currModeNum) + "_Lvl_" +
                     std::to_string(GameManager::currLvlNum + 1) + "_KeyPicked",
                 1);
    prefs.setInt("PickedKeys", prefs.getInt("PickedKeys", 0) + 1);
    // The key's sparkle stops; it then flies to its counter.
    if (platform::GameObject* sparkle = keyObj->find("Sparkle")) sparkle->setActive(false);
    AnimatePickedKey(keyObj->transform());
}

void UIManager::AddXtraTubeInLevel() {
    ++tubesAdded;
    // The first extra tube makes the count 1 and leaves the button usable; the second makes it 2
    // and disables it.
    if (tubesAdded > 1 && xtratubeBtn) xtratubeBtn->interactable = false;
}

}  // namespace board
