// UIManager: the coordinator of the game flow. It owns the panels and the level flow, shows the
// board's flags under the names the game gives them, turns the board's signals into the game
// flow's reactions, routes the panels' handlers and the keys that stand for buttons. Each panel
// is its own class; what a panel owns lives there.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/level_manager.h"
#include "board/play_state.h"
#include "data/data_class.h"
#include "flow/win_rewards.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/signal.h"

namespace platform {
class Animator;
class GameObject;
class PanelGroup;
}  // namespace platform

namespace board {
class TubeController;
}

namespace flow {

class GameplayPanel;
class HandlerRegistry;
class LeaderboardPanel;
class LevelFlow;
class LevelGridPanel;
class LosePanel;
class MainMenu;
class ModeNotice;
class ModesPanel;
class NoMoreMovesPanel;
class PagesPanel;
class PausePanel;
class PowerUps;
class ReviewSystem;
class ScreenFade;
class SettingsPanel;
class WonPanel;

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
    // The player's settings as last read, and every star earned over all modes.
    static inline bool isMusicOn = true;
    static inline bool isVibrationOn = true;
    static inline int totalStars = 0;
    // Set by a merge of a received progress record when the local progress is ahead of it.
    static inline bool& progNeedsToUpdate = data::DataClass::progNeedsToUpdate;

    // Raised once the gameplay panel has been set for a new level; the economy's widgets on it
    // refresh then.
    static inline platform::Signal<> gameplayPanelSet;
    // Raised when a level is won (true when by a skip) or lost, and when the no-more-moves panel
    // comes up; the event counters and the automation listen.
    static inline platform::Signal<bool> levelWon;
    static inline platform::Signal<> levelLost;
    static inline platform::Signal<> noMoreMovesShown;
    static void resetStatics();
    // An interstitial through the ad bridge (MobileAdManager); nothing without one.
    static void showInterstitial();

    // Per level.
    int tubesAdded = 0;
    bool isWonPanelOpened = false;
    // The tutorial's animation (none when the scene has none).
    platform::Animator* tutorialAnim = nullptr;
    // The celebration made at a completed tube.
    std::string tubeConfetti = "Templates/TubeConfetti";

    GameplayPanel& gameplay() { return *gameplay_; }
    const GameplayPanel& gameplay() const { return *gameplay_; }
    PowerUps& powerUps() { return *powerUps_; }
    NoMoreMovesPanel& noMoreMoves() { return *noMoreMoves_; }
    LosePanel& lose() { return *lose_; }
    PausePanel& pause() { return *pause_; }
    ModeNotice& modeNotice() { return *modeNotice_; }
    WonPanel& won() { return *won_; }
    ReviewSystem& review() { return *review_; }
    // The mode and level selection: modes, a mode's pages, a page's level grid.
    ModesPanel& modes() { return *modes_; }
    PagesPanel& pages() { return *pages_; }
    LevelGridPanel& levelGrid() { return *levelGrid_; }
    MainMenu& mainMenu() { return *mainMenu_; }
    SettingsPanel& settings() { return *settings_; }
    LeaderboardPanel& leaderboard() { return *leaderboard_; }
    ScreenFade& fade() { return *fade_; }
    const ScreenFade& fade() const { return *fade_; }
    LevelFlow& levelFlow() { return *levelFlow_; }
    const LevelFlow& levelFlow() const { return *levelFlow_; }
    // Every handler name the panels registered.
    const std::vector<std::string>& handlerNames() const;

    // The panels' refreshers, under their usual names.
    void SetGameplayPanel();
    void SetStarBarAndText();
    void SetHintCount();
    void SetXtraTubeCount();
    void GamePlayPanelOnOff(bool canClick, float value, float speed);
    int EarnedStars() const;
    // Recounts `totalStars` and each mode's stars from the stored best stars of won levels.
    void CountTotalStars();
    // Reads the three settings into the statics, the sound and the haptics, and shows them on
    // the settings panel's toggles.
    void SetSettingsPanel();
    // The full-screen fade: callback(true) once the screen is covered; false at once while
    // another fade runs.
    void FadeInOutPanel(std::function<void(bool)> callback);
    // The hint search shown or run silently as the dead-end check.
    void GetHintMove(bool show);
    static bool CheckSingleColorToEmpty(const board::TubeController& source, const board::TubeController& destin);
    static bool CheckSingleToManyColor(const board::TubeController& source, const board::TubeController& destin);
    // Coins and gems: the one way they change while panels are open, and the counters' refresh.
    void AddCurrency(float value, int currency);
    void UpdateCurrency();
    // After the won coins have flown in: the gift boxes when three keys are held, else the
    // progression box when it is full, else the next level. A branch waits while its panel is
    // missing; the economy sets these when it has them. While the shop is open the step waits
    // until it closes (`ShopClosed`).
    std::function<bool()> openGiftBoxes;
    std::function<bool()> openProgressBox;
    std::function<bool()> shopOpen;
    void CoinSended();
    void ShopClosed();
    // The level's end. A skip wins a level whose play was switched off by the skip itself.
    void GameWon(bool isSkipped);
    void GameLose();
    void ShowNoMorePanel();
    void AddXtraTubeInLevel();
    bool IsPointerOverUIElement() const;
    void BlastTubeConfetti(platform::Vec3 position);

    // The handlers the coordinator answers itself (they reach across panels).
    void UI_Game_RetryBtn();
    // Home from the pause, lose (false) and won (true) panels: behind the fade, the furthest
    // unlocked level of the mode is built behind the main menu; from the won panel its coins are
    // stored without a fly-in.
    void UI_Game_HomeBtn(bool isGameWon);
    void UI_Game_HomeBtnArg(int isGameWon) { UI_Game_HomeBtn(isGameWon != 0); }
    // The main menu's panel group, set by the menu when it builds (none before).
    platform::PanelGroup* mainPanel = nullptr;
    // Set by the menus and the economy when they exist: the main menu shown (false when there is
    // none, and the level is played instead), the offline reward's check.
    std::function<bool()> showMainMenu;
    std::function<void()> OfflineRewardCheck;
    // The economy's start-up checks by name ("OfflineRewardCheck", "SpinWheelCheck",
    // "SetBgTheme", the four shop checks, "SetCoinChestBar", "SetGemsBank", "SetOffer",
    // "SpecialOffer"); each runs at its place in the start-up when set.
    std::map<std::string, std::function<void()>, std::less<>> startUpChecks;
    // No menu to show at start-up: whoever starts the game plays the stored level at once.
    bool startAtLevel = false;

    static constexpr const char* kGamePlayLayout = "GamePlay";
    static constexpr const char* kUpdatingLayout = "Updating";
    static constexpr const char* kRewardsFile = "economy.json";

    // Frame hooks.
    void awake() override;
    void start() override;
    void update() override;
    double quietSeconds() const override;
    void onDestroy() override;

private:
    void listenToBoard();
    void registerHandlers();
    void buildPanels();
    platform::GameObject* canvasRoot() const;
    WinRewards readRewards() const;
    void keys();
    void back();
    void closeLevelPanels();

    std::unique_ptr<GameplayPanel> gameplay_;
    std::unique_ptr<PowerUps> powerUps_;
    std::unique_ptr<NoMoreMovesPanel> noMoreMoves_;
    std::unique_ptr<LosePanel> lose_;
    std::unique_ptr<PausePanel> pause_;
    std::unique_ptr<ModeNotice> modeNotice_;
    std::unique_ptr<WonPanel> won_;
    std::unique_ptr<ReviewSystem> review_;
    std::unique_ptr<ModesPanel> modes_;
    std::unique_ptr<PagesPanel> pages_;
    std::unique_ptr<LevelGridPanel> levelGrid_;
    std::unique_ptr<MainMenu> mainMenu_;
    std::unique_ptr<SettingsPanel> settings_;
    std::unique_ptr<LeaderboardPanel> leaderboard_;
    std::unique_ptr<ScreenFade> fade_;
    std::unique_ptr<LevelFlow> levelFlow_;
    std::unique_ptr<HandlerRegistry> handlers_;
    std::vector<platform::Subscription> subscriptions_;
    bool coinSendedWaiting_ = false;
};

}  // namespace flow
