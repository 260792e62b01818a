// Sound by name and the refusal feedback of taps.
#include "board/main_manager.h"

#include <algorithm>

#include "board/haptics_manager.h"
#include "board/ui_manager.h"
#include "platform/core/engine.h"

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
}

void MainManager::onDestroy() {
    if (inst.get() == this) inst = {};
}

void MainManager::PlayOneShot(std::string_view clipName) {
    if (!UIManager::isAudioOn) return;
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
