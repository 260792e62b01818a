// The coordinator: set-up of the panels, the board's signals turned into reactions, routing.
#include "flow/ui_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "board/board_events.h"
#include "board/game_manager.h"
#include "board/haptics_manager.h"
#include "board/main_manager.h"
#include "board/player_keys.h"
#include "data/level_counts.h"
#include "data/fly_ins/coins_collector.h"
#include "data/mobile_ad_manager.h"
#include "data/wallet.h"
#include "flow/flow_panels.h"
#include "flow/gameplay_panel.h"
#include "flow/handler_table.h"
#include "flow/leaderboard_panel.h"
#include "flow/level_flow.h"
#include "flow/level_grid_panel.h"
#include "flow/lose_panel.h"
#include "flow/main_menu.h"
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

// Set by the first UIManager to wake and emptied when that same one is destroyed.
platform::Handle<UIManager> UIManager::inst;

// The panels are only stored at this point, since awake_ is not yet set. awake() builds them and
// registers their handlers later.
UIManager::UIManager()
    : fade_(std::make_unique<ScreenFade>(*this)), levelFlow_(std::make_unique<LevelFlow>(*this)) {
    addFlowPanels(*this);
}

// Defined here because deleting what the unique_ptr members hold needs the complete types, which
// this file includes.
UIManager::~UIManager() = default;

void UIManager::resetStatics() {
    inst = {};
    isMusicOn = true;
    isVibrationOn = true;
    totalStars = 0;
    // Clearing the signals drops their listeners, so whoever still wants them must subscribe again
    // after a reset.
    gameplayPanelSet.clear();
    levelWon.clear();
    levelLost.clear();
    noMoreMovesShown.clear();
    savingsStored.clear();
    mainMenuShown.clear();
}

// Does not return: it names the missing type and ends the process. Code that can do without a
// panel uses find() and tests for null instead.
void UIManager::missingPanel(const char* type) {
    std::fprintf(stderr, "No panel of type %s\n", type);
    std::abort();
}

void UIManager::showInterstitial() { data::MobileAdManager::showInterstitial(); }

void UIManager::awake() {
    // A second UIManager does not take over from the first.
    if (!inst) inst = platform::handleTo(*this);
    buildPanels();
    if (platform::GameObject* root = canvasRoot()) ChangeFrontManger::FrontChange(*root);
    registerHandlers();
    listenToBoard();
    // Set last. Until now the passes above handled every stored panel; from here on addPanel()
    // must build and register a newcomer itself.
    awake_ = true;
}

void UIManager::buildPanels() {
    for (const auto& panel : panels_) panel->build();
    // The callback keeps a plain pointer, which stays valid as long as panels_ owns the review
    // panel.
    if (ReviewSystem* review = find<ReviewSystem>()) levelFlow_->showReviewPanel = [review] { review->show(); };
    // Nothing is decided behind it any more by the time the menu shows, so it starts hidden.
    if (const platform::Panel* updating = loadFlowPanel(*this, kUpdatingLayout, false))
        if (board::MainManager* main = board::MainManager::instance())
            main->updatingPanel = platform::handleTo(updating->gameObject());
    fade_->build();
}

// The reference is taken before the move, which empties `panel`. A panel added after awake() goes
// through the same steps as the others did: build, front change, handlers.
void UIManager::addPanel(std::unique_ptr<Panel> panel) {
    Panel& added = *panel;
    panels_.push_back(std::move(panel));
    if (!awake_) return;
    added.build();
    if (platform::GameObject* root = canvasRoot()) ChangeFrontManger::FrontChange(*root);
    if (handlers_) added.registerHandlers(*handlers_);
}

platform::GameObject* UIManager::canvasRoot() const {
    const platform::Canvas* canvas = scene().findObjectOfType<platform::Canvas>(true);
    return canvas ? &canvas->gameObject() : nullptr;
}

// The file is read on the first call only. Later calls return the same object, so a change to the
// file is not picked up while this UIManager lives.
const AppSettings& UIManager::appSettings() {
    if (!appSettings_) appSettings_ = readAppSettings(engine().resources().contentDir() / AppSettings::kFile, engine().log());
    return *appSettings_;
}

// Without an economy the default Rewards answers false to every question, so callers need no null
// test and CoinSended() goes straight on to the next level.
Rewards& UIManager::rewards() const {
    static Rewards none;
    return rewards_ ? *rewards_ : none;
}

// Empty functions are dropped here, which lets runStartUp() call each entry untested. Several runs
// for one step keep the order they were added in, and they must be added before start() reaches
// the step.
void UIManager::onStartUp(StartUpStep step, std::function<void()> run) {
    if (run) startUpSteps_[static_cast<size_t>(step)].push_back(std::move(run));
}

void UIManager::runStartUp(StartUpStep step) {
    for (const auto& run : startUpSteps_[static_cast<size_t>(step)]) run();
}

// The start-up, in a fixed order; the economy's steps run in their places.
void UIManager::start() {
    SetXtraTubeCount();
    SetUndoCount();
    SetHintCount();
    // Gameplay starts hidden, as the menu normally comes first.
    if (GameplayPanel* gameplay = find<GameplayPanel>(); gameplay && gameplay->gameplayB)
        gameplay->gameplayB->setActive(false);
    if (board::keys::IsTutorialPlayed().get(engine().prefs())) {
        // The stored level is built behind the menu by the board's own start.
        if (!showMainMenu()) startAtLevel = true;
    } else {
        // Until the tutorial has been won there is no menu; the player goes directly into a level.
        levelFlow_->startLevel();
    }
    rewards().OfflineRewardCheck();
    runStartUp(StartUpStep::SpinWheelCheck);
    runStartUp(StartUpStep::SetBgTheme);
    // The stars, currencies and settings are brought up to date here, so the economy's later steps
    // can rely on them.
    CountTotalStars();
    UpdateCurrency();
    SetSettingsPanel();
    // Runs the steps with values 2 to 9. A step added between TubesPanel1Check and SpecialOffer is
    // picked up by itself, but one added after SpecialOffer needs kStartUpStepCount changed too.
    for (int step = static_cast<int>(StartUpStep::TubesPanel1Check); step < kStartUpStepCount; ++step)
        runStartUp(static_cast<StartUpStep>(step));
    engine().services().ads.showBanner(platform::BannerPosition::Bottom);
}

void UIManager::onDestroy() {
    // The subscriptions and handlers call into this object, so they are let go as it is destroyed.
    // `inst` is emptied only if it points here, so another instance keeps its place.
    subscriptions_.clear();
    handlers_.reset();
    if (inst.get() == this) inst = {};
}

void UIManager::registerHandlers() {
    static constexpr Handler<UIManager> kHandlers[] = {
        {"UI_Game_RetryBtn", &UIManager::UI_Game_RetryBtn},
    };
    static constexpr IntHandler<UIManager> kIntHandlers[] = {
        {"UI_Game_HomeBtn", &UIManager::UI_Game_HomeBtnArg},
    };
    // The registry has to exist before the panels are asked to add their own handlers to it.
    handlers_ = std::make_unique<HandlerRegistry>(engine().ui().handlers());
    handlers_->add(*this, kHandlers);
    handlers_->add(*this, kIntHandlers);
    for (const auto& panel : panels_) panel->registerHandlers(*handlers_);
}

// The list is empty before awake() and after onDestroy(), when there is no registry.
const std::vector<std::string>& UIManager::handlerNames() const {
    static const std::vector<std::string> none;
    return handlers_ ? handlers_->names() : none;
}

void UIManager::listenToBoard() {
    using board::BoardEvents;
    // Starting from an empty list keeps a repeated call from subscribing twice, which would run
    // each reaction two times per signal.
    subscriptions_.clear();
    subscriptions_.emplace_back(BoardEvents::movesChanged, [this] { SetStarBarAndText(); });
    subscriptions_.emplace_back(BoardEvents::tubeCompleted,
                                [this](platform::Vec3 position) { BlastTubeConfetti(position); });
    subscriptions_.emplace_back(BoardEvents::pauseAllowed, [this](bool on) {
        if (GameplayPanel* gameplay = find<GameplayPanel>(); gameplay && gameplay->pauseBtn)
            gameplay->pauseBtn->interactable = on;
    });
    subscriptions_.emplace_back(BoardEvents::tutorialBuilt, [this] {
        if (tutorialAnim) tutorialAnim->gameObject().setActive(true);
    });
    // The animator's triggers are named after the step numbers, so step 2 fires the trigger "2".
    subscriptions_.emplace_back(BoardEvents::tutorialStepped, [this](int step, const std::string&) {
        if (tutorialAnim) tutorialAnim->setTrigger(std::to_string(step));
    });
    subscriptions_.emplace_back(BoardEvents::settled, [this] { GetHintMove(false); });
    subscriptions_.emplace_back(BoardEvents::won, [this](bool isSkipped) { GameWon(isSkipped); });
    subscriptions_.emplace_back(BoardEvents::lost, [this] { GameLose(); });
    subscriptions_.emplace_back(data::fly_ins::CoinsCollector::coinsSent, [this] { CoinSended(); });
}

// The order matters: the countdown may end the level, openPanels() then records any panel that
// opened, and keys() acts on that order in the same frame.
void UIManager::update() {
    if (GameplayPanel* gameplay = find<GameplayPanel>())
        gameplay->countdown(static_cast<float>(engine().time().deltaTime));
    openPanels();
    keys();
}

// Keys come as input; between them only the Timed countdown changes what is shown.
double UIManager::quietSeconds() const {
    const GameplayPanel* gameplay = find<GameplayPanel>();
    const double next = gameplay ? gameplay->secondsToNextTick() : kForever;
    const double scale = engine().time().timeScale;
    // A scale of 0 stops game time, so no tick will come; testing it here also avoids dividing by
    // zero.
    if (next >= kForever || !(scale > 0)) return kForever;
    // The tick is counted in game time and the result in real time: 0.5 s to go at a scale of 2 is
    // 0.25 s.
    return next / scale;
}

// Keys do what a tap on their button does, and nothing while a tap would reach nothing.
void UIManager::keys() {
    const platform::Input& input = engine().input();
    using platform::Key;
    // The fade swallows taps, so it has to swallow keys as well.
    if (fade_->running()) return;
    if (input.keyPressedThisFrame(Key::Escape) || input.keyPressedThisFrame(Key::Back)) back();
    const auto press = [this](platform::Button* button) {
        if (button) platform::clickLikeATap(engine().ui(), *button);
    };
    PowerUps* powerUps = find<PowerUps>();
    if (powerUps && input.keyPressedThisFrame(Key::U)) press(powerUps->undoBtn);
    if (powerUps && input.keyPressedThisFrame(Key::H)) press(powerUps->hintBtn);
    // Retry has buttons on the pause and lose panels; in play the key is the shortcut to them.
    const LosePanel* lose = find<LosePanel>();
    // Retry is called directly, not through a button, so this condition alone decides when the key
    // works: in play or with the lose panel up.
    if (input.keyPressedThisFrame(Key::R) && (isGameplaying || (lose && lose->shown()))) UI_Game_RetryBtn();
}

// A panel joins the open order when it is first seen open and leaves it when it closes; panels
// that open in the same frame stack in the order they were added.
const std::vector<Panel*>& UIManager::openPanels() {
    // Closed panels go first. If A and B are open and A is seen closed, then reopens, the order
    // becomes B, A. A panel that closes and reopens between two calls keeps its old place.
    std::erase_if(openOrder_, [](const Panel* panel) { return !panel->isOpen(); });
    for (const auto& panel : panels_)
        if (panel->isOpen() && std::find(openOrder_.begin(), openOrder_.end(), panel.get()) == openOrder_.end())
            openOrder_.push_back(panel.get());
    return openOrder_;
}

Panel* UIManager::topPanel() {
    const std::vector<Panel*>& open = openPanels();
    return open.empty() ? nullptr : open.back();
}

// The back key (Esc on a desktop) goes to the top-most open panel; one that passes hands it to
// the panel under it.
void UIManager::back() {
    // A copy, because back() can close panels or open others, and a further openPanels() call
    // would change openOrder_ under the loop.
    const std::vector<Panel*> open = openPanels();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if ((*it)->back() != Back::Passed) return;
}

void UIManager::SetGameplayPanel() {
    if (GameplayPanel* gameplay = find<GameplayPanel>()) gameplay->SetGameplayPanel();
    // The gameplay panel is set first, then each panel hears of the new level, and the signal
    // comes last, so its listeners find the panels ready.
    for (const auto& panel : panels_) panel->levelStarted();
    gameplayPanelSet.raise();
}

void UIManager::SetStarBarAndText() {
    if (GameplayPanel* gameplay = find<GameplayPanel>()) gameplay->SetStarBarAndText();
}

void UIManager::SetHintCount() {
    if (PowerUps* powerUps = find<PowerUps>()) powerUps->SetHintCount();
}

void UIManager::SetUndoCount() {
    if (PowerUps* powerUps = find<PowerUps>()) powerUps->SetUndoCount();
}

// The count is shown in two places, on the power-up and on the no-more-moves panel, and both must
// change together.
void UIManager::SetXtraTubeCount() {
    if (PowerUps* powerUps = find<PowerUps>()) powerUps->SetXtraTubeCount();
    if (NoMoreMovesPanel* noMoreMoves = find<NoMoreMovesPanel>()) noMoreMoves->SetXtraTubeCount();
}

void UIManager::GamePlayPanelOnOff(bool canClick, float value, float speed) {
    if (GameplayPanel* gameplay = find<GameplayPanel>()) gameplay->GamePlayPanelOnOff(canClick, value, speed);
}

int UIManager::EarnedStars() const {
    const GameplayPanel* gameplay = find<GameplayPanel>();
    return gameplay ? gameplay->EarnedStars() : 0;
}

void UIManager::CountTotalStars() {
    board::GameManager* game = board::GameManager::instance();
    // Without a GameManager the previous total stands.
    if (!game) return;
    const platform::PrefStore& prefs = engine().prefs();
    totalStars = 0;
    for (size_t i = 0; i < game->modes.size(); ++i) {
        board::Modes& mode = game->modes[i];
        // The stored keys number the modes from 1, while the vector counts from 0.
        const int m = static_cast<int>(i) + 1;
        mode.achievedStars = 0;
        // A merged or edited unlock can lie past the last level; no level beyond it has stars.
        const int unlocked = std::min(board::keys::LvlUnlocked(m).get(prefs), mode.totalLvls + 1);
        // The unlocked level itself is left out, as it has not been won yet: an unlock of 5 counts
        // levels 1 to 4. With 100 levels and a stored unlock of 250, the limit is 101 and levels 1
        // to 100 are counted.
        for (int n = 1; n < unlocked; ++n) mode.achievedStars += board::keys::LvlStars(m, n).get(prefs);
        totalStars += mode.achievedStars;
    }
}

// Carries the stored switches to everything that acts on them: the statics, the haptics, the music
// and the panel's sprites. Call it after any write to those keys. Only a stored 1 counts as on.
void UIManager::SetSettingsPanel() {
    const platform::PrefStore& prefs = engine().prefs();
    isAudioOn = board::keys::Audio().get(prefs) == 1;
    isMusicOn = board::keys::Music().get(prefs) == 1;
    isVibrationOn = board::keys::Vibration().get(prefs) == 1;
    board::HapticsManager::IsVibrationOn = isVibrationOn;
    engine().audio().setMusicEnabled(isMusicOn);
    if (SettingsPanel* settings = find<SettingsPanel>()) settings->refresh();
}

void UIManager::FadeInOutPanel(std::function<void(bool)> callback) { fade_->FadeInOutPanel(std::move(callback)); }

void UIManager::GameWon(bool isSkipped) {
    // A second win signal for the same level stops here, so the win is not handled twice.
    if (isWonPanelOpened) return;
    // A normal win counts only in play. A skip also counts outside play, provided a level exists.
    if (!isGameplaying && !(isSkipped && board::LevelManager::instance())) return;
    isGameplaying = false;
    closeLevelPanels();
    // Raised before the tutorial branch, so listeners hear of a tutorial win too.
    levelWon.raise(isSkipped);
    if (platform::GameObject* instruction = scene().find("InstructionText")) instruction->setActive(false);
    const board::GameManager* game = board::GameManager::instance();
    // The tutorial has no won panel. It shows confetti, stores that it was played, so that the
    // next start-up goes to the menu, and loads the next level.
    if (game && game->isTutorialLvl) {
        board::MainManager* main = board::MainManager::instance();
        if (main && main->confetti) main->confetti->setActive(true);
        if (main) main->PlayOneShot("Confetti");
        if (tutorialAnim) tutorialAnim->gameObject().setActive(false);
        board::keys::IsTutorialPlayed().set(engine().prefs(), true);
        levelFlow_->LoadLevel(false);
        return;
    }
    if (WonPanel* won = find<WonPanel>()) won->open(isSkipped);
}

void UIManager::winBySkip() {
    // Past the one-star limit: a skipped Classic level earns no stars.
    if (const GameplayPanel* gameplay = find<GameplayPanel>()) movesUsed = gameplay->moves1Star + 1;
    GameWon(true);
}

void UIManager::AddCurrency(float value, int currency) { data::Wallet::AddCurrency(engine().prefs(), value, currency); }

void UIManager::UpdateCurrency() { data::Wallet::UpdateCurrency(engine().prefs()); }

// Chooses what follows a win's coins: wait for the shop, else the gift boxes, else the progress
// box, else the next level. The first one that opens ends the choice.
void UIManager::CoinSended() {
    Rewards& economy = rewards();
    if (economy.shopOpen()) {
        coinSendedWaiting_ = true;
        return;
    }
    coinSendedWaiting_ = false;
    WonPanel* won = find<WonPanel>();
    // Hides the won panel before trying to open the boxes. If the opening reports false, the
    // choice moves on with the panel already hidden.
    const auto leaveFor = [&](bool (Rewards::*open)()) {
        if (won) won->hide();
        return (economy.*open)();
    };
    if (economy.giftBoxesDue() && leaveFor(&Rewards::openGiftBoxes)) return;
    if (economy.progressBoxDue() && leaveFor(&Rewards::openProgressBox)) return;
    // Makes the furthest unlocked level the current one before the load is requested.
    storeFurthestLevel();
    // The panel stays on screen, its counter full, until the fade covers it.
    isWonPanelOpened = false;
    levelFlow_->LoadLevel(false);
}

void UIManager::ShopClosed() {
    // Does nothing unless a win is waiting. CoinSended() asks shopOpen() again, so the shop must
    // already report itself closed or the wait goes on.
    if (coinSendedWaiting_) CoinSended();
}

void UIManager::GameLose() {
    // Once play has ended, by a win or an earlier loss, a further lost signal is ignored. This
    // also makes the loss count once.
    if (!isGameplaying) return;
    isGameplaying = false;
    playSound("GameLose");
    GamePlayPanelOnOff(false, 0, 0.1f);
    // Out of time while paused: the lose panel takes the pause panel's place.
    closeLevelPanels();
    if (LosePanel* lose = find<LosePanel>()) lose->show();
    levelLost.raise();
    data::countLevelLost(engine());
    showInterstitial();
}

void UIManager::closeLevelPanels() {
    // A no-more-moves panel still waiting on its delay would otherwise open over the won or lose
    // panel.
    cancelInvoke("ShowNoMorePanel");
    for (const auto& panel : panels_) panel->levelEnded();
}

void UIManager::ShowNoMorePanel() {
    NoMoreMovesPanel* noMoreMoves = find<NoMoreMovesPanel>();
    if (!noMoreMoves) return;
    noMoreMoves->ShowNoMorePanel();
    // The panel may decline to open, so the signal is raised only when it is really on screen.
    if (noMoreMoves->shown()) noMoreMovesShown.raise();
}

// The dead-end text is hidden in any case, the panel only when `closePanel` is set.
void UIManager::clearDeadEnd(bool closePanel) {
    if (GameplayPanel* gameplay = find<GameplayPanel>(); gameplay && gameplay->gpNmmTxt)
        gameplay->gpNmmTxt->setActive(false);
    if (NoMoreMovesPanel* noMoreMoves = find<NoMoreMovesPanel>(); noMoreMoves && closePanel) noMoreMoves->hide();
}

void UIManager::AddXtraTubeInLevel() {
    ++tubesAdded;
    PowerUps* powerUps = find<PowerUps>();
    // Two tubes per level: after the first the button still works, after the second it is switched
    // off.
    if (tubesAdded > 1 && powerUps && powerUps->xtratubeBtn) powerUps->xtratubeBtn->interactable = false;
}

bool UIManager::IsPointerOverUIElement() const {
    return engine().ui().isPointerOverUIElement(engine().input().pointerPosition());
}

void UIManager::BlastTubeConfetti(platform::Vec3 position) {
    if (platform::GameObject* confetti = engine().instantiate(tubeConfetti)) confetti->transform().setPosition(position);
    playSound("Confetti");
}

// False when there is no menu or it does not open. start() and UI_Game_HomeBtn() then fall back on
// playing a level.
bool UIManager::showMainMenu() {
    MainMenu* menu = find<MainMenu>();
    return menu && menu->show();
}

void UIManager::fadeMainMenu(float alpha, float speed) {
    if (MainMenu* menu = find<MainMenu>()) menu->fade(alpha, speed);
}

// Looks up the current mode and makes its highest unlocked level the current one: in mode 2 with
// level 15 unlocked, CurrLvlNum becomes 15.
int UIManager::storeFurthestLevel() {
    platform::PrefStore& prefs = engine().prefs();
    const int level = board::keys::LvlUnlocked(board::keys::CurrModeNum().get(prefs)).get(prefs);
    board::keys::CurrLvlNum().set(prefs, level);
    return level;
}

bool UIManager::leaveWonPanel() {
    WonPanel* won = find<WonPanel>();
    // Must be read before the two lines below clear it. The flag alone is not enough, because
    // CoinSended() lowers it while the panel is still on screen.
    const bool wasOpen = isWonPanelOpened || (won && won->shown());
    isWonPanelOpened = false;
    if (won) won->hide();
    return wasOpen;
}

void UIManager::openModes() {
    if (ModesPanel* modes = find<ModesPanel>()) modes->show();
}

void UIManager::openPages(int mode) {
    if (PagesPanel* pages = find<PagesPanel>()) {
        // The pages are built for the mode before they show, so those of another mode are never
        // seen.
        pages->buildPages(mode);
        pages->show();
    }
}

// Shows the pages as they were last built. After closeLevelSelection() has destroyed them, use
// openPages() instead.
void UIManager::backToPages() {
    if (PagesPanel* pages = find<PagesPanel>()) pages->show();
}

void UIManager::openLevelGrid(int mode, int first, int last) {
    if (LevelGridPanel* grid = find<LevelGridPanel>()) {
        grid->buildLevels(mode, first, last);
        grid->show();
        // Comes last, when the level entries it moves to have been built.
        grid->snapToUnlocked();
    }
}

void UIManager::closeLevelSelection() {
    if (PagesPanel* pages = find<PagesPanel>()) pages->destroyPages();
    if (LevelGridPanel* grid = find<LevelGridPanel>()) grid->destroyLevels();
}

void UIManager::stopSelectionTweens() {
    if (PagesPanel* pages = find<PagesPanel>()) pages->stopTweens();
    if (LevelGridPanel* grid = find<LevelGridPanel>()) grid->stopTweens();
}

void UIManager::UI_Game_RetryBtn() {
    playClick();
    // Retry can come from the pause or lose panel, so whatever is open over the level is closed
    // before the load.
    closeLevelPanels();
    levelFlow_->LoadLevel(false);
    showInterstitial();
}

// From the won panel too: its coins were stored when they were earned and land as it closes.
void UIManager::UI_Game_HomeBtn(bool) {
    // Ignores repeated presses until another value is written to lastBtnPressed, so one trip home
    // is not started twice.
    if (lastBtnPressed == "HomeBtn") return;
    lastBtnPressed = "HomeBtn";
    playClick();
    isGameplaying = false;
    closeLevelPanels();
    FadeInOutPanel([this](bool covered) {
        // False means another fade is running and the screen is not covered, so the switch to the
        // menu must not happen in view.
        if (!covered) return;
        storeFurthestLevel();
        leaveWonPanel();
        rewards().OfflineRewardCheck();
        // With the menu up, the gameplay panel is hidden and a level is built behind it. The empty
        // callback is there because nothing has to follow that build.
        if (showMainMenu()) {
            if (GameplayPanel* gameplay = find<GameplayPanel>(); gameplay && gameplay->gameplayB)
                gameplay->gameplayB->setActive(false);
            GamePlayPanelOnOff(false, 0, 1);
            if (board::GameManager* game = board::GameManager::instance()) game->InstantiateNewLevel([](bool) {});
            return;
        }
        // With no menu to go to, home plays the level it built.
        levelFlow_->startLevel();
    });
}

}  // namespace flow
