// The ad bridge through the headless ads recorder: the wrapper's calls, the delayed banner, the
// rewarded video's closing line, one bridge for the whole run, and the ad buttons' parts.
#include <gtest/gtest.h>

#include "assets/statics.h"
#include "data/ad.h"
#include "data/ad_loading_icon.h"
#include "data/ads_manager.h"
#include "data/mobile_ad_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "support/board_world.h"
#include "support/test_world.h"

namespace data {
namespace {

using platform::AdCallKind;

// Holds the game's statics next to the world, so that an instance pointer left by one test is not
// met by the next.
struct AdWorld : platform::testing::TestWorld {
    assets::GameStatics statics;
    platform::HeadlessAds& ads() { return services().ads; }
    MobileAdManager& addBridge(const char* name = "MobileAdManager") {
        return scene().createObject(name).addComponent<MobileAdManager>();
    }
};

TEST(AdBridge, TheWrapperShowsAnInterstitialOnlyWithABridge) {
    AdWorld world;
    // The wrapper is static and can be called before a bridge exists; the request is then dropped
    // and not kept for later, as the count of one below shows.
    MobileAdManager::showInterstitial();
    EXPECT_EQ(world.ads().count(AdCallKind::ShowInterstitial), 0);
    world.addBridge();
    // The bridge needs a frame to start up and initialise the ads.
    world.stepFrames();
    EXPECT_EQ(world.ads().count(AdCallKind::Initialise), 1);
    MobileAdManager::showInterstitial();
    EXPECT_EQ(world.ads().count(AdCallKind::ShowInterstitial), 1);
}

TEST(AdBridge, LoadBannerShowsATopBannerAfterFiveSeconds) {
    AdWorld world;
    MobileAdManager& bridge = world.addBridge();
    world.stepFrames();
    bridge.LoadBanner();
    // Stops at 4.9 seconds; the 0.2 after it crosses the five-second mark.
    world.advanceSeconds(MobileAdManager::kBannerDelaySeconds - 0.1);
    EXPECT_FALSE(world.ads().bannerVisible());
    EXPECT_EQ(world.ads().count(AdCallKind::ShowBanner), 0);
    world.advanceSeconds(0.2);
    EXPECT_TRUE(world.ads().bannerVisible());
    EXPECT_EQ(world.ads().bannerPosition(), platform::BannerPosition::Top);
    EXPECT_EQ(world.ads().count(AdCallKind::ShowBanner), 1);
}

TEST(AdBridge, AClosedRewardedVideoIsOneLine) {
    for (const bool completed : {true, false}) {
        AdWorld world;
        MobileAdManager& bridge = world.addBridge();
        world.stepFrames();
        // The outcome must be set before the video is shown, because the closing line is expected
        // straight after the call, with no frame in between.
        world.ads().setRewardedOutcome(completed, "net-a");
        // Drops the lines from the bridge's start, so that the count below is of the video's own.
        world.log().clear();
        bridge.ShowRewardedAd();
        ASSERT_EQ(world.log().lines().size(), 1u);
        EXPECT_EQ(world.log().lines()[0].text,
                  std::string("Closed rewarded from: net-a -> Completed ") + (completed ? "True" : "False"));
        EXPECT_EQ(world.ads().calls().back().kind, AdCallKind::ShowRewardedVideo);
    }
}

TEST(AdBridge, TheFirstBridgeStaysAndSurvivesSceneLoads) {
    AdWorld world;
    MobileAdManager& first = world.addBridge("First");
    world.addBridge("Second");
    // The second bridge gives up its whole object, not just its component. It goes before it
    // initialises the ads again, so the count stays at one.
    world.stepFrames(2);
    EXPECT_EQ(MobileAdManager::instance.get(), &first);
    EXPECT_EQ(world.scene().find("Second"), nullptr);
    EXPECT_EQ(world.ads().count(AdCallKind::Initialise), 1);

    // The next scene builds nothing, so a bridge found after the load must have been carried over.
    world.scene().registerScene("Next", [](platform::Scene&) {});
    world.scene().loadScene("Next");
    world.stepFrames(2);
    EXPECT_EQ(MobileAdManager::instance.get(), &first);
}

TEST(AdBridge, TheGameSceneHasOneBridgeAcrossRestarts) {
    board::testing::BoardWorld world;
    // Kept as a bare address to compare after the restart: the very same bridge must remain, while
    // for the AdsManager it is enough that one exists.
    MobileAdManager* bridge = MobileAdManager::instance.get();
    ASSERT_NE(bridge, nullptr);
    EXPECT_NE(AdsManager::instance.get(), nullptr);
    world.restart();
    EXPECT_EQ(MobileAdManager::instance.get(), bridge);
    EXPECT_NE(AdsManager::instance.get(), nullptr);
    EXPECT_EQ(world.services().ads.count(AdCallKind::Initialise), 1);
}

TEST(AdBridge, APanelWithAnAdAsksForAnInterstitialEachTimeItShows) {
    AdWorld world;
    world.addBridge();
    platform::GameObject& panel = world.scene().createObject("Panel");
    // Switched off before the AD component is added, so that adding it does not count as a
    // showing.
    panel.setActive(false);
    panel.addComponent<AD>();
    world.stepFrames();
    EXPECT_EQ(world.ads().count(AdCallKind::ShowInterstitial), 0);
    // Hiding the panel must not ask for an ad, so after n showings the count is exactly n.
    for (int shows = 1; shows <= 3; ++shows) {
        panel.setActive(true);
        world.stepFrames();
        EXPECT_EQ(world.ads().count(AdCallKind::ShowInterstitial), shows);
        panel.setActive(false);
        world.stepFrames();
    }
}

TEST(AdBridge, TheAdButtonWaitsDimmedForAVideo) {
    // Without an ads manager there is no loading picture to fetch, and the icon has to keep its
    // start sprite.
    for (const bool withManager : {true, false}) {
        SCOPED_TRACE(withManager ? "with an ads manager" : "without one");
        AdWorld world;
        if (withManager) world.scene().createObject("AdsManager").addComponent<AdsManager>().adLoadingIcon = "Test/Loading";
        platform::GameObject& button = world.scene().createObject("AdButton");
        platform::Image& buttonImage = button.addComponent<platform::Image>();
        platform::GameObject& extra = world.scene().createObject("Extra", &button);
        extra.setActive(false);
        platform::GameObject& iconObject = world.scene().createObject("Icon", &button);
        // The icon stays inactive until adBtn and eoe are set, because it uses them as soon as it
        // is enabled.
        iconObject.setActive(false);
        platform::Image& iconImage = iconObject.addComponent<platform::Image>();
        AdLoadingIcon& icon = iconObject.addComponent<AdLoadingIcon>();
        icon.adBtn = &buttonImage;
        icon.eoe = {&extra};

        // Enabling works at once: the flag and the extra object are checked before a frame has
        // passed.
        iconObject.setActive(true);
        EXPECT_TRUE(icon.isEnabled);
        EXPECT_TRUE(extra.activeSelf());
        // Gives the icon time for a check. With no video ready it dims the button, picks its
        // sprite and starts to rotate.
        world.advanceSeconds(0.1);
        EXPECT_FLOAT_EQ(buttonImage.color.a, AdLoadingIcon::kWaitingAlpha);
        EXPECT_EQ(iconImage.sprite, withManager ? "Test/Loading" : AdLoadingIcon::kStartSprite);
        EXPECT_TRUE(icon.rotate);

        iconObject.setActive(false);
        EXPECT_FALSE(icon.isEnabled);
        EXPECT_FALSE(extra.activeSelf());
        // Made opaque by hand: a check that still ran during the next two seconds would dim it
        // again.
        buttonImage.color.a = 1;
        world.advanceSeconds(2);
        EXPECT_EQ(buttonImage.color.a, 1) << "no checks while hidden";
    }
}

}  // namespace
}  // namespace data
