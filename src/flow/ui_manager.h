// UIManager: the coordinator of the game flow. It owns the panels and the level flow, shows the
// board's flags under the names the game gives them, turns the board's signals into the game
// flow's reactions and routes the panels' handlers. Each panel is its own class; what a panel
// owns lives there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/level_manager.h"
#include "board/play_state.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/signal.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace board {
class TubeController;
}

namespace flow {

class GameplayPanel;
class HandlerRegistry;
class LevelFlow;
class NoMoreMovesPanel;
class PowerUps;

class UIManager : public platform::Behaviour {
public:
    UIManager();
    ~UIManager() override;

    static platform::Handle<UIManager> inst;
    static UIManager* instance() { return inst.get(); }

    // The board's flags and moves, under their usual names.
    static inline bool& isGameplaying = board::PlayState::isGameplaying;
    static inline bool& isAudioOn = board::PlayState::isAudioOn;
    static inline std::string& lastBtnPressed = board::PlayState::lastBtnPressed;
    static inline std::vector<platform::Handle<board::TubeController>>& blinkingTubes =
        board::PlayState::blinkingTubes;
    static inline std::vector<board::Move>& availableMoves = board::PlayState::availableMoves;
    static inline float& totalMoves = board::LevelManager::boardState.totalMoves;
    static inline int& movesUsed = board::LevelManager::boardState.movesUsed;
    static int RemainingMoves() { return board::LevelManager::boardState.RemainingMoves(); }

    // Raised once the gameplay panel has been set for a new level; the economy's widgets on it
    // refresh then.
    static inline platform::Signal<> gameplayPanelSet;
    static void resetStatics();

    // Per level.
    int tubesAdded = 0;
    bool isWonPanelOpened = false;
    // The tutorial's animation (none when the scene has none) and the lose panel (none yet).
    platform::Animator* tutorialAnim = nullptr;
    platform::GameObject* losePanel = nullptr;
    // The celebration made at a completed tube.
    std::string tubeConfetti = "Templates/TubeConfetti";

    GameplayPanel& gameplay() { return *gameplay_; }
    PowerUps& powerUps() { return *powerUps_; }
    NoMoreMovesPanel& noMoreMoves() { return *noMoreMoves_; }
    LevelFlow& levelFlow() { return *levelFlow_; }
    const LevelFlow& levelFlow() const { return *levelFlow_; }
    // Every handler name the panels registered.
    const std::vector<std::string>& handlerNames() const;

    // The panels' refreshers, under their usual names.
    void SetGameplayPanel();
    void SetStarBarAndText();
    void SetHintCount();
    void SetXtraTubeCount();
    // The hint search shown or run silently as the dead-end check.
    void GetHintMove(bool show);
    static bool CheckSingleColorToEmpty(const board::TubeController& source, const board::TubeController& destin);
    static bool CheckSingleToManyColor(const board::TubeController& source, const board::TubeController& destin);
    // The level's end, as far as it ends play.
    void GameWon(bool isSkipped);
    void GameLose();
    void ShowNoMorePanel();
    void AddXtraTubeInLevel();
    bool IsPointerOverUIElement() const;
    void BlastTubeConfetti(platform::Vec3 position);

    // The handlers the coordinator answers itself (they reach across panels).
    void UI_Game_RetryBtn();
    void UI_Game_PauseBtn();

    static constexpr const char* kGamePlayLayout = "GamePlay";

    // Frame hooks.
    void awake() override;
    void onDestroy() override;

private:
    void listenToBoard();
    void registerHandlers();

    std::unique_ptr<GameplayPanel> gameplay_;
    std::unique_ptr<PowerUps> powerUps_;
    std::unique_ptr<NoMoreMovesPanel> noMoreMoves_;
    std::unique_ptr<LevelFlow> levelFlow_;
    std::unique_ptr<HandlerRegistry> handlers_;
    std::vector<platform::Subscription> subscriptions_;
};

}  // namespace flow
