// UIManager: the coordinator of the game flow. It keeps the list of panels (each its own class
// behind flow::Panel, added by the layer that owns it) and the level flow, shows the board's flags
// under the names the game gives them, turns the board's signals into the game flow's reactions,
// routes the keys that stand for buttons, and offers the verbs that cross panels, written once.
#pragma once

#include <functional>
#include <array>
#include <optional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "board/level_manager.h"
#include "board/play_state.h"
#include "data/data_class.h"
#include "flow/app_settings.h"
#include "flow/panel.h"
#include "flow/rewards.h"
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

class HandlerRegistry;
class LevelFlow;
class ScreenFade;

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
    // Raised after a commit that may have filled the coin chest or the gems bank (a win's, the
    // star gift's), so whatever shows them refreshes.
    static inline platform::Signal<> savingsStored;
    static void resetStatics();
    // An interstitial through the ad bridge (MobileAdManager); nothing without one.
    static void showInterstitial();

    // Per level.
    int tubesAdded = 0;
    bool isWonPanelOpened = false;
    // Set by the skip on a reward, cleared at the end of the win flow; picks the coins' fly-in.
    bool isRewardedAdSeen = false;
    // The tutorial's animation (none when the scene has none).
    platform::Animator* tutorialAnim = nullptr;
    // The celebration made at a completed tube.
    std::string tubeConfetti = "Templates/TubeConfetti";

    // The panels, in the order they were added (flow's own first, then those of the layers
    // above, which add theirs at start-up). The first of a type, or none.
    template <typename T>
    T* find() const {
        for (const auto& panel : panels_)
            if (T* typed = dynamic_cast<T*>(panel.get())) return typed;
        return nullptr;
    }
    // The same for callers that know the panel is there (tests, tools): a missing one aborts.
    template <typename T>
    T& panel() const {
        T* found = find<T>();
        if (!found) missingPanel(typeid(T).name());
        return *found;
    }
    // Adds a panel: built and its handlers registered at once when the coordinator is already
    // awake, else with the others.
    template <typename T, typename... Args>
    T& addPanel(Args&&... args) {
        auto panel = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& added = *panel;
        addPanel(std::move(panel));
        return added;
    }
    void addPanel(std::unique_ptr<Panel> panel);
    const std::vector<std::unique_ptr<Panel>>& panels() const { return panels_; }
    // The open panels, bottom first, in the order the player opened them.
    const std::vector<Panel*>& openPanels();
    ScreenFade& fade() { return *fade_; }
    const ScreenFade& fade() const { return *fade_; }
    LevelFlow& levelFlow() { return *levelFlow_; }
    const LevelFlow& levelFlow() const { return *levelFlow_; }
    // The app's links and rewards (content/settings.json), read once for every panel that shows
    // them; a broken file is logged once.
    const AppSettings& appSettings();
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
    // After the won coins have flown in: while the shop is open the step waits until it closes
    // (`ShopClosed`); else the gift boxes when due, else the progression box when due, else the
    // next level. A reward that cannot open leads on to the next level.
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
    // The economy's seams: its rewards (none until it sets them) and its start-up steps.
    void setRewards(Rewards* rewards) { rewards_ = rewards; }
    Rewards& rewards() const;
    void onStartUp(StartUpStep step, std::function<void()> run);

    // The verbs that cross panels.
    // The main menu faded in over the level (false when there is none).
    bool showMainMenu();
    void fadeMainMenu(float alpha, float speed);
    // Stores the furthest unlocked level of the stored mode as the current one, and returns it.
    int storeFurthestLevel();
    // Leaves the won panel: the coins it still carries land on the counters (they were stored
    // when earned) and it closes. False when no won panel was open.
    bool leaveWonPanel();
    // The mode and level selection: the modes, a mode's pages, a page's grid, and all of it gone.
    void openModes();
    void openPages(int mode);
    void backToPages();
    void openLevelGrid(int mode, int first, int last);
    void closeLevelSelection();
    void stopSelectionTweens();
    // The dead end's notice over the board goes (and its panel, when asked).
    void clearDeadEnd(bool closePanel);
    // The skip's win: no stars in Classic, play already off.
    void winBySkip();
    void SetUndoCount();
    // What a level in play may have open or pending: gone when it ends or is left.
    void closeLevelPanels();
    // The panel Esc would reach first; none when no panel is open.
    Panel* topPanel();

    // Raised when the main menu shows (true) or fades out (false).
    static inline platform::Signal<bool> mainMenuShown;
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
    void buildPanel(Panel& panel);
    void runStartUp(StartUpStep step);
    platform::GameObject* canvasRoot() const;
    void keys();
    void back();
    [[noreturn]] static void missingPanel(const char* type);

    std::vector<std::unique_ptr<Panel>> panels_;
    std::vector<Panel*> openOrder_;
    std::unique_ptr<ScreenFade> fade_;
    std::unique_ptr<LevelFlow> levelFlow_;
    std::unique_ptr<HandlerRegistry> handlers_;
    std::vector<platform::Subscription> subscriptions_;
    Rewards* rewards_ = nullptr;
    std::array<std::vector<std::function<void()>>, kStartUpStepCount> startUpSteps_;
    std::optional<AppSettings> appSettings_;
    bool awake_ = false;
    bool coinSendedWaiting_ = false;
};

}  // namespace flow
