// The main menu as a player meets it: Play's refusals, one level for a double press, the fade
// out only after a built board, the privacy notice, the age notice, the version and the counters.
#include "flow/main_menu.h"
#include "flow/out_btn_click.h"
#include "flow/privacy_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/player_keys.h"
#include "data/event_counters.h"
#include "data/wallet.h"
#include "flow/widgets/game_version.h"
#include "platform/core/game_object.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/text.h"
#include "support/board_world.h"

namespace flow {
namespace {

namespace keys = board::keys;
using board::testing::BoardWorld;

data::UmengDisMgr& counts(BoardWorld& world) { return data::UmengDisMgr::Instance(world.engine()); }

int playsCounted(BoardWorld& world) {
    // An event that was not counted has no entry, which reads as 0 plays.
    const int* plays = counts(world).mDic_OnNumber.find("all02");
    return plays ? *plays : 0;
}

// Shows the menu (privacy already accepted) and waits for its fade in.
bool showMenu(BoardWorld& world) {
    // Without this the privacy notice would cover the menu and take the taps.
    keys::PrivacyAccepted().set(world.engine().prefs(), 1);
    if (!world.ui().showMainMenu()) return false;
    // The fade ends at exactly 1, so a false result here means the menu was not fully shown within
    // 3 seconds.
    return world.stepUntil([&] { return world.ui().mainPanel->alpha == 1.0f; }, 3.0);
}

TEST(MainMenu, PlayIsRefusedInTheFirstSecondInPlayAndOnTheTutorial) {
    struct Case {
        const char* name;
        bool tutorialPlayed;
        // Brings the world into the state in which Play must be refused; it runs before the menu
        // is shown.
        std::function<void(BoardWorld&)> before;
    };
    const Case cases[] = {
        {"first second after a load", true, [](BoardWorld&) {}},
        {"a level in play", true,
         [](BoardWorld& world) {
             // The first second is waited out here and in the tutorial case, so that the refusal
             // under test is not the one for a fresh load.
             world.advanceSeconds(1.1);
             ASSERT_TRUE(world.playStoredLevel());
         }},
        {"the tutorial", false,
         [](BoardWorld& world) {
             world.advanceSeconds(1.1);
             world.playStoredLevel();
             // Makes sure the stored level built here is the tutorial, or the case would try the
             // refusal of an ordinary level in play.
             ASSERT_TRUE(world.game().isTutorialLvl);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since the constructor takes the tutorial flag and a level in
        // play must not carry over.
        BoardWorld world(c.tutorialPlayed);
        c.before(world);
        ASSERT_TRUE(showMenu(world));
        // The cases start from different states, so a refusal is seen as no change, not as false.
        const bool wasPlaying = UIManager::isGameplaying;
        ASSERT_TRUE(world.pressWidget("mmPlayBtn"));
        world.stepFrames(30);
        EXPECT_EQ(playsCounted(world), 0);
        EXPECT_EQ(UIManager::isGameplaying, wasPlaying);
        EXPECT_TRUE(world.ui().panel<flow::MainMenu>().shown());
    }
}

TEST(MainMenu, ADoublePressOfPlayStartsOneLevelAndTheMenuFadesOut) {
    BoardWorld world;
    world.advanceSeconds(1.1);
    platform::PrefStore& prefs = world.engine().prefs();
    // Play goes to the furthest unlocked level, so this 4 is the number found stored below.
    keys::LvlUnlocked(1).set(prefs, 4);
    ASSERT_TRUE(showMenu(world));
    ASSERT_TRUE(world.pressWidget("mmPlayBtn"));
    // The second tap lands while the menu is still fading.
    EXPECT_TRUE(world.pressWidget("mmPlayBtn"));
    EXPECT_TRUE(world.stepUntil([&] { return !world.ui().panel<flow::MainMenu>().shown(); }, 3.0));
    EXPECT_TRUE(UIManager::isGameplaying);
    EXPECT_EQ(keys::CurrLvlNum().get(prefs), 4);
    // Both presses landed, yet one play and one click sound are counted: the second press did
    // nothing.
    EXPECT_EQ(playsCounted(world), 1);
    EXPECT_TRUE(counts(world).mDic_onPeople.contains("all013"));
    EXPECT_EQ(world.audio().oneShotCount("BtnClick"), 1);
}

TEST(MainMenu, AFailedBuildKeepsTheMenuAndPlayCanBeTriedAgain) {
    BoardWorld world;
    world.advanceSeconds(1.1);
    ASSERT_TRUE(showMenu(world));
    const std::string mode = world.game().modes[0].name;
    world.game().modes[0].name = "NoSuchMode";  // no preset can be found
    ASSERT_TRUE(world.pressWidget("mmPlayBtn"));
    // These 60 frames would show a fade that had begun before the build failed, as the alpha would
    // have left 1.
    world.stepFrames(60);
    EXPECT_TRUE(world.ui().panel<flow::MainMenu>().shown());
    EXPECT_EQ(world.ui().mainPanel->alpha, 1.0f);
    EXPECT_FALSE(UIManager::isGameplaying);
    EXPECT_EQ(playsCounted(world), 0);

    world.game().modes[0].name = mode;
    ASSERT_TRUE(world.pressWidget("mmPlayBtn"));
    EXPECT_TRUE(world.stepUntil([&] { return !world.ui().panel<flow::MainMenu>().shown(); }, 3.0));
    EXPECT_TRUE(UIManager::isGameplaying);
}

TEST(MainMenu, ThePrivacyNoticeCoversTheMenuUntilAcceptedOnce) {
    BoardWorld world;
    world.advanceSeconds(1.1);
    platform::PrefStore& prefs = world.engine().prefs();
    // Called directly, as showMenu would accept the notice first.
    ASSERT_TRUE(world.ui().showMainMenu());
    world.stepFrames(30);
    PrivacyPanel& privacy = world.ui().panel<flow::PrivacyPanel>();
    ASSERT_TRUE(privacy.shown());
    // The notice takes the taps meant for the menu, and its link goes to the privacy page.
    ASSERT_TRUE(world.pressWidget("privacyLinkBtn"));
    ASSERT_EQ(world.services().urls.calls().total(), 1u);
    EXPECT_EQ(world.services().urls.calls().back().target, "https://watersort.example/privacy");
    // Following the link leaves the notice open, so it can still be accepted.
    ASSERT_TRUE(world.pressWidget("privacyAcceptBtn"));
    EXPECT_FALSE(privacy.shown());
    EXPECT_EQ(keys::PrivacyAccepted().get(prefs), 1);

    // The restart keeps the stored prefs, and with them the acceptance.
    world.restart();
    ASSERT_TRUE(world.ui().showMainMenu());
    world.stepFrames(30);
    EXPECT_FALSE(world.ui().panel<flow::PrivacyPanel>().shown());
}

TEST(MainMenu, TheAgeBadgeOpensTheAgeNoticeAndTheHiddenShortcutsStayHidden) {
    BoardWorld world;
    ASSERT_TRUE(showMenu(world));
    OutBtnClick& ages = world.ui().panel<flow::OutBtnClick>();
    EXPECT_FALSE(ages.yszcBtn->activeSelf());
    EXPECT_FALSE(ages.retryBtn->activeSelf());
    ASSERT_TRUE(world.pressWidget("mmAgeBadge"));
    EXPECT_TRUE(ages.agePanel->activeSelf());
    ASSERT_TRUE(world.pressWidget("agCloseBtn"));
    EXPECT_FALSE(ages.agePanel->activeSelf());
    EXPECT_FALSE(ages.layer->activeSelf());
    // The button for this panel is hidden, so its handler is called directly; the panel's own
    // close button can still be pressed.
    ages.RetryBtnClick();
    ASSERT_TRUE(world.pressWidget("rtCloseBtn"));
    EXPECT_FALSE(ages.retryPanel->activeSelf());
}

TEST(MainMenu, TheMenuShowsTheVersionAndTheWalletAndCountsItsFirstSightOnce) {
    BoardWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    world.ui().AddCurrency(250, data::Wallet::kCoins);
    ASSERT_TRUE(showMenu(world));
    const platform::Panel& menu = *world.ui().panel<flow::MainMenu>().menuObject->getComponent<platform::Panel>();
    EXPECT_EQ(menu.findWidget<platform::Text>("GameVersion")->text(), "Version: " + GameVersion::buildVersion());
    // The check above compares the text with this same function, so it would pass with 0.0.0 as
    // well.
    EXPECT_NE(GameVersion::buildVersion(), "0.0.0");
    EXPECT_EQ(menu.findWidget<platform::Text>("mmCoinText")->text(),
              std::to_string(static_cast<long long>(data::Wallet::balance(prefs, data::Wallet::kCoins))));
    world.restart();
    ASSERT_TRUE(showMenu(world));
    // The menu was shown twice, on both sides of a restart, and the event was logged once.
    EXPECT_EQ(world.log().count("埋点:打点人数:new01_"), 1);
    EXPECT_TRUE(counts(world).mDic_onPeople.contains("new01"));
}

}  // namespace
}  // namespace flow
