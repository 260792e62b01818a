// A level inside its limits, played through taps: Classic's stars and move limit, Hard's count
// down, Timed's clock, the notices a level start brings, the fade and the settings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/game_manager.h"
#include "flow/gameplay_panel.h"
#include "flow/lose_panel.h"
#include "flow/mode_notice.h"
#include "flow/no_more_moves_panel.h"
#include "flow/pause_panel.h"
#include "flow/screen_fade.h"
#include "flow/ui_manager.h"
#include "flow/won_panel.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/services/ads.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/board_world.h"

namespace flow {
namespace {

using board::CurrMode;
using board::GameManager;
using board::testing::BoardWorld;
using board::testing::preset;
using board::testing::setMode;

// Two colours that never finish: the pair of 2s goes back and forth between the empty tubes.
board::ColorWaterLevel shuttle(int minMoves, float minTime = 15) {
    // The 2s lie on top of tube 0 and under the 1s in tube 1. Moving one pair between tubes 2 and
    // 3 leaves the colours split, so the level stays unwon however long it goes on.
    board::ColorWaterLevel level = preset({{1, 1, 2, 2}, {2, 2, 1, 1}, {}, {}}, 2, minMoves);
    level.minTimeToSort = minTime;
    return level;
}

// Pour number `n` (from 1) of the shuttle, started once the one before has ended.
void shuttlePour(BoardWorld& world, int n) {
    // A failed assertion here leaves this helper, not the test that called it. The numbers must
    // come in sequence from 1, because their parity tells which tube holds the 2s: pour 1 goes
    // from 0 to 2, pour 2 from 2 to 3, pour 3 from 3 to 2.
    ASSERT_TRUE(world.settle());
    if (n == 1)
        world.pour(0, 2);
    else if (n % 2 == 0)
        world.pour(2, 3);
    else
        world.pour(3, 2);
}

TEST(LevelLimits, ClassicStarsFollowThePoursAndTheLastPourThatDoesNotWinLoses) {
    BoardWorld world;
    setMode(CurrMode::Classic);
    world.play(shuttle(5));
    // With a minimum of 5, three stars last through 5 pours, two through 10, one through 15, and
    // the limit is 4 * 5 = 20. The pairs sit on both sides of each change; 19 is the last pour
    // that leaves the level in play.
    const std::pair<int, int> starsAfter[] = {{5, 3}, {6, 2}, {10, 2}, {11, 1}, {15, 1}, {16, 0}, {19, 0}};
    int poured = 0;
    for (const auto& [pours, stars] : starsAfter) {
        while (poured < pours) shuttlePour(world, ++poured);
        ASSERT_TRUE(world.settle());
        EXPECT_EQ(world.ui().EarnedStars(), stars) << pours << " pours";
    }
    EXPECT_EQ(world.ui().panel<flow::GameplayPanel>().oneStar->sprite, world.ui().panel<flow::GameplayPanel>().greyStar);
    ASSERT_TRUE(UIManager::isGameplaying);
    shuttlePour(world, 20);
    world.tapTube(1);  // while the last pour runs, taps are ignored
    EXPECT_FALSE(GameManager::tempFillerTube);
    ASSERT_TRUE(world.settle());
    EXPECT_FALSE(UIManager::isGameplaying);
    EXPECT_TRUE(world.ui().panel<flow::LosePanel>().shown());
    EXPECT_EQ(world.audio().oneShotCount("GameLose"), 1);
    world.advanceSeconds(1.1);
    EXPECT_EQ(world.interstitials(), 2) << "one at the loss, one a second later";
}

TEST(LevelLimits, HardCountsTheMovesLeftDownAndLosesOnTheLast) {
    BoardWorld world;
    setMode(CurrMode::Hard);
    // In Hard the minimum itself is the limit: 3 pours, where Classic would give 12.
    world.play(shuttle(3));
    GameplayPanel& panel = world.ui().panel<flow::GameplayPanel>();
    EXPECT_EQ(panel.movesText->text(), "左侧移动次数: 3");
    EXPECT_FALSE(panel.starFillbar->gameObject().parent()->activeSelf());
    for (int n = 1; n <= 2; ++n) shuttlePour(world, n);
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(panel.movesText->text(), "左侧移动次数: 1");
    EXPECT_EQ(world.ui().EarnedStars(), 3);
    shuttlePour(world, 3);
    // The count drops as the pour starts, while the loss below waits for the pour to settle.
    EXPECT_EQ(panel.movesText->text(), "左侧移动次数: 0");
    ASSERT_TRUE(world.settle());
    EXPECT_FALSE(UIManager::isGameplaying);
    EXPECT_TRUE(world.ui().panel<flow::LosePanel>().shown());
    EXPECT_EQ(world.ui().panel<flow::LosePanel>().lpModeText->text(), "困难模式: 1");
}

TEST(LevelLimits, TimedThresholdsAreWholeSecondsAndTheClockEndsTheLevelEvenWhilePaused) {
    BoardWorld world;
    setMode(CurrMode::Timed);
    world.play(shuttle(5, 10.5f));
    GameplayPanel& panel = world.ui().panel<flow::GameplayPanel>();
    // The thresholds are multiples of 10.5 s cut to whole seconds: 10, 21 and 31 (from 31.5). The
    // limit is the fourth multiple, 42.
    EXPECT_EQ(panel.time3Star, 10);
    EXPECT_EQ(panel.time2Star, 21);
    EXPECT_EQ(panel.time1Star, 31);
    EXPECT_FLOAT_EQ(panel.totalTime, 42);
    // The times fall where the cutting matters: 10.2 is past 10 but before 10.5, and 31.2 is past
    // 31 but before 31.5, so uncut thresholds would give one star more at both.
    const std::pair<double, int> starsAt[] = {{9.9, 3}, {10.2, 2}, {21.2, 1}, {31.2, 0}};
    double at = 0;
    for (const auto& [seconds, stars] : starsAt) {
        world.advanceSeconds(seconds - at);
        at = seconds;
        EXPECT_EQ(world.ui().EarnedStars(), stars) << seconds << " s";
    }
    // 42 - 31.2 leaves 10.8 s, shown as 10: the text drops the fraction.
    EXPECT_EQ(panel.movesText->text(), "剩余时间 0:10");
    EXPECT_EQ(panel.threeStar->sprite, panel.greyStar);
    ASSERT_TRUE(world.pressWidget("pauseBtn"));
    EXPECT_TRUE(world.ui().panel<flow::PausePanel>().shown());
    // 31.2 + 10.6 = 41.8 s is still inside the limit; the next 0.3 s takes the clock past 42.
    world.advanceSeconds(10.6);
    EXPECT_TRUE(UIManager::isGameplaying);
    world.advanceSeconds(0.3);
    EXPECT_FALSE(UIManager::isGameplaying) << "the clock runs on while paused";
    EXPECT_FALSE(world.ui().panel<flow::PausePanel>().shown());
    EXPECT_TRUE(world.ui().panel<flow::LosePanel>().shown());
    EXPECT_NEAR(panel.elapsedTime, 42, 0.05);
}

// Sleeps as the window does: one step of the whole wait to the next wake.
void sleepToWake(platform::Engine& engine) {
    // The whole wait is one step, so a wake asked for too early or too late shows in the time
    // reached. If the engine is busy or has no wake set, the helper fails without stepping.
    const platform::RestState rest = engine.restState();
    ASSERT_TRUE(rest.atRest) << rest.busy;
    ASSERT_TRUE(rest.wakeIn.has_value());
    engine.step(*rest.wakeIn);
}

TEST(LevelLimits, AtRestTimedPlayWakesForTheClocksNextWholeSecondAndClassicOnlyForInput) {
    BoardWorld world;
    platform::Engine& engine = world.engine();
    setMode(CurrMode::Classic);
    world.play(shuttle(5));
    ASSERT_TRUE(world.stepUntil([&] { return engine.restState().atRest; })) << engine.restState().busy;
    // The level start's own timers run out; then only input wakes a Classic board.
    for (int i = 0; i < 10 && engine.restState().wakeIn; ++i) sleepToWake(engine);
    // The loop gives up after ten wakes, so these checks tell timers that ran out from timers that
    // keep coming.
    EXPECT_TRUE(engine.restState().atRest);
    EXPECT_FALSE(engine.restState().wakeIn.has_value());

    setMode(CurrMode::Timed);
    // A limit of 41.6 s: the whole seconds shown fall between the stars' whole-second thresholds.
    world.play(shuttle(5, 10.4f));
    ASSERT_TRUE(world.stepUntil([&] { return engine.restState().atRest; })) << engine.restState().busy;
    GameplayPanel& panel = world.ui().panel<flow::GameplayPanel>();
    for (int tick = 0; tick < 3; ++tick) {
        const std::string shown = panel.movesText->text();
        const double before = panel.totalTime - panel.elapsedTime;
        // A wake may come for something other than the clock, so several are allowed for one
        // change of the text; the bound keeps a text that stands still from looping forever.
        for (int i = 0; i < 10 && panel.movesText->text() == shown; ++i) sleepToWake(engine);
        const double left = panel.totalTime - panel.elapsedTime;
        EXPECT_EQ(std::floor(before) - std::floor(left), 1) << "one second on, none skipped";
        // A wake just after the second leaves, say, 37.999 s and gives 0.001; one just before it
        // leaves 38.001 and gives 0.999, which fails too.
        EXPECT_LT(std::ceil(left) - left, 0.003) << "woken just as the second passed";
    }
    // A star's threshold wakes the game too, when it comes before the next second.
    engine.step(panel.time3Star - 0.2 - panel.elapsedTime);
    // The clock now stands at 9.8 s, with 31.8 s left. The text changes next at 10.6 s elapsed, so
    // the star's threshold at 10 comes first and needs a wake of its own.
    EXPECT_EQ(panel.threeStar->sprite, panel.goldenStar);
    for (int i = 0; i < 10 && panel.threeStar->sprite != panel.greyStar; ++i) sleepToWake(engine);
    EXPECT_NEAR(panel.elapsedTime, panel.time3Star, 0.003) << "greyed on the wake at its threshold";
}

TEST(LevelLimits, APresetWithoutAMinimumIsPlayedAsOne) {
    BoardWorld world;
    setMode(CurrMode::Classic);
    world.play(shuttle(0));
    // A minimum of 0 is taken as 1, so the limit is 4 * 1 moves. The -2 s below is treated the
    // same way and gives 4 s.
    EXPECT_EQ(UIManager::totalMoves, 4);
    setMode(CurrMode::Timed);
    world.play(shuttle(5, -2));
    EXPECT_FLOAT_EQ(world.ui().panel<flow::GameplayPanel>().totalTime, 4);
    world.advanceSeconds(1);
    EXPECT_TRUE(UIManager::isGameplaying);
}

TEST(LevelLimits, TheBackKeyAndTheLossOfFocusAreLoggedAndTheButtonsClearASecondAfterALoad) {
    BoardWorld world;
    world.engine().input().focusLost();
    world.pressKey(platform::Key::Back);
    EXPECT_EQ(world.log().count("退出游戏"), 1);
    EXPECT_EQ(world.log().count("退出保存数据"), 1);
    // This is static and outlives the reload; 0.9 s and then 1.1 s after the load stand on either
    // side of the clearing.
    UIManager::lastBtnPressed = "PlayBtn";
    world.scene().reloadScene();
    world.advanceSeconds(0.9);
    EXPECT_EQ(UIManager::lastBtnPressed, "PlayBtn");
    world.advanceSeconds(0.2);
    EXPECT_EQ(UIManager::lastBtnPressed, "");
}

TEST(LevelLimits, TheModeNoticesComeOnceEachTimedFirst) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    prefs.setInt("Mode_1_LvlUnlocked", 31);
    // 30 levels of 3 stars make 90, enough for the Timed and the Hard notice at once. The stars
    // are written straight to the store, so CountTotalStars has to bring the total up to date.
    for (int n = 1; n <= 30; ++n) prefs.setInt("Mode_1_Lvl_" + std::to_string(n) + "_Stars", 3);
    world.ui().CountTotalStars();
    ASSERT_EQ(UIManager::totalStars, 90);
    ModeNotice& notice = world.ui().panel<flow::ModeNotice>();
    // Both notices are due from the first start, yet one start brings one notice; the third start
    // finds none left.
    const char* expected[] = {"限时模式已解锁!", "困难模式已解锁!", nullptr};
    for (const char* text : expected) {
        SCOPED_TRACE(text ? text : "none");
        world.play(shuttle(5));
        world.advanceSeconds(1.1);
        ASSERT_EQ(notice.shown(), text != nullptr);
        if (!text) break;
        EXPECT_EQ(notice.modeNotifName->text(), text);
        // Read once the notice is up, so ads shown before it do not count towards the one
        // expected.
        const int ads = world.interstitials();
        world.advanceSeconds(1.0);
        EXPECT_EQ(world.interstitials(), ads + 1);
        ASSERT_TRUE(world.pressWidget("modeNotifOkBtn"));
        EXPECT_FALSE(notice.shown());
    }
    EXPECT_EQ(prefs.getInt("ModeNotif"), 2);
}

TEST(LevelLimits, ANoticeDueWhenTheLevelEndsIsDroppedAndComesAtTheNextStart) {
    BoardWorld world;
    world.engine().prefs().setInt("Mode_1_LvlUnlocked", 11);
    for (int n = 1; n <= 10; ++n) world.engine().prefs().setInt("Mode_1_Lvl_" + std::to_string(n) + "_Stars", 3);
    world.ui().CountTotalStars();
    world.play(shuttle(5));
    world.ui().GameLose();
    world.advanceSeconds(1.5);
    EXPECT_FALSE(world.ui().panel<flow::ModeNotice>().shown());
    // The dropped notice is not counted as shown, which is why the next start still brings it.
    EXPECT_EQ(world.engine().prefs().getInt("ModeNotif"), 0);
    world.play(shuttle(5));
    world.advanceSeconds(1.1);
    EXPECT_TRUE(world.ui().panel<flow::ModeNotice>().shown());
    EXPECT_EQ(world.engine().prefs().getInt("ModeNotif"), 1);
}

TEST(LevelLimits, LevelEightOfClassicGivesOneExtraTubeOnce) {
    BoardWorld world;
    world.engine().prefs().setInt("EmptyTubes", 2);
    setMode(CurrMode::Classic);
    for (int round = 0; round < 2; ++round) {
        // currLvlNum counts from 0, so 7 is level 8. It is set in both rounds, so the second start
        // is of level 8 too and still gives no gift.
        GameManager::currLvlNum = 7;
        world.play(shuttle(5));
        EXPECT_EQ(world.ui().panel<flow::GameplayPanel>().giftShown(), round == 0);
    }
    EXPECT_EQ(world.engine().prefs().getInt("EmptyTubes"), 3);
    EXPECT_EQ(world.engine().prefs().getInt("XtraPowerShown"), 1);
    EXPECT_EQ(world.ui().panel<flow::GameplayPanel>().gpPowerXtraCount->text(), "3");
    setMode(CurrMode::Timed);
    // The pref is cleared so that the mode alone keeps the gift away.
    world.engine().prefs().setInt("XtraPowerShown", 0);
    world.play(shuttle(5));
    EXPECT_FALSE(world.ui().panel<flow::GameplayPanel>().giftShown()) << "Classic only";
}

TEST(LevelLimits, RetryFadesOnceAndTapsDuringTheFadeReachNothing) {
    BoardWorld world;
    ASSERT_TRUE(world.playStoredLevel());
    const std::string fresh = world.describeBoard();
    // The first pour of the stored solution is used because it has to be legal on this board.
    const board::Pour first = world.game().lvlPreset.solution.at(0);
    world.pour(first.from, first.to);
    ASSERT_TRUE(world.settle());
    // Builds are counted by a log line, since the board would look the same after one build as
    // after two.
    const int builds = world.log().count("currLvlObj");
    ASSERT_TRUE(world.pressWidget("pauseBtn"));
    ASSERT_TRUE(world.pressWidget("pauseRetryBtn"));
    EXPECT_FALSE(UIManager::isGameplaying) << "nothing plays behind the fade";
    world.advanceSeconds(0.4);
    world.tapTube(0);
    EXPECT_FALSE(GameManager::tempFillerTube);
    // Called directly, because the fade would stop a press before it reached the handler.
    world.ui().UI_Game_RetryBtn();  // a second retry while the first fades
    world.advanceSeconds(2.0);
    EXPECT_EQ(world.log().count("currLvlObj"), builds + 1);
    EXPECT_FALSE(world.ui().fade().running());
    EXPECT_TRUE(UIManager::isGameplaying);
    EXPECT_EQ(world.describeBoard(), fresh);
    EXPECT_EQ(UIManager::movesUsed, 0);
}

TEST(LevelLimits, RetryWhileTheNoMoreMovesPanelIsPendingCancelsIt) {
    BoardWorld world;
    world.engine().prefs().setInt("IsTutorialPlayed", 1);
    world.play(preset({{1, 2}, {2}}, 3));
    // Tube 0 is left with a 1 and tube 1 with 2s; the colours differ and no tube is empty, so no
    // pour remains.
    world.pour(0, 1);  // a dead end
    ASSERT_TRUE(world.settle());
    ASSERT_TRUE(world.pressWidget("pauseBtn"));
    ASSERT_TRUE(world.pressWidget("pauseRetryBtn"));
    // Longer than the 2.1 s after which the next test finds the panel up.
    world.advanceSeconds(4);
    EXPECT_FALSE(world.ui().panel<flow::NoMoreMovesPanel>().shown());
}

TEST(LevelLimits, WithTwoTubesAddedTheDeadEndOffersAWayPastTheLevel) {
    BoardWorld world;
    world.engine().prefs().setInt("EmptyTubes", 5);
    world.play(preset({{1, 2}, {2}}, 3));
    // Five tubes are still in stock, so it is this count of two that hides the extra-tube button.
    world.ui().tubesAdded = 2;
    world.pour(0, 1);
    ASSERT_TRUE(world.settle());
    world.advanceSeconds(2.1);
    NoMoreMovesPanel& panel = world.ui().panel<flow::NoMoreMovesPanel>();
    ASSERT_TRUE(panel.shown());
    EXPECT_FALSE(panel.nmmXtraTubeBtn->activeSelf());
    EXPECT_EQ(panel.descriptionText->text(), "你可以使用道具跳过次关");
    ASSERT_TRUE(world.pressWidget("nmmSkipBtn"));
    world.advanceSeconds(1.0);
    EXPECT_FALSE(panel.shown());
    EXPECT_TRUE(world.ui().panel<flow::WonPanel>().shown()) << "skipped";
}

TEST(LevelLimits, ABuildThatFailsBehindTheFadeBringsTheLastBoardBack) {
    BoardWorld world;
    world.play(shuttle(5));
    // Changed after the first build, so there is a board to go back to.
    world.game().modes[0].name = "NoSuchMode";  // no preset can be found
    world.ui().UI_Game_RetryBtn();
    world.advanceSeconds(2.0);
    EXPECT_EQ(world.log().count("Takleef ho gae h=>"), 1);
    EXPECT_TRUE(UIManager::isGameplaying);
    EXPECT_EQ(world.describeBoard(), "[[1,1,2,2],[2,2,1,1],[],[]]");
    EXPECT_FALSE(world.ui().fade().running());
}

TEST(LevelLimits, SettingsOffMeanNoEffectsNoMusicAndNoHaptics) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    prefs.setInt("Audio", 0);
    prefs.setInt("Music", 0);
    prefs.setInt("Vibration", 0);
    // Started before the reload, so there is music for the setting to silence.
    world.audio().playMusic("Music", true);
    world.scene().reloadScene();  // the start-up reads the settings
    world.stepFrames(2);
    world.play(shuttle(5));
    // Earlier calls are in this total, so sound is checked as no change from here, while haptics
    // are checked against zero for the whole test.
    const int sounds = world.audio().calls().total();
    world.tapTube(0);  // a tap gives a short pulse and, on an empty tube, a sound
    world.tapTube(2);
    world.tapTube(2);
    ASSERT_TRUE(world.settle());
    world.ui().GameLose();
    EXPECT_EQ(world.audio().oneShotCount("GameLose"), 0);
    EXPECT_EQ(world.audio().calls().total(), sounds);
    EXPECT_FALSE(world.audio().musicAudible());
    EXPECT_EQ(world.services().haptics.calls().total(), 0);
}

}  // namespace
}  // namespace flow
