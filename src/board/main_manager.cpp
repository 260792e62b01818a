// Sound by name and the refusal feedback of taps.
#include "board/main_manager.h"

#include <algorithm>

#include "board/haptics_manager.h"
#include "board/game_manager.h"
#include "board/board_events.h"
#include "board/play_state.h"
#include "board/player_keys.h"
#include "board/stored_values.h"
#include "board/themes.h"
#include "platform/core/prefabs.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/services/audio.h"
#include "platform/services/log.h"
#include "platform/storage/pref_store.h"

namespace board {

// Holds the run-wide choice of tube skin and theme in statics and lets a sound through only when
// its name is in one fixed list. At start-up the stored values are settled in one transaction,
// then the choice is read back and unusable entries are replaced in memory. Later changes pass
// through a storing half and a showing half that meet only in pickedItemNum, so storing has to
// come first. Tap refusals pair a sound with a haptic pulse.
platform::Handle<MainManager> MainManager::inst;
std::array<int, 2> MainManager::pickedItemNum{0, 0};
bool MainManager::isNewUser = false;

void MainManager::resetStatics() {
    inst = {};
    pickedItemNum = {0, 0};
    isNewUser = false;
}

namespace {

constexpr std::array<std::string_view, 17> kClipNames{
    "BtnClick",  "EmptyTube", "FilledTube",  "WaterPour",   "CorkPop",     "KeyCollect", "Confetti",
    "GameWon",   "GameLose",  "StarCollect", "GemsCollect", "GemsReceive", "ShopBoxPop", "TubeUnlock",
    // The reward panels' own clips.
    "keyUseClip", "boxOpenClip", "chestOpenClip",
};

}  // namespace

bool MainManager::isKnownClip(std::string_view clipName) {
    return std::find(kClipNames.begin(), kClipNames.end(), clipName) != kClipNames.end();
}

void MainManager::awake() {
    // The first instance keeps the slot; a later one leaves it alone, and onDestroy clears it only
    // for its holder.
    if (!inst) inst = platform::handleTo(*this);
    // The callback captures this, so the subscription is kept as a member and dropped in
    // onDestroy.
    sceneLoaded_ = platform::Subscription(scene().sceneLoaded,
                                          [this] { invoke("SceneLoadDelay", kSceneLoadDelay, [this] { SceneLoadDelay(); }); });
    // The first-run stock and the migrations, before the other managers start.
    platform::PrefStore& prefs = engine().prefs();
    // One commit: "NewUser" stored without the stock would never give it again.
    prefs.transaction([&] {
        // An absent list reads empty here, so a first run stores the usual skin and theme.
        if (keys::PickedItemNum().get(prefs, {}).size() <= 1) keys::PickedItemNum().set(prefs, {1, 2});
        if (keys::NewUser().get(prefs) != 0) {
            keys::Lvl1Played().set(prefs, 1);
            // An absent BuildVersion reads as 54, so a returning player without the key also moves
            // to 59, while a stored 55 stays as it is.
            if (keys::BuildVersion().get(prefs) <= 54) keys::BuildVersion().set(prefs, 59);
        } else {
            keys::NewUser().set(prefs, 1);
            isNewUser = true;
            keys::EmptyTubes().set(prefs, 1);
            keys::UndoMoves().set(prefs, 5);
            keys::HintCounts().set(prefs, 3);
        }
        // Tests for the key, not for a zero balance: coins spent down to 0 must not be refilled
        // from the older Gems value.
        if (!keys::Currency(1).exists(prefs)) keys::Currency(1).set(prefs, keys::Gems().get(prefs));
        // A balance or a progress that is not a number would stay one through every sum.
        for (const keys::FloatKey& key : {keys::Currency(1), keys::Currency(2), keys::ProgressVal()})
            repairedFloat(prefs, engine().log(), key);
    });
    const std::vector<int> picked = keys::PickedItemNum().get(prefs, {});
    pickedItemNum = {picked.size() > 0 ? picked[0] : 1, picked.size() > 1 ? picked[1] : 1};
    // A skin without a usable template would leave every tube without its visual part.
    if (!engine().prefabs().has(skinTemplate(pickedItemNum[0]))) {
        // Only the copy in memory is corrected here. The stored list keeps the unusable number
        // until StoreItemUsing next writes both entries.
        logOutOfRange(engine().log(), "PickedItemNum[0]", pickedItemNum[0], kFallbackSkin);
        pickedItemNum[0] = kFallbackSkin;
    }
    themes_ = loadThemes(engine().resources());
    if (!themes_->has(pickedItemNum[1])) {
        logOutOfRange(engine().log(), "PickedItemNum[1]", pickedItemNum[1], themes_->fallback());
        pickedItemNum[1] = themes_->fallback();
    }
}

std::string MainManager::skinTemplate(int skin) { return "Tube_Template/Tube_" + std::to_string(skin); }

void MainManager::onDestroy() {
    sceneLoaded_ = {};
    themes_.reset();
    // Without the comparison, destroying a second instance would unregister the first.
    if (inst.get() == this) inst = {};
}

void MainManager::NewItemUsing(int itemCategory, int newItemNum) {
    if (StoreItemUsing(itemCategory, newItemNum)) ApplyItemUsing(itemCategory);
}

bool MainManager::StoreItemUsing(int itemCategory, int newItemNum) {
    if (itemCategory != kTubeCategory && itemCategory != kThemeCategory) return false;
    // Before awake and after onDestroy there is no table, so every theme is refused.
    if (itemCategory == kThemeCategory && !(themes_ && themes_->has(newItemNum))) {
        engine().log().error("Theme not found=>" + std::to_string(newItemNum));
        return false;
    }
    // The category doubles as the array index; the check at the top keeps it to 0 or 1.
    int& picked = pickedItemNum[static_cast<size_t>(itemCategory)];
    // Choosing the item already in use writes nothing, and through NewItemUsing it does not
    // restart the level.
    if (picked == newItemNum) return false;
    picked = newItemNum;
    // Both entries share one key, so the untouched one is written along: {1, 2} with theme 4
    // chosen becomes {1, 4}.
    keys::PickedItemNum().set(engine().prefs(), {pickedItemNum[0], pickedItemNum[1]});
    return true;
}

void MainManager::ApplyItemUsing(int itemCategory) {
    if (itemCategory == kThemeCategory) {
        BoardEvents::themeChosen.raise(pickedItemNum[1]);
        return;
    }
    if (itemCategory != kTubeCategory) return;
    if (GameManager* game = GameManager::instance()) {
        // The tube for the new skin is loaded before the level is rebuilt, since the rebuild is
        // what puts it on the board.
        game->LoadCurrTube();
        game->InstantiateNewLevel([](bool) {});
    }
}

void MainManager::ABResult() {
    if (platform::GameObject* panel = updatingPanel.get()) panel->setActive(false);
}

void MainManager::SceneLoadDelay() { PlayState::lastBtnPressed.clear(); }

void MainManager::PlayOneShot(std::string_view clipName) {
    // The mute test comes first, so an unknown name is reported only while sound is on.
    if (!PlayState::isAudioOn) return;
    if (!isKnownClip(clipName)) {
        engine().log().warning("Unknow Clip Required");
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
