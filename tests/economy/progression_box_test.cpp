// The progression box as a player meets it: the 5th new level opens it, then every 10th; a claim
// gives one locked progression skin, stored with the bar emptied; a skip empties the bar alone; a
// quit inside the panel keeps the box full; with all nine skins owned it never opens.
#include <gtest/gtest.h>

#include <string>

#include "box_world.h"
#include "economy/gift_box_system.h"
#include "economy/progression_box_system.h"
#include "flow/won_panel.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace economy::testing {
namespace {

// Plays whole levels on a BoardWorld and checks when the progression box opens, what a claim or a
// skip stores, and what is left after a restart. The usual path is a win, a collect, the box in
// place of the next level, a button press, and a wait for play to resume. Two stored floats drive
// it: ProgressVal is the bar, full from 1, and ProgValue is the step a win adds. Several tests set
// the bar beforehand, so that one win fills it and the rest of the path can be checked without a
// long run of wins.
ProgressionBoxSystem& progressionBox(BoardWorld& world) { return world.ui().panel<ProgressionBoxSystem>(); }

int ownedProgressionSkins(BoardWorld& world) {
    int owned = 0;
    // An unset skin is not counted, so a fresh world gives 0 and a world with the whole range
    // owned gives 9.
    for (int n = 19; n <= 27; ++n) owned += owns(world, n) ? 1 : 0;
    return owned;
}

// Wins new levels until the box opens (or `most` wins); the number of wins it took, 0 if never.
int winsUntilTheBoxOpens(BoardWorld& world, int most) {
    // A result of -1 means the flow broke: the collect failed, or neither the box nor the next
    // level followed it. It is kept apart from 0, so a stuck game can't pass for a box that stayed
    // shut.
    for (int win = 1; win <= most; ++win) {
        winNewLevel(world);
        if (!collect(world)) return -1;
        if (progressionBox(world).shown()) return win;
        if (!flow::UIManager::isGameplaying) return -1;
    }
    return 0;
}

bool leave(BoardWorld& world, const char* button) {
    if (!world.pressWidget(button)) return false;
    // Play may already be on while the fade still runs; both are awaited so that the next win
    // starts on a settled screen.
    return world.stepUntil([&] { return flow::UIManager::isGameplaying && !world.ui().fade().running(); }, 5);
}

// The counts follow from the step: five wins at the first 0.2 fill the bar to 1, and after the
// claim the step is 0.1, so ten are needed.
TEST(ProgressionBox, TheFifthNewLevelOpensItThenEveryTenth) {
    BoardWorld world;
    world.engine().prefs().setInt("IsReviewed", 1);  // the rating prompt would take the tenth win's turn
    // The limit is one above the expected count, so a box that opens a win late reports 6 instead
    // of a plain 0.
    ASSERT_EQ(winsUntilTheBoxOpens(world, 6), 5);
    EXPECT_FALSE(world.ui().panel<flow::WonPanel>().shown());
    EXPECT_GE(storedFloat(world, "ProgressVal"), 1.0f) << "full until the claim or the skip";
    ASSERT_TRUE(world.pressWidget("ppRewardBtn"));
    world.advanceSeconds(1.0);
    EXPECT_EQ(ownedProgressionSkins(world), 1);
    EXPECT_FLOAT_EQ(storedFloat(world, "ProgressVal"), 0);
    EXPECT_FLOAT_EQ(storedFloat(world, "ProgValue"), 0.1f);
    ASSERT_TRUE(leave(world, "ppClaimBtn"));
    EXPECT_FALSE(progressionBox(world).shown());
    ASSERT_EQ(winsUntilTheBoxOpens(world, 11), 10);
    ASSERT_TRUE(leave(world, "ppSkipBtn"));
    EXPECT_EQ(ownedProgressionSkins(world), 1) << "a skip forfeits the skin";
    EXPECT_FLOAT_EQ(storedFloat(world, "ProgressVal"), 0);
}

TEST(ProgressionBox, AClaimGivesOneLockedSkinShownInTheBox) {
    BoardWorld world;
    // With 19 to 26 owned, 27 is the one skin left to give, which makes the outcome certain.
    own(world, 19, 26);
    // One win adds 0.2 to 0.9, which takes the bar past 1.
    world.engine().prefs().setFloat("ProgressVal", 0.9f);
    ASSERT_EQ(winsUntilTheBoxOpens(world, 1), 1);
    ProgressionBoxSystem& box = progressionBox(world);
    EXPECT_FALSE(box.itemImage->gameObject().activeSelf());
    // Pressed twice within 0.35 s: one skin.
    ASSERT_TRUE(world.pressWidget("ppRewardBtn"));
    EXPECT_FALSE(owns(world, 27)) << "given 0.35 s after the press";
    // The result of the second press is left unchecked on purpose: what counts is that the skins
    // end at nine and the clip plays once.
    world.pressWidget("ppRewardBtn");
    world.advanceSeconds(1.0);
    EXPECT_EQ(box.givenSkin(), 27) << "the only one left";
    EXPECT_TRUE(owns(world, 27));
    EXPECT_EQ(ownedProgressionSkins(world), 9);
    EXPECT_TRUE(box.itemImage->gameObject().activeSelf());
    EXPECT_EQ(box.itemImage->sprite, "ShopBottles/027");
    EXPECT_FALSE(box.progRewardBtn->activeSelf());
    EXPECT_FALSE(box.progSkipBtn->activeSelf());
    EXPECT_TRUE(box.progClaimBtn->activeSelf());
    EXPECT_EQ(world.audio().oneShotCount("boxOpenClip"), 1);
    // Read just before leaving, so ads shown earlier in the level don't count towards the one
    // expected here.
    const int ads = world.interstitials();
    ASSERT_TRUE(leave(world, "ppClaimBtn"));
    EXPECT_GT(world.interstitials(), ads) << "leaving asks for an interstitial";
    EXPECT_EQ(board::GameManager::currLvlNum + 1, storedInt(world, "Mode_1_LvlUnlocked"));
}

TEST(ProgressionBox, ItsSoundFollowsTheAudioSetting) {
    BoardWorld world;
    // The setting must silence the clip alone; the skin is still given after the same press.
    world.engine().prefs().setInt("Audio", 0);
    world.engine().prefs().setFloat("ProgressVal", 0.9f);
    ASSERT_EQ(winsUntilTheBoxOpens(world, 1), 1);
    ASSERT_TRUE(world.pressWidget("ppRewardBtn"));
    world.advanceSeconds(1.0);
    EXPECT_EQ(ownedProgressionSkins(world), 1);
    EXPECT_EQ(world.audio().oneShotCount("boxOpenClip"), 0);
}

TEST(ProgressionBox, WithAllNineSkinsOwnedItNeverOpensAndTheNextLevelLoads) {
    BoardWorld world;
    own(world, 19, 27);
    // The bar is already full, so a missing skin is the one thing that can keep the box shut.
    world.engine().prefs().setFloat("ProgressVal", 1.0f);
    EXPECT_FALSE(progressionBox(world).ProgressTubeAvail());
    EXPECT_EQ(winsUntilTheBoxOpens(world, 3), 0);
    EXPECT_TRUE(flow::UIManager::isGameplaying);
    // Three wins give 1.0 + 3 x 0.2 = 1.6; two would give only 1.4, so the bound proves that each
    // win was added.
    EXPECT_GT(storedFloat(world, "ProgressVal"), 1.5f) << "the bar grows on unseen";
}

TEST(ProgressionBox, AQuitInsideThePanelKeepsTheBoxFull) {
    BoardWorld world;
    world.engine().prefs().setFloat("ProgressVal", 0.8f);
    ASSERT_EQ(winsUntilTheBoxOpens(world, 1), 1);
    // Restarted with neither button pressed, so the full bar must already have been stored when
    // the panel opened.
    world.restart();
    EXPECT_GE(storedFloat(world, "ProgressVal"), 1.0f);
    EXPECT_FLOAT_EQ(storedFloat(world, "ProgValue", 0.2f), 0.2f) << "the first step still";
    EXPECT_EQ(winsUntilTheBoxOpens(world, 1), 1) << "it comes again after the next win";
}

TEST(ProgressionBox, ThreeKeysAndAFullBoxOpenTheGiftBoxesFirst) {
    BoardWorld world;
    // Both rewards fall due on the same win: the keys are at three, and the bar goes from 0.8 to
    // 1.
    world.engine().prefs().setInt("PickedKeys", 3);
    world.engine().prefs().setFloat("ProgressVal", 0.8f);
    winNewLevel(world);
    ASSERT_TRUE(collect(world));
    EXPECT_TRUE(world.ui().panel<GiftBoxSystem>().shown());
    EXPECT_FALSE(progressionBox(world).shown());
}

}  // namespace
}  // namespace economy::testing
