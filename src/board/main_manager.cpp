// Sound by name and the refusal feedback of taps.
#include "board/main_manager.h"

#include <algorithm>

#include "board/haptics_manager.h"
#include "board/play_state.h"
#include "board/stored_values.h"
#include "platform/core/prefabs.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/services/audio.h"
#include "platform/services/log.h"
#include "platform/storage/pref_store.h"

namespace board {

platform::Handle<MainManager> MainManager::inst;
std::array<int, 2> MainManager::pickedItemNum{0, 0};

void MainManager::resetStatics() {
    inst = {};
    pickedItemNum = {0, 0};
}

namespace {

constexpr std::array<std::string_view, 14> kClipNames{
    "BtnClick",  "EmptyTube", "FilledTube",  "WaterPour",   "CorkPop",     "KeyCollect", "Confetti",
    "GameWon",   "GameLose",  "StarCollect", "GemsCollect", "GemsReceive", "ShopBoxPop", "TubeUnlock",
};

}  // namespace

bool MainManager::isKnownClip(std::string_view clipName) {
    return std::find(kClipNames.begin(), kClipNames.end(), clipName) != kClipNames.end();
}

void MainManager::awake() {
    if (!inst) inst = platform::handleTo(*this);
    sceneLoaded_ = platform::Subscription(scene().sceneLoaded,
                                          [this] { invoke("SceneLoadDelay", kSceneLoadDelay, [this] { SceneLoadDelay(); }); });
    // The first-run stock and the migrations, before the other managers start.
    platform::PrefStore& prefs = engine().prefs();
    // One commit: "NewUser" stored without the stock would never give it again.
    prefs.transaction([&] {
        if (prefs.getIntList("PickedItemNum").size() <= 1) prefs.setIntList("PickedItemNum", {1, 2});
        if (prefs.getInt("NewUser", 0) != 0) {
            prefs.setInt("Lvl1Played", 1);
            if (prefs.getInt("BuildVersion", 54) <= 54) prefs.setInt("BuildVersion", 59);
        } else {
            prefs.setInt("NewUser", 1);
            prefs.setInt("EmptyTubes", 1);
            prefs.setInt("UndoMoves", 5);
            prefs.setInt("HintCounts", 3);
        }
        if (!prefs.hasKey("Currency_1")) prefs.setFloat("Currency_1", prefs.getFloat("Gems", 0));
    });
    const std::vector<int> picked = prefs.getIntList("PickedItemNum");
    pickedItemNum = {picked.size() > 0 ? picked[0] : 1, picked.size() > 1 ? picked[1] : 1};
    // A skin without a usable template would leave every tube without its visual part.
    if (!engine().prefabs().has(skinTemplate(pickedItemNum[0]))) {
        logOutOfRange(engine().log(), "PickedItemNum[0]", pickedItemNum[0], kFallbackSkin);
        pickedItemNum[0] = kFallbackSkin;
    }
    if (pickedItemNum[1] < 1 || pickedItemNum[1] > kThemeCount) {
        logOutOfRange(engine().log(), "PickedItemNum[1]", pickedItemNum[1], kFallbackTheme);
        pickedItemNum[1] = kFallbackTheme;
    }
}

std::string MainManager::skinTemplate(int skin) { return "Tube_Template/Tube_" + std::to_string(skin); }

void MainManager::onDestroy() {
    sceneLoaded_ = {};
    if (inst.get() == this) inst = {};
}

void MainManager::ABResult() {
    if (platform::GameObject* panel = updatingPanel.get()) panel->setActive(false);
}

void MainManager::SceneLoadDelay() { PlayState::lastBtnPressed.clear(); }

void MainManager::PlayOneShot(std::string_view clipName) {
    if (!PlayState::isAudioOn) return;
    if (!isKnownClip(clipName)) {
        engine().log().info("Unknow Clip Required");
        return;
    }
    engine().audio().playOneShot(clipName);
}

void MainManager::EmptyTubeClicked() {
    PlayOneShot("EmptyTube");
    HapticsManager::pulseMedium();
}

void MainManager::FilledTubeClicked() {
    PlayOneShot("FilledTube");
    HapticsManager::pulseMedium();
}

}  // namespace board
