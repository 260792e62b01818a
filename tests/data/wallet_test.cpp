// The wallet: balances through the key table, counters that show whole numbers less what is in
// flight, a refused spend that changes nothing, dead counters dropped.
#include <gtest/gtest.h>

#include "assets/statics.h"
#include "board/player_keys.h"
#include "data/wallet.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace data {
namespace {

namespace keys = board::keys;

// Listed first among the bases of WalletWorld, so the statics are built before the test world and
// outlive it.
struct CleanStatics {
    assets::GameStatics statics;
};

struct WalletWorld : CleanStatics, platform::testing::TestWorld {
    platform::PrefStore& prefs() { return engine().prefs(); }
    // Makes a text and registers it with the wallet by handle. The scene owns the text, so it can
    // be destroyed while the wallet still has it listed.
    platform::Text& counter(int currency, const char* name = "Counter") {
        auto& text = scene().createObject(name).addComponent<platform::Text>();
        Wallet::addCounter(currency, platform::handleTo(text));
        return text;
    }
};

TEST(Wallet, CountersShowTheWholeNumberOfTheirCurrency) {
    struct Row {
        float stored;
        float added;
        const char* shown;
    };
    // The shown number is cut towards zero, not rounded: 99.7 shows 99, and 10 less 15.5 is -5.5
    // and shows -5. The stored balance keeps its fraction and may go below zero through
    // AddCurrency.
    for (const Row& row : {Row{0, 99.7f, "99"}, Row{10, -15.5f, "-5"}, Row{3, 0.4f, "3"}}) {
        WalletWorld world;
        keys::Currency(1).set(world.prefs(), row.stored);
        platform::Text& coins = world.counter(Wallet::kCoins);
        platform::Text& gems = world.counter(Wallet::kGems);
        int updates = 0;
        Wallet::updated.subscribe([&] { ++updates; });
        // The currency is given by its key name here; "Currency_1" reaches the same balance as
        // kCoins.
        ASSERT_TRUE(Wallet::AddCurrency(world.prefs(), row.added, "Currency_1"));
        EXPECT_FLOAT_EQ(keys::Currency(1).get(world.prefs()), row.stored + row.added);
        EXPECT_EQ(coins.text(), row.shown) << row.stored << " + " << row.added;
        EXPECT_EQ(gems.text(), "0");
        EXPECT_EQ(updates, 1);
    }
}

TEST(Wallet, ASpendNeedsTheWholePrice) {
    struct Row {
        float stored;
        float price;
        bool spent;
        float after;
    };
    // A price equal to the balance is accepted and leaves 0. One gem short is refused, and so is a
    // negative price, which would otherwise raise the balance from 50 to 55.
    for (const Row& row : {Row{50, 50, true, 0}, Row{49, 50, false, 49}, Row{50, -5, false, 50}}) {
        WalletWorld world;
        keys::Currency(2).set(world.prefs(), row.stored);
        platform::Text& gems = world.counter(Wallet::kGems);
        EXPECT_EQ(Wallet::Spend(world.prefs(), row.price, Wallet::kGems), row.spent) << row.stored;
        EXPECT_FLOAT_EQ(keys::Currency(2).get(world.prefs()), row.after);
        EXPECT_EQ(gems.text(), std::to_string(static_cast<int>(row.after)));
    }
}

// Calls by number and by name are both refused. "Gems" is a key of the player table but not a
// currency name, and even a spend of 0 fails for a currency that does not exist.
TEST(Wallet, AnUnknownCurrencyChangesNothing) {
    WalletWorld world;
    EXPECT_FALSE(Wallet::AddCurrency(world.prefs(), 5, 3));
    EXPECT_FALSE(Wallet::AddCurrency(world.prefs(), 5, "Gems"));
    EXPECT_FALSE(Wallet::Spend(world.prefs(), 0, "Currency_9"));
    // A refused call must not create the key either, so existence is checked and not just the
    // value.
    EXPECT_FALSE(keys::Currency(3).exists(world.prefs()));
    EXPECT_FALSE(keys::Gems().exists(world.prefs()));
}

TEST(Wallet, InFlightLowersTheShownNumberUntilItLands) {
    WalletWorld world;
    platform::Text& coins = world.counter(Wallet::kCoins);
    Wallet::AddCurrency(world.prefs(), 150, Wallet::kCoins);
    // Starting a flight moves no money: the balance stays at 150 and the counter shows 150 less
    // 150.
    Wallet::startFlight(Wallet::kCoins, 150);
    EXPECT_EQ(coins.text(), "0");
    EXPECT_FLOAT_EQ(keys::Currency(1).get(world.prefs()), 150);
    Wallet::land(Wallet::kCoins, 50);
    EXPECT_EQ(coins.text(), "50");
    EXPECT_FLOAT_EQ(Wallet::inFlight(Wallet::kCoins), 100);
    // Landing more than is in flight stops at nothing in flight.
    Wallet::land(Wallet::kCoins, 500);
    // Just 100 was left in the air when 500 landed. Without the stop at zero the counter would
    // show more than the balance.
    EXPECT_FLOAT_EQ(Wallet::inFlight(Wallet::kCoins), 0);
    EXPECT_EQ(coins.text(), "150");
    EXPECT_FLOAT_EQ(Wallet::inFlight(Wallet::kGems), 0);
}

TEST(Wallet, DeadCountersAreDroppedAndOthersStillShow) {
    WalletWorld world;
    platform::Text& gone = world.counter(Wallet::kCoins, "Gone");
    platform::Text& kept = world.counter(Wallet::kCoins, "Kept");
    // Registering the same text a second time adds nothing, so the count is 2 and not 3.
    Wallet::addCounter(Wallet::kCoins, platform::handleTo(kept));
    EXPECT_EQ(Wallet::counterCount(Wallet::kCoins), 2);
    world.scene().destroyImmediate(gone.gameObject());
    // The wallet meets the destroyed text when it updates its counters. The remaining one must
    // still show 7, and the count is down to 1 afterwards.
    Wallet::AddCurrency(world.prefs(), 7, Wallet::kCoins);
    EXPECT_EQ(kept.text(), "7");
    EXPECT_EQ(Wallet::counterCount(Wallet::kCoins), 1);
    Wallet::removeCounter(Wallet::kCoins, platform::handleTo(kept));
    Wallet::AddCurrency(world.prefs(), 1, Wallet::kCoins);
    // The balance is now 8, but a removed counter is no longer written to and keeps its last text.
    EXPECT_EQ(kept.text(), "7");
    EXPECT_EQ(Wallet::counterCount(Wallet::kCoins), 0);
}

}  // namespace
}  // namespace data
