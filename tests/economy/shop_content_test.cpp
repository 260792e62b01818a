// Shop content that would break the shop is refused when it loads, with a line, and only the
// feature it feeds goes: a page without a price for each item sells nothing, a package or pack
// table that does not match its buttons hides them, no video amount hides the video buttons, and
// no shop section leaves the menu without a shop button while the game plays on.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/content_copy.h"
#include "economy/shop_panel.h"
#include "flow/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_group.h"
#include "support/board_world.h"

namespace economy {
namespace {

using Json = nlohmann::ordered_json;

// Breaks one part of the shop's content at a time, starts a world on the changed copy, and checks
// the logged refusal and what remains of the shop. Each case edits the parsed economy.json, which
// is written to a content folder of its own before the world is built, since the content is read
// as the world starts. The shop is then opened from the menu and the case's check looks at its
// widgets. A last test removes the whole section and expects the game to run without a shop.
Json shippedEconomy() {
    std::ifstream in(std::string(WATERSORT_CONTENT_DIR) + "/economy.json");
    return Json::parse(in);
}

// A missing panel or widget reads as inactive, the same as a hidden one. Several checks therefore
// also expect a neighbouring widget to be active, which shows that the panel is there and the
// names are found.
bool active(ShopPanel& shop, const char* name) {
    platform::GameObject* object = shop.shopPanelB ? shop.shopPanelB->findDeep(name) : nullptr;
    return object && object->activeSelf();
}

TEST(ShopContent, BrokenPartsAreRefusedWithALineAndOnlyTheirFeatureGoes) {
    // The line is what follows kShopRefusedLine in the log, and may be just the start of the
    // message. The check runs with the shop open.
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* line;
        std::function<void(ShopPanel&)> check;
    };
    const Case cases[] = {
        {"fewer prices than items", [](Json& e) { e["shop"]["tubePages"][0]["buyPrices"] = {500, 600}; },
         "tubePages[0].buyPrices: not a price from 0 for each of its 9 items",
         [](ShopPanel& shop) {
             // Two prices can't cover nine items, so the buy button goes while the page itself
             // stays and the next page still sells.
             EXPECT_FALSE(active(shop, "tubesPanel1Btn"));
             EXPECT_TRUE(active(shop, "tubesPanel2Btn"));
             EXPECT_FALSE(shop.page("tubesPanel1")->content.forSale()) << "its cells stay, to put owned ones in use";
         }},
        {"a negative price", [](Json& e) { e["shop"]["themePages"][1]["buyPrices"][3] = -5; },
         "themePages[1].buyPrices", [](ShopPanel& shop) { EXPECT_FALSE(active(shop, "themePanel2Btn")); }},
        {"an item past the skins", [](Json& e) { e["shop"]["tubePages"][1]["items"][8] = 40; },
         "tubePages[1].items: not one to nine different items from 1 to 36",
         [](ShopPanel& shop) {
             // Item numbers end at 36, so 40 makes the list itself invalid. The page is then
             // dropped whole, not just its button, and the swipe has one page fewer to turn
             // through.
             EXPECT_EQ(shop.page("tubesPanel2"), nullptr);
             EXPECT_EQ(shop.tubesSwipe.totalPages, 3);
         }},
        {"three packages for four buttons", [](Json& e) { e["shop"]["gemPackages"].erase(3); },
         "gemPackages: 3 packages for 4 buttons; no packages",
         [](ShopPanel& shop) {
             // Erasing index 3 leaves three entries for four buttons. All the package buttons go,
             // even the first, whose entry is still there, while the power-up packs stay.
             EXPECT_FALSE(active(shop, "gemsToCoins1"));
             EXPECT_TRUE(active(shop, "gemsToPowerup1"));
         }},
        {"a pack of an unknown stock", [](Json& e) { e["shop"]["powerUpPacks"][1]["stock"] = "Keys"; },
         "powerUpPacks: not a list of {gems, stock, added}; no packs",
         [](ShopPanel& shop) {
             // One bad entry, the second, refuses the whole table, so the first pack's button is
             // hidden too.
             EXPECT_FALSE(active(shop, "gemsToPowerup1"));
             EXPECT_TRUE(active(shop, "gemsToCoins1"));
         }},
        {"no video amount", [](Json& e) { e["shop"].erase("videoCoins"); }, "videoCoins: not an amount from 1",
         [](ShopPanel& shop) {
             // The same amount feeds two buttons, one in the shop and one in the get-coin panel,
             // so both must go.
             EXPECT_FALSE(active(shop, "shopRewardBtn"));
             platform::GameObject* video = shop.getCoin.coinNotEnoughPanel->findDeep("gcVideoBtn");
             EXPECT_FALSE(video->activeSelf());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsed afresh for each case, so one case's damage can't carry over into the next.
        Json economy = shippedEconomy();
        c.breakIt(economy);
        // Declared before the world, so it is destroyed after it and the folder outlives the game
        // that reads it.
        const assets::testing::ContentCopy content;
        content.write("economy.json", economy.dump(1));
        board::testing::BoardWorld world(true, content.dir());
        EXPECT_TRUE(world.log().contains(std::string(kShopRefusedLine) + c.line)) << c.line;
        ShopPanel& shop = world.ui().panel<ShopPanel>();
        ASSERT_NE(shop.shopPanelB, nullptr) << "the rest of the shop stays";
        world.engine().prefs().setInt("PrivacyAccepted", 1);
        ASSERT_TRUE(world.ui().showMainMenu());
        world.stepFrames(12);
        ASSERT_TRUE(world.pressWidget("mmShopBtn"));
        ASSERT_TRUE(shop.shown());
        c.check(shop);
    }
}

TEST(ShopContent, WithoutItsSectionTheMenuHasNoShopAndTheGamePlaysOn) {
    Json economy = shippedEconomy();
    economy.erase("shop");
    const assets::testing::ContentCopy content;
    content.write("economy.json", economy.dump(1));
    board::testing::BoardWorld world(true, content.dir());
    EXPECT_TRUE(world.log().contains(std::string(kShopRefusedLine) + "shop: missing"));
    ShopPanel& shop = world.ui().panel<ShopPanel>();
    EXPECT_EQ(shop.shopPanelB, nullptr);
    EXPECT_FALSE(shop.shopMenuBtn->activeSelf());
    // A large balance must not bring up the marker when there is no page to buy from.
    world.ui().AddCurrency(1e6f, 1);
    EXPECT_FALSE(shop.shopBuyNotif->activeSelf());
    // Called directly because the menu's button is hidden; the handler itself must refuse to open
    // without a panel.
    shop.UI_Main_ShopBtn();
    EXPECT_FALSE(shop.isOpen());
    EXPECT_TRUE(world.playStoredLevel()) << "the rest plays on";
}

}  // namespace
}  // namespace economy
