// UIManager's gameplay panel: the limits of each mode, the moves text and star bar, the win and
// loss as far as they end play, the no-more-moves panel and the pointer test of the interface.
#include <cmath>

#include "board/game_manager.h"
#include "board/haptics_manager.h"
#include "board/level_manager.h"
#include "board/main_manager.h"
#include "board/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"

namespace board {
namespace {

// Sets the gameplay panel up for a level, then keeps its move text, star bar and hint count in
// step with the shared counters, and ends play on a win or loss. SetGameplayPanel has to run first
// on a new level, because it sets the limits that MoveGameplayBar divides by and compares with.
// isGameplaying gates the win, the loss and the dead end, so whichever of GameWon and GameLose
// comes first shuts out the other.
void playSound(std::string_view name) {
    if (MainManager* main = MainManager::instance()) main->PlayOneShot(name);
}

void setInteractable(platform::Button* button, bool on) {
    if (button) button->interactable = on;
}

// A name outside these three gives an empty label.
std::string modeLabel(const std::string& name) {
    if (name == "Classic") return "经典模式";
    if (name == "Timed") return "限时模式";
    if (name == "Hard") return "困难模式";
    return {};
}

}  // namespace

void UIManager::SetGameplayPanel() {
    setInteractable(pauseBtn, true);
    tubesAdded = 0;
    movesUsed = 0;
    const LevelManager* board = LevelManager::instance();
    // Without a board 1 stands in, so the limits worked out from it stay above zero.
    const int m = board ? board->minMoveToSort : 1;
    if (GameManager::currMode == CurrMode::Classic) {
        // With m = 10 the level allows 40 moves: three stars last through move 10, two through 20,
        // one through 30, and none from 31 on.
        totalMoves = 4.0f * static_cast<float>(m);
        moves3Star = m;
        moves2Star = 2 * m;
        moves1Star = 3 * m;
    } else if (GameManager::currMode == CurrMode::Hard) {
        totalMoves = static_cast<float>(m);
    }
    const GameManager* game = GameManager::instance();
    // currModeNum counts from 1 and the modes vector from 0, hence the shift and the range check
    // before indexing.
    const int mode = GameManager::currModeNum - 1;
    const std::string label =
        game && mode >= 0 && mode < static_cast<int>(game->modes.size()) ? modeLabel(game->modes[mode].name) : "";
    if (modeText) modeText->setText(label + ": " + std::to_string(GameManager::currLvlNum + 1));
    for (platform::Button* button : {xtratubeBtn, undoBtn, skipBtn, hintBtn}) setInteractable(button, true);
    if (starFillbar) {
        if (platform::GameObject* bar = starFillbar->gameObject().parent())
            bar->setActive(GameManager::currMode != CurrMode::Hard);
        // MoveGameplayBar only ever turns stars grey, so without this reset a new level would
        // start with the last one's losses.
        for (platform::Image* star : {threeStar, twoStar, oneStar})
            if (star) star->sprite = goldenStar;
        starFillbar->setFillAmount(1);
    }
    SetHintCount();
    // Needs the limits and the zeroed movesUsed from above.
    SetStarBarAndText();
    SetGameplayKeys();
    if (gpNmmTxt) gpNmmTxt->setActive(false);
    if (nmmPanel) nmmPanel->setActive(false);
    cancelInvoke("ShowNoMorePanel");  // a dead end of the last board must not show on this one
}

void UIManager::SetStarBarAndText() {
    const CurrMode mode = GameManager::currMode;
    if (mode == CurrMode::Timed) return;
    if (movesTextAnim) movesTextAnim->setTrigger("Beat");
    // Hard counts down what is left and returns before the star bar, which SetGameplayPanel hides
    // in this mode.
    if (mode == CurrMode::Hard) {
        if (movesText) movesText->setText("左侧移动次数: " + std::to_string(RemainingMoves()));
        return;
    }
    if (movesText) movesText->setText("移动次数: " + std::to_string(movesUsed));
    MoveGameplayBar();
}

void UIManager::MoveGameplayBar() {
    if (starFillbar && totalMoves > 0) {
        platform::Tweens& tweens = engine().tweens();
        // Moves can come faster than the tween ends; killing the old one keeps two from writing
        // the fill together, and the new one starts from the fill shown now.
        tweens.killTarget(*starFillbar);
        tweens.tweenFloat<platform::Image>(
            platform::handleTo(*starFillbar), [](const platform::Image& i) { return i.fillAmount(); },
            [](platform::Image& i, float v) { i.setFillAmount(v); },
            (totalMoves - static_cast<float>(movesUsed)) / totalMoves, 0.5);
    }
    if (GameManager::currMode != CurrMode::Classic) return;
    const auto grey = [this](std::initializer_list<platform::Image*> stars) {
        for (platform::Image* star : stars)
            if (star) star->sprite = greyStar;
    };
    // The largest limit is tested first, since a count above it is above the others too. A count
    // equal to a limit keeps its star: with limits 10, 20 and 30, move 10 keeps all three and move
    // 11 greys one.
    if (movesUsed > moves1Star)
        grey({oneStar, twoStar, threeStar});
    else if (movesUsed > moves2Star)
        grey({twoStar, threeStar});
    else if (movesUsed > moves3Star)
        grey({threeStar});
}

void UIManager::SetHintCount() {
    if (hintCountText) hintCountText->setText(std::to_string(engine().prefs().getInt("HintCounts", 0)));
}

void UIManager::GameWon(bool isSkipped) {
    (void)isSkipped;
    if (!isGameplaying || isWonPanelOpened) return;
    isGameplaying = false;
    if (nmmPanel) nmmPanel->setActive(false);
    if (platform::GameObject* instruction = scene().find("InstructionText")) instruction->setActive(false);
}

void UIManager::GameLose() {
    if (!isGameplaying) return;
    isGameplaying = false;
    playSound("GameLose");
    if (losePanel) losePanel->setActive(true);
}

void UIManager::ShowNoMorePanel() {
    // Drops a delayed call that arrives after play has ended. Play stays on here, unlike in
    // GameLose, so a win or loss can still follow.
    if (!isGameplaying) return;
    HapticsManager::pulseMedium();
    playSound("GameLose");
    if (nmmPanel) nmmPanel->setActive(true);
}

bool UIManager::IsPointerOverUIElement() const {
    return engine().ui().isPointerOverUIElement(engine().input().pointerPosition());
}

void UIManager::BlastTubeConfetti(platform::Vec3 position) {
    if (platform::GameObject* confetti = engine().instantiate(tubeConfetti)) confetti->transform().setPosition(position);
    playSound("Confetti");
}

}  // namespace board
