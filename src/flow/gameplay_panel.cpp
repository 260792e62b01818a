// The gameplay panel: limits of each mode, the moves text and the star bar.
#include "flow/gameplay_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/game_manager.h"
#include "board/main_manager.h"
#include "board/player_keys.h"
#include "flow/basic_class.h"
#include "flow/panel_loading.h"
#include "board/level_manager.h"
#include "flow/level_label.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/anim/animator.h"
#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/key_press.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_group.h"
#include "platform/services/log.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/panel_layout.h"
#include "platform/ui/text.h"

namespace flow {
namespace {

using board::CurrMode;
using board::GameManager;

// Stars from a count against three thresholds: at most t3 earns 3, t2 earns 2, t1 earns 1.
template <typename T>
int starsFor(T used, T t3, T t2, T t1) {
    // Tested from the loosest limit down, so the limits must rise from t3 to t1. With 5, 10 and
    // 15, a count of 10 exceeds only the 5 and earns 2 stars.
    if (used > t1) return 0;
    if (used > t2) return 1;
    if (used > t3) return 2;
    return 3;
}

}  // namespace

// When the layout can't be loaded the widget pointers stay null; the methods below check them
// before use, so the panel then simply shows nothing.
void GameplayPanel::build() {
    panel_ = loadFlowPanel(ui_, UIManager::kGamePlayLayout, true);
    if (!panel_) return;
    platform::GameObject* root = &panel_->gameObject();
    gameplayB = root;
    starFillbar = panel_->findWidget<platform::Image>("starFillbar");
    modeText = panel_->findWidget<platform::Text>("modeText");
    threeStar = panel_->findWidget<platform::Image>("threeStar");
    twoStar = panel_->findWidget<platform::Image>("twoStar");
    oneStar = panel_->findWidget<platform::Image>("oneStar");
    movesText = panel_->findWidget<platform::Text>("movesText");
    pauseBtn = panel_->findWidget<platform::Button>("pauseBtn");
    gpNmmTxt = panel_->findWidget("gpNmmTxt");
    gpPowerTutPanel = panel_->findWidget("gpPowerTutPanel");
    gpPowerXtraCount = panel_->findWidget<platform::Text>("gpPowerXtraCount");
    // The animator is taken from the text's own object, so it is null when either of them is
    // absent.
    movesTextAnim = movesText ? movesText->gameObject().getComponent<platform::Animator>() : nullptr;
}

bool GameplayPanel::isOpen() const { return gameplayB && gameplayB->activeInHierarchy(); }

Back GameplayPanel::back() {
    if (giftShown()) {
        UI_Game_ClosePowerTut();
        return Back::Handled;
    }
    if (!UIManager::isGameplaying || !pauseBtn) return Back::Passed;
    platform::clickLikeATap(ui_.engine().ui(), *pauseBtn);
    return Back::Handled;
}

// Starts a level's display afresh. The mode must be chosen and the board set up beforehand, since
// the limits come from currMode and the board's minimums; with no board the minimum counts as 1.
// The counters are cleared first because SetStarBarAndText draws from them further down.
void GameplayPanel::SetGameplayPanel() {
    if (board::MainManager* main = board::MainManager::instance()) setActive(main->confetti.get(), false);
    setInteractable(pauseBtn, true);
    ui_.tubesAdded = 0;
    UIManager::movesUsed = 0;
    elapsedTime = 0;
    const board::LevelManager* board = board::LevelManager::instance();
    const int m = board ? board->minMoveToSort : 1;
    const float t = board ? board->minTimeToSort : 1.0f;
    switch (GameManager::currMode) {
    case CurrMode::Classic:
        // A minimum of 5 gives a budget of 20 and star limits of 5, 10 and 15 moves, so the bar
        // stands at three quarters, a half and a quarter when each limit is reached.
        UIManager::totalMoves = 4.0f * static_cast<float>(m);
        moves3Star = m;
        moves2Star = 2 * m;
        moves1Star = 3 * m;
        break;
    case CurrMode::Timed:
        totalTime = 4.0f * t;
        timeLeft = totalTime;
        // The star marks below are cut to whole seconds while the limit is not: 7.5 s gives a
        // limit of 30 s and marks at 7, 15 and 22.
        time3Star = std::trunc(t);
        time2Star = std::trunc(2.0f * t);
        time1Star = std::trunc(3.0f * t);
        break;
    case CurrMode::Hard:
        // The budget is the bare minimum, and no star limits are set because a Hard win earns 3
        // stars whatever the count.
        UIManager::totalMoves = static_cast<float>(m);
        break;
    }
    if (modeText) modeText->setText(modeLevelLabel());
    if (starFillbar) {
        if (platform::GameObject* bar = starFillbar->gameObject().parent())
            bar->setActive(GameManager::currMode != CurrMode::Hard);
        if (GameManager::currMode != CurrMode::Hard)
            for (platform::Image* star : {threeStar, twoStar, oneStar})
                if (star) star->sprite = goldenStar;
        // A glide left running from the last level would overwrite the full bar, so it is stopped
        // before the fill is set.
        ui_.engine().tweens().killTarget(*starFillbar);
        starFillbar->setFillAmount(1);
    }
    ui_.SetXtraTubeCount();
    SetStarBarAndText();
    setActive(gpNmmTxt, false);
    setActive(gpPowerTutPanel, false);
    ui_.cancelInvoke("ShowNoMorePanel");  // a dead end of the last board must not show on this one
    // Has to follow the hiding of the gift panel above, because it may show that panel again.
    extraTubeGift();
}

void GameplayPanel::extraTubeGift() {
    platform::PrefStore& prefs = ui_.engine().prefs();
    // currLvlNum is 7 on the level the header calls level 8. The stored flag keeps the gift to a
    // single time, even when the level is replayed.
    if (GameManager::currLvlNum != 7 || GameManager::currMode != CurrMode::Classic ||
        board::keys::XtraPowerShown().get(prefs) != 0)
        return;
    int tubes = 0;
    // The flag and the tube are written in one transaction, so that neither is stored without the
    // other. The new total is carried out for the label.
    prefs.transaction([&] {
        board::keys::XtraPowerShown().set(prefs, 1);
        tubes = board::keys::EmptyTubes().add(prefs, 1);
    });
    if (gpPowerXtraCount) gpPowerXtraCount->setText(std::to_string(tubes));
    setActive(gpPowerTutPanel, true);
    ui_.SetXtraTubeCount();
}

bool GameplayPanel::giftShown() const { return gpPowerTutPanel && gpPowerTutPanel->activeSelf(); }

void GameplayPanel::UI_Game_ClosePowerTut() {
    playClick();
    setActive(gpPowerTutPanel, false);
}

void GameplayPanel::GamePlayPanelOnOff(bool canClick, float value, float speed) {
    if (!panel_) return;
    platform::PanelGroup* group = gameplayB->getComponent<platform::PanelGroup>();
    if (!group) return;
    group->interactable = canClick;
    ui_.startRoutine(BasicClass::LerpPanelView(platform::handleTo(*group), value, speed));
}

int GameplayPanel::EarnedStars() const {
    switch (GameManager::currMode) {
    case CurrMode::Hard:
        return 3;
    case CurrMode::Timed:
        return starsFor(elapsedTime, time3Star, time2Star, time1Star);
    case CurrMode::Classic:
        return starsFor(UIManager::movesUsed, moves3Star, moves2Star, moves1Star);
    }
    // Reached only if currMode holds none of the listed values; the win then still earns full
    // stars.
    ui_.engine().log().error("Unknown mode");
    return 3;
}

void GameplayPanel::countdown(float deltaSeconds) {
    if (!UIManager::isGameplaying || GameManager::currMode != CurrMode::Timed) return;
    elapsedTime += deltaSeconds;
    timeLeft = totalTime - elapsedTime;
    // Using up the limit exactly already loses. The return keeps the label and the bar from being
    // drawn with no time left.
    if (!(totalTime > elapsedTime)) {
        ui_.GameLose();
        return;
    }
    if (movesText) {
        // With 125.4 s left this gives 2 minutes and 5 seconds, shown as 2:05.
        const int minutes = static_cast<int>(std::floor(timeLeft / 60.0f));
        const int seconds = static_cast<int>(std::floor(std::fmod(timeLeft, 60.0f)));
        char text[16];
        std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
        movesText->setText(std::string("剩余时间 ") + text);
    }
    if (starFillbar && totalTime > 0) starFillbar->setFillAmount(timeLeft / totalTime);
    greyStars(starsFor(elapsedTime, time3Star, time2Star, time1Star));
}

double GameplayPanel::secondsToNextTick() const {
    if (!UIManager::isGameplaying || GameManager::currMode != CurrMode::Timed) return platform::Behaviour::kForever;
    // A hair past each mark, so that the frame it wakes for is already beyond it.
    constexpr double kPast = 1e-3;
    const double left = static_cast<double>(totalTime) - elapsedTime;
    // The limit is already reached, so the next countdown is due at once.
    if (left <= 0) return 0;
    // The label shows the whole seconds left: it changes as the time left drops below them.
    double next = left - std::floor(left) + kPast;
    // With 12.4 s left the label alone asks for 0.401 s; a star mark 0.2 s ahead shortens that to
    // 0.201 s. Marks already behind are skipped, as they would give a negative wait.
    for (const float mark : {time3Star, time2Star, time1Star})
        if (mark > elapsedTime) next = std::min(next, static_cast<double>(mark) - elapsedTime + kPast);
    return next;
}

// Stars are only ever greyed during a level; the next level start gilds them again.
void GameplayPanel::greyStars(int earned) {
    // Listed in the order the stars are kept, so the number earned is the index of the first one
    // lost: with 1 earned, twoStar and threeStar turn grey.
    platform::Image* const order[] = {oneStar, twoStar, threeStar};
    for (int i = earned; i < 3; ++i)
        if (platform::Image* star = order[i]) star->sprite = greyStar;
}

void GameplayPanel::SetStarBarAndText() {
    const CurrMode mode = GameManager::currMode;
    // In Timed play countdown writes the same text and bar from the clock, so a move must not
    // touch them.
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
        // The glide of the previous move may still be running; two on one bar would pull it to
        // different fills. The new one starts from the fill shown now, and 5 moves out of 20 lead
        // it to 0.75.
        tweens.killTarget(*starFillbar);
        tweens.tweenFloat<platform::Image>(
            platform::handleTo(*starFillbar), [](const platform::Image& i) { return i.fillAmount(); },
            [](platform::Image& i, float v) { i.setFillAmount(v); },
            (totalMoves - static_cast<float>(movesUsed)) / totalMoves, 0.5);
    }
    // The move limits are set only at a Classic start, so in another mode they may still be those
    // of an earlier level.
    if (GameManager::currMode != CurrMode::Classic) return;
    greyStars(starsFor(movesUsed, moves3Star, moves2Star, moves1Star));
}

}  // namespace flow
