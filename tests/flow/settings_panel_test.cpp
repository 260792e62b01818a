// The settings panel and the leaderboard states, pressed through the canvas like a player: the
// toggles, the one-time social rewards, the links, the share and the disconnect.
#include "flow/settings_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "board/player_keys.h"
#include "data/wallet.h"
#include "flow/leaderboard_panel.h"
#include "flow/link_opener.h"
#include "flow/screen_fade.h"
#include "platform/core/game_object.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"
#include "support/board_world.h"

namespace flow {
namespace {

namespace keys = board::keys;
using platform::UrlCallKind;

// Presses the settings panel's widgets as a player would and checks what each leaves behind in the
// store, the sprites, the sound and haptics recorders and the log. The fixture opens the panel
// through the main menu, and open() is used again after a restart, when the scene's objects are
// new. Panels and preferences are fetched through the helpers at each use, so the same test code
// works on both sides of a restart. The leaderboard tests share the fixture but call that panel's
// methods directly.
class SettingsPanelTest : public ::testing::Test {
protected:
    board::testing::BoardWorld world;

    void SetUp() override { ASSERT_TRUE(open()); }

    // The menu, then its settings button.
    bool open() {
        // Consent is stored before the menu is asked for, so that the menu comes up with it
        // already given.
        keys::PrivacyAccepted().set(prefs(), 1);
        if (!world.ui().showMainMenu()) return false;
        world.stepFrames(12);
        // True only if the press found its button and the panel really opened.
        return world.pressWidget("mmSettingsBtn") && panel().shown();
    }
    SettingsPanel& panel() { return world.ui().panel<flow::SettingsPanel>(); }
    platform::PrefStore& prefs() { return world.engine().prefs(); }
    // A recorder of opened links: total() is compared before and after a press, back() is the
    // newest call.
    const platform::RecentCalls<platform::UrlCall>& urls() { return world.services().urls.calls(); }
    // Reads the stored balance, not the counter on the screen, which may still be counting up.
    float coins() { return data::Wallet::balance(prefs(), data::Wallet::kCoins); }
};

TEST_F(SettingsPanelTest, TogglesSwitchTheirSpritesAndLastOverARestart) {
    // The key is held as a function and the image as a member pointer, so one row can be applied
    // to whichever panel is current, including the one built after the restart.
    struct Toggle {
        const char* button;
        keys::IntKey (*key)();
        platform::Image* SettingsPanel::*image;
    };
    const Toggle toggles[] = {{"audioToggleBtn", keys::Audio, &SettingsPanel::audioToggleImageB},
                              {"musicToggleBtn", keys::Music, &SettingsPanel::musicToggleImageB},
                              {"hapticsToggleBtn", keys::Vibration, &SettingsPanel::hapticsToggleImageB}};
    // Each toggle starts on, and one press must change both the stored value and the sprite.
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.button);
        EXPECT_EQ((panel().*t.image)->sprite, "UI/ToggleOn");
        ASSERT_TRUE(world.pressWidget(t.button));
        EXPECT_EQ(t.key().get(prefs()), 0);
        EXPECT_EQ((panel().*t.image)->sprite, "UI/ToggleOff");
    }
    // The stored value alone is not enough: the running game must have followed it too.
    EXPECT_FALSE(UIManager::isAudioOn);
    EXPECT_FALSE(world.audio().musicEnabled());
    // Whatever is still off after this was read back from the store.
    world.restart();
    ASSERT_TRUE(open());
    for (const Toggle& t : toggles) EXPECT_EQ((panel().*t.image)->sprite, "UI/ToggleOff") << t.button;
    EXPECT_FALSE(UIManager::isAudioOn);
    EXPECT_FALSE(UIManager::isMusicOn);
    EXPECT_FALSE(UIManager::isVibrationOn);
    // Pressing again from the restored state must turn each one on, so a restored toggle is not
    // stuck at off.
    for (const Toggle& t : toggles) {
        ASSERT_TRUE(world.pressWidget(t.button));
        EXPECT_EQ((panel().*t.image)->sprite, "UI/ToggleOn") << t.button;
    }
}

TEST_F(SettingsPanelTest, SoundOffIsSilentAndTheClickOfTurningItOnIsHeard) {
    // Opening the panel pressed a button of its own; its click must not enter the counts below.
    world.audio().clear();
    ASSERT_TRUE(world.pressWidget("audioToggleBtn"));
    // The switch takes effect before the click is played, so turning sound off makes none.
    EXPECT_EQ(world.audio().oneShotCount("BtnClick"), 0);
    ASSERT_TRUE(world.pressWidget("musicToggleBtn"));
    // Still 0 because sound is off, whichever button is pressed.
    EXPECT_EQ(world.audio().oneShotCount("BtnClick"), 0);
    ASSERT_TRUE(world.pressWidget("audioToggleBtn"));
    // The same order heard from the other side: sound is already on when this click plays.
    EXPECT_EQ(world.audio().oneShotCount("BtnClick"), 1);
    // Haptics: the pulse is felt only when switched on.
    world.services().haptics.clear();
    // Off gives no pulse and on gives one, so the new setting decides about its own press.
    ASSERT_TRUE(world.pressWidget("hapticsToggleBtn"));
    EXPECT_EQ(world.services().haptics.calls().total(), 0u);
    ASSERT_TRUE(world.pressWidget("hapticsToggleBtn"));
    EXPECT_EQ(world.services().haptics.calls().total(), 1u);
}

TEST_F(SettingsPanelTest, AStoredValueOtherThanZeroOrOneReadsOffAndAPressStoresOne) {
    // 7 stands for any stored number that is neither 0 nor 1.
    for (auto key : {keys::Audio, keys::Music, keys::Vibration}) key().set(prefs(), 7);
    // Has the settings read from the store again, since the 7s were written behind the running
    // game's back.
    world.ui().SetSettingsPanel();
    EXPECT_FALSE(UIManager::isAudioOn);
    EXPECT_FALSE(UIManager::isMusicOn);
    EXPECT_FALSE(UIManager::isVibrationOn);
    EXPECT_EQ(panel().audioToggleImageB->sprite, "UI/ToggleOff");
    for (const char* button : {"audioToggleBtn", "musicToggleBtn", "hapticsToggleBtn"}) ASSERT_TRUE(world.pressWidget(button));
    // A press stores a plain 1, because 7 was read as off; it neither keeps the 7 nor goes to 0.
    for (auto key : {keys::Audio, keys::Music, keys::Vibration}) EXPECT_EQ(key().get(prefs()), 1);
    EXPECT_TRUE(UIManager::isAudioOn);
}

TEST_F(SettingsPanelTest, ASocialButtonPaysOnceAtOnceThenOnlyOpensItsPage) {
    // A row ties a button to the link it opens, the stored flag that its reward was paid, and the
    // mark shown until then.
    struct Social {
        const char* button;
        const char* link;
        keys::IntKey (*flag)();
        platform::GameObject* SettingsPanel::*mark;
    };
    const Social socials[] = {
        {"stFbBtn", "https://www.facebook.com/watersortpuzzle", keys::FacebookRewarded, &SettingsPanel::fbBarB},
        {"stInstaBtn", "https://www.instagram.com/watersortpuzzle", keys::InstaRewarded, &SettingsPanel::instaBarB}};
    for (const Social& s : socials) {
        SCOPED_TRACE(s.button);
        EXPECT_TRUE((panel().*s.mark)->activeSelf());
        // Taken anew for each button, since the first one's 200 coins are already in the balance
        // when the second is tried.
        const float before = coins();
        // Nothing is in flight before a press: the counter shows the stored balance.
        EXPECT_EQ(world.ui().panel<flow::SettingsPanel>().settingsPanelB->getComponent<platform::Panel>()->findWidget<platform::Text>("stCoinText")->text(),
                  std::to_string(static_cast<long long>(coins())));
        ASSERT_TRUE(world.pressWidget(s.button));
        // Stored at once; the flight only animates the counter.
        EXPECT_EQ(coins(), before + 200);
        EXPECT_EQ(s.flag().get(prefs()), 1);
        // The mark goes with the payment, at the press, without waiting for the coins to land.
        EXPECT_FALSE((panel().*s.mark)->activeSelf());
        ASSERT_EQ(urls().back().kind, UrlCallKind::Url);
        EXPECT_EQ(urls().back().target, s.link);
        // Lets the flight end before the second press, so that press starts from a quiet panel.
        world.advanceSeconds(3.0);
        const auto opened = urls().total();
        ASSERT_TRUE(world.pressWidget(s.button));
        // Two presses still make 200, not 400: the stored flag blocks the second payment but not
        // the link.
        EXPECT_EQ(coins(), before + 200);
        EXPECT_EQ(urls().total(), opened + 1);
    }
    // The marks must stay hidden from the stored flags alone, as the panel is built again.
    world.restart();
    ASSERT_TRUE(open());
    EXPECT_FALSE(panel().fbBarB->activeSelf());
    EXPECT_FALSE(panel().instaBarB->activeSelf());
}

TEST_F(SettingsPanelTest, ContactPrivacyAndShareLeaveTheGameAsWritten) {
    ASSERT_TRUE(world.pressWidget("stContactBtn"));
    // The kind is checked along with the target, because mail and web links are recorded as
    // different calls.
    ASSERT_EQ(urls().back().kind, UrlCallKind::Mail);
    EXPECT_EQ(urls().back().target, "mailto:support@watersort.example?subject=Vialora%20Support&body=");
    ASSERT_TRUE(world.pressWidget("stPrivacyBtn"));
    EXPECT_EQ(urls().back().target, "https://watersort.example/privacy");

    ASSERT_TRUE(world.pressWidget("stShareBtn"));
    world.services().share.setResult({"Shared", "mail"});
    // The text is handed over at the press itself, before any frame runs.
    ASSERT_EQ(world.services().share.texts().total(), 1u);
    EXPECT_EQ(world.services().share.texts().back(),
              std::string(SettingsPanel::kShareText) + "https://play.google.com/store/apps/details?id=com.watersort.puzzle");
    world.stepFrames(3);
    // The log line comes a few frames after the press. It names headless, not the mail given after
    // the press.
    EXPECT_EQ(world.log().count("Share result===>Shared, selected app===>headless"), 1);
}

TEST_F(SettingsPanelTest, ALinkThatIsNotHttpsOrMailIsRefusedWithALogLine) {
    // Among these are schemes other than https and mailto, and https with nothing behind it: the
    // right scheme alone does not pass.
    const char* refused[] = {"http://example.com/privacy", "javascript:alert(1)", "file:///etc/passwd", "", "https://"};
    for (const char* link : refused) {
        const auto before = urls().total();
        panel().UI_Privacy_OpenUrl(link);
        EXPECT_EQ(urls().total(), before) << link;
    }
    // One line for each of the five refusals, counted by the part they have in common.
    EXPECT_EQ(world.log().count("Link refused (not https or mailto)=>"), 5);
    // Replaces the configured link to show that a social button goes through the same check as the
    // direct call above.
    panel().settings.facebookLink = "ftp://example.com";
    ASSERT_TRUE(world.pressWidget("stFbBtn"));
    EXPECT_EQ(world.log().count("Link refused (not https or mailto)=>ftp://example.com"), 1);
}

TEST_F(SettingsPanelTest, TheLeaderboardSettersShowExactlyTheirParts) {
    LeaderboardPanel& lb = world.ui().panel<flow::LeaderboardPanel>();
    // The order here is the column order of the shown arrays below; moving a part means moving its
    // column in every row.
    platform::GameObject* LeaderboardPanel::*const parts[] = {
        &LeaderboardPanel::setFbLoginBtn, &LeaderboardPanel::setFbLogOutBtn, &LeaderboardPanel::fbConLbBtn,
        &LeaderboardPanel::lbTopBar,      &LeaderboardPanel::playerLbPanel,  &LeaderboardPanel::friendsLbPanel,
        &LeaderboardPanel::lbServerError};
    // -1: left as it was (every part starts shown here).
    struct Row {
        // The setter is a plain function pointer, which the lambdas below fit because they capture
        // nothing.
        const char* name;
        void (*set)(LeaderboardPanel&);
        int shown[7];
    };
    const Row rows[] = {
        {"FbLogIn(true)", [](LeaderboardPanel& p) { p.FbLogIn(true); }, {0, 1, 0, 1, 1, 0, 0}},
        {"FbLogIn(false)", [](LeaderboardPanel& p) { p.FbLogIn(false); }, {1, 0, 1, 0, 0, 0, 0}},
        {"ServerError", [](LeaderboardPanel& p) { p.ServerError(); }, {-1, -1, 0, 0, 0, 0, 1}},
        {"ConnectingToFb", [](LeaderboardPanel& p) { p.ConnectingToFb(); }, {0, 0, 0, 0, 0, 0, 1}},
        {"FbConnected", [](LeaderboardPanel& p) { p.FbConnected(); }, {0, 1, 0, 0, 0, 0, 1}},
        {"FbConnectFailed", [](LeaderboardPanel& p) { p.FbConnectFailed(); }, {1, 0, 1, 0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        // Everything is switched on first, so a part expected hidden must have been hidden by this
        // setter and not by the row before.
        for (auto part : parts) (lb.*part)->setActive(true);
        row.set(lb);
        // Comparing with 0 makes -1 and 1 both mean shown. ServerError leaves the two login parts
        // alone, so they keep the true set above.
        for (size_t i = 0; i < std::size(parts); ++i)
            EXPECT_EQ((lb.*parts[i])->activeSelf(), row.shown[i] != 0) << row.name << " part " << i;
    }
    keys::FbId().set(prefs(), "");
    // Here the panel picks its state by itself from the stored id, and must offer login and not
    // logout.
    lb.UI_Lb_Update();
    EXPECT_TRUE(lb.setFbLoginBtn->activeSelf());
    EXPECT_FALSE(lb.setFbLogOutBtn->activeSelf());
}

TEST_F(SettingsPanelTest, DisconnectingForgetsTheConnectionAndKeepsTheProgress) {
    // Sets up both sides: an id that has to go, and progress, coins and consent that have to stay.
    keys::FbId().set(prefs(), "player-42");
    keys::LvlUnlocked(1).set(prefs(), 9);
    keys::PrivacyAccepted().set(prefs(), 1);
    const float before = coins();
    LeaderboardPanel& lb = world.ui().panel<flow::LeaderboardPanel>();
    lb.FbLogIn(true);
    // A handle turns false once its object is destroyed, which a plain pointer could not tell.
    const platform::Handle<UIManager> old = UIManager::inst;
    lb.UI_Lb_DisconFb();
    // The scene was loaded again: the old coordinator is gone and a new one is up.
    ASSERT_TRUE(world.stepUntil([&] { return !old && UIManager::instance(); }, 3.0));
    world.stepUntil([&] { return !world.ui().fade().running(); }, 3.0);
    // The key itself must be gone, not just its value changed.
    EXPECT_FALSE(prefs().hasKey(keys::FbId().name()));
    EXPECT_EQ(keys::LvlUnlocked(1).get(prefs()), 9);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(keys::PrivacyAccepted().get(prefs()), 1);
    // The panel is fetched again because lb referred to the one in the old scene.
    EXPECT_FALSE(world.ui().panel<flow::LeaderboardPanel>().loggedIn);
}

}  // namespace
}  // namespace flow
