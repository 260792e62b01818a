// The coordinator: set-up of the panels, the board's signals turned into reactions, routing.
#include "flow/ui_manager.h"

#include "board/board_events.h"
#include "board/game_manager.h"
#include "board/main_manager.h"
#include "flow/gameplay_panel.h"
#include "flow/handler_table.h"
#include "flow/level_flow.h"
#include "flow/no_more_moves_panel.h"
#include "flow/power_ups.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui.h"

namespace flow {

platform::Handle<UIManager> UIManager::inst;

UIManager::UIManager()
    : gameplay_(std::make_unique<GameplayPanel>(*this)),
      powerUps_(std::make_unique<PowerUps>(*this)),
      noMoreMoves_(std::make_unique<NoMoreMovesPanel>(*this)),
      levelFlow_(std::make_unique<LevelFlow>(*this)) {}

UIManager::~UIManager() = default;

void UIManager::resetStatics() {
    inst = {};
    gameplayPanelSet.clear();
}

void UIManager::awake() {
    if (!inst) inst = platform::handleTo(*this);
    if (gameplay_->build()) {
        powerUps_->findWidgets(*gameplay_->panel());
        noMoreMoves_->findWidgets(*gameplay_->panel());
    }
    registerHandlers();
    listenToBoard();
}

void UIManager::onDestroy() {
    subscriptions_.clear();
    handlers_.reset();
    if (inst.get() == this) inst = {};
}

void UIManager::registerHandlers() {
    static constexpr Handler<UIManager> kHandlers[] = {
        {"UI_Game_RetryBtn", &UIManager::UI_Game_RetryBtn},
        {"UI_Game_PauseBtn", &UIManager::UI_Game_PauseBtn},
    };
    handlers_ = std::make_unique<HandlerRegistry>(engine().ui().handlers());
    handlers_->add(*this, kHandlers);
    powerUps_->registerHandlers(*handlers_);
    noMoreMoves_->registerHandlers(*handlers_);
}

const std::vector<std::string>& UIManager::handlerNames() const {
    static const std::vector<std::string> none;
    return handlers_ ? handlers_->names() : none;
}

void UIManager::listenToBoard() {
    using board::BoardEvents;
    subscriptions_.clear();
    subscriptions_.emplace_back(BoardEvents::movesChanged, [this] { SetStarBarAndText(); });
    subscriptions_.emplace_back(BoardEvents::tubeCompleted,
                                [this](platform::Vec3 position) { BlastTubeConfetti(position); });
    subscriptions_.emplace_back(BoardEvents::pauseAllowed, [this](bool on) {
        if (platform::Button* pause = gameplay_->pauseBtn) pause->interactable = on;
    });
    subscriptions_.emplace_back(BoardEvents::tutorialBuilt, [this] {
        if (tutorialAnim) tutorialAnim->gameObject().setActive(true);
    });
    subscriptions_.emplace_back(BoardEvents::tutorialStepped, [this](int step, const std::string&) {
        if (tutorialAnim) tutorialAnim->setTrigger(std::to_string(step));
    });
    subscriptions_.emplace_back(BoardEvents::settled, [this] { GetHintMove(false); });
    subscriptions_.emplace_back(BoardEvents::won, [this](bool isSkipped) { GameWon(isSkipped); });
    subscriptions_.emplace_back(BoardEvents::lost, [this] { GameLose(); });
}

void UIManager::SetGameplayPanel() { gameplay_->SetGameplayPanel(); }

void UIManager::SetStarBarAndText() { gameplay_->SetStarBarAndText(); }

void UIManager::SetHintCount() { powerUps_->SetHintCount(); }

void UIManager::SetXtraTubeCount() {
    powerUps_->SetXtraTubeCount();
    noMoreMoves_->SetXtraTubeCount();
}

void UIManager::GameWon(bool isSkipped) {
    (void)isSkipped;
    if (!isGameplaying || isWonPanelOpened) return;
    isGameplaying = false;
    noMoreMoves_->hide();
    if (platform::GameObject* instruction = scene().find("InstructionText")) instruction->setActive(false);
    levelFlow_->levelWon();
}

void UIManager::GameLose() {
    if (!isGameplaying) return;
    isGameplaying = false;
    if (board::MainManager* main = board::MainManager::instance()) main->PlayOneShot("GameLose");
    if (losePanel) losePanel->setActive(true);
    levelFlow_->levelLost();
}

void UIManager::ShowNoMorePanel() { noMoreMoves_->ShowNoMorePanel(); }

void UIManager::AddXtraTubeInLevel() {
    ++tubesAdded;
    if (tubesAdded > 1 && powerUps_->xtratubeBtn) powerUps_->xtratubeBtn->interactable = false;
}

bool UIManager::IsPointerOverUIElement() const {
    return engine().ui().isPointerOverUIElement(engine().input().pointerPosition());
}

void UIManager::BlastTubeConfetti(platform::Vec3 position) {
    if (platform::GameObject* confetti = engine().instantiate(tubeConfetti)) confetti->transform().setPosition(position);
    if (board::MainManager* main = board::MainManager::instance()) main->PlayOneShot("Confetti");
}

void UIManager::UI_Game_RetryBtn() {
    if (board::MainManager* main = board::MainManager::instance()) main->PlayOneShot("BtnClick");
    if (losePanel) losePanel->setActive(false);
    cancelInvoke("ShowNoMorePanel");
    noMoreMoves_->hide();
    levelFlow_->LoadLevel(false);
    engine().services().ads.showInterstitial();
}

void UIManager::UI_Game_PauseBtn() {
    // The pause panel comes with the game flow's menus; until then the press says so.
    engine().log().info("Pause is not available yet");
}

}  // namespace flow
