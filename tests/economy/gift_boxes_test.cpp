// The gift boxes as a player meets them: three keys open the panel after a win's coins, a box
// pays its label at the tap, the top box unlocks its skin (or pays 500 once every top skin is
// owned), more keys twice a visit and nine boxes at most, and only stored keys survive a quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "board/main_manager.h"
#include "box_world.h"
#include "economy/box_content.h"
#include "economy/gift_box.h"
#include "economy/gift_box_system.h"
#include "flow/won_panel.h"
#include "platform/core/game_object.h"
#include "platform/core/prefabs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "../assets/content_copy.h"

namespace economy::testing {
namespace {

GiftBoxSystem& giftBoxes(BoardWorld& world) { return world.ui().panel<GiftBoxSystem>(); }

// Reads the button's own flag only, so a button under a hidden parent still counts as shown.
bool shown(platform::Button* button) { return button && button->gameObject().activeSelf(); }

// The panel opened the way the game opens it: `keys` stored, a new level won, its coins collected.
void openWith(BoardWorld& world, int keys) {
    // The count must be stored before the win, since collecting the win's coins is what leads to
    // the panel. Two keys do not open it and would trip the last ASSERT, so callers pass three or
    // more.
    world.engine().prefs().setInt("PickedKeys", keys);
    winNewLevel(world);
    ASSERT_TRUE(collect(world));
    ASSERT_TRUE(giftBoxes(world).shown());
}

// Returns the first unopened box of the wanted kind, or null when there is none, so callers check
// the result before use.
GiftBox* boxWhere(BoardWorld& world, bool top) {
    for (GiftBox* box : giftBoxes(world).giftBoxes)
        if (box->isTopRewardBox == top && !box->isBoxOpened) return box;
    return nullptr;
}

// Presses the widget by the name built from the box number. Success means the widget took the
// press, not that the box opened: an already opened box is pressed through here too.
void tapBox(BoardWorld& world, const GiftBox& box) {
    ASSERT_TRUE(world.pressWidget("giftBox" + std::to_string(box.boxNumber)));
}

bool logged(BoardWorld& world, const std::string& line) {
    for (const auto& entry : world.log().lines())
        if (entry.text == line) return true;
    return false;
}

// The same win is played with two and with three keys. With two, collecting the coins leads
// straight to the next level; with three it leads to the boxes, and the stored count stays at 3
// because opening the panel spends nothing.
TEST(GiftBoxes, TheThirdKeyOpensThePanelAfterTheWinsCoins) {
    for (const int keys : {2, 3}) {
        SCOPED_TRACE(keys);
        BoardWorld world;
        world.engine().prefs().setInt("PickedKeys", keys);
        winNewLevel(world);
        EXPECT_FALSE(giftBoxes(world).shown()) << "not over the won panel";
        // Counted after the win and before the coins are collected, so an interstitial shown for
        // the win itself cannot satisfy the comparison below.
        const int ads = world.interstitials();
        ASSERT_TRUE(collect(world));
        EXPECT_FLOAT_EQ(coins(world), 100) << "the win's coins came first";
        EXPECT_FALSE(world.ui().panel<flow::WonPanel>().shown());
        if (keys == 3) {
            EXPECT_TRUE(giftBoxes(world).shown());
            EXPECT_EQ(world.ui().topPanel(), &giftBoxes(world));
            EXPECT_FALSE(flow::UIManager::isGameplaying) << "no level behind the boxes yet";
            EXPECT_GT(world.interstitials(), ads);
            EXPECT_EQ(storedInt(world, "PickedKeys"), 3) << "the keys are spent one by one, at their boxes";
            EXPECT_EQ(giftBoxes(world).pickedKeys, 3);
            for (GiftBox* box : giftBoxes(world).giftBoxes) EXPECT_FALSE(box->priceText->gameObject().activeSelf());
        } else {
            EXPECT_FALSE(giftBoxes(world).shown());
            EXPECT_TRUE(flow::UIManager::isGameplaying) << "the next level";
        }
    }
}

TEST(GiftBoxes, TheBoxesAreDealtDistinctPricesFromTheTable) {
    BoardWorld world;
    openWith(world, 3);
    const std::vector<int>& table = giftBoxes(world).boxPrices;
    // Works on a copy from which each dealt price is struck out. A price standing twice in the
    // table may thus be dealt twice, but a single entry cannot serve two boxes.
    std::vector<int> unused = table;
    for (GiftBox* box : giftBoxes(world).giftBoxes) {
        auto it = std::find(unused.begin(), unused.end(), box->boxPrice);
        ASSERT_NE(it, unused.end()) << box->boxPrice << " dealt twice or not in the table";
        unused.erase(it);
    }
    EXPECT_EQ(giftBoxes(world).giftBoxes.size(), 9u);
}

// Splits the tap from the animation: coins and key count are checked before any time passes, the
// lid, label and counter two seconds later. The coins are compared again at that point because the
// fly-in must be display only.
TEST(GiftBoxes, ABoxPaysItsLabelStoredAtTheTapAndTheKeyWithIt) {
    BoardWorld world;
    openWith(world, 3);
    GiftBox* box = boxWhere(world, false);
    ASSERT_NE(box, nullptr);
    const float before = coins(world);
    tapBox(world, *box);
    // Stored at the tap, before the lid opens: a quit now keeps both.
    EXPECT_FLOAT_EQ(coins(world), before + static_cast<float>(box->boxPrice));
    EXPECT_EQ(storedInt(world, "PickedKeys"), 2);
    EXPECT_FALSE(box->priceText->gameObject().activeSelf());
    EXPECT_EQ(world.audio().oneShotCount("keyUseClip"), 1);
    world.advanceSeconds(2.0);
    EXPECT_EQ(world.audio().oneShotCount("chestOpenClip"), 1);
    EXPECT_TRUE(box->priceText->gameObject().activeSelf());
    EXPECT_EQ(box->priceText->text(), "<sprite=\"Coin\" index=0> " + std::to_string(box->boxPrice));
    EXPECT_FALSE(box->boxObj->activeSelf());
    EXPECT_EQ(giftBoxes(world).coinsText->text(), std::to_string(static_cast<int>(before) + box->boxPrice))
        << "the counter counted the box's coins in";
    EXPECT_FLOAT_EQ(coins(world), before + static_cast<float>(box->boxPrice)) << "the fly-in paid nothing more";
    // The same box again, and a tap with no key: nothing.
    tapBox(world, *box);
    EXPECT_EQ(storedInt(world, "PickedKeys"), 2);
    EXPECT_EQ(giftBoxes(world).pickedKeys, 2);
}

// Owning all of 28 to 36 and then locking 28 again leaves one skin to win; leaving them all owned
// turns the top box into 500 coins. The choice is made on opening, so the reward is already
// visible before the tap, as a picture or as a coin label.
TEST(GiftBoxes, TheTopBoxUnlocksItsSkinAtTheTapOrPays500) {
    struct Case {
        const char* what;
        int lockedSkin;  // 0: every top skin owned
    } cases[] = {{"one top skin left", 28}, {"every top skin owned", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardWorld world;
        own(world, 28, 36);
        if (c.lockedSkin) world.engine().prefs().setInt("Tube" + std::to_string(c.lockedSkin), 1);
        // Set before the visit starts, because the panel has made its choice by the time openWith
        // returns.
        giftBoxes(world).topRewardPercent = 100;  // a top box every visit
        openWith(world, 3);
        GiftBoxSystem& panel = giftBoxes(world);
        ASSERT_TRUE(panel.canGetTopReward);
        GiftBox* top = boxWhere(world, true);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(panel.topRewardText->gameObject().activeSelf(), c.lockedSkin == 0);
        EXPECT_EQ(panel.topRewardImage->gameObject().activeSelf(), c.lockedSkin != 0);
        const float before = coins(world);
        tapBox(world, *top);
        if (c.lockedSkin) {
            EXPECT_EQ(panel.topRewrdValue, c.lockedSkin);
            EXPECT_TRUE(owns(world, c.lockedSkin)) << "owned at the tap, before the animation";
            EXPECT_TRUE(logged(world, std::to_string(c.lockedSkin) + " num skin unlocked"));
            EXPECT_FLOAT_EQ(coins(world), before);
            world.advanceSeconds(2.0);
            EXPECT_TRUE(top->skinImage->gameObject().activeSelf());
            EXPECT_FALSE(top->priceText->gameObject().activeSelf());
            EXPECT_FLOAT_EQ(coins(world), before) << "a skin box pays no coins";
        } else {
            EXPECT_EQ(panel.topRewardText->text(), "<sprite=\"Coin\" index=0> 500");
            EXPECT_FLOAT_EQ(coins(world), before + 500) << "stored at the tap";
            world.advanceSeconds(2.0);
            EXPECT_TRUE(logged(world, "500 Top price"));
            EXPECT_EQ(top->priceText->text(), "<sprite=\"Coin\" index=0> 500") << "it shows what it paid";
            EXPECT_FLOAT_EQ(coins(world), before + 500);
        }
        EXPECT_EQ(storedInt(world, "PickedKeys"), 2);
    }
}

TEST(GiftBoxes, AMissingSkinPictureIsLoggedAndTheSkinStillUnlocks) {
    BoardWorld world;
    // A top skin not drawn yet (while the skins are being made, the last ones).
    int missing = 0;
    // Looks from 36 downwards and stops at the first number without a template. If all nine have
    // one there is nothing to test, and GTEST_SKIP leaves the test at once.
    for (int n = 36; n >= 28 && !missing; --n)
        if (!world.engine().prefabs().has(board::MainManager::skinTemplate(n))) missing = n;
    if (!missing) GTEST_SKIP() << "every top skin has its picture";
    own(world, 28, 36);
    world.engine().prefs().setInt("Tube" + std::to_string(missing), 1);
    giftBoxes(world).topRewardPercent = 100;
    openWith(world, 3);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", missing);
    EXPECT_TRUE(logged(world, std::string("Asset load exception=>ShopBottles/") + digits + ": no such skin"));
    EXPECT_FALSE(giftBoxes(world).topRewardImage->gameObject().activeSelf());
    EXPECT_TRUE(giftBoxes(world).topRewardSkinText->activeSelf()) << "named in words instead";
    GiftBox* top = boxWhere(world, true);
    ASSERT_NE(top, nullptr);
    tapBox(world, *top);
    EXPECT_TRUE(owns(world, missing));
    world.advanceSeconds(2.0);
    EXPECT_FALSE(top->skinImage->gameObject().activeSelf());
    EXPECT_TRUE(top->skinText->activeSelf());
}

// The setting is stored before the panel opens. The box is tapped and given the same two seconds
// as in the test with sound on, where each clip plays once; here both counts must stay at zero.
TEST(GiftBoxes, TheirSoundsFollowTheAudioSetting) {
    BoardWorld world;
    world.engine().prefs().setInt("Audio", 0);
    openWith(world, 3);
    tapBox(world, *giftBoxes(world).GetGiftBox(1));
    world.advanceSeconds(2.0);
    EXPECT_FALSE(giftBoxes(world).isSoundOn);
    EXPECT_EQ(world.audio().oneShotCount("keyUseClip"), 0);
    EXPECT_EQ(world.audio().oneShotCount("chestOpenClip"), 0);
}

// Opens all nine boxes in three rounds of three: the first with the stored keys, the next two with
// free ones. The expected sum is gathered box by box and compared at the end, so a box paid twice
// or not at all shows up there.
TEST(GiftBoxes, MoreKeysTwiceAVisitNineBoxesAtMostAndThenContinue) {
    BoardWorld world;
    openWith(world, 3);
    GiftBoxSystem& panel = giftBoxes(world);
    const float before = coins(world);
    float paid = 0;
    int nextBox = 1;
    // nextBox lives outside the lambda, so the three calls open boxes 1 to 3, 4 to 6 and 7 to 9.
    const auto openThree = [&] {
        for (int i = 0; i < 3; ++i, ++nextBox) {
            GiftBox* box = panel.GetGiftBox(nextBox);
            // Worked out before the tap. A top box is worth topRewrdValue when it pays coins and
            // nothing when it unlocks a skin; the other boxes are worth their boxPrice.
            paid += static_cast<float>(box->isTopRewardBox && panel.isPriceTopReward ? panel.topRewrdValue
                                       : box->isTopRewardBox                     ? 0
                                                                                 : box->boxPrice);
            tapBox(world, *box);
            world.stepFrames(3);
        }
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        openThree();
        EXPECT_EQ(panel.pickedKeys, 0);
        EXPECT_TRUE(shown(panel.getMoreKeysBtn));
        EXPECT_FALSE(panel.infoText->activeSelf());
        if (round == 0) {
            EXPECT_FALSE(shown(panel.continueBtn)) << "continue comes 2 s later";
            world.advanceSeconds(2.1);
            EXPECT_TRUE(shown(panel.continueBtn));
        }
        // Two taps within 0.1 s give one top-up.
        ASSERT_TRUE(world.pressWidget("gbMoreKeysBtn"));
        // The result of the second press is ignored, because it does not matter whether the widget
        // takes it; the counts below, 3 keys and not 6, show that it gave nothing.
        world.pressWidget("gbMoreKeysBtn");
        world.advanceSeconds(0.5);
        EXPECT_EQ(panel.pickedKeys, 3);
        EXPECT_EQ(panel.keysGiven, round + 1);
        EXPECT_FALSE(shown(panel.getMoreKeysBtn));
        EXPECT_EQ(storedInt(world, "PickedKeys"), 0) << "the free keys are the visit's, never stored";
    }
    openThree();
    EXPECT_EQ(panel.boxesOpened(), 9);
    EXPECT_FALSE(shown(panel.getMoreKeysBtn)) << "no more keys after two top-ups";
    EXPECT_TRUE(shown(panel.continueBtn));
    EXPECT_TRUE(panel.continueBtn->isInteractable());
    world.advanceSeconds(2.0);
    EXPECT_FLOAT_EQ(coins(world), before + paid) << "each box paid its label once";
    const int ads = world.interstitials();
    ASSERT_TRUE(world.pressWidget("gbContinueBtn"));
    EXPECT_GT(world.interstitials(), ads) << "leaving asks for an interstitial";
    ASSERT_TRUE(world.stepUntil([&] { return flow::UIManager::isGameplaying && !world.ui().fade().running(); }, 5));
    EXPECT_FALSE(panel.shown());
    EXPECT_EQ(board::GameManager::currLvlNum + 1, storedInt(world, "Mode_1_LvlUnlocked")) << "the next level";
    EXPECT_FLOAT_EQ(coins(world), before + paid);
}

// Five stored keys minus three opened boxes leave 2 in storage, and continuing to the next level
// must not clear them.
TEST(GiftBoxes, KeysBeyondAVisitsThreeCarryOver) {
    BoardWorld world;
    openWith(world, 5);
    for (int n = 1; n <= 3; ++n) {
        tapBox(world, *giftBoxes(world).GetGiftBox(n));
        world.stepFrames(2);
    }
    EXPECT_EQ(storedInt(world, "PickedKeys"), 2);
    // Continue appears two seconds after the visit's last key is used, so the press has to wait
    // for it.
    world.advanceSeconds(2.5);
    ASSERT_TRUE(world.pressWidget("gbContinueBtn"));
    ASSERT_TRUE(world.stepUntil([&] { return flow::UIManager::isGameplaying && !world.ui().fade().running(); }, 5));
    EXPECT_EQ(storedInt(world, "PickedKeys"), 2);
}

// Restarts the world in the middle of a visit. The stored keys are 3 minus the opened boxes: 3, 2
// and 0. The last case holds free keys when it quits, and storage must still say 0, since those
// belong to the visit only.
TEST(GiftBoxes, AQuitInsideThePanelKeepsTheUnopenedKeysAndWhatWasPaid) {
    struct Case {
        const char* what;
        int boxes;        // opened before the quit
        bool topUp;       // free keys taken before the quit
        int keysAfter;    // stored after the restart
    } cases[] = {
        {"nothing opened", 0, false, 3},
        {"one box", 1, false, 2},
        {"three boxes and free keys", 3, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardWorld world;
        openWith(world, 3);
        for (int n = 1; n <= c.boxes; ++n) {
            tapBox(world, *giftBoxes(world).GetGiftBox(n));
            world.stepFrames(2);
        }
        if (c.topUp) {
            ASSERT_TRUE(world.pressWidget("gbMoreKeysBtn"));
            world.advanceSeconds(0.3);
        }
        const float paid = coins(world);
        world.restart();
        EXPECT_EQ(storedInt(world, "PickedKeys"), c.keysAfter);
        EXPECT_FLOAT_EQ(coins(world), paid);
        EXPECT_FALSE(giftBoxes(world).shown());
    }
}

// With two boxes and three keys the boxes run out first. One key is still in hand, so the panel
// must offer the way out even though the keys are not used up.
TEST(GiftBoxes, WithFewerBoxesThanKeysTheLastBoxOffersContinue) {
    assets::testing::ContentCopy content;
    // The file has to be written before the world is built from this directory, and content, being
    // declared first, outlives the world.
    content.write("economy.json", R"({"giftBoxes": {"boxes": 2, "prices": [10, 20], "topRewardSkins": [28]}})");
    BoardWorld world(true, content.dir());
    openWith(world, 3);
    GiftBoxSystem& panel = giftBoxes(world);
    ASSERT_EQ(panel.giftBoxes.size(), 2u);
    for (int n = 1; n <= 2; ++n) tapBox(world, *panel.GetGiftBox(n));
    EXPECT_EQ(panel.pickedKeys, 1);
    // No time has been advanced since the last tap, so here the button comes without the 2 s
    // delay.
    EXPECT_TRUE(shown(panel.continueBtn) && panel.continueBtn->isInteractable());
    EXPECT_FALSE(shown(panel.getMoreKeysBtn)) << "no box left to open";
    EXPECT_EQ(storedInt(world, "PickedKeys"), 1) << "the unused key stays stored";
}

// Each section breaks one rule: two prices for nine boxes, no section at all, and a chance of 101.
// The win is then played with three keys, which would open the panel with good content; instead it
// must go on to the next level and leave all 3 keys stored.
TEST(GiftBoxes, BrokenContentIsRefusedAndTheNextLevelFollows) {
    struct Case {
        const char* what;
        const char* section;
    } cases[] = {
        {"fewer prices than boxes", R"("giftBoxes": {"boxes": 9, "prices": [10, 20], "topRewardSkins": [28]})"},
        {"no section", R"("unused": 0)"},
        {"a chance above 100", R"("giftBoxes": {"prices": [1,2,3,4,5,6,7,8,9], "topRewardPercent": 101, "topRewardSkins": [28]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        assets::testing::ContentCopy content;
        content.write("economy.json", std::string(R"({"coinsPerStar": 50, )") + c.section + "}");
        BoardWorld world(true, content.dir());
        bool refused = false;
        // rfind with position 0 tests for a prefix; what follows the arrow is not compared, so it
        // may differ between the three cases.
        for (const auto& entry : world.log().lines())
            refused |= entry.text.rfind("Gift boxes refused, not offered=>", 0) == 0;
        EXPECT_TRUE(refused);
        world.engine().prefs().setInt("PickedKeys", 3);
        winNewLevel(world);
        ASSERT_TRUE(collect(world));
        EXPECT_FALSE(giftBoxes(world).shown());
        EXPECT_TRUE(flow::UIManager::isGameplaying) << "the next level, the keys kept";
        EXPECT_EQ(storedInt(world, "PickedKeys"), 3);
    }
}

}  // namespace
}  // namespace economy::testing
