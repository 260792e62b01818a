// The coordinator's panel list as a player meets it: what Esc does on each panel when it is on top,
// the economy's seams reached where the game flow leads through them, and the ways out of the won
// panel that must leave the game at rest with the win's coins kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/main_manager.h"
#include "economy/coin_chest_panel.h"
#include "economy/gems_bank_panel.h"
#include "economy/gift_box_system.h"
#include "economy/progression_box_system.h"
#include "economy/shop_panel.h"
#include "economy/spin_wheel.h"
#include "support/board_world.h"
#include "flow/gameplay_panel.h"
#include "flow/leaderboard_panel.h"
#include "flow/level_grid_panel.h"
#include "flow/lose_panel.h"
#include "flow/main_menu.h"
#include "flow/mode_notice.h"
#include "flow/modes_panel.h"
#include "flow/no_more_moves_panel.h"
#include "flow/out_btn_click.h"
#include "flow/pages_panel.h"
#include "flow/pause_panel.h"
#include "flow/privacy_panel.h"
#include "flow/reward_scale.h"
#include "flow/review_system.h"
#include "flow/rewards.h"
#include "flow/screen_fade.h"
#include "flow/settings_panel.h"
#include "flow/ui_manager.h"
#include "flow/won_panel.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"

namespace flow {
namespace {

using board::CurrMode;
using board::GameManager;
using board::testing::BoardWorld;
using board::testing::setMode;

// Gives the rows a board that is merely in play. It passes 4 where playAndWin passes 2 by default,
// and none of its users pours on it.
board::ColorWaterLevel fourPours() { return board::testing::fourPourLevel(4); }

// Mode and level index are set before play, so the win counts for Classic level 0; that is why
// later tests expect currLvlNum to be 1 once the next level starts. After the winning pours it
// runs 3.5 more seconds, because callers press the won panel's buttons or read the stored coins as
// soon as this returns.
void playAndWin(BoardWorld& world, int minMoves = 2) {
    setMode(CurrMode::Classic);
    GameManager::currLvlNum = 0;
    world.play(board::testing::fourPourLevel(minMoves));
    board::testing::winFourPourLevel(world);
    world.advanceSeconds(3.5);
}

// False at once if the coordinator refuses the menu, otherwise steps until the menu's alpha is
// exactly 1 or 3 seconds have passed. A missing mainPanel counts as not ready yet. The rows below
// drop the result, so a menu that failed to come up shows there as a wrong top panel.
bool showMenu(BoardWorld& world) {
    return world.ui().showMainMenu() &&
           world.stepUntil([&] { return world.ui().mainPanel && world.ui().mainPanel->alpha == 1.0f; }, 3.0);
}

// Runs a UI handler by its registered name, as a widget would reach it, then steps two frames for
// the effect. A fatal assertion returns only from this helper: the test is marked failed, but its
// caller goes on to its next line.
void call(BoardWorld& world, const char* handler) {
    const auto* run = world.engine().ui().handlers().find(handler);
    ASSERT_NE(run, nullptr) << handler;
    (*run)();
    world.stepFrames(2);
}

// Handlers that take an int have their own lookup, so a name registered as one kind is asked for
// through the matching helper.
void callInt(BoardWorld& world, const char* handler, int value) {
    const auto* run = world.engine().ui().handlers().findInt(handler);
    ASSERT_NE(run, nullptr) << handler;
    (*run)(value);
    world.stepFrames(2);
}

// Esc on each panel while it is the top-most open one: the table the game keeps.
struct EscRow {
    // The name topPanel() must report before Esc is pressed. Names may repeat, since one panel can
    // answer differently by state: "gift boxes" has one row with keys in hand and one with the
    // keys used.
    const char* panel;
    // Brings a fresh world to the state under test. It may return while a screen fade is still
    // running, as the test waits for that itself.
    std::function<void(BoardWorld&)> open;
    // It may step the world further when the answer takes longer than the few frames the test
    // gives it.
    std::function<bool(BoardWorld&)> after;  // what holds once Esc has been handled
};

// Built once on first use and shared by two tests. The lambdas capture nothing and get their world
// as an argument, so no row depends on another. Steps joined by commas run left to right, so the
// menu is up before a handler or widget that needs it is used.
const std::vector<EscRow>& escTable() {
    static const std::vector<EscRow> rows = {
        {"review",
         [](BoardWorld& w) { w.ui().panel<ReviewSystem>().show(); },
         [](BoardWorld& w) { return !w.ui().panel<ReviewSystem>().shown(); }},
        {"age and retry",
         [](BoardWorld& w) { showMenu(w), w.ui().panel<OutBtnClick>().OpenAgePanel(); },
         [](BoardWorld& w) { return !w.ui().panel<OutBtnClick>().isOpen(); }},
        {"age and retry",
         [](BoardWorld& w) { showMenu(w), w.ui().panel<OutBtnClick>().RetryBtnClick(); },
         [](BoardWorld& w) { return !w.ui().panel<OutBtnClick>().isOpen(); }},
        {"privacy",
         [](BoardWorld& w) {
             // Undoes the 1 that the test stores before every row, and does so before the menu is
             // shown, so that the menu comes up with the privacy panel over it. Esc must then
             // leave both open.
             w.engine().prefs().setInt("PrivacyAccepted", 0);
             showMenu(w);
         },
         [](BoardWorld& w) { return w.ui().panel<PrivacyPanel>().shown() && w.ui().panel<MainMenu>().isOpen(); }},
        {"settings",
         [](BoardWorld& w) { showMenu(w), call(w, "UI_Main_Settings"); },
         [](BoardWorld& w) { return !w.ui().panel<SettingsPanel>().shown() && w.ui().panel<MainMenu>().isOpen(); }},
        {"modes",
         [](BoardWorld& w) { showMenu(w), call(w, "UI_Main_ShowModePanel"); },
         [](BoardWorld& w) { return !w.ui().panel<ModesPanel>().shown(); }},
        {"pages",
         [](BoardWorld& w) { showMenu(w), call(w, "UI_Main_ShowModePanel"), callInt(w, "UI_MP_ModesToSubLvl", 1); },
         [](BoardWorld& w) { return !w.ui().panel<PagesPanel>().shown() && w.ui().panel<ModesPanel>().shown(); }},
        {"level grid",
         [](BoardWorld& w) {
             // Goes down the player's path, menu to modes to pages to grid, so that the pages
             // panel is there to come back to when Esc closes the grid.
             showMenu(w), call(w, "UI_Main_ShowModePanel"), callInt(w, "UI_MP_ModesToSubLvl", 1);
             callInt(w, "UI_SLP_MainBtn", 1);
         },
         [](BoardWorld& w) { return !w.ui().panel<LevelGridPanel>().shown() && w.ui().panel<PagesPanel>().shown(); }},
        {"pause",
         [](BoardWorld& w) { w.play(fourPours()), call(w, "UI_Game_PauseBtn"); },
         [](BoardWorld& w) { return !w.ui().panel<PausePanel>().shown() && UIManager::isGameplaying; }},
        {"mode notice",
         [](BoardWorld& w) { w.play(fourPours()), w.ui().panel<ModeNotice>().OpenModeNotifPanel(); },
         [](BoardWorld& w) { return !w.ui().panel<ModeNotice>().shown() && !w.ui().panel<PausePanel>().shown(); }},
        {"gameplay",  // the extra-tube gift on the gameplay panel
         [](BoardWorld& w) {
             w.play(fourPours());
             // Switched on directly instead of being earned in play. The gift is part of the
             // gameplay panel, so the top panel's name stays "gameplay"; Esc has to take the gift
             // away and must not go on to pause.
             w.ui().panel<GameplayPanel>().gpPowerTutPanel->setActive(true);
         },
         [](BoardWorld& w) { return !w.ui().panel<GameplayPanel>().giftShown() && !w.ui().panel<PausePanel>().shown(); }},
        {"no more moves",
         [](BoardWorld& w) { w.play(fourPours()), w.ui().ShowNoMorePanel(); },
         [](BoardWorld& w) { return !w.ui().panel<NoMoreMovesPanel>().shown() && !w.ui().panel<PausePanel>().shown(); }},
        {"gameplay",  // in play with nothing over it: Esc pauses
         [](BoardWorld& w) { w.play(fourPours()); },
         [](BoardWorld& w) { return w.ui().panel<PausePanel>().shown(); }},
        {"won",
         [](BoardWorld& w) { playAndWin(w); },
         [](BoardWorld& w) { return w.ui().panel<WonPanel>().shown() && !w.ui().panel<PausePanel>().shown(); }},
        {"lose",
         [](BoardWorld& w) { w.play(fourPours()), w.ui().GameLose(), w.stepFrames(2); },
         [](BoardWorld& w) { return w.ui().panel<LosePanel>().shown() && !w.ui().panel<PausePanel>().shown(); }},
        {"leaderboard",
         [](BoardWorld& w) { showMenu(w), w.ui().panel<LeaderboardPanel>().leaderboardPanel->setActive(true); },
         [](BoardWorld& w) { return w.ui().panel<LeaderboardPanel>().isOpen(); }},
        {"gift boxes",  // keys in hand: they are used first
         [](BoardWorld& w) {
             // Stored before the panel opens. No box is clicked in this row, so all three keys are
             // still unused when Esc comes and the panel has to stay.
             w.engine().prefs().setInt("PickedKeys", 3);
             w.ui().panel<economy::GiftBoxSystem>().open();
         },
         [](BoardWorld& w) { return w.ui().panel<economy::GiftBoxSystem>().shown() && !UIManager::isGameplaying; }},
        {"gift boxes",  // the keys used and Continue offered: Esc continues
         [](BoardWorld& w) {
             w.engine().prefs().setInt("PickedKeys", 3);
             auto& boxes = w.ui().panel<economy::GiftBoxSystem>();
             boxes.open();
             // The boxes are clicked only after the fade is over, one click for each of the three
             // keys; the 2.5 seconds after them let Continue appear.
             w.stepUntil([&] { return !w.ui().fade().running(); }, 3.0);
             for (int n = 1; n <= 3; ++n) boxes.UI_OnBoxClick(n);
             w.advanceSeconds(2.5);
         },
         [](BoardWorld& w) {
             // Continuing leads through a fade into a level, so the wait needs both the gameplay
             // flag and a finished fade. The panel is checked after that wait, not while the
             // change is under way.
             return w.stepUntil([&] { return UIManager::isGameplaying && !w.ui().fade().running(); }, 5) &&
                    !w.ui().panel<economy::GiftBoxSystem>().shown();
         }},
        {"progression box",  // before the claim: a skip would forfeit the skin
         [](BoardWorld& w) { w.ui().panel<economy::ProgressionBoxSystem>().OpenProgressPanel(); },
         [](BoardWorld& w) { return w.ui().panel<economy::ProgressionBoxSystem>().shown() && !UIManager::isGameplaying; }},
        {"progression box",  // the skin given: Esc leaves
         [](BoardWorld& w) {
             auto& box = w.ui().panel<economy::ProgressionBoxSystem>();
             box.OpenProgressPanel();
             w.stepUntil([&] { return !w.ui().fade().running(); }, 3.0);
             // This call is what sets the row apart from the one above: with the reward given, the
             // same Esc must leave the panel and lead into play.
             box.GiveProgressReward();
         },
         [](BoardWorld& w) {
             return w.stepUntil([&] { return UIManager::isGameplaying && !w.ui().fade().running(); }, 5) &&
                    !w.ui().panel<economy::ProgressionBoxSystem>().shown();
         }},
        {"coin chest",  // its close button's way: closed, the menu under it
         [](BoardWorld& w) { showMenu(w), w.pressWidget("mmCoinChestBar"); },
         [](BoardWorld& w) {
             return !w.ui().panel<economy::CoinChestPanel>().isOpen() && w.ui().panel<MainMenu>().isOpen();
         }},
        {"gems bank",
         [](BoardWorld& w) { showMenu(w), w.pressWidget("mmGemsBankBar"); },
         [](BoardWorld& w) {
             return !w.ui().panel<economy::GemsBankPanel>().isOpen() && w.ui().panel<MainMenu>().isOpen();
         }},
        {"spin wheel",  // no free spin due: the spin panel closes
         [](BoardWorld& w) { showMenu(w), w.pressWidget("mmSpinBtn"); },
         [](BoardWorld& w) {
             const economy::SpinWheel& wheel = w.ui().panel<economy::SpinWheel>();
             return !wheel.isOpen() && w.ui().panel<MainMenu>().isOpen();
         }},
        {"spin wheel",  // the free spin due: the wheel closes while no spin runs
         [](BoardWorld& w) { showMenu(w), w.clock().advanceHours(25), w.pressWidget("mmSpinBtn"); },
         [](BoardWorld& w) {
             const economy::SpinWheel& wheel = w.ui().panel<economy::SpinWheel>();
             return !wheel.isOpen() && w.ui().panel<MainMenu>().isOpen();
         }},
        {"spin wheel",  // during a spin Esc is refused
         [](BoardWorld& w) {
             // The clock moves on before the button is pressed, so the free spin is already due
             // when the panel opens.
             showMenu(w), w.clock().advanceHours(25), w.pressWidget("mmSpinBtn");
             w.stepUntil([&] { return !w.ui().fade().running(); }, 3);
             // Starts the spin after the fade has ended. The test's Esc follows while it runs, and
             // the row then asks for wheelOpen(), since the wheel itself has to stay.
             w.pressWidget("spinBtn");
         },
         [](BoardWorld& w) { return w.ui().panel<economy::SpinWheel>().wheelOpen(); }},
        {"shop",
         [](BoardWorld& w) { showMenu(w), w.pressWidget("mmShopBtn"); },
         [](BoardWorld& w) { return !w.ui().panel<economy::ShopPanel>().shown() && w.ui().panel<MainMenu>().isOpen(); }},
        {"shop",  // the get-coin panel over it closes first
         [](BoardWorld& w) {
             showMenu(w), w.pressWidget("mmShopBtn");
             // The get-coin panel is a member of the shop, so the top panel is still named "shop".
             // One Esc must close the inner panel and leave the shop shown.
             w.ui().panel<economy::ShopPanel>().getCoin.ShowGetCoinPanel();
         },
         [](BoardWorld& w) {
             const economy::ShopPanel& shop = w.ui().panel<economy::ShopPanel>();
             return !shop.getCoin.shown() && shop.shown();
         }},
        {"main menu",
         [](BoardWorld& w) { showMenu(w); },
         [](BoardWorld& w) { return w.ui().panel<MainMenu>().isOpen() && !w.ui().panel<PausePanel>().shown(); }},
    };
    return rows;
}

// Every row runs in a new world, so nothing a row stores or opens reaches the next. The row opens
// its panel, the fade runs out, the top panel's name is checked, and only then is Esc pressed and
// the row's condition asked. A failed ASSERT ends the whole test, leaving later rows unrun, while
// a wrong answer to Esc is reported and the loop goes on.
TEST(EscTable, EachPanelOnTopAnswersEscAsTheTableSays) {
    for (const EscRow& row : escTable()) {
        SCOPED_TRACE(row.panel);
        BoardWorld world;
        // Set before the row opens anything, so that the privacy panel does not come up over the
        // menu in rows about other panels.
        world.engine().prefs().setInt("PrivacyAccepted", 1);
        row.open(world);
        ASSERT_TRUE(world.stepUntil([&] { return !world.ui().fade().running(); }, 3.0));
        const Panel* top = world.ui().topPanel();
        ASSERT_NE(top, nullptr);
        // Without this check a row could pass for the wrong reason: "closed after Esc" also holds
        // for a panel that never opened.
        ASSERT_EQ(top->name(), row.panel);
        world.pressKey(platform::Key::Escape);
        world.stepFrames(3);
        EXPECT_TRUE(row.after(world));
    }
}

// Keeps the table complete: a panel added to the coordinator without a row fails here by name. The
// opposite slip, a row naming a panel that does not exist, is caught by the name check in the test
// above.
TEST(EscTable, EveryPanelOfTheGameHasARow) {
    BoardWorld world;
    std::vector<std::string> rows;
    for (const EscRow& row : escTable()) rows.emplace_back(row.panel);
    for (const auto& panel : world.ui().panels()) {
        if (panel->name() == "power-ups") continue;  // buttons on the gameplay panel, never open on its own
        EXPECT_NE(std::find(rows.begin(), rows.end(), std::string(panel->name())), rows.end()) << panel->name();
    }
}

// Opens two panels over a running board and presses Esc three times. The first closes the mode
// notice, the second the no-more-moves panel, and the third finds nothing over the board and
// pauses. The test steps no frames between a key and its checks, so each answer must hold as soon
// as pressKey returns.
TEST(EscTable, EscGoesToThePanelOpenedLastAndThenToTheOneUnderIt) {
    BoardWorld world;
    world.play(fourPours());
    world.ui().ShowNoMorePanel();
    world.ui().panel<ModeNotice>().OpenModeNotifPanel();
    world.stepFrames(2);
    ASSERT_EQ(world.ui().topPanel()->name(), "mode notice");
    world.pressKey(platform::Key::Escape);
    EXPECT_FALSE(world.ui().panel<ModeNotice>().shown());
    EXPECT_TRUE(world.ui().panel<NoMoreMovesPanel>().shown());
    world.pressKey(platform::Key::Escape);
    EXPECT_FALSE(world.ui().panel<NoMoreMovesPanel>().shown());
    EXPECT_FALSE(world.ui().panel<PausePanel>().shown()) << "one Esc, one panel";
    world.pressKey(platform::Key::Escape);
    EXPECT_TRUE(world.ui().panel<PausePanel>().shown());
}

// The economy's side of the seams, as a fake that records what the flow asked.
struct FakeRewards : Rewards {
    // The first three are the answers to the flow's questions; opens is what both open calls
    // return, so false plays a reward that is due but cannot be shown.
    bool shop = false, keys = false, box = false, opens = true;
    // Mutable because shopOpen() is const and still has to be recorded. The two "due" questions
    // are left out of the record, which lets a test read the last entry as the last action asked
    // for.
    mutable std::vector<std::string> calls;
    bool shopOpen() const override { return calls.push_back("shopOpen"), shop; }
    bool giftBoxesDue() const override { return keys; }
    bool openGiftBoxes() override { return calls.push_back("openGiftBoxes"), opens; }
    bool progressBoxDue() const override { return box; }
    bool openProgressBox() override { return calls.push_back("openProgressBox"), opens; }
    void OfflineRewardCheck() override { calls.push_back("OfflineRewardCheck"); }
};

// After the won coins have flown in, in the order the flow leads: the shop holds it; three keys
// open the gift boxes; else a full progression box; else (or when the reward cannot open) the
// next level.
TEST(RewardSeams, AfterTheWonCoinsTheFlowLeadsThroughTheEconomyInItsOrder) {
    // Each case sets what is due and whether it can open, then names the call that must come last.
    // With keys and box both due, the keys must win.
    struct Case {
        const char* what;
        bool keys, box, opens;
        const char* opened;  // nullptr: the next level
    } cases[] = {
        {"nothing due", false, false, true, nullptr},
        {"three keys", true, false, true, "openGiftBoxes"},
        {"keys before the box", true, true, true, "openGiftBoxes"},
        {"a full box", false, true, true, "openProgressBox"},
        {"a reward that cannot open", true, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardWorld world;
        FakeRewards rewards;
        rewards.keys = c.keys, rewards.box = c.box, rewards.opens = c.opens;
        // Installed before the win, so the questions asked on the way out of the won panel already
        // reach the fake.
        world.ui().setRewards(&rewards);
        playAndWin(world);
        ASSERT_TRUE(world.pressWidget("wpNextBtn"));
        world.advanceSeconds(4.0);
        // True if either reward was asked to open, whether or not it could.
        const bool opened = std::find(rewards.calls.begin(), rewards.calls.end(), "openGiftBoxes") != rewards.calls.end() ||
                            std::find(rewards.calls.begin(), rewards.calls.end(), "openProgressBox") != rewards.calls.end();
        if (c.opened) {
            EXPECT_EQ(rewards.calls.back(), c.opened);
            EXPECT_FALSE(world.ui().panel<WonPanel>().shown());
            EXPECT_FALSE(UIManager::isGameplaying) << "no level behind the reward";
        } else {
            // Two cases come here. With nothing due, opens is true and no open call may have been
            // made. With a reward that cannot open, opens is false and the call must have been
            // made, yet the next level still starts.
            EXPECT_EQ(opened, !c.opens);
            EXPECT_TRUE(UIManager::isGameplaying) << "the next level";
            EXPECT_EQ(GameManager::currLvlNum, 1);
        }
        // The fake is declared after the world and so is destroyed first; the coordinator's
        // pointer to it is cleared while both still exist.
        world.ui().setRewards(nullptr);
    }
}

TEST(RewardSeams, AnOpenShopHoldsTheNextLevelUntilItCloses) {
    BoardWorld world;
    FakeRewards rewards;
    rewards.shop = true;
    world.ui().setRewards(&rewards);
    playAndWin(world);
    ASSERT_TRUE(world.pressWidget("wpNextBtn"));
    // The same wait is enough to reach the next level in the test above, so what holds the flow
    // here is the shop and not a lack of time.
    world.advanceSeconds(4.0);
    EXPECT_FALSE(UIManager::isGameplaying) << "waits while the shop is open";
    // Cleared before the coordinator is told, so that if it asks shopOpen() again it hears that
    // the shop is closed.
    rewards.shop = false;
    world.ui().ShopClosed();
    world.advanceSeconds(2.0);
    EXPECT_TRUE(UIManager::isGameplaying);
    EXPECT_EQ(GameManager::currLvlNum, 1);
    world.ui().setRewards(nullptr);
}

TEST(RewardSeams, HomeRunsTheOfflineCheck) {
    BoardWorld world;
    FakeRewards rewards;
    // Set after the world is made, so a check run while the world was starting is not in the
    // record and the count of 1 belongs to the way home.
    world.ui().setRewards(&rewards);
    world.play(fourPours());
    call(world, "UI_Game_PauseBtn");
    callInt(world, "UI_Game_HomeBtn", 0);
    world.advanceSeconds(1.0);
    EXPECT_EQ(std::count(rewards.calls.begin(), rewards.calls.end(), "OfflineRewardCheck"), 1);
    world.ui().setRewards(nullptr);
}

TEST(StartUpSteps, TheEconomysStepsRunInTheirPlacesAroundFlowsOwn) {
    BoardWorld world;
    FakeRewards rewards;
    std::vector<std::string> order;
    // Registered as the new scene's coordinator is made, before its start.
    platform::Subscription loaded(world.scene().sceneLoaded, [&] {
        // Looked up inside the callback because the restart makes a new coordinator; one fetched
        // before it would not be the one that runs these steps.
        UIManager& ui = *UIManager::instance();
        ui.setRewards(&rewards);
        // The name is captured by value, since the parameter is gone by the time the step runs.
        // The order vector is captured by reference and outlives the restart.
        const auto step = [&](StartUpStep s, std::string name) { ui.onStartUp(s, [&order, name] { order.push_back(name); }); };
        // Out of order on purpose: the enum decides.
        step(StartUpStep::SpecialOffer, "SpecialOffer");
        step(StartUpStep::SetCoinChestBar, "SetCoinChestBar");
        step(StartUpStep::SpinWheelCheck, "SpinWheelCheck");
        step(StartUpStep::TubesPanel1Check, "TubesPanel1Check");
        step(StartUpStep::SetBgTheme, "SetBgTheme");
        // Flow's own steps in between show as the stars being counted.
        ui.onStartUp(StartUpStep::TubesPanel1Check, [&order] {
            // Reads totalStars when the step runs, not when it is registered, so the entry shows
            // whether the stars were counted by then.
            order.push_back("stars " + std::to_string(UIManager::totalStars));
        });
    });
    // Stored before the restart, so that the new start has progress to count: the 3 stars of the
    // one level give the entry "stars 3".
    world.engine().prefs().setInt("Mode_1_LvlUnlocked", 2);
    world.engine().prefs().setInt("Mode_1_Lvl_1_Stars", 3);
    world.restart();
    // SpecialOffer was registered first and must run last. The two actions on TubesPanel1Check
    // share a place and keep the order they were registered in, the name before the stars.
    const std::vector<std::string> expected = {"SpinWheelCheck", "SetBgTheme", "TubesPanel1Check", "stars 3",
                                               "SetCoinChestBar", "SpecialOffer"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(rewards.calls, std::vector<std::string>{"OfflineRewardCheck"});
    UIManager::instance()->setRewards(nullptr);
}

// Every way out of the won panel: it closes, its celebration stops and the game comes to rest,
// with the win's coins stored once.
TEST(WonPanelWaysOut, EachWayOutLeavesTheGameAtRestWithTheCoinsStoredOnce) {
    struct Way {
        const char* what;
        std::function<void(BoardWorld&)> leave;
    } ways[] = {
        {"next", [](BoardWorld& w) { w.pressWidget("wpNextBtn"); }},
        {"home", [](BoardWorld& w) { w.pressWidget("wpHomeBtn"); }},
        {"claim",
         [](BoardWorld& w) {
             w.pressWidget("wpXRewardBtn");
             // Time for the multiplier to be given before its claim button is pressed.
             w.advanceSeconds(0.3);
             w.pressWidget("wpClaimBtn");
         }},
        {"modes", [](BoardWorld& w) { w.ui().panel<ModesPanel>().UI_Main_ShowModePanel(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        BoardWorld world;
        playAndWin(world);
        // Read before leaving, as the amount each way out is measured against.
        const float stored = world.engine().prefs().getFloat("Currency_1");
        EXPECT_GT(stored, 0) << "stored with the win";
        way.leave(world);
        world.advanceSeconds(4.0);
        EXPECT_FALSE(world.ui().panel<WonPanel>().shown());
        EXPECT_FALSE(world.ui().isWonPanelOpened);
        const board::MainManager* main = board::MainManager::instance();
        EXPECT_FALSE(main->confetti->activeSelf()) << "the win's confetti stays on";
        // Some ways out lead into a level. That level is paused first, so the wait for rest below
        // is not held up by a board in play.
        if (UIManager::isGameplaying) world.ui().panel<PausePanel>().UI_Game_PauseBtn();
        EXPECT_TRUE(world.stepUntil([&] { return world.engine().restState().atRest; }, 5.0))
            << world.engine().restState().busy;
        const float after = world.engine().prefs().getFloat("Currency_1");
        // Next, home and modes must leave the amount as it was. Claim alone may raise it, by the
        // multiplier's extra. The name is made a std::string so that the text is compared and not
        // the pointers.
        EXPECT_TRUE(after == stored || (std::string(way.what) == "claim" && after > stored)) << after;
    }
}

// Follows the stored coins through one win: 100 from the win itself, 300 once x3 is given, still
// 300 after a second give. The counter on the panel lags behind the store, showing 0 until the
// claim and 300 after the coins have flown in.
TEST(WonPanelCoins, TheMultipliersExtraIsStoredWhenTakenAndOnce) {
    BoardWorld world;
    playAndWin(world);  // two stars: 100 coins
    WonPanel& won = world.ui().panel<WonPanel>();
    EXPECT_FLOAT_EQ(world.engine().prefs().getFloat("Currency_1"), 100);
    won.rewardScale->ScaleValue(3);
    // The animator is switched off so that it cannot move the scale away from 3 before the button
    // is pressed.
    won.wpXRewardAnimB->setEnabled(false);
    ASSERT_TRUE(world.pressWidget("wpXRewardBtn"));
    world.advanceSeconds(0.3);
    // Stored as the multiplier is given: a window closed now keeps x3.
    EXPECT_FLOAT_EQ(world.engine().prefs().getFloat("Currency_1"), 300);
    // Once the extra is paid the two stored numbers agree, which ties the payment to this win.
    EXPECT_EQ(world.engine().prefs().getInt("WonXCoinsPaid"), world.engine().prefs().getInt("WonLvls"));
    EXPECT_EQ(won.wpCoinText->text(), "0") << "the counter waits for the fly-in";
    won.Give_X_Reward();  // a second give pays no second extra
    EXPECT_FLOAT_EQ(world.engine().prefs().getFloat("Currency_1"), 300 + 0.0f);
    ASSERT_TRUE(world.pressWidget("wpClaimBtn"));
    world.advanceSeconds(4.0);
    EXPECT_EQ(won.wpCoinText->text(), "300");
}

TEST(WonPanelLabel, TheWonPanelShowsTheModeAndLevel) {
    BoardWorld world;
    playAndWin(world);
    const platform::Text* label = world.ui().panel<WonPanel>().wpModeTextB;
    ASSERT_NE(label, nullptr);
    // Compared with the gameplay panel's own label, so the test does not fix the mode's wording,
    // only that both panels say the same.
    EXPECT_EQ(label->text(), world.ui().panel<GameplayPanel>().modeText->text());
    // Level numbers are shown counting from one: playAndWin plays index 0, and the label has to
    // read 1.
    EXPECT_NE(label->text().find(": 1"), std::string::npos) << label->text();
}

}  // namespace
}  // namespace flow
