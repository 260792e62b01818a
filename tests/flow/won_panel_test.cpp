// A win as a player sees it: the stars pop, what the win stores, the coins it offers, the
// multiplier, Next flying the coins in and leading on, skips, and the review prompt's turn.
#include <gtest/gtest.h>

#include <climits>

#include "board/game_manager.h"
#include "flow/gameplay_panel.h"
#include "flow/lose_panel.h"
#include "flow/review_system.h"
#include "flow/reward_scale.h"
#include "flow/ui_manager.h"
#include "flow/won_panel.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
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

// Plays level `level` (1-based) of the current mode to its win and lets the panel fill.
void playAndWin(BoardWorld& world, int level, int minMoves) {
    // currLvlNum counts from 0 while stored keys count from 1, so level 1 is 0 here. It is set
    // before play() so that the win is credited to the right level.
    GameManager::currLvlNum = level - 1;
    // The solution is always the same four pours, so minMoves alone decides the stars: 4 gives
    // three, 2 gives two and 1 gives none.
    world.play(board::testing::fourPourLevel(minMoves));
    board::testing::winFourPourLevel(world);
    // Play has stopped, which shows the win was registered before time is moved on.
    ASSERT_FALSE(UIManager::isGameplaying);
    world.advanceSeconds(3.5);  // the panel fills, the stars pop, the bar moves
}

// Shortens reading stored counts by the raw key, so these tests also pin the key names that saved
// games depend on.
int stored(BoardWorld& world, const std::string& key) { return world.engine().prefs().getInt(key); }

TEST(WonPanel, WhatAFirstWinAndItsReplaysStoreAndOffer) {
    BoardWorld world;
    setMode(CurrMode::Classic);
    WonPanel& won = world.ui().panel<flow::WonPanel>();
    // The rounds replay one level in one world, so each row's totals build on the rows before it.
    struct Round {
        int minMoves, stars, chest, bank, coins;
        bool multiplier;
    } rounds[] = {
        {2, 2, 2, 10, 100, true},  // first win, 2 stars
        {4, 3, 3, 20, 50, true},   // replay for 3: one star more
        {1, 3, 3, 20, 0, false},   // replay for 0: nothing better
    };
    // A new star is worth 50 coins: two stars on the first win pay 100, the third star pays 50,
    // and a replay without a better result pays nothing. The bank gains 10 on each round that
    // improved the level.
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.minMoves);
        playAndWin(world, 1, r.minMoves);
        ASSERT_TRUE(won.shown());
        EXPECT_EQ(stored(world, "Mode_1_Lvl_1_Stars"), r.stars);
        EXPECT_EQ(stored(world, "CoinChestStars"), r.chest);
        EXPECT_EQ(stored(world, "GemBankCount"), r.bank);
        EXPECT_EQ(won.wpEarnedGems, r.coins);
        EXPECT_EQ(won.wpNextBtnTextB->text(), std::to_string(r.coins));
        // Without coins there is nothing to multiply, so the last round leaves this button dead
        // while Next still works.
        EXPECT_EQ(won.wpXRewardBtnB->isInteractable(), r.multiplier);
        EXPECT_TRUE(won.wpNextBtnB->isInteractable());
        EXPECT_EQ(stored(world, "Mode_1_LvlUnlocked"), 2) << "only the first win is at the frontier";
        // Set to 0.2 by the first win and still 0.2 after both replays.
        EXPECT_NEAR(world.engine().prefs().getFloat("ProgressVal"), 0.2f, 1e-5);
        // Closed by hand, so the next round's shown check cannot pass on this round's panel.
        won.hide();
    }
    // Replays count as wins, even the one without stars.
    EXPECT_EQ(stored(world, "WonLvls"), 3);
    // This count starts from 1, not 0, so three wins bring it to 4.
    EXPECT_EQ(stored(world, "LevelComplete"), 4);
}

TEST(WonPanel, CountersStoredAtTheEndsOfTheIntRangeAreLoggedAndReplacedAndWinsStillPay) {
    // Both ends are tried, since adding to the largest int would overflow and the smallest is a
    // negative count.
    for (const int extreme : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(extreme);
        BoardWorld world;
        setMode(CurrMode::Classic);
        platform::PrefStore& prefs = world.engine().prefs();
        for (const char* key : {"LevelComplete", "CoinChestStars", "WonLvls", "WonCoinsPaid", "GemBankCount"})
            prefs.setInt(key, extreme);
        // Starts the balance at a known 0, so the two wins must read 100 and 200.
        prefs.setFloat("Currency_1", 0);
        playAndWin(world, 1, 2);
        const std::string value = std::to_string(extreme);
        // Four counters must be reported. The bank was seeded too, but is not in this list; its
        // limits are checked below.
        for (const char* logged : {"LevelComplete ", "CoinChestStars ", "WonLvls ", "WonCoinsPaid "})
            EXPECT_TRUE(world.log().contains(std::string("Stored value out of range=>") + logged + value)) << logged;
        // The bad value was replaced by 0 and this win added one. LevelComplete restarts from 1,
        // hence 2 on the next line.
        EXPECT_EQ(stored(world, "WonLvls"), 1);
        EXPECT_EQ(stored(world, "LevelComplete"), 2);
        // Replaced by 0, then the two stars of this win.
        EXPECT_EQ(stored(world, "CoinChestStars"), 2);
        // The huge count is cut to 600; the negative one becomes 0 and gets the win's 10.
        EXPECT_EQ(stored(world, "GemBankCount"), extreme > 0 ? 600 : 10) << "kept to the bank's size";
        EXPECT_FLOAT_EQ(prefs.getFloat("Currency_1"), 100) << "the win pays";
        world.ui().panel<flow::WonPanel>().hide();
        // A different level, so its stars are new and pay the full 100 again.
        playAndWin(world, 2, 2);
        EXPECT_EQ(stored(world, "WonLvls"), 2);
        EXPECT_FLOAT_EQ(prefs.getFloat("Currency_1"), 200) << "and so does the next";
    }
}

TEST(WonPanel, AMarkOfCoinsPaidPastTheWinsCountedIsLoggedAndTheWinPays) {
    BoardWorld world;
    setMode(CurrMode::Classic);
    platform::PrefStore& prefs = world.engine().prefs();
    prefs.setInt("WonLvls", 5);
    // The mark says how many counted wins have been paid, so 500 against 5 wins cannot be true.
    // Left in place, it would make the next win look paid already.
    prefs.setInt("WonCoinsPaid", 500);
    prefs.setFloat("Currency_1", 0);
    playAndWin(world, 1, 2);
    EXPECT_TRUE(world.log().contains("Stored value out of range=>WonCoinsPaid 500, using 0"));
    // Only this win's 100 arrives: dropping the mark to 0 does not pay the five older wins again.
    EXPECT_FLOAT_EQ(prefs.getFloat("Currency_1"), 100);
    // The mark has caught up with the count, 5 earlier wins and this one.
    EXPECT_EQ(stored(world, "WonCoinsPaid"), 6);
}

TEST(WonPanel, TheStarsPopOneByOneWithTheirSound) {
    BoardWorld world;
    setMode(CurrMode::Classic);
    // Played step by step here, because playAndWin waits 3.5 seconds and would miss the moment
    // between two stars.
    world.play(board::testing::fourPourLevel(2));
    board::testing::winFourPourLevel(world);
    WonPanel& won = world.ui().panel<flow::WonPanel>();
    // Lands while the first star is out and the second has not begun.
    world.advanceSeconds(0.7 + 0.5 + 0.1);
    const auto scale = [&](int i) { return won.wpEarnedStarsB[static_cast<size_t>(i)]->gameObject().transform().localScale().x; };
    EXPECT_GT(scale(0), 0);
    EXPECT_EQ(scale(1), 0) << "the second waits for the first";
    world.advanceSeconds(1.0);
    EXPECT_EQ(scale(0), 1);
    EXPECT_EQ(scale(1), 1);
    EXPECT_EQ(scale(2), 0) << "two stars earned";
    // One sound for each star earned, so the third place stays silent.
    EXPECT_EQ(world.audio().oneShotCount("StarCollect"), 2);
    EXPECT_EQ(world.audio().oneShotCount("GameWon"), 1);
    // Calls the win again on a finished level; the sound count shows whether it was run twice.
    world.ui().GameWon(false);
    EXPECT_EQ(world.audio().oneShotCount("GameWon"), 1) << "a second win is ignored";
}

TEST(WonPanel, TheCoinsAreStoredWithTheWinAndFlyInAtNextBeforeTheNextLevel) {
    BoardWorld world;
    // A starting balance other than 0 tells the old amount from the new one: 40 before, 140 after
    // the win's 100.
    world.engine().prefs().setFloat("Currency_1", 40);
    setMode(CurrMode::Classic);
    playAndWin(world, 1, 2);
    WonPanel& won = world.ui().panel<flow::WonPanel>();
    EXPECT_FLOAT_EQ(world.engine().prefs().getFloat("Currency_1"), 140) << "stored with the win";
    // Equal numbers mean that no counted win is still waiting for its coins.
    EXPECT_EQ(world.engine().prefs().getInt("WonCoinsPaid"), world.engine().prefs().getInt("WonLvls"));
    EXPECT_EQ(won.wpCoinText->text(), "40") << "the counter waits for the fly-in";
    ASSERT_TRUE(world.pressWidget("wpNextBtn"));
    // Next only animates the payment, so the stored balance must not move.
    EXPECT_FLOAT_EQ(world.engine().prefs().getFloat("Currency_1"), 140);
    world.advanceSeconds(0.3);
    // Read partway through the flight; a counter that jumped to the end would already say 140.
    EXPECT_LT(std::stoi(won.wpCoinText->text()), 140) << "the counter counts up as the coins land";
    world.advanceSeconds(3.0);
    EXPECT_EQ(won.wpCoinText->text(), "140");
    EXPECT_FALSE(won.shown());
    // Index 1 is the second level.
    EXPECT_EQ(GameManager::currLvlNum, 1);
    EXPECT_TRUE(UIManager::isGameplaying);
    EXPECT_FALSE(world.ui().isWonPanelOpened);
    EXPECT_FLOAT_EQ(world.engine().prefs().getFloat("Currency_1"), 140) << "a win pays once";
}

TEST(WonPanel, TheNinthWinsNextShowsTheReviewPromptWhoseLaterLoadsTheLevel) {
    BoardWorld world;
    // One short of ten, so the win itself makes the prompt due.
    world.engine().prefs().setInt("LevelComplete", 9);
    setMode(CurrMode::Classic);
    playAndWin(world, 1, 2);
    EXPECT_EQ(stored(world, "LevelComplete"), 10);
    ASSERT_TRUE(world.pressWidget("wpNextBtn"));
    // Long enough for both the coins and the fade, as the prompt appears only behind the fade.
    world.advanceSeconds(4.0);
    ASSERT_TRUE(world.ui().panel<flow::ReviewSystem>().shown());
    // Starts over as soon as the prompt is shown, not when it is answered.
    EXPECT_EQ(stored(world, "LevelComplete"), 1);
    EXPECT_FALSE(world.ui().panel<flow::WonPanel>().shown());
    ASSERT_TRUE(world.pressWidget("laterBtn"));
    world.advanceSeconds(2.0);
    EXPECT_FALSE(world.ui().panel<flow::ReviewSystem>().shown());
    EXPECT_TRUE(UIManager::isGameplaying);
    // Next had already moved on to the second level, so Later loads that one and not the level
    // just won.
    EXPECT_EQ(GameManager::currLvlNum, 1);
    EXPECT_EQ(stored(world, "IsReviewed"), 0);
}

TEST(WonPanel, TheMultiplierPaysItsTimes) {
    BoardWorld world;
    setMode(CurrMode::Classic);
    playAndWin(world, 1, 2);
    WonPanel& won = world.ui().panel<flow::WonPanel>();
    // Picks the zone directly: the 100 coins of this win times 5 are the 500 on the button.
    won.rewardScale->ScaleValue(5);
    EXPECT_EQ(won.wpXrewardTextB->text(), "500");
    won.wpXRewardAnimB->setEnabled(false);  // the needle held on x5
    ASSERT_TRUE(world.pressWidget("wpXRewardBtn"));
    world.advanceSeconds(0.2);
    // Claim takes the place of Next, so the plain amount can no longer be collected beside the
    // multiplied one.
    ASSERT_TRUE(won.wpClaimBtnB->gameObject().activeSelf());
    EXPECT_EQ(won.wpClaimCoinB->text(), "500");
    EXPECT_FALSE(won.wpNextBtnB->gameObject().activeSelf());
    ASSERT_TRUE(world.pressWidget("wpClaimBtn"));
    // The total is 500, not 600: the 100 stored with the win is part of the multiplied sum.
    EXPECT_FLOAT_EQ(world.engine().prefs().getFloat("Currency_1"), 500);
}

TEST(WonPanel, HomeStoresTheCoinsWithoutAFlightAndOnlyOnce) {
    BoardWorld world;
    // Read before any win, so it is the starting value; a 0 would multiply the coins away.
    EXPECT_EQ(RewardScale::xRewardVal, 2) << "the meter starts at its first zone, never at 0";
    setMode(CurrMode::Classic);
    playAndWin(world, 1, 2);
    ASSERT_TRUE(world.pressWidget("wpHomeBtn"));
    // Checked soon after the press and again later, so a late second payment would be caught as
    // well.
    world.advanceSeconds(0.9);
    EXPECT_FLOAT_EQ(world.engine().prefs().getFloat("Currency_1"), 100);
    EXPECT_EQ(world.ui().panel<flow::WonPanel>().wpCoinText->text(), "100") << "no coin flies";
    EXPECT_FALSE(world.ui().panel<flow::WonPanel>().shown());
    world.advanceSeconds(1.5);
    // Home also moves on: the stored level is 2, counted from 1, although no level was loaded by
    // Next.
    EXPECT_EQ(stored(world, "CurrLvlNum"), 2);
    EXPECT_FLOAT_EQ(world.engine().prefs().getFloat("Currency_1"), 100) << "paid once";
}

TEST(WonPanel, TheLastLevelOfAModeCompletesIt) {
    BoardWorld world;
    setMode(CurrMode::Hard);
    // The modes array counts from 0 and the stored keys from 1, so modes[2] belongs to the Mode_3
    // keys.
    const int last = world.game().modes[2].totalLvls;
    // Puts the frontier on the last level, so winning it is a first win and not a replay.
    world.engine().prefs().setInt("Mode_3_LvlUnlocked", last);
    world.engine().prefs().setInt("CurrModeNum", 3);
    playAndWin(world, last, 4);
    // The frontier steps one past the last level, so this number can be larger than any level the
    // mode has.
    EXPECT_EQ(stored(world, "Mode_3_LvlUnlocked"), last + 1);
    EXPECT_EQ(stored(world, "Mode_3_Completed"), 1);
    EXPECT_EQ(stored(world, "Mode_3_Lvl_" + std::to_string(last) + "_Stars"), 3);
    EXPECT_TRUE(world.ui().panel<flow::WonPanel>().wpModeDone->activeSelf());
}

TEST(WonPanel, ASkipWinsOnceWithoutCoinsAndStoresWhatTheModeGives) {
    struct Case {
        CurrMode mode;
        // Stars the skip stores for the level, which differ by mode.
        int stars;
    } cases[] = {{CurrMode::Hard, 3}, {CurrMode::Classic, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A new world for each case, or the first skip's sound and counters would run into the
        // second.
        BoardWorld world;
        setMode(c.mode);
        GameManager::currLvlNum = 0;
        world.play(board::testing::fourPourLevel(4));
        ASSERT_TRUE(world.pressWidget("skipBtn"));
        EXPECT_FALSE(UIManager::isGameplaying) << "play stops at the press";
        // Calls the handler directly, without going through the canvas, so the handler itself has
        // to ignore the repeat.
        world.ui().panel<flow::PowerUps>().UI_Game_SkipBtn();  // a second press within 0.1 s
        world.advanceSeconds(3.0);
        EXPECT_EQ(world.audio().oneShotCount("GameWon"), 1);
        EXPECT_EQ(stored(world, "Mode_" + std::to_string(static_cast<int>(c.mode) + 1) + "_Lvl_1_Stars"), c.stars);
        EXPECT_EQ(world.ui().panel<flow::WonPanel>().wpEarnedGems, 0);
        // Zero in both modes, so the three stars stored in Hard do not reach the chest.
        EXPECT_EQ(stored(world, "CoinChestStars"), 0);
        // A skip still opens the next level.
        EXPECT_EQ(stored(world, "Mode_" + std::to_string(static_cast<int>(c.mode) + 1) + "_LvlUnlocked"), 2);
        EXPECT_FLOAT_EQ(world.engine().prefs().getFloat("ProgressVal"), 0) << "a skip fills no progress";
        EXPECT_FALSE(world.ui().panel<flow::WonPanel>().wpXRewardBtnB->isInteractable());
    }
}

TEST(WonPanel, ASkipFromTheTimedLosePanelWinsOnce) {
    BoardWorld world;
    setMode(CurrMode::Timed);
    board::ColorWaterLevel level = board::testing::fourPourLevel(4);
    // Changed on a local copy, so the level runs out of time by itself during the wait below.
    level.minTimeToSort = 1;
    world.play(level);
    // Covers the short time limit and the panel's appearance; no pour is made.
    world.advanceSeconds(4.5);
    ASSERT_TRUE(world.ui().panel<flow::LosePanel>().shown());
    ASSERT_TRUE(world.pressWidget("loseSkipBtn"));
    world.advanceSeconds(3.0);
    EXPECT_FALSE(world.ui().panel<flow::LosePanel>().shown());
    EXPECT_TRUE(world.ui().panel<flow::WonPanel>().shown());
    // The win runs once, though it starts from a level already lost.
    EXPECT_EQ(world.audio().oneShotCount("GameWon"), 1);
    // The skip must not set the lost level going again behind the won panel.
    EXPECT_FALSE(UIManager::isGameplaying);
}

}  // namespace
}  // namespace flow
