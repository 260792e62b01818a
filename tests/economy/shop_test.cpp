// The shop as a player meets it, pressed through the canvas from the main menu: the first prices,
// a purchase (five picks, paid once at the press, one item unlocked and put in use), the rising
// price, too few coins, a sold-out page, the themes' looks, the swipe, the premium section and the
// menu's marker.
#include "economy/shop_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/game_manager.h"
#include "board/main_manager.h"
#include "board/play_state.h"
#include "data/wallet.h"
#include "flow/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/ui.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "support/board_world.h"

namespace economy {
namespace {

using board::MainManager;

// Runs the shop on a full BoardWorld, from the menu through presses and drags, and compares the
// widgets with what is stored. SetUp accepts the privacy notice and shows the menu; a test then
// sets balances or owned items and calls open(). The stored values are the common ground: 0 under
// a Tube or Theme key means owned, and PickedItemNum holds the tube in use followed by the theme.
// Purchases are stored at the press while their reveal runs on, so tests check the store first and
// the look after advancing time. Balances are changed through the wallet, whereas owned items are
// written straight to the store.
class ShopTest : public ::testing::Test {
protected:
    board::testing::BoardWorld world;

    void SetUp() override {
        prefs().setInt("PrivacyAccepted", 1);
        ASSERT_TRUE(menu());
    }
    bool menu() {
        if (!world.ui().showMainMenu()) return false;
        // A few frames are stepped so that the menu is ready to take presses before a test goes
        // on.
        world.stepFrames(12);
        return true;
    }
    bool open() { return world.pressWidget("mmShopBtn") && shop().shown(); }
    ShopPanel& shop() { return world.ui().panel<ShopPanel>(); }
    platform::PrefStore& prefs() { return world.engine().prefs(); }
    float coins() { return data::Wallet::balance(prefs(), data::Wallet::kCoins); }
    float gems() { return data::Wallet::balance(prefs(), data::Wallet::kGems); }
    // As the game's own payers change them: through the wallet, so every listener hears it.
    void setCoins(float value) { world.ui().AddCurrency(value - coins(), data::Wallet::kCoins); }
    // Adds the difference to the present balance: setGems(100) with 49 held adds 51.
    void setGems(float value) { world.ui().AddCurrency(value - gems(), data::Wallet::kGems); }
    std::string price(const char* page) { return shop().page(page)->buyPriceText->text(); }
    bool buyable(const char* page) { return shop().page(page)->buyBtn->isInteractable(); }
    platform::GameObject* widget(const std::string& name) {
        // The canvases are searched in turn and the first match wins. An unknown name gives null,
        // which most callers use unchecked, so the name must exist.
        for (platform::Canvas* canvas : world.engine().ui().canvases())
            if (platform::GameObject* found = canvas->gameObject().findDeep(name)) return found;
        return nullptr;
    }
    std::string frame(const std::string& cell) { return widget(cell)->getComponent<platform::Image>()->sprite; }
    bool marker() { return shop().shopBuyNotif->activeSelf(); }
    std::vector<int> ownedTubes() {
        std::vector<int> owned;
        // The default differs for tube 1, which counts as owned while nothing is stored; the
        // others count as locked. A fresh store therefore gives {1}, and the list always rises.
        for (int n = 1; n <= 18; ++n)
            if (prefs().getInt("Tube" + std::to_string(n), n == 1 ? 0 : 1) == 0) owned.push_back(n);
        return owned;
    }
    const platform::SpriteRenderer& background() {
        // Looked up on each call instead of being kept, so it also holds after a restart.
        return *world.scene().find("Background")->getComponent<platform::SpriteRenderer>();
    }
    // A swipe across the middle of the screen, `fraction` of its width to the left (negative: right).
    void swipe(float fraction) {
        const platform::Screen screen = world.engine().input().screen();
        // Starting at three quarters of the width leaves room for a long swipe to the left: 0.3
        // ends at 0.45 of the width.
        const platform::Vec2 from{screen.width * 0.75f, screen.height * 0.5f};
        world.dragScreen(from, {from.x - fraction * screen.width, from.y});
        // Gives the glide time to end, so the page and its position are read at rest.
        world.advanceSeconds(0.6);
    }
};

TEST_F(ShopTest, AFreshShopShowsTheFirstPricesAndOwnsTubeOneAndThemeTwo) {
    ASSERT_TRUE(open());
    // One item of each kind is owned from the start, so the first page shows its second price.
    EXPECT_EQ(price("tubesPanel1"), "<sprite=\"Coin\" index=0> 600");
    // Nothing on this page is owned yet, so it shows its first price, unlike page one.
    EXPECT_EQ(price("tubesPanel2"), "<sprite=\"Coin\" index=0> 2000");
    EXPECT_EQ(price("themePanel1"), "<sprite=\"Coin\" index=0> 600");
    EXPECT_EQ(price("themePanel2"), "<sprite=\"Coin\" index=0> 2000");
    // The lowest of the four prices on sale: 600, 2000, 600 and 2000.
    EXPECT_EQ(shop().minBuyPrice, 600);
    EXPECT_EQ(frame("shopTube1"), ShopItems::itemSelected);
    EXPECT_EQ(frame("shopTube2"), ShopItems::itemLocked);
    EXPECT_EQ(frame("shopTheme2"), ShopItems::itemUnlocked2);
    EXPECT_EQ(widget("shopTheme2")->getComponent<platform::Image>()->color, ShopItems::itemSelectedCol);
    // The pages won elsewhere show their skins but sell nothing.
    EXPECT_FALSE(widget("tubesProgressBtn")->activeSelf());
    EXPECT_FALSE(widget("tubesGiftBtn")->activeSelf());
    EXPECT_EQ(widget("shopTube19")->getComponent<platform::Image>()->sprite, ShopItems::itemLocked);
}

TEST_F(ShopTest, ABuyRevealsFivePicksPaysOnceUnlocksOneItemAndPutsItInUse) {
    setCoins(1000);
    ASSERT_TRUE(open());
    const platform::GameObject* boardBefore = world.game().currLvlObj.get();
    // Cleared so that the sounds counted below are those of the purchase alone.
    world.audio().clear();
    ASSERT_TRUE(world.pressWidget("tubesPanel1Btn"));
    // Everything is stored at the press.
    EXPECT_EQ(coins(), 400);
    const std::vector<int> owned = ownedTubes();
    ASSERT_EQ(owned.size(), 2u);
    // The list rises and tube 1 is always in it, so the second entry is the new one. Which tube it
    // is depends on the draw, so the test reads it instead of expecting a number.
    const int bought = owned[1];
    EXPECT_GE(bought, 2);
    EXPECT_LE(bought, 9);
    EXPECT_EQ(prefs().getIntList("PickedItemNum").at(0), bought);
    EXPECT_FALSE(buyable("tubesPanel1")) << "while its picks run";
    EXPECT_EQ(world.game().currLvlObj.get(), boardBefore) << "shown when the picks end";
    // Long enough for the five picks and the unlock that ends them.
    world.advanceSeconds(1.0);
    EXPECT_EQ(world.audio().oneShotCount("ShopBoxPop"), ShopPanel::kPicks);
    EXPECT_EQ(world.audio().oneShotCount("TubeUnlock"), 1);
    EXPECT_EQ(coins(), 400) << "paid once";
    EXPECT_EQ(ownedTubes(), owned);
    EXPECT_EQ(frame("shopTube" + std::to_string(bought)), ShopItems::itemSelected);
    EXPECT_EQ(frame("shopTube1"), ShopItems::itemUnlocked);
    // The reveal must leave the cell at its normal size.
    EXPECT_EQ(widget("shopTube" + std::to_string(bought))->transform().localScale().x, 1);
    // The board behind the shop was built again in the new skin.
    EXPECT_NE(world.game().currLvlObj.get(), boardBefore);
    EXPECT_EQ(world.game().currTube, MainManager::skinTemplate(bought));
    // The page's price steps up, and the rest of the coins do not reach it.
    EXPECT_EQ(price("tubesPanel1"), "<sprite=\"Coin\" index=0> 700");
    // 400 coins are left and the cheapest page now costs 600, so the marker stays off.
    EXPECT_FALSE(marker());
}

TEST_F(ShopTest, ShuttingTheShopDuringThePicksShowsThePurchaseAtOnce) {
    setCoins(600);
    ASSERT_TRUE(open());
    ASSERT_TRUE(world.pressWidget("tubesPanel1Btn"));
    const int bought = ownedTubes().at(1);
    // A few frames in, the picks are still running when the shop is shut.
    world.stepFrames(3);
    ASSERT_TRUE(world.pressWidget("shCloseBtn"));
    EXPECT_FALSE(shop().shown());
    // Closing has to do what the end of the picks would have done, or the bought tube would be
    // stored but not seen on the board.
    EXPECT_EQ(world.game().currTube, MainManager::skinTemplate(bought));
    world.advanceSeconds(1.0);
    EXPECT_EQ(world.audio().oneShotCount("TubeUnlock"), 0) << "the reveal ended with the shop";
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(world.ui().mainPanel->gameObject().activeSelf()) << "back on the menu";
}

TEST_F(ShopTest, TooFewCoinsShowTheMessageForASecondAndTheGetCoinPanelAndStoreNothing) {
    // One coin short of the 600 asked, so the refusal is tested right at its edge.
    setCoins(599);
    ASSERT_TRUE(open());
    const std::vector<int> before = ownedTubes();
    ASSERT_TRUE(world.pressWidget("tubesPanel1Btn"));
    EXPECT_EQ(coins(), 599);
    EXPECT_EQ(ownedTubes(), before);
    // The tube in use is still the default one.
    EXPECT_EQ(prefs().getIntList("PickedItemNum").at(0), 1);
    ASSERT_TRUE(shop().notEnoughGems.shown());
    EXPECT_EQ(shop().notEnoughGems.text->text(), "金币不足");
    const float buttonY = platform::canvasRectOf(*widget("tubesPanel1Btn")).center().y;
    // The message is placed by the button that was pressed, 100 canvas units above its centre.
    EXPECT_FLOAT_EQ(platform::canvasRectOf(*shop().notEnoughGems.notEnoughGems).center().y, buttonY + 100);
    EXPECT_TRUE(shop().getCoin.shown());
    world.advanceSeconds(0.9);
    EXPECT_TRUE(shop().notEnoughGems.shown());
    // Brings the time since the press to 1.05 s, just past the message's second.
    world.advanceSeconds(0.15);
    EXPECT_FALSE(shop().notEnoughGems.shown()) << "1 s after the attempt";

    // The get-coin panel's video pays the shop's reward a moment later.
    const int ads = world.interstitials();
    ASSERT_TRUE(world.pressWidget("gcVideoBtn"));
    EXPECT_FALSE(shop().getCoin.shown());
    EXPECT_EQ(world.interstitials(), ads + 1);
    // The reward comes shortly after the ad, not within the press, hence the wait; 599 + 50 gives
    // 649.
    world.advanceSeconds(0.2);
    EXPECT_EQ(coins(), 649);
}

TEST_F(ShopTest, ASecondAttemptKeepsTheMessageASecondLonger) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(world.pressWidget("tubesPanel1Btn"));
    // The failed attempt opened this panel, so it is closed before the test goes on to the next
    // page.
    shop().getCoin.HideGetCoinPanel();
    world.advanceSeconds(0.6);
    // The second page lies beside the first: the player swipes to it.
    swipe(0.3f);
    ASSERT_TRUE(world.pressWidget("tubesPanel2Btn"));
    shop().getCoin.HideGetCoinPanel();
    // Timed from the second press: the message is still up at 0.9 s and gone at 1.1 s.
    world.advanceSeconds(0.9);
    EXPECT_TRUE(shop().notEnoughGems.shown());
    world.advanceSeconds(0.2);
    EXPECT_FALSE(shop().notEnoughGems.shown());
}

TEST_F(ShopTest, ASoldOutPageDisablesItsButtonAndShowsItsLastPrice) {
    // Tube 1 is owned by default, so these eight complete the page.
    for (int n = 2; n <= 9; ++n) prefs().setInt("Tube" + std::to_string(n), 0);
    setCoins(100000);
    ASSERT_TRUE(open());
    EXPECT_FALSE(buyable("tubesPanel1"));
    EXPECT_EQ(price("tubesPanel1"), "<sprite=\"Coin\" index=0> 1600");
    // The press reaches the widget and returns true even though the button is disabled; the
    // unchanged balance is what shows that nothing was sold.
    ASSERT_TRUE(world.pressWidget("tubesPanel1Btn"));
    EXPECT_EQ(coins(), 100000);
    EXPECT_TRUE(buyable("tubesPanel2"));
}

TEST_F(ShopTest, ThePageIsReadAgainAtThePressSoAnItemOwnedElsewhereIsNeverSold) {
    setCoins(10000);
    ASSERT_TRUE(open());
    // Owned by another route while the shop was open: only tube 9 is left.
    for (int n = 2; n <= 8; ++n) prefs().setInt("Tube" + std::to_string(n), 0);
    // The page was drawn at 600 with one item owned. The press must count again, find eight owned
    // and charge the ninth price, leaving 8400.
    ASSERT_TRUE(world.pressWidget("tubesPanel1Btn"));
    EXPECT_EQ(prefs().getInt("Tube9", 1), 0);
    EXPECT_EQ(coins(), 10000 - 1600) << "the price of the last item";
    world.advanceSeconds(1.0);
    EXPECT_EQ(world.audio().oneShotCount("ShopBoxPop"), ShopPanel::kPicks) << "five picks on the one item";
    EXPECT_FALSE(buyable("tubesPanel1"));
}

TEST_F(ShopTest, TheThemesLookTheirRuleAndOneCellOfEachKindIsInUse) {
    // Themes 1 and 9 lie on the first page and 10 on the second; the three are owned so that each
    // can be selected by a tap.
    for (int n : {1, 9, 10}) prefs().setInt("Theme" + std::to_string(n), 0);
    ASSERT_TRUE(open());
    ASSERT_TRUE(world.pressWidget("shThemesTab"));
    ASSERT_TRUE(world.pressWidget("shopTheme1"));
    EXPECT_FALSE(background().visible) << "theme 1 is the plain background";
    ASSERT_TRUE(world.pressWidget("shopTheme9"));
    EXPECT_TRUE(background().visible);
    // The alpha is a fraction of 1, so it is scaled to 255 and rounded before it is compared.
    EXPECT_EQ(std::lround(background().color.a * 255), 14);
    EXPECT_EQ(widget("shopTheme9")->getComponent<platform::Image>()->color, ShopItems::itemSelectedCol);
    EXPECT_EQ(widget("shopTheme1")->getComponent<platform::Image>()->color, (platform::Color{1, 1, 1, 1}));
    // Theme 10 can't be pressed until its page is in view.
    swipe(0.3f);
    ASSERT_TRUE(world.pressWidget("shopTheme10"));
    EXPECT_EQ(std::lround(background().color.a * 255), 100);
    EXPECT_EQ(prefs().getIntList("PickedItemNum"), (std::vector<int>{1, 10}));
    // The tube in use keeps its look while themes change.
    EXPECT_EQ(frame("shopTube1"), ShopItems::itemSelected);
    // A locked cell ignores the tap.
    ASSERT_TRUE(world.pressWidget("shopTheme11"));
    EXPECT_EQ(prefs().getIntList("PickedItemNum"), (std::vector<int>{1, 10}));
}

TEST_F(ShopTest, ASwipeOfAFifthOfTheScreenTurnsThePageAndLessGlidesBack) {
    ASSERT_TRUE(open());
    SwipeShopTab& tubes = shop().tubesSwipe;
    ASSERT_EQ(tubes.totalPages, 4);
    // Just under a fifth of the width: the page moves with the finger but must come back to
    // exactly 0.
    swipe(0.19f);
    EXPECT_EQ(tubes.currentPage, 1);
    EXPECT_FLOAT_EQ(tubes.mover->anchoredPosition.x, 0);
    swipe(0.20f);
    EXPECT_EQ(tubes.currentPage, 2);
    // A page is 1125 units wide and page n rests at -(n - 1) x 1125, so page two is at -1125 and
    // page four at -3375.
    EXPECT_FLOAT_EQ(tubes.mover->anchoredPosition.x, -1125);
    EXPECT_EQ(tubes.dotImages[1]->sprite, tubes.filledDot);
    EXPECT_EQ(tubes.dotImages[0]->sprite, tubes.unfillDot);
    swipe(-0.25f);
    EXPECT_EQ(tubes.currentPage, 1);
    swipe(-0.5f);
    EXPECT_EQ(tubes.currentPage, 1) << "nothing before the first page";
    // Three swipes reach page four from page one; the other two push against the end.
    for (int i = 0; i < 5; ++i) swipe(0.4f);
    EXPECT_EQ(tubes.currentPage, 4) << "nor past the last";
    EXPECT_FLOAT_EQ(tubes.mover->anchoredPosition.x, -3 * 1125.0f);
}

TEST_F(ShopTest, ADragThatStartsOnACellDoesNotSelectIt) {
    prefs().setInt("Tube2", 0);
    ASSERT_TRUE(open());
    platform::GameObject* cell = widget("shopTube2");
    const platform::Canvas& canvas = *world.scene().findObjectOfType<platform::Canvas>();
    // The drag takes screen coordinates while the cell's rectangle is in canvas units, so the
    // centre is converted first.
    const platform::Vec2 centre = canvas.canvasToScreen(platform::canvasRectOf(*cell).center());
    // Far enough to count as a drag and not a tap, yet too short to turn the page, so neither the
    // selection nor the page may change.
    world.dragScreen(centre, {centre.x - 100, centre.y});
    world.advanceSeconds(0.6);
    EXPECT_EQ(prefs().getIntList("PickedItemNum").at(0), 1);
    EXPECT_EQ(shop().tubesSwipe.currentPage, 1);
    // A tap selects it.
    ASSERT_TRUE(world.pressWidget("shopTube2"));
    EXPECT_EQ(prefs().getIntList("PickedItemNum").at(0), 2);
    EXPECT_EQ(world.game().currTube, MainManager::skinTemplate(2));
}

TEST_F(ShopTest, TheRewardPagesPutAWonSkinInUse) {
    prefs().setInt("Tube30", 0);  // won from a gift box
    ASSERT_TRUE(open());
    // The won skins are on the last page, three turns from the first.
    for (int i = 0; i < 3; ++i) swipe(0.3f);
    ASSERT_EQ(shop().tubesSwipe.currentPage, 4);
    ASSERT_TRUE(world.pressWidget("shopTube30"));
    EXPECT_EQ(prefs().getIntList("PickedItemNum").at(0), 30);
    // Tube 31 is on the same page but nothing is stored for it, so it is locked and the selection
    // stays at 30.
    ASSERT_TRUE(world.pressWidget("shopTube31"));
    EXPECT_EQ(prefs().getIntList("PickedItemNum").at(0), 30) << "not won yet";
}

TEST_F(ShopTest, TheMarkerFollowsEveryCoinChangeAndHidesWhenAllIsSoldOut) {
    EXPECT_FALSE(marker());
    setCoins(599);
    EXPECT_FALSE(marker());
    // Exactly the lowest price is enough; at 599 the marker was still off.
    setCoins(600);
    EXPECT_TRUE(marker());
    // A spend must be noticed as well as a gain: 599 is short again.
    world.ui().AddCurrency(-1, data::Wallet::kCoins);
    EXPECT_FALSE(marker());
    setGems(1000);
    EXPECT_FALSE(marker()) << "gems buy no page";
    setCoins(600);
    EXPECT_TRUE(marker());
    // Every page sold out: nothing to point at, whatever the coins.
    for (int n = 1; n <= 18; ++n) {
        // Written straight to the store. Once no page has anything left to sell, the lowest price
        // becomes kNoPrice, which no balance may count as reaching.
        prefs().setInt("Tube" + std::to_string(n), 0);
        prefs().setInt("Theme" + std::to_string(n), 0);
    }
    setCoins(1000000);
    ASSERT_TRUE(open());
    EXPECT_FALSE(marker());
    EXPECT_EQ(shop().minBuyPrice, ShopPanel::kNoPrice);
}

TEST_F(ShopTest, TwoQuickPressesOnTwoPagesWithCoinsForOneBuyOne) {
    setCoins(600);
    ASSERT_TRUE(open());
    ASSERT_TRUE(world.pressWidget("tubesPanel1Btn"));
    ASSERT_TRUE(world.pressWidget("shThemesTab"));
    // The first purchase took its coins at the press, so this one finds 0 and is refused, although
    // the first page's picks are still running.
    ASSERT_TRUE(world.pressWidget("themePanel1Btn"));
    world.advanceSeconds(1.0);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(ownedTubes().size(), 2u);
    int themes = 0;
    // Theme 2 is the one owned by default, so it is counted even while nothing is stored for it.
    for (int n = 1; n <= 18; ++n) themes += prefs().getInt("Theme" + std::to_string(n), n == 2 ? 0 : 1) == 0;
    EXPECT_EQ(themes, 1) << "only the default theme";
    EXPECT_GE(coins(), 0);
}

TEST_F(ShopTest, FiftyGemsBuyExactlyAThousandCoinsAndFortyNineShowTheMessage) {
    // One gem short of the package's price of 50.
    setGems(49);
    ASSERT_TRUE(open());
    ASSERT_TRUE(world.pressWidget("shPremiumTab"));
    ASSERT_TRUE(world.pressWidget("gemsToCoins1"));
    EXPECT_EQ(gems(), 49);
    EXPECT_EQ(coins(), 0);
    ASSERT_TRUE(shop().notEnoughGems.shown());
    EXPECT_EQ(shop().notEnoughGems.text->text(), "钻石不足");
    EXPECT_FALSE(shop().getCoin.shown()) << "the get-coin panel is for coins";
    // Enough for two packages, so when the quick second tap is refused it is not for lack of gems.
    setGems(100);
    ASSERT_TRUE(world.pressWidget("gemsToCoins1"));
    EXPECT_EQ(gems(), 50);
    EXPECT_EQ(coins(), 1000) << "stored at the tap";
    // Tapped again while its coins fly: refused.
    ASSERT_TRUE(world.pressWidget("gemsToCoins1"));
    EXPECT_EQ(gems(), 50);
    EXPECT_EQ(coins(), 1000);
    // Lets the coins finish flying, after which the same button sells again.
    world.advanceSeconds(5);
    ASSERT_TRUE(world.pressWidget("gemsToCoins1"));
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(coins(), 2000);
}

TEST_F(ShopTest, OneHundredFiftyGemsBuyFiftyUndosAndAPackNumberOutsideTheTableSpendsNothing) {
    // 5 is the count assumed when none is stored yet, so the sum below holds in a fresh world too.
    const int undos = prefs().getInt("UndoMoves", 5);
    setGems(150);
    ASSERT_TRUE(open());
    ASSERT_TRUE(world.pressWidget("shPremiumTab"));
    ASSERT_TRUE(world.pressWidget("gemsToPowerup1"));
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(prefs().getInt("UndoMoves", 0), undos + 50);
    setGems(1000);
    // The packs are numbered from 1 to 3, so these are just below, just above and negative. They
    // are called directly, as no button carries such a number.
    for (int pack : {0, 4, -1}) shop().UI_Premium_GemsToPowerupBuy(pack);
    EXPECT_EQ(gems(), 1000);
    // The last pack lies below the fold: the section's jump brings it up.
    ASSERT_TRUE(world.pressWidget("spPacksJump"));
    world.advanceSeconds(1.1);
    const ShopPremium& premium = shop().premium;
    EXPECT_FLOAT_EQ(premium.shopPremiumContent->anchoredPosition.y, premium.shopPremiumScroll->scrollRange())
        << "the list's end, not past it";
    // Without this the check above could pass on a list that doesn't scroll at all, with both
    // values at 0.
    EXPECT_GT(premium.shopPremiumScroll->scrollRange(), 0);
    ASSERT_TRUE(world.pressWidget("gemsToPowerup3"));
    EXPECT_EQ(gems(), 850);
    // Three hints to begin with and thirty from the pack, for 150 of the 1000 gems.
    EXPECT_EQ(prefs().getInt("HintCounts", 0), 3 + 30);
    // Back up: the coins' title under the view's top.
    ASSERT_TRUE(world.pressWidget("spCoinsJump"));
    world.advanceSeconds(1.1);
    const platform::Rect view = platform::canvasRectOf(premium.shopPremiumScroll->gameObject());
    const platform::Rect title = premium.sections[0]->rect();
    // The canvas's y grows upwards, so a top edge is y + height. The gap between the two tops must
    // be the snap margin, give or take half a unit.
    EXPECT_NEAR(view.y + view.height - (title.y + title.height), ShopPremium::kSnapMargin, 0.5);
}

TEST_F(ShopTest, TheVideoButtonPaysOnceForTwoQuickTapsAndAgainLater) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(world.pressWidget("shPremiumTab"));
    // Called twice with no time between, so the second call comes before the first has paid and
    // must add nothing.
    shop().UI_Shop_RewardBtn();
    shop().UI_Shop_RewardBtn();
    world.advanceSeconds(0.2);
    EXPECT_EQ(coins(), 50);
    // The first reward has been paid by now, so the button must work again: 50 + 50.
    shop().UI_Shop_RewardBtn();
    world.advanceSeconds(0.2);
    EXPECT_EQ(coins(), 100);
}

TEST_F(ShopTest, TheShopClosesBackToTheMenuByItsButtonOrEsc) {
    ASSERT_TRUE(open());
    // The key must close the shop and go no further: the menu behind it has to be showing
    // afterwards.
    world.pressKey(platform::Key::Escape);
    EXPECT_FALSE(shop().shown());
    EXPECT_TRUE(world.ui().mainPanel->gameObject().activeSelf());
    ASSERT_TRUE(open());
    ASSERT_TRUE(world.pressWidget("shCloseBtn"));
    EXPECT_FALSE(shop().shown());
}

TEST_F(ShopTest, AStoredSelectionOfALockedItemFallsBackWithALine) {
    // Neither item is owned. The restart makes the game read the selection anew, and it must
    // correct the stored list as well as the look: 1 for the tube, 2 for the theme.
    prefs().setIntList("PickedItemNum", {5, 7});
    world.restart();
    EXPECT_TRUE(world.log().contains("Stored selection locked=>Tube5, using 1"));
    EXPECT_TRUE(world.log().contains("Stored selection locked=>Theme7, using 2"));
    EXPECT_EQ(prefs().getIntList("PickedItemNum"), (std::vector<int>{1, 2}));
    EXPECT_EQ(background().sprite, "Background/Theme_2");
}

}  // namespace
}  // namespace economy

namespace economy {
namespace {

// The shop belongs to the menu: a won level's panel never has it over it, and while it is open
// the step after a win's coins waits for it to close (the seam the flow asks).
TEST(ShopSeam, TheShopIsNotReachableOverAWonPanelAndHoldsTheFlowWhileOpen) {
    // A world of its own, without the fixture's menu, because the test starts on a won level.
    board::testing::BoardWorld world;
    world.engine().prefs().setInt("PrivacyAccepted", 1);
    board::testing::setMode(board::CurrMode::Classic);
    board::GameManager::currLvlNum = 0;
    world.play(board::testing::fourPourLevel(2));
    board::testing::winFourPourLevel(world);
    // The won panel needs this time to fill before it counts as open.
    world.advanceSeconds(3.5);
    ASSERT_TRUE(world.ui().isWonPanelOpened);
    ShopPanel& shop = world.ui().panel<ShopPanel>();
    // Called directly, since the menu's button is not on screen here; the refusal has to come from
    // the handler.
    shop.UI_Main_ShopBtn();
    EXPECT_FALSE(shop.isOpen()) << "not over the won panel";
    EXPECT_FALSE(world.ui().rewards().shopOpen());

    ASSERT_TRUE(world.ui().leaveWonPanel());
    ASSERT_TRUE(world.ui().showMainMenu());
    world.stepFrames(12);
    ASSERT_TRUE(world.pressWidget("mmShopBtn"));
    EXPECT_TRUE(world.ui().rewards().shopOpen());
    const int level = board::GameManager::currLvlNum;
    // Stands for the end of the coins' flight, the moment at which the flow would go on to the
    // next level.
    world.ui().CoinSended();
    // The same two seconds are enough for the level to start once the shop is shut, so play still
    // being off here means that the flow is held and not merely slow.
    world.advanceSeconds(2.0);
    EXPECT_FALSE(board::PlayState::isGameplaying) << "the next level waits for the shop";
    EXPECT_EQ(board::GameManager::currLvlNum, level);
    ASSERT_TRUE(world.pressWidget("shCloseBtn"));
    world.advanceSeconds(2.0);
    EXPECT_TRUE(board::PlayState::isGameplaying) << "and follows once it closes";
}

}  // namespace
}  // namespace economy
