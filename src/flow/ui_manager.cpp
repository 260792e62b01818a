// The coordinator: set-up of the panels, the board's signals turned into reactions, routing.
#include "flow/ui_manager.h"

#include "board/board_events.h"
#include "board/game_manager.h"
#include "board/haptics_manager.h"
#include "board/main_manager.h"
#include "board/player_keys.h"
#include "data/level_counts.h"
#include "data/fly_ins/coins_collector.h"
#include "data/mobile_ad_manager.h"
#include "data/wallet.h"
#include "flow/gameplay_panel.h"
#include "flow/handler_table.h"
#include "flow/leaderboard_panel.h"
#include "flow/level_flow.h"
#include "flow/level_grid_panel.h"
#include "flow/lose_panel.h"
#include "flow/main_menu.h"
#include "flow/out_btn_click.h"
#include "flow/mode_notice.h"
#include "flow/modes_panel.h"
#include "flow/no_more_moves_panel.h"
#include "flow/pages_panel.h"
#include "flow/panel_loading.h"
#include "flow/pause_panel.h"
#include "flow/power_ups.h"
#include "flow/review_system.h"
#include "flow/screen_fade.h"
#include "flow/settings_panel.h"
#include "flow/won_panel.h"
#include "flow/widgets/change_front_manger.h"
#include "flow/widget_calls.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/resources/resources.h"
#include "platform/services/audio.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/key_press.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui.h"

namespace flow {

// Runs the game flow around the board. awake builds the panels and connects button handlers and
// board signals, start loads stored state and chooses the menu or a level, and update drives the
// countdown and the keys. GameWon and GameLose end a level: they clear isGameplaying and close its
// panels before the outcome is handled. After a win, CoinSended opens a gift or progress box or
// loads the next level through LevelFlow. Progress is kept in the prefs, while flags such as
// isGameplaying and isWonPanelOpened keep late or repeated signals from acting twice.
platform::Handle<UIManager> UIManager::inst;

// Each part receives this object while it is still under construction, so the parts' constructors
// must not call back into it. Layouts are loaded later, in buildPanels.
UIManager::UIManager()
    : gameplay_(std::make_unique<GameplayPanel>(*this)),
      powerUps_(std::make_unique<PowerUps>(*this)),
      noMoreMoves_(std::make_unique<NoMoreMovesPanel>(*this)),
      lose_(std::make_unique<LosePanel>(*this)),
      pause_(std::make_unique<PausePanel>(*this)),
      modeNotice_(std::make_unique<ModeNotice>(*this)),
      won_(std::make_unique<WonPanel>(*this)),
      review_(std::make_unique<ReviewSystem>(*this)),
      modes_(std::make_unique<ModesPanel>(*this)),
      pages_(std::make_unique<PagesPanel>(*this)),
      levelGrid_(std::make_unique<LevelGridPanel>(*this)),
      mainMenu_(std::make_unique<MainMenu>(*this)),
      settings_(std::make_unique<SettingsPanel>(*this)),
      leaderboard_(std::make_unique<LeaderboardPanel>(*this)),
      fade_(std::make_unique<ScreenFade>(*this)),
      levelFlow_(std::make_unique<LevelFlow>(*this)) {}

// Defined where the panel types are complete, which the unique_ptr members need in order to delete
// them.
UIManager::~UIManager() = default;

void UIManager::resetStatics() {
    inst = {};
    isMusicOn = true;
    isVibrationOn = true;
    totalStars = 0;
    gameplayPanelSet.clear();
    levelWon.clear();
    levelLost.clear();
    noMoreMovesShown.clear();
}

void UIManager::showInterstitial() { data::MobileAdManager::showInterstitial(); }

void UIManager::awake() {
    // A live instance is not replaced, so a second UIManager leaves inst pointing to the first.
    if (!inst) inst = platform::handleTo(*this);
    buildPanels();
    if (platform::GameObject* root = canvasRoot()) ChangeFrontManger::FrontChange(*root);
    registerHandlers();
    listenToBoard();
}

void UIManager::buildPanels() {
    // Both helpers look for their widgets inside the gameplay panel, so it has to load first; if
    // it fails, they are left without widgets.
    if (gameplay_->build()) {
        powerUps_->findWidgets(*gameplay_->panel());
        noMoreMoves_->findWidgets(*gameplay_->panel());
    }
    // The menu lies under every panel that can open over it.
    mainMenu_->build();
    pause_->build();
    lose_->build();
    won_->build(readRewards());
    modeNotice_->build();
    review_->build();
    modes_->build();
    pages_->build();
    levelGrid_->build();
    // Hooks let LevelFlow open the review prompt without knowing the panel.
    levelFlow_->showReviewPanel = [this] { review().show(); };
    // SettingsPanel copies these settings, so the review prompt has to be built before it; values
    // set on review_ later would not arrive.
    settings_->build(review_->settings);
    leaderboard_->build();
    // The result tells whether the menu opened. start and the home button go on to a level when it
    // is false.
    showMainMenu = [this] { return mainMenu_->show(); };
    // Nothing is decided behind it any more by the time the menu shows, so it starts hidden.
    if (const platform::Panel* updating = loadFlowPanel(*this, kUpdatingLayout, false))
        if (board::MainManager* main = board::MainManager::instance())
            main->updatingPanel = platform::handleTo(updating->gameObject());
    fade_->build();
}

platform::GameObject* UIManager::canvasRoot() const {
    const platform::Canvas* canvas = scene().findObjectOfType<platform::Canvas>(true);
    return canvas ? &canvas->gameObject() : nullptr;
}

// A missing or unreadable rewards file does not stop the start-up: the error is logged and a
// default WinRewards is returned.
WinRewards UIManager::readRewards() const {
    const std::string file = (engine().resources().contentDir() / kRewardsFile).string();
    board::Loaded<WinRewards> rewards = board::readContentFile<WinRewards>(file, readWinRewards);
    if (rewards) return *rewards.value;
    engine().log().error("Economy table broken, using the defaults=>" + rewards.error);
    return {};
}

// The start-up, in a fixed order; the economy's checks run through `startUpChecks` in the
// places it names.
void UIManager::start() {
    SetXtraTubeCount();
    powerUps_->SetUndoCount();
    SetHintCount();
    // Off before the choice below, so the gameplay panel does not show behind the menu.
    if (platform::GameObject* panel = gameplay_->gameplayB) panel->setActive(false);
    // Until the tutorial has been played, the game goes straight into a level without the menu.
    // Afterwards the menu comes first, and startAtLevel is raised only if it cannot open.
    if (board::keys::IsTutorialPlayed().get(engine().prefs())) {
        // The stored level is built behind the menu by the board's own start.
        if (!showMainMenu || !showMainMenu()) startAtLevel = true;
    } else {
        levelFlow_->startLevel();
    }
    const auto check = [this](const char* name) {
        // A name without an entry, or with an empty function, is skipped, so callers may supply
        // just some of the checks.
        if (auto it = startUpChecks.find(name); it != startUpChecks.end() && it->second) it->second();
    };
    check("OfflineRewardCheck");
    check("SpinWheelCheck");
    check("SetBgTheme");
    CountTotalStars();
    UpdateCurrency();
    // Loads the stored switches into the statics and repaints the settings panel, which was built
    // in awake before they were read.
    SetSettingsPanel();
    for (const char* name : {"TubesPanel1Check", "TubesPanel2Check", "ThemesPanel1Check", "ThemesPanel2Check",
                             "SetCoinChestBar", "SetGemsBank", "SetOffer", "SpecialOffer"})
        check(name);
    engine().services().ads.showBanner(platform::BannerPosition::Bottom);
}

void UIManager::onDestroy() {
    // Signals are cut off first, so that none reaches this object while the rest is taken down.
    subscriptions_.clear();
    handlers_.reset();
    // Only the registered instance clears inst; the end of a duplicate must not unregister the one
    // still in use.
    if (inst.get() == this) inst = {};
}

void UIManager::registerHandlers() {
    static constexpr Handler<UIManager> kHandlers[] = {
        {"UI_Game_RetryBtn", &UIManager::UI_Game_RetryBtn},
    };
    static constexpr IntHandler<UIManager> kIntHandlers[] = {
        {"UI_Game_HomeBtn", &UIManager::UI_Game_HomeBtnArg},
    };
    handlers_ = std::make_unique<HandlerRegistry>(engine().ui().handlers());
    handlers_->add(*this, kHandlers);
    handlers_->add(*this, kIntHandlers);
    gameplay_->registerHandlers(*handlers_);
    powerUps_->registerHandlers(*handlers_);
    noMoreMoves_->registerHandlers(*handlers_);
    pause_->registerHandlers(*handlers_);
    modeNotice_->registerHandlers(*handlers_);
    won_->registerHandlers(*handlers_);
    review_->registerHandlers(*handlers_);
    modes_->registerHandlers(*handlers_);
    pages_->registerHandlers(*handlers_);
    levelGrid_->registerHandlers(*handlers_);
    mainMenu_->registerHandlers(*handlers_);
    settings_->registerHandlers(*handlers_);
    leaderboard_->registerHandlers(*handlers_);
}

const std::vector<std::string>& UIManager::handlerNames() const {
    // The method returns a reference, so the empty answer needs a vector that outlives the call.
    // It is used before awake has registered handlers and after onDestroy has dropped them.
    static const std::vector<std::string> none;
    return handlers_ ? handlers_->names() : none;
}

void UIManager::listenToBoard() {
    using board::BoardEvents;
    // Without this, calling the method twice would make each signal act twice.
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
        // The trigger is named by the step number: step 2 fires the trigger "2".
        if (tutorialAnim) tutorialAnim->setTrigger(std::to_string(step));
    });
    subscriptions_.emplace_back(BoardEvents::settled, [this] { GetHintMove(false); });
    subscriptions_.emplace_back(BoardEvents::won, [this](bool isSkipped) { GameWon(isSkipped); });
    subscriptions_.emplace_back(BoardEvents::lost, [this] { GameLose(); });
    subscriptions_.emplace_back(data::fly_ins::CoinsCollector::coinsSent, [this] { CoinSended(); });
}

void UIManager::update() {
    gameplay_->countdown(static_cast<float>(engine().time().deltaTime));
    keys();
}

// Keys come as input; between them only the Timed countdown changes what is shown.
double UIManager::quietSeconds() const {
    // The tick is measured in game time and the result in real time. With 0.5 seconds to the next
    // tick and a time scale of 0.5, the answer is 1 second. At a scale of 0 the countdown stands
    // still, so no tick is due.
    const double next = gameplay_->secondsToNextTick();
    const double scale = engine().time().timeScale;
    if (next >= kForever || !(scale > 0)) return kForever;
    return next / scale;
}

// Keys do what a tap on their button does, and nothing while a tap would reach nothing.
void UIManager::keys() {
    const platform::Input& input = engine().input();
    using platform::Key;
    if (fade_->running()) return;
    if (input.keyPressedThisFrame(Key::Escape) || input.keyPressedThisFrame(Key::Back)) back();
    const auto press = [this](platform::Button* button) {
        if (button) platform::clickLikeATap(engine().ui(), *button);
    };
    if (input.keyPressedThisFrame(Key::U)) press(powerUps_->undoBtn);
    if (input.keyPressedThisFrame(Key::H)) press(powerUps_->hintBtn);
    // Retry has buttons on the pause and lose panels; in play the key is the shortcut to them.
    if (input.keyPressedThisFrame(Key::R) && (isGameplaying || lose_->shown())) UI_Game_RetryBtn();
}

// The back key (Esc on a desktop): closes the panel on top, or pauses a level in play.
void UIManager::back() {
    // The tests run from the panel on top downwards and the first match ends the chain, so one
    // press closes one panel. With the settings open over the pause panel, the first press closes
    // the settings and the second resumes the level. A new panel belongs in this chain at the
    // place where it lies on screen.
    OutBtnClick& ages = mainMenu_->ages();
    if (review_->shown()) {
        review_->UI_OnLaterBtn();
    } else if (ages.agePanel && ages.agePanel->activeInHierarchy()) {
        ages.CloseAgePanel();
    } else if (ages.retryPanel && ages.retryPanel->activeInHierarchy()) {
        ages.CloseRetryPanel();
    } else if (settings_->shown()) {
        settings_->UI_Settings_CloseBtn();
    } else if (levelGrid().shown()) {
        levelGrid().UI_Lvl_LvlCloseBtn();
    } else if (pages().shown()) {
        pages().UI_SLP_CloseBtn();
    } else if (modes().shown()) {
        modes().UI_MP_ModesCloseBtn();
    } else if (pause_->shown()) {
        pause_->UI_Pause_ResumeBtn();
    } else if (modeNotice_->shown()) {
        modeNotice_->UI_ModeNotif_CloseBtn();
    } else if (gameplay_->giftShown()) {
        gameplay_->UI_Game_ClosePowerTut();
    } else if (noMoreMoves_->shown()) {
        noMoreMoves_->UI_NMM_CloseBtn();
    } else if (isGameplaying) {
        // Goes through the button and not to the pause panel directly, so that the interactable
        // flag set by pauseAllowed counts for the key too.
        if (gameplay_->pauseBtn) platform::clickLikeATap(engine().ui(), *gameplay_->pauseBtn);
    }
}

void UIManager::SetGameplayPanel() { gameplay_->SetGameplayPanel(); }

void UIManager::SetStarBarAndText() { gameplay_->SetStarBarAndText(); }

void UIManager::SetHintCount() { powerUps_->SetHintCount(); }

// The count is shown in two places, and both must be updated together.
void UIManager::SetXtraTubeCount() {
    powerUps_->SetXtraTubeCount();
    noMoreMoves_->SetXtraTubeCount();
}

void UIManager::GamePlayPanelOnOff(bool canClick, float value, float speed) {
    gameplay_->GamePlayPanelOnOff(canClick, value, speed);
}

int UIManager::EarnedStars() const { return gameplay_->EarnedStars(); }

void UIManager::CountTotalStars() {
    board::GameManager* game = board::GameManager::instance();
    if (!game) return;
    const platform::PrefStore& prefs = engine().prefs();
    // The total and each mode's sum start from zero, so the method can be called again without
    // counting stars twice.
    totalStars = 0;
    for (size_t i = 0; i < game->modes.size(); ++i) {
        board::Modes& mode = game->modes[i];
        // Modes are numbered from 1 in the stored keys but from 0 in the vector.
        const int m = static_cast<int>(i) + 1;
        mode.achievedStars = 0;
        // A merged or edited unlock can lie past the last level; no level beyond it has stars.
        const int unlocked = std::min(board::keys::LvlUnlocked(m).get(prefs), mode.totalLvls + 1);
        // The bound is exclusive: the newest unlocked level is not counted. An unlock of 4 adds up
        // levels 1 to 3. With 10 levels and a stored unlock of 15, the bound is cut to 11 and
        // levels 1 to 10 count. An unlock of 1 or less adds nothing.
        for (int n = 1; n < unlocked; ++n) mode.achievedStars += board::keys::LvlStars(m, n).get(prefs);
        totalStars += mode.achievedStars;
    }
}

// The prefs hold the truth and everything else here is a copy, so this must run after any change
// to the three switches. A stored 1 is on and any other value is off. The panel is refreshed last
// because it paints from the statics set above it.
void UIManager::SetSettingsPanel() {
    const platform::PrefStore& prefs = engine().prefs();
    isAudioOn = board::keys::Audio().get(prefs) == 1;
    isMusicOn = board::keys::Music().get(prefs) == 1;
    isVibrationOn = board::keys::Vibration().get(prefs) == 1;
    board::HapticsManager::IsVibrationOn = isVibrationOn;
    engine().audio().setMusicEnabled(isMusicOn);
    settings_->refresh();
}

void UIManager::FadeInOutPanel(std::function<void(bool)> callback) { fade_->FadeInOutPanel(std::move(callback)); }

void UIManager::GameWon(bool isSkipped) {
    // A second win signal must not open the panel again or restart its payout.
    if (isWonPanelOpened) return;
    // A normal win counts only in play. A skip is also accepted outside play, for example after a
    // loss has cleared isGameplaying, provided that a LevelManager exists.
    if (!isGameplaying && !(isSkipped && board::LevelManager::instance())) return;
    // Cleared before levelWon is raised, so its listeners already see the level as ended, and a
    // loss signalled afterwards is ignored by GameLose.
    isGameplaying = false;
    closeLevelPanels();
    levelWon.raise(isSkipped);
    if (platform::GameObject* instruction = scene().find("InstructionText")) instruction->setActive(false);
    const board::GameManager* game = board::GameManager::instance();
    // The tutorial has no won panel: it shows confetti and goes on to the next load.
    if (game && game->isTutorialLvl) {
        board::MainManager* main = board::MainManager::instance();
        if (main && main->confetti) main->confetti->setActive(true);
        if (main) main->PlayOneShot("Confetti");
        if (tutorialAnim) tutorialAnim->gameObject().setActive(false);
        // Stored before the load, so that a later start opens the menu and does not go straight
        // into a level again.
        board::keys::IsTutorialPlayed().set(engine().prefs(), true);
        levelFlow_->LoadLevel(false);
        return;
    }
    won_->open(isSkipped);
}

void UIManager::AddCurrency(float value, int currency) { data::Wallet::AddCurrency(engine().prefs(), value, currency); }

void UIManager::UpdateCurrency() { data::Wallet::UpdateCurrency(engine().prefs()); }

void UIManager::CoinSended() {
    // With the shop open the step is only noted. ShopClosed calls this method again, which then
    // goes past this check.
    if (shopOpen && shopOpen()) {
        coinSendedWaiting_ = true;
        return;
    }
    coinSendedWaiting_ = false;
    platform::PrefStore& prefs = engine().prefs();
    // Gift boxes come before the progress box. A hook that returns true has opened its box, and
    // nothing is loaded here, so going on is left to that box. On false the flow falls through to
    // the next choice.
    if (board::keys::PickedKeys().get(prefs) >= 3 && openGiftBoxes) {
        won_->hide();
        if (openGiftBoxes()) return;
    }
    if (board::keys::ProgressVal().get(prefs) >= 1.0f && openProgressBox) {
        won_->hide();
        if (openProgressBox()) return;
    }
    const int mode = board::keys::CurrModeNum().get(prefs);
    // Play moves to the newest unlocked level and not to the one after the level just won:
    // replaying level 3 with level 8 unlocked leads on to 8.
    board::keys::CurrLvlNum().set(prefs, board::keys::LvlUnlocked(mode).get(prefs));
    // The panel stays on screen, its counter full, until the fade covers it.
    isWonPanelOpened = false;
    levelFlow_->LoadLevel(false);
}

void UIManager::ShopClosed() {
    if (coinSendedWaiting_) CoinSended();
}

void UIManager::GameLose() {
    // Ignores a loss that arrives after the level has been won, lost or left for home.
    if (!isGameplaying) return;
    isGameplaying = false;
    playSound("GameLose");
    GamePlayPanelOnOff(false, 0, 0.1f);
    // Out of time while paused: the lose panel takes the pause panel's place.
    closeLevelPanels();
    // Must follow closeLevelPanels, which hides the lose panel along with the others.
    lose_->show();
    levelLost.raise();
    data::countLevelLost(engine());
    showInterstitial();
}

// What a level in play may have open or pending: gone when it ends or is left.
void UIManager::closeLevelPanels() {
    modeNotice_->cancel();
    // The no-more-moves panel opens after a delay; a call still pending would otherwise bring it
    // up over the result or the next level.
    cancelInvoke("ShowNoMorePanel");
    noMoreMoves_->hide();
    pause_->hide();
    lose_->hide();
}

void UIManager::ShowNoMorePanel() {
    noMoreMoves_->ShowNoMorePanel();
    // The panel may decline to open, so listeners are told only once it is really on screen.
    if (noMoreMoves_->shown()) noMoreMovesShown.raise();
}

void UIManager::AddXtraTubeInLevel() {
    ++tubesAdded;
    // The first extra tube leaves the button usable and the second disables it. The button is only
    // switched off here, so enabling it for a new level is done elsewhere.
    if (tubesAdded > 1 && powerUps_->xtratubeBtn) powerUps_->xtratubeBtn->interactable = false;
}

bool UIManager::IsPointerOverUIElement() const {
    return engine().ui().isPointerOverUIElement(engine().input().pointerPosition());
}

void UIManager::BlastTubeConfetti(platform::Vec3 position) {
    // If no confetti object can be created, the sound still plays.
    if (platform::GameObject* confetti = engine().instantiate(tubeConfetti)) confetti->transform().setPosition(position);
    playSound("Confetti");
}

// Unlike CoinSended and the home button, this leaves CurrLvlNum alone, so retry stays on the same
// level even when a later one is unlocked.
void UIManager::UI_Game_RetryBtn() {
    playClick();
    closeLevelPanels();
    levelFlow_->LoadLevel(false);
    showInterstitial();
}

void UIManager::UI_Game_HomeBtn(bool isGameWon) {
    // A second tap on home does nothing until another action has overwritten lastBtnPressed.
    if (lastBtnPressed == "HomeBtn") return;
    lastBtnPressed = "HomeBtn";
    playClick();
    isGameplaying = false;
    closeLevelPanels();
    isWonPanelOpened = false;
    // The fade routine runs on this object and is dropped with it, so the captured pointer is
    // valid whenever the callback is called. The changes wait for full cover, so the player does
    // not see the panels being swapped.
    FadeInOutPanel([this, isGameWon](bool covered) {
        // False means another fade was already running and the screen is not covered for this one.
        if (!covered) return;
        platform::PrefStore& prefs = engine().prefs();
        const int mode = board::keys::CurrModeNum().get(prefs);
        board::keys::CurrLvlNum().set(prefs, board::keys::LvlUnlocked(mode).get(prefs));
        // Coming from a win, the coins are paid here because leaving skips the collect step that
        // would normally lead to CoinSended. The counters are updated only if payCoins reports a
        // payment.
        if (isGameWon && won_->payCoins()) UpdateCurrency();
        won_->hide();
        if (OfflineRewardCheck) OfflineRewardCheck();
        if (showMainMenu && showMainMenu()) {
            if (platform::GameObject* panel = gameplay_->gameplayB) panel->setActive(false);
            GamePlayPanelOnOff(false, 0, 1);
            // The newest unlocked level, stored as current above, is built behind the menu;
            // nothing has to follow, so the callback is empty.
            if (board::GameManager* game = board::GameManager::instance()) game->InstantiateNewLevel([](bool) {});
            return;
        }
        // With no menu to go to, home plays the level it built.
        levelFlow_->startLevel();
    });
}

}  // namespace flow
