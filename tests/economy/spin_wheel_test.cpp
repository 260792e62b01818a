// The spin wheel as a player meets it with a moved clock: the menu's countdown after the
// tutorial and "正在旋转!" at 24 h, a spin paying exactly the prize under the stopper and stamping
// the time, the wait until the next free spin, the ad spins, the extra-spin prize, the clock set
// back, a corrupt stamp, "SpinWithAd" cleared at start, and a broken wheel left out.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "board/player_keys.h"
#include "data/wallet.h"
#include "economy/spin_wheel.h"
#include "flow/main_menu.h"
#include "flow/screen_fade.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "savings_world.h"

namespace economy::testing {
namespace {

namespace keys = board::keys;
using data::Wallet;

// Plays the wheel through its widgets in a whole game world, moving the clock by hand and running
// frames so that the menu and the wheel can react. The helpers read the label, the stamp and the
// holdings, and one of them carries a spin from the press to the payout, so each test mainly
// arranges how a spin becomes available and checks what it leaves behind. Two stored values tie
// the tests together: SpinTime, from which the 24 hours are counted, and SpinWithAd, which marks a
// spin paid for with an ad. A free spin has to renew the first unless it wins another spin, while
// an ad spin must leave it alone.
SpinWheel& wheelOf(BoardWorld& world) { return world.ui().panel<SpinWheel>(); }

std::string menuLabel(BoardWorld& world) {
    // The label can be null; the placeholder then makes a comparison fail with a readable text
    // instead of crashing the test.
    const platform::Text* label = wheelOf(world).mmSpinTimerText;
    return label ? label->text() : "<none>";
}

// Stamps are stored as text, so the current time is formatted the same way and the two are
// compared as strings.
std::string now(BoardWorld& world) { return platform::formatDateTime(world.clock().utcNow()); }

// What a prize can change, read the way the wheel pays it.
std::map<SpinItemName, double> holdings(BoardWorld& world) {
    // The extra-spin prize has no entry here because it changes no stored amount; the spin helper
    // relies on that when it looks a prize up.
    const platform::PrefStore& prefs = world.engine().prefs();
    return {{SpinItemName::coins, Wallet::balance(prefs, Wallet::kCoins)},
            {SpinItemName::gems, Wallet::balance(prefs, Wallet::kGems)},
            {SpinItemName::undoMoves, keys::UndoMoves().get(prefs)},
            {SpinItemName::xtraTubes, keys::EmptyTubes().get(prefs)},
            {SpinItemName::hints, keys::HintCounts().get(prefs)}};
}

// The menu's button with the free spin due: the wheel opens behind the fade.
void openWheel(BoardWorld& world) {
    ASSERT_TRUE(world.pressWidget("mmSpinBtn"));
    // Both conditions are needed: the wheel is already open behind the fade, and a press on the
    // spin button should wait until the fade has ended.
    ASSERT_TRUE(world.stepUntil([&] { return wheelOf(world).wheelOpen() && !world.ui().fade().running(); }, 3));
}

// One spin: close is locked while the wheel turns and the images fly; the prize under the
// stopper is the one drawn, its segment's centre exactly there, and exactly it is paid.
SpinItemName spinOnce(BoardWorld& world) {
    SpinWheel& wheel = wheelOf(world);
    // Taken before the press, so that whatever the spin pays shows up as a difference.
    const auto before = holdings(world);
    EXPECT_TRUE(world.pressWidget("spinBtn"));
    world.stepFrames(2);
    EXPECT_TRUE(wheel.locked());
    world.advanceSeconds(1);
    // The press itself succeeds although the wheel stays open: the lock is checked by the open
    // state afterwards, not by the button refusing the press. Escape is tried as the second way
    // out.
    EXPECT_TRUE(world.pressWidget("crossBtn"));
    world.pressKey(platform::Key::Escape);
    world.stepFrames(2);
    EXPECT_TRUE(wheel.wheelOpen()) << "closed during the spin";
    EXPECT_TRUE(world.stepUntil([&] { return !wheel.locked(); }, 8));
    // With nothing drawn the index becomes 99, past the end of the tables used here, so the
    // comparison below fails and at() throws instead of reading a wrong prize.
    const size_t drawn = wheel.spinItem().value_or(99);
    const std::vector<SpinItem>& items = wheel.content()->spinItems;
    EXPECT_EQ(wheel.itemUnderStopper(), drawn);
    const float seg = 360.0f / static_cast<float>(items.size());
    // The inner fmod drops whole turns but keeps the sign, so 360 is added and the result reduced
    // again: -337.5 becomes 22.5, and so does 1102.5 after three turns. With eight segments of 45
    // degrees, 22.5 is the centre of segment 0 and 157.5 that of segment 3.
    const float angle = std::fmod(std::fmod(wheel.wheelAngle(), 360.0f) + 360.0f, 360.0f);
    EXPECT_NEAR(angle, (static_cast<float>(drawn) + 0.5f) * seg, 0.01f);
    const SpinItem& prize = items.at(drawn);
    auto expected = before;
    // An extra spin is not among the holdings, so for it the expectation stays as it was and the
    // spin must pay nothing else. Comparing the whole map also catches a payout to the wrong
    // prize.
    if (expected.count(prize.itemName)) expected[prize.itemName] += prize.quantity;
    EXPECT_EQ(holdings(world), expected) << "item " << drawn;
    return prize.itemName;
}

TEST(SpinWheel, TheMenuCountsDownAfterTheTutorialAndTheSpinIsDueAt24Hours) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    // Before the tutorial is won every check stamps again.
    keys::IsTutorialPlayed().set(prefs, false);
    ASSERT_TRUE(showMenu(world));
    // Thirty hours would be enough for a free spin, but the check stamps the current time again,
    // so they do not count.
    world.clock().advanceHours(30);
    wheelOf(world).SpinWheelCheck();
    EXPECT_EQ(keys::SpinTime().get(prefs), now(world));
    keys::IsTutorialPlayed().set(prefs, true);
    // Moving the clock alone does not redraw the label; frames have to run before it is read, here
    // and after the later clock changes.
    world.advanceSeconds(0.6);
    EXPECT_EQ(menuLabel(world), "24:00:00");
    // This is 86,399 seconds, one short of a day. The label writes hours without a leading zero
    // and does not turn 24 hours into a day.
    world.clock().advanceSeconds(23 * 3600 + 59 * 60 + 59);
    world.advanceSeconds(0.6);
    EXPECT_EQ(menuLabel(world), "0:00:01");
    EXPECT_TRUE(world.pressWidget("mmSpinBtn"));
    world.stepFrames(3);
    EXPECT_TRUE(wheelOf(world).spinPanelOpen()) << "not due yet: the spin panel";
    EXPECT_FALSE(wheelOf(world).wheelOpen());
    // The panel must be closed before the last second passes: left open, it would open the wheel
    // by itself once the spin is due.
    world.pressKey(platform::Key::Escape);
    world.stepFrames(2);
    world.clock().advanceSeconds(1);
    world.advanceSeconds(1.2);
    EXPECT_EQ(menuLabel(world), SpinWheel::kSpinNow);
}

TEST(SpinWheel, AFreeSpinPaysThePrizeUnderTheStopperStampsTheTimeAndTheNextIsDue24HoursLater) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    ASSERT_TRUE(showMenu(world));
    world.clock().advanceHours(24);
    world.advanceSeconds(1.2);
    ASSERT_EQ(menuLabel(world), SpinWheel::kSpinNow);
    openWheel(world);
    SpinItemName won = spinOnce(world);
    // An extra spin keeps it free and stamps nothing; any other prize stamps.
    while (won == SpinItemName::spins) {
        EXPECT_TRUE(wheelOf(world).spinBtn->interactable);
        won = spinOnce(world);
    }
    EXPECT_EQ(keys::SpinTime().get(prefs), now(world));
    EXPECT_EQ(keys::SpinWithAd().get(prefs), 0);
    ASSERT_TRUE(world.pressWidget("crossBtn"));
    world.stepFrames(3);
    EXPECT_FALSE(wheelOf(world).isOpen());
    EXPECT_TRUE(world.ui().panel<flow::MainMenu>().isOpen());
    EXPECT_EQ(menuLabel(world), "24:00:00");
    // 23.99 hours leave 36 seconds of the wait, and the 0.01 hours added further down are exactly
    // those.
    world.clock().advanceHours(23.99);
    world.advanceSeconds(0.6);
    EXPECT_NE(menuLabel(world), SpinWheel::kSpinNow);
    EXPECT_TRUE(world.pressWidget("mmSpinBtn"));
    world.stepFrames(3);
    EXPECT_TRUE(wheelOf(world).spinPanelOpen());
    world.pressKey(platform::Key::Escape);
    world.stepFrames(2);
    world.clock().advanceHours(0.01);
    world.advanceSeconds(1.2);
    EXPECT_EQ(menuLabel(world), SpinWheel::kSpinNow);
}

TEST(SpinWheel, AdSpinsFromTheSpinPanelAndInsideTheWheelPayButNeverStamp) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    ASSERT_TRUE(showMenu(world));
    // Kept so that each spin below can be compared with it: an ad spin that stamped would push the
    // next free spin back.
    const std::string stamp = keys::SpinTime().get(prefs);
    world.clock().advanceHours(2);
    ASSERT_TRUE(world.pressWidget("mmSpinBtn"));
    world.stepFrames(3);
    ASSERT_TRUE(wheelOf(world).spinPanelOpen());
    // The number of ads so far is taken as a base, so ads shown earlier do not disturb the counts.
    const int ads = world.interstitials();
    ASSERT_TRUE(world.pressWidget("spinAdBtn"));
    ASSERT_TRUE(world.stepUntil([&] { return wheelOf(world).wheelOpen() && !world.ui().fade().running(); }, 3));
    EXPECT_EQ(world.interstitials(), ads + 1);
    EXPECT_EQ(keys::SpinWithAd().get(prefs), 1);
    for (int spins = 0; spins < 6; ++spins) {
        SCOPED_TRACE(spins);
        // The first spin was paid for by the ad from the spin panel. Later ones need the button
        // inside the wheel, unless the last prize was an extra spin, which leaves the normal
        // button usable and needs no ad.
        if (spins > 0 && !wheelOf(world).spinBtn->interactable) {
            ASSERT_TRUE(world.pressWidget("spinWithAdBtn"));
            world.stepFrames(2);
            EXPECT_EQ(keys::SpinWithAd().get(prefs), 1);
        }
        spinOnce(world);
        EXPECT_EQ(keys::SpinTime().get(prefs), stamp);
    }
    // Only a lower bound, since every extra spin won among the first five saves an ad; one further
    // ad is enough to show that the button inside the wheel plays them.
    EXPECT_GE(world.interstitials(), ads + 2);
    ASSERT_TRUE(world.pressWidget("crossBtn"));
    world.stepFrames(3);
    EXPECT_EQ(keys::SpinWithAd().get(prefs), 0);
    EXPECT_FALSE(wheelOf(world).isOpen());
}

// The game's content with its own wheel.
ChangedContent wheelContent(const char* wheel) {
    // Replaces the whole wheel file instead of editing one value, so the text passed in has to be
    // a complete wheel.
    return ChangedContent([wheel](platform::Json& file) { file = platform::Json::parse(wheel); }, kWheelFile);
}

TEST(SpinWheel, TheExtraSpinPrizeKeepsTheSpinFreeAndAZeroWeightIsNeverWon) {
    // Coins have weight 0 and the extra spin the whole sum, so each draw has one possible result.
    // The content is declared before the world that reads its folder, so it is also destroyed
    // after it.
    ChangedContent content = wheelContent(R"({"rounds": 3, "turnSeconds": 3, "pictures": 6, "segments": [
        {"item": "coins", "quantity": 100, "weight": 0, "sprite": "UI/Coin"},
        {"item": "spins", "quantity": 1, "weight": 5, "sprite": "UI/Play"}]})");
    BoardWorld world(true, content.dir());
    platform::PrefStore& prefs = world.engine().prefs();
    ASSERT_TRUE(showMenu(world));
    world.clock().advanceHours(25);
    const std::string stamp = keys::SpinTime().get(prefs);
    openWheel(world);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(spinOnce(world), SpinItemName::spins);
        EXPECT_TRUE(wheelOf(world).spinBtn->interactable);
        EXPECT_TRUE(wheelOf(world).crossBtn->interactable);
    }
    // Three spins came from one free spin and none ended it, so the stamp is unchanged and the
    // menu still offers a spin after closing.
    EXPECT_EQ(keys::SpinTime().get(prefs), stamp);
    ASSERT_TRUE(world.pressWidget("crossBtn"));
    world.stepFrames(3);
    EXPECT_EQ(menuLabel(world), SpinWheel::kSpinNow);
}

TEST(SpinWheel, TheSpinPanelOpenWhenTheWaitRunsOutOpensTheWheelForTheFreeSpin) {
    BoardWorld world;
    ASSERT_TRUE(showMenu(world));
    world.clock().advanceHours(23.9);
    ASSERT_TRUE(world.pressWidget("mmSpinBtn"));
    world.stepFrames(3);
    ASSERT_TRUE(wheelOf(world).spinPanelOpen());
    world.clock().advanceHours(0.1);
    // Nothing is pressed here: the open panel has to notice by itself that the time is up.
    ASSERT_TRUE(world.stepUntil([&] { return wheelOf(world).wheelOpen() && !world.ui().fade().running(); }, 3));
    EXPECT_FALSE(wheelOf(world).spinPanelOpen());
    // Zero shows that the wheel opened for the free spin, not for one paid with an ad.
    EXPECT_EQ(keys::SpinWithAd().get(world.engine().prefs()), 0);
    spinOnce(world);
}

TEST(SpinWheel, TheClockSetBackGivesNothingExtraAndACorruptStampIsRepaired) {
    for (const char* stored : {"", "garbage"}) {
        SCOPED_TRACE(stored);
        BoardWorld world;
        platform::PrefStore& prefs = world.engine().prefs();
        // Spoiled on disk while the game was away: the menu's check finds it.
        if (*stored) keys::SpinTime().set(prefs, stored);
        ASSERT_TRUE(showMenu(world));
        if (*stored) {
            EXPECT_TRUE(world.log().contains("Stamp unreadable, set to now=>SpinTime"));
        }
        // A repaired stamp starts a full wait, so spoiling it does not win a free spin.
        EXPECT_EQ(menuLabel(world), "24:00:00");
        world.clock().advanceHours(24);
        world.advanceSeconds(1.2);
        openWheel(world);
        spinOnce(world);
        ASSERT_TRUE(world.pressWidget("crossBtn"));
        world.stepFrames(3);
        // Three days back: the stamp is in the future, set to now once; the wait is 24 h from here.
        world.clock().advanceDays(-3);
        world.advanceSeconds(0.6);
        EXPECT_TRUE(world.log().contains("Stamp in the future, set to now=>SpinTime"));
        EXPECT_EQ(keys::SpinTime().get(prefs), now(world));
        EXPECT_EQ(menuLabel(world), "24:00:00");
        const auto before = holdings(world);
        ASSERT_TRUE(world.pressWidget("mmSpinBtn"));
        world.stepFrames(3);
        EXPECT_FALSE(wheelOf(world).wheelOpen());
        EXPECT_EQ(holdings(world), before);
    }
}

TEST(SpinWheel, AnAdSpinKilledMidwayLeavesNoFreeSpinUnstampedAfterTheNextStart) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    // Stands for a game that ended during an ad spin. Spins made with the flag at 1 do not stamp,
    // so a flag left over could let the next free spin go unstamped.
    keys::SpinWithAd().set(prefs, 1);
    world.restart();
    world.stepFrames(2);
    EXPECT_EQ(keys::SpinWithAd().get(prefs), 0);
}

TEST(SpinWheel, ABrokenWheelIsLeftOutWithItsLine) {
    ChangedContent content = wheelContent(R"({"rounds": 3, "turnSeconds": 3, "pictures": 6, "segments": [
        {"item": "coins", "quantity": 100, "weight": -1, "sprite": "UI/Coin"},
        {"item": "spins", "quantity": 1, "weight": 5, "sprite": "UI/Play"}]})");
    BoardWorld world(true, content.dir());
    ASSERT_TRUE(showMenu(world));
    EXPECT_TRUE(world.log().contains("Wheel content broken=>"));
    EXPECT_TRUE(world.log().contains("wheel.json: segments[0].weight: negative"));
    // The second segment is valid, yet one bad weight drops the whole wheel, and its menu button
    // cannot be pressed either.
    EXPECT_FALSE(wheelOf(world).offered());
    EXPECT_FALSE(world.pressWidget("mmSpinBtn"));
}

TEST(SpinWheel, TheShippedWheelHasEightSegments) {
    BoardWorld world;
    // The content is null when the wheel was refused, so this has to stop the test before the next
    // line reads through it.
    ASSERT_TRUE(wheelOf(world).content());
    EXPECT_EQ(wheelOf(world).content()->spinItems.size(), 8u);
}

}  // namespace
}  // namespace economy::testing
