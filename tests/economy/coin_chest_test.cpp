// The coin chest as a player meets it: its bar on the menu, its panel opened from the bar, the
// chest at 49, 50 and 57 stars, the payout stored at the tap and paid once, the refresh after a
// win and after the star gift, and a chest whose numbers are broken left out.
#include <gtest/gtest.h>

#include <string>

#include "board/player_keys.h"
#include "data/fly_ins/currency_collector.h"
#include "data/wallet.h"
#include "economy/coin_chest_panel.h"
#include "economy/gems_bank_panel.h"
#include "flow/widgets/add_star.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "savings_world.h"

namespace economy::testing {
namespace {

namespace keys = board::keys;
using data::Wallet;

// Drives the chest through the running UI: stars go into the store, the menu's bar opens the
// panel, and its button pays out. Two amounts are compared throughout: the stored balance, which
// changes at the tap, and the shown one, which catches up as the coin pictures land or the panel
// closes. Handlers are called directly only where a tap could not reach them.
CoinChestPanel& chest(BoardWorld& world) { return world.ui().panel<CoinChestPanel>(); }

// A null object counts as hidden, and so does an active one under an inactive parent.
bool shown(const platform::GameObject* object) { return object && object->activeInHierarchy(); }

// The menu's bar pressed with the chest holding `stars`.
void openChest(BoardWorld& world, int stars) {
    // The ASSERT macros below need a function returning void, and a failure leaves only this
    // helper: the calling test runs on.
    keys::CoinChestStars().set(world.engine().prefs(), stars);
    ASSERT_TRUE(showMenu(world));
    ASSERT_TRUE(world.pressWidget("mmCoinChestBar"));
    world.stepFrames(2);
    ASSERT_TRUE(chest(world).isOpen());
}

// The count is not capped at the goal: 57 stars read 57/50, while the bar stops at full.
std::string starText(int stars) { return std::to_string(stars) + "/50<sprite=\"Star\" index=0>"; }

TEST(CoinChest, TheChestAt49And50And57StarsAndWhatOpeningItPays) {
    struct Case {
        int stars;
        bool full;
        float fill;
    };
    // One star short, exact and over: 49 / 50 fills 0.98 of the bar, and 57 / 50 would be 1.14 but
    // is held at 1.
    for (const Case& c : {Case{49, false, 0.98f}, Case{50, true, 1}, Case{57, true, 1}}) {
        SCOPED_TRACE(c.stars);
        BoardWorld world;
        platform::PrefStore& prefs = world.engine().prefs();
        keys::CoinChestStars().set(prefs, c.stars);
        keys::Currency(Wallet::kCoins).set(prefs, 120);
        ASSERT_TRUE(showMenu(world));
        // Counted once the menu is up, so that the difference below belongs to the tap on the bar
        // alone.
        const int ads = world.interstitials();
        ASSERT_TRUE(world.pressWidget("mmCoinChestBar"));
        world.stepFrames(2);
        CoinChestPanel& panel = chest(world);
        ASSERT_TRUE(panel.isOpen());
        EXPECT_EQ(world.interstitials(), ads + 1) << "opening the chest asks for an interstitial";
        EXPECT_EQ(panel.coinChestStarCount->text(), starText(c.stars));
        EXPECT_FLOAT_EQ(panel.coinChestBar->fillAmount(), c.fill);
        EXPECT_FLOAT_EQ(panel.mmCoinChestBar->fillAmount(), c.fill);
        EXPECT_EQ(shown(panel.coinChestBtn), c.full);
        EXPECT_EQ(shown(panel.coinChestInfo), !c.full);
        EXPECT_EQ(shown(panel.coinChestOpened), c.full);
        EXPECT_EQ(shown(panel.ccpOpenedCoins), c.full);
        EXPECT_EQ(shown(panel.coinChestClosed), !c.full);
        // The flying pictures lie in the open chest, so they are visible only when it is full.
        for (const auto& coin : panel.coinChest_CC->items) EXPECT_EQ(shown(coin.get()), c.full);
        EXPECT_EQ(panel.coinChest_CC->items.size(), 10u);

        // A tap where the open button would be: only a full chest has one.
        EXPECT_EQ(world.pressWidget("coinChestBtn"), c.full);
        // Stored at the tap, before any coin flies.
        EXPECT_EQ(keys::CoinChestStars().get(prefs), c.full ? 0 : c.stars);
        // A full chest adds a flat 500 to the 120 already there. 57 stars pay no more than 50, and
        // the 7 extra are not kept.
        EXPECT_FLOAT_EQ(keys::Currency(Wallet::kCoins).get(prefs), c.full ? 620.0f : 120.0f);
        EXPECT_EQ(Wallet::shown(prefs, Wallet::kCoins), 120) << "the counters wait for the coins";
        world.advanceSeconds(2);
        EXPECT_EQ(Wallet::shown(prefs, Wallet::kCoins), c.full ? 620 : 120);
        EXPECT_EQ(world.log().contains("Sended"), c.full);
        // Refreshed after the payout: an empty chest.
        EXPECT_EQ(panel.coinChestStarCount->text(), starText(c.full ? 0 : c.stars));
        // By now neither case is full: a paid chest is at 0 stars and the unpaid one still at 49,
        // so both must look closed.
        EXPECT_FALSE(shown(panel.coinChestBtn));
        EXPECT_TRUE(shown(panel.coinChestClosed));
    }
}

TEST(CoinChest, ThePicturesLandTheCoinsInEqualShares) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    openChest(world, 50);
    ASSERT_TRUE(world.pressWidget("coinChestBtn"));
    long long last = Wallet::shown(prefs, Wallet::kCoins);
    for (int frame = 0; frame < 300; ++frame) {
        world.stepFrames(1);
        const long long now = Wallet::shown(prefs, Wallet::kCoins);
        // Frames where nothing lands give 0 and two landings in one frame give 100, so any
        // multiple of 50 passes; a share split unevenly would not.
        EXPECT_EQ((now - last) % 50, 0) << "a picture lands 500 / 10";
        last = now;
    }
    // Needed beside the loop, which would also pass if no coin ever landed.
    EXPECT_EQ(last, 500);
}

TEST(CoinChest, ASecondTapWithinATenthOfASecondPaysNothingMore) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    // Enough for two chests, as the stars were before the chest emptied at its first opening.
    openChest(world, 120);
    ASSERT_TRUE(world.pressWidget("coinChestBtn"));
    // Fingers faster than the button hides: its handler again, 2 frames (1/30 s) later.
    world.stepFrames(2);
    // Called directly, since the test is about a second tap that gets in before the button is
    // gone.
    world.ui().panel<CoinChestPanel>().UI_CCP_BuyCoinChest();
    world.advanceSeconds(2);
    // Two seconds on, the tenth of a second is long over, so here it is the emptied chest that
    // must refuse to pay.
    world.ui().panel<CoinChestPanel>().UI_CCP_BuyCoinChest();
    world.advanceSeconds(2);
    EXPECT_FLOAT_EQ(keys::Currency(Wallet::kCoins).get(prefs), 500);
    EXPECT_EQ(keys::CoinChestStars().get(prefs), 0) << "every star goes with the opening";
    EXPECT_EQ(Wallet::shown(prefs, Wallet::kCoins), 500);
}

TEST(CoinChest, ItsGuardIsItsOwnNotTheModesButtons) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    openChest(world, 50);
    // This static is shared by the whole UI. With another button's name in it the chest must still
    // pay.
    flow::UIManager::lastBtnPressed = "ShowModes";
    ASSERT_TRUE(world.pressWidget("coinChestBtn"));
    world.advanceSeconds(2);
    EXPECT_FLOAT_EQ(keys::Currency(Wallet::kCoins).get(prefs), 500);
}

TEST(CoinChest, ClosedBeforeOrWhileTheCoinsFlyTheCountersShowThemAtOnce) {
    // Closed at once (before the 0.1 s), or with the pictures on their way.
    for (const double after : {0.0, 0.2}) {
        SCOPED_TRACE(after);
        BoardWorld world;
        platform::PrefStore& prefs = world.engine().prefs();
        openChest(world, 50);
        const int ads = world.interstitials();
        ASSERT_TRUE(world.pressWidget("coinChestBtn"));
        world.advanceSeconds(after);
        ASSERT_TRUE(world.pressWidget("ccpCloseBtn"));
        EXPECT_FALSE(chest(world).isOpen());
        EXPECT_EQ(world.interstitials(), ads + 1) << "closing the chest asks for an interstitial";
        // No frame is stepped since the close, so closing itself must bring the counter up to 500.
        EXPECT_EQ(Wallet::shown(prefs, Wallet::kCoins), 500);
        world.advanceSeconds(1);
        EXPECT_FLOAT_EQ(keys::Currency(Wallet::kCoins).get(prefs), 500);
        // Still 500 a second later: pictures cut off in flight must not add their share a second
        // time.
        EXPECT_EQ(Wallet::shown(prefs, Wallet::kCoins), 500);
        // Opened again: an empty chest, its coin pictures back in place and hidden.
        ASSERT_TRUE(world.pressWidget("mmCoinChestBar"));
        world.stepFrames(2);
        EXPECT_EQ(chest(world).coinChestStarCount->text(), starText(0));
        for (const auto& coin : chest(world).coinChest_CC->items) EXPECT_FALSE(shown(coin.get()));
        EXPECT_FALSE(chest(world).coinChest_CC->isMoving);
    }
}

TEST(CoinChest, TheBarsFollowAWinsStarsAndTheStartUpShowsTheStoredOnes) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    keys::CoinChestStars().set(prefs, 48);
    // 48 stored and 2 won make exactly 50, the smallest count that fills the bar.
    winAddingStars(world, 2);
    ASSERT_EQ(keys::CoinChestStars().get(prefs), 50);
    CoinChestPanel& panel = chest(world);
    EXPECT_EQ(panel.mmCoinChestText->text(), starText(50)) << "refreshed after the win's commit";
    EXPECT_FLOAT_EQ(panel.mmCoinChestBar->fillAmount(), 1);

    keys::CoinChestStars().set(prefs, 12);
    keys::IsTutorialPlayed().set(prefs, 1);
    world.restart();
    // The panel is looked up again instead of using the reference taken before the restart. 12 of
    // 50 stars fill 0.24 of the bar.
    EXPECT_EQ(chest(world).mmCoinChestText->text(), starText(12));
    EXPECT_FLOAT_EQ(chest(world).mmCoinChestBar->fillAmount(), 12.0f / 50);
}

#ifndef NDEBUG
TEST(CoinChest, TheStarGiftRefreshesTheChest) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    keys::LvlUnlocked(1).set(prefs, 3);
    keys::CoinChestStars().set(prefs, 5);
    platform::GameObject& object = world.scene().createObject("AddStarBtn");
    object.addComponent<platform::Button>();
    object.addComponent<flow::AddStar>();
    world.stepFrames(1);
    // Nothing here tells the panel to refresh, so the text can only follow if the gift does it: 5
    // stars become 45.
    object.getComponent<platform::Button>()->click();
    EXPECT_EQ(chest(world).mmCoinChestText->text(), starText(45));
}
#endif

TEST(CoinChest, BrokenNumbersLeaveTheChestOutAndTheRestPlaysOn) {
    // In turn: a goal of zero, a missing field, text where a number belongs, and an array in place
    // of the object.
    for (const char* broken : {R"({"stars": 0, "coins": 500, "pictures": 10})", R"({"stars": 50, "coins": 500})",
                               R"({"stars": 50, "coins": "many", "pictures": 10})", R"([50, 500])"}) {
        SCOPED_TRACE(broken);
        // Declared before the world, so it is destroyed after the world that was given its folder.
        ChangedContent content([&](platform::Json& economy) { economy["coinChest"] = platform::Json::parse(broken); });
        BoardWorld world(true, content.dir());
        // More than a valid chest needs, so a chest that stays shut cannot be put down to too few
        // stars.
        world.engine().prefs().setInt("CoinChestStars", 60);
        EXPECT_TRUE(world.log().contains("Coin chest content broken=>"));
        CoinChestPanel& panel = chest(world);
        EXPECT_FALSE(panel.offered());
        ASSERT_TRUE(showMenu(world));
        EXPECT_FALSE(world.pressWidget("mmCoinChestBar")) << "no bar on the menu";
        // With no bar to press, the handler is called directly: it must refuse by itself.
        panel.UI_CCP_OpenCoinChest();
        EXPECT_FALSE(panel.isOpen());
        EXPECT_TRUE(world.pressWidget("mmGemsBankBar")) << "the bank is still there";
        EXPECT_TRUE(world.ui().panel<GemsBankPanel>().isOpen());
    }
}

}  // namespace
}  // namespace economy::testing
