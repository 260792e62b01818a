// The gameplay panel: limits of each mode, the moves text and the star bar.
#include "flow/gameplay_panel.h"

#include "board/game_manager.h"
#include "board/level_manager.h"
#include "flow/no_more_moves_panel.h"
#include "flow/power_ups.h"
#include "flow/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_layout.h"
#include "platform/ui/text.h"

namespace flow {
namespace {

using board::CurrMode;
using board::GameManager;

void setInteractable(platform::Button* button, bool on) {
    if (button) button->interactable = on;
}

std::string modeLabel(const std::string& name) {
    if (name == "Classic") return "经典模式";
    if (name == "Timed") return "限时模式";
    if (name == "Hard") return "困难模式";
    return {};
}

}  // namespace

bool GameplayPanel::build() {
    platform::Scene& scene = ui_.scene();
    platform::Canvas* canvas = scene.findObjectOfType<platform::Canvas>(true);
    if (!canvas) return false;
    // The folder the game was installed from, which need not be the build's.
    const std::filesystem::path file =
        platform::panelLayoutFile(ui_.engine().resources().contentDir(), UIManager::kGamePlayLayout);
    platform::GameObject* root = platform::loadPanel(scene, file, &canvas->gameObject(), ui_.engine().log());
    panel_ = root ? root->getComponent<platform::Panel>() : nullptr;
    if (!panel_) return false;
    gameplayB = root;
    starFillbar = panel_->findWidget<platform::Image>("starFillbar");
    modeText = panel_->findWidget<platform::Text>("modeText");
    threeStar = panel_->findWidget<platform::Image>("threeStar");
    twoStar = panel_->findWidget<platform::Image>("twoStar");
    oneStar = panel_->findWidget<platform::Image>("oneStar");
    movesText = panel_->findWidget<platform::Text>("movesText");
    pauseBtn = panel_->findWidget<platform::Button>("pauseBtn");
    gpNmmTxt = panel_->findWidget("gpNmmTxt");
    return true;
}

void GameplayPanel::SetGameplayPanel() {
    setInteractable(pauseBtn, true);
    ui_.tubesAdded = 0;
    UIManager::movesUsed = 0;
    const board::LevelManager* board = board::LevelManager::instance();
    const int m = board ? board->minMoveToSort : 1;
    if (GameManager::currMode == CurrMode::Classic) {
        UIManager::totalMoves = 4.0f * static_cast<float>(m);
        moves3Star = m;
        moves2Star = 2 * m;
        moves1Star = 3 * m;
    } else if (GameManager::currMode == CurrMode::Hard) {
        UIManager::totalMoves = static_cast<float>(m);
    }
    const GameManager* game = GameManager::instance();
    const int mode = GameManager::currModeNum - 1;
    const std::string label =
        game && mode >= 0 && mode < static_cast<int>(game->modes.size()) ? modeLabel(game->modes[mode].name) : "";
    if (modeText) modeText->setText(label + ": " + std::to_string(GameManager::currLvlNum + 1));
    PowerUps& powerUps = ui_.powerUps();
    for (platform::Button* button : {powerUps.xtratubeBtn, powerUps.undoBtn, powerUps.skipBtn, powerUps.hintBtn})
        setInteractable(button, true);
    if (starFillbar) {
        if (platform::GameObject* bar = starFillbar->gameObject().parent())
            bar->setActive(GameManager::currMode != CurrMode::Hard);
        for (platform::Image* star : {threeStar, twoStar, oneStar})
            if (star) star->sprite = goldenStar;
        starFillbar->setFillAmount(1);
    }
    powerUps.SetUndoCount();
    powerUps.SetHintCount();
    ui_.SetXtraTubeCount();
    powerUps.SetSkipLvlCount();
    SetStarBarAndText();
    UIManager::gameplayPanelSet.raise();
    if (gpNmmTxt) gpNmmTxt->setActive(false);
    ui_.noMoreMoves().hide();
    ui_.cancelInvoke("ShowNoMorePanel");  // a dead end of the last board must not show on this one
}

void GameplayPanel::SetStarBarAndText() {
    const CurrMode mode = GameManager::currMode;
    if (mode == CurrMode::Timed) return;
    if (movesTextAnim) movesTextAnim->setTrigger("Beat");
    if (mode == CurrMode::Hard) {
        if (movesText) movesText->setText("左侧移动次数: " + std::to_string(UIManager::RemainingMoves()));
        return;
    }
    if (movesText) movesText->setText("移动次数: " + std::to_string(UIManager::movesUsed));
    MoveGameplayBar();
}

void GameplayPanel::MoveGameplayBar() {
    const float totalMoves = UIManager::totalMoves;
    const int movesUsed = UIManager::movesUsed;
    if (starFillbar && totalMoves > 0) {
        platform::Tweens& tweens = ui_.engine().tweens();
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
    if (movesUsed > moves1Star)
        grey({oneStar, twoStar, threeStar});
    else if (movesUsed > moves2Star)
        grey({twoStar, threeStar});
    else if (movesUsed > moves3Star)
        grey({threeStar});
}

}  // namespace flow
