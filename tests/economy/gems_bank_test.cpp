// The gems bank as a player meets it: filled by wins that add stars up to its cap, openable from
// its opening amount, paying everything it holds in equal shares per gem picture, stored at the
// tap and paid once, and left out when its numbers are broken.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/player_keys.h"
#include "data/wallet.h"
#include "economy/coin_chest_panel.h"
#include "economy/gems_bank_panel.h"
#include "economy/safe_anim_receiver.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "savings_world.h"

namespace economy::testing {
namespace {

namespace keys = board::keys;
using data::Wallet;

GemsBankPanel& bank(BoardWorld& world) { return world.ui().panel<GemsBankPanel>(); }

bool shown(const platform::GameObject* object) { return object && object->activeInHierarchy(); }

// Opens the bank the way a player does, through its bar on the menu. An ASSERT here returns from
// this helper only, so the calling test still runs on after a failure.
void openBank(BoardWorld& world) {
    ASSERT_TRUE(showMenu(world));
    ASSERT_TRUE(world.pressWidget("mmGemsBankBar"));
    world.stepFrames(2);
    ASSERT_TRUE(bank(world).isOpen());
}

// The win adds 10 gems, taking 290 to exactly 300, the amount the bank opens at. 300 of the cap of
// 600 gives the bar its fill of 0.5.
TEST(GemsBank, AWinAddingStarsFillsItTo300AndItOpensThen) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    keys::GemBankCount().set(prefs, 290);
    winAddingStars(world, 2);
    EXPECT_EQ(keys::GemBankCount().get(prefs), 300);
    GemsBankPanel& panel = bank(world);
    EXPECT_EQ(panel.mmGemsBankText->text(), "300/600") << "refreshed after the win's commit";
    EXPECT_FLOAT_EQ(panel.mmGemsBankBar->fillAmount(), 0.5f);
    EXPECT_FALSE(panel.isOpen()) << "the win's refresh keeps the panel closed";
    world.ui().leaveWonPanel();
    openBank(world);
    EXPECT_EQ(panel.gbGemsCount->text(), "<sprite=\"Gem\" index=0> 300");
    EXPECT_TRUE(shown(panel.gbBuyBtn));
    EXPECT_FALSE(shown(panel.gbInfo));
}

// Ten more gems would make 609 and 610; both must be cut to 600, which fills the bar to exactly 1.
TEST(GemsBank, At599AndAt600FurtherWinsStopAtTheCap) {
    for (const int before : {599, 600}) {
        SCOPED_TRACE(before);
        BoardWorld world;
        keys::GemBankCount().set(world.engine().prefs(), before);
        winAddingStars(world, 2);
        EXPECT_EQ(keys::GemBankCount().get(world.engine().prefs()), 600);
        EXPECT_FLOAT_EQ(bank(world).mmGemsBankBar->fillAmount(), 1);
    }
}

// With 290 gems the buy button is hidden, so the payout is called directly: GiveGemsBankReward
// itself has to refuse the amount, not just the missing button.
TEST(GemsBank, Below300TheHintShowsAndTheSafeStaysShut) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    keys::GemBankCount().set(prefs, 290);
    openBank(world);
    GemsBankPanel& panel = bank(world);
    EXPECT_FALSE(shown(panel.gbBuyBtn));
    EXPECT_TRUE(shown(panel.gbInfo));
    EXPECT_EQ(panel.gbInfo->getComponent<platform::Text>()->text(), "存满 300 钻石即可打开，最多可存 600 钻石");
    panel.GiveGemsBankReward();
    world.advanceSeconds(2);
    EXPECT_EQ(keys::GemBankCount().get(prefs), 290);
    EXPECT_FLOAT_EQ(keys::Currency(Wallet::kGems).get(prefs), 0);
}

// 450 gems over ten pictures make 45 a picture. The stored balance jumps from 7 to 457 at the tap
// while the shown balance climbs as gems land, so the test watches the two separately.
TEST(GemsBank, APayoutOf450OverTenGemsCredits45EachAndEmptiesTheBank) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    keys::GemBankCount().set(prefs, 450);
    keys::Currency(Wallet::kGems).set(prefs, 7);
    openBank(world);
    GemsBankPanel& panel = bank(world);
    ASSERT_EQ(panel.gbSafe->gems.size(), 10u);
    ASSERT_TRUE(world.pressWidget("gbBuyBtn"));
    // Stored at the tap, in one commit.
    EXPECT_EQ(keys::GemBankCount().get(prefs), 0);
    EXPECT_FLOAT_EQ(keys::Currency(Wallet::kGems).get(prefs), 457);
    // Collects each jump of the shown balance. Gems landing in the same frame make one jump of 90
    // or more, so the check below asks for a multiple of 45 and not for 45 itself.
    std::multiset<long long> steps;
    std::set<float> speeds;
    long long last = Wallet::shown(prefs, Wallet::kGems);
    EXPECT_EQ(last, 7) << "the counters wait for the gems";
    for (int frame = 0; frame < 400; ++frame) {
        world.stepFrames(1);
        for (float s : panel.gbSafe->speed()) speeds.insert(s);
        const long long now = Wallet::shown(prefs, Wallet::kGems);
        if (now != last) steps.insert(now - last);
        last = now;
    }
    EXPECT_EQ(last, 457);
    for (long long step : steps) EXPECT_EQ(step % 45, 0) << step;
    ASSERT_FALSE(speeds.empty()) << "the safe's animation sent the gems";
    for (float s : speeds) {
        EXPECT_GE(s, 1700);
        EXPECT_LE(s, 2600);
        // The cast cuts the fraction off s / 100, so only whole hundreds come back unchanged: 1700
        // passes, while 1750 would become 1700 and fail.
        EXPECT_FLOAT_EQ(s, 100.0f * static_cast<float>(static_cast<int>(s / 100)));
    }
    EXPECT_EQ(panel.gbSafe->sended(), 10);
    // The panel stays open and shows the empty bank.
    EXPECT_TRUE(panel.isOpen());
    EXPECT_EQ(panel.gbGemsCount->text(), "<sprite=\"Gem\" index=0> 0");
    EXPECT_FALSE(shown(panel.gbBuyBtn));
    EXPECT_EQ(panel.gbSafeAnim->currentState(), "Empty");
}

// Tries the repeat twice: two frames after the tap, before the first payout has finished, and
// again three seconds later, when the bank is empty. Both must leave the stored and the shown
// balance at 600.
TEST(GemsBank, ASecondTapWithinATenthOfASecondPaysNothingMore) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    keys::GemBankCount().set(prefs, 600);
    openBank(world);
    ASSERT_TRUE(world.pressWidget("gbBuyBtn"));
    world.stepFrames(2);
    bank(world).GiveGemsBankReward();
    world.advanceSeconds(3);
    bank(world).GiveGemsBankReward();
    world.advanceSeconds(3);
    EXPECT_FLOAT_EQ(keys::Currency(Wallet::kGems).get(prefs), 600);
    EXPECT_EQ(Wallet::shown(prefs, Wallet::kGems), 600);
    EXPECT_EQ(keys::GemBankCount().get(prefs), 0);
}

// Opened at 350, the count is then changed underneath the panel. 250 is below the opening amount,
// so the tap must pay nothing and leave the count alone; 333 is paid in full. Since 333 does not
// divide by ten, the shown balance reaching 333 also proves that the remainder of the equal shares
// is not lost.
TEST(GemsBank, TheTapChecksTheBankAgainAndPaysExactlyWhatItHolds) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    keys::GemBankCount().set(prefs, 350);
    openBank(world);
    // Changed behind the open panel (another device's progress merged in, say).
    keys::GemBankCount().set(prefs, 250);
    bank(world).GiveGemsBankReward();
    world.advanceSeconds(2);
    EXPECT_FLOAT_EQ(keys::Currency(Wallet::kGems).get(prefs), 0);
    EXPECT_EQ(keys::GemBankCount().get(prefs), 250);
    keys::GemBankCount().set(prefs, 333);
    bank(world).GiveGemsBankReward();
    world.advanceSeconds(3);
    EXPECT_FLOAT_EQ(keys::Currency(Wallet::kGems).get(prefs), 333);
    EXPECT_EQ(Wallet::shown(prefs, Wallet::kGems), 333);
}

// Closes the panel at three moments after the tap. Each time the shown balance must catch up to
// 450 as the panel closes, and reopening it must not pay those gems a second time.
TEST(GemsBank, ClosedWhileTheGemsFlyTheyLandAtOnce) {
    for (const double after : {0.1, 0.7, 0.9}) {
        SCOPED_TRACE(after);
        BoardWorld world;
        platform::PrefStore& prefs = world.engine().prefs();
        keys::GemBankCount().set(prefs, 450);
        openBank(world);
        ASSERT_TRUE(world.pressWidget("gbBuyBtn"));
        world.advanceSeconds(after);
        world.pressKey(platform::Key::Escape);
        EXPECT_FALSE(bank(world).isOpen());
        EXPECT_EQ(Wallet::shown(prefs, Wallet::kGems), 450);
        // Opened again: an empty bank, nothing more to pay.
        ASSERT_TRUE(world.pressWidget("mmGemsBankBar"));
        world.advanceSeconds(3);
        EXPECT_FLOAT_EQ(keys::Currency(Wallet::kGems).get(prefs), 450);
        EXPECT_EQ(Wallet::shown(prefs, Wallet::kGems), 450);
        EXPECT_EQ(bank(world).gbGemsCount->text(), "<sprite=\"Gem\" index=0> 0");
    }
}

// Each change breaks the section differently: an opening amount above the cap of 600, one of zero,
// no pictures, and a number where an object belongs. All four must be logged and leave the bank
// out.
TEST(GemsBank, BrokenNumbersLeaveTheBankOutAndTheRestPlaysOn) {
    const auto openAt = [](int n) { return [n](platform::Json& e) { e["gemsBank"]["openAt"] = n; }; };
    const auto noPictures = [](platform::Json& e) { e["gemsBank"].erase("pictures"); };
    const auto notObject = [](platform::Json& e) { e["gemsBank"] = 300; };
    const std::vector<std::function<void(platform::Json&)>> changes = {openAt(601), openAt(0), noPictures, notObject};
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        // Declared before the world so that it is destroyed after it; the world is given this
        // directory when it is built.
        ChangedContent content(changes[i]);
        BoardWorld world(true, content.dir());
        EXPECT_TRUE(world.log().contains("Gems bank content broken=>"));
        EXPECT_FALSE(bank(world).offered());
        ASSERT_TRUE(showMenu(world));
        EXPECT_FALSE(world.pressWidget("mmGemsBankBar")) << "no bar on the menu";
        EXPECT_TRUE(world.pressWidget("mmCoinChestBar")) << "the chest is still there";
        // The win's own rewards still read the file.
        world.ui().panel<CoinChestPanel>().UI_CCP_CloseBtn();
        // The count still grows by the win's 10 gems, 100 to 110, although the bank is not
        // offered.
        keys::GemBankCount().set(world.engine().prefs(), 100);
        winAddingStars(world, 2);
        EXPECT_EQ(keys::GemBankCount().get(world.engine().prefs()), 110);
    }
}

}  // namespace
}  // namespace economy::testing
