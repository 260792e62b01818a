// The small menu widgets, stepped frame by frame on the fixed step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/player_keys.h"
#include "flow/widgets/add_star.h"
#include "flow/widgets/btn_click.h"
#include "flow/widgets/change_front_manger.h"
#include "flow/widgets/jump_xiu_xian.h"
#include "flow/widgets/ping_pong_scale.h"
#include "flow/widgets/rotation_on_axis.h"
#include "flow/widgets/show_fps.h"
#include "flow/widgets/ui_sprite_sheet_maker.h"
#include "motion_world.h"
#include "platform/resources/resources.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"

namespace flow {
namespace {

using testing::MotionWorld;

// The scale runs from 1 to 1.1 and back in a straight line. The span of 0.1 takes 0.1 s, or 6
// frames, each way, so samples 3 frames apart fall on the ends and the middle. The z of 3 must
// come through untouched.
TEST(PingPongScale, SwingsXAndYAlongATriangleAndKeepsZ) {
    MotionWorld world;
    platform::GameObject& object = world.scene().createObject("Play");
    object.transform().setLocalScale({1, 1, 3});
    object.addComponent<PingPongScale>();
    // The first frame starts the clock; every 3 frames are 0.05 s.
    const float expected[] = {1.0f, 1.05f, 1.1f, 1.05f, 1.0f, 1.05f};
    world.stepFrames(1);
    for (float value : expected) {
        EXPECT_NEAR(object.transform().localScale().x, value, 1e-4f);
        EXPECT_NEAR(object.transform().localScale().y, value, 1e-4f);
        EXPECT_EQ(object.transform().localScale().z, 3.0f);
        world.stepFrames(3);
    }
}

TEST(PingPongScale, NoSpanHoldsTheMinimum) {
    struct Case {
        float min, max, t, value;
    };
    // A full swing is twice the span. From 1 to 1.1 that is 0.2, so t = 0.25 is 0.05 into the
    // second swing and gives 1.05, while t = 0.3 is at its top and gives 1.1.
    const Case cases[] = {
        {1, 1.1f, 0.25f, 1.05f}, {1, 1.1f, 0.3f, 1.1f},
        {1.2f, 1.2f, 0.7f, 1.2f},  // max == min
        {1, 1, 5, 1},              // no span at all
        {0.5f, 0.8f, 0.1f, 0.5f},  // a max below 1 gives no span either
    };
    for (const Case& c : cases) {
        const float v = PingPongScale::pingPong(c.t, c.min, c.max);
        EXPECT_NEAR(v, c.value, 1e-5f) << c.min << " " << c.max << " " << c.t;
    }
}

TEST(RotationOnAxis, TurnsAboutTheFirstChosenAxisOnRealTime) {
    struct Case {
        bool x, y, z;
        platform::Vec3 after;
    };
    // Where two axes are set, the earlier of x, y and z wins and the other stays at 0. With none
    // set nothing turns.
    const Case cases[] = {
        {false, false, true, {0, 0, 10}},
        {true, false, true, {10, 0, 0}},
        {false, true, true, {0, 10, 0}},
        {false, false, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        MotionWorld world;
        world.engine().time().timeScale = 0;  // paused: the turn goes on
        auto& spin = world.scene().createObject("Ray").addComponent<RotationOnAxis>();
        spin.xAxis = c.x;
        spin.yAxis = c.y;
        spin.zAxis = c.z;
        EXPECT_TRUE(spin.canMove);
        // 60 frames are one second, so the expected 10 is a speed of 10 degrees a second.
        world.stepFrames(60);
        const platform::Vec3 e = spin.transform().localEulerAngles();
        EXPECT_NEAR(e.x, c.after.x, 1e-3f);
        EXPECT_NEAR(e.y, c.after.y, 1e-3f);
        EXPECT_NEAR(e.z, c.after.z, 1e-3f);
        // Disabling the component also clears canMove, and 30 more frames must leave the angles
        // exactly equal.
        spin.setEnabled(false);
        EXPECT_FALSE(spin.canMove);
        world.stepFrames(30);
        EXPECT_EQ(spin.transform().localEulerAngles(), e);
    }
}

TEST(UiSpriteSheetMaker, ShowsEachPictureInTurnAndWraps) {
    MotionWorld world;
    platform::GameObject& object = world.scene().createObject("Loader", world.canvas);
    auto& image = object.addComponent<platform::Image>();
    auto& sheet = object.addComponent<UiSpriteSheetMaker>();
    sheet.sprites = {"a", "b", "c"};
    std::vector<std::string> shown;
    // Five pictures are wanted, enough to see the wrap after the third. The limit of 60 frames
    // ends the loop if the pictures stop changing.
    for (int frame = 0; frame < 60 && shown.size() < 5; ++frame) {
        world.stepFrames(1);
        // A picture stays up for several frames, so it is noted only when it differs from the last
        // one. The first is noted as soon as the image has any sprite.
        if (shown.empty() ? !image.sprite.empty() : shown.back() != image.sprite) shown.push_back(image.sprite);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "a", "b"}));
    // Hiding the object must also cancel the repeating call, or it would go on shifting sprites on
    // a hidden image.
    object.setActive(false);
    EXPECT_FALSE(sheet.isInvoking("ShiftSprite"));
}

TEST(UiSpriteSheetMaker, WithoutPicturesDoesNothing) {
    MotionWorld world;
    platform::GameObject& object = world.scene().createObject("Loader", world.canvas);
    object.addComponent<platform::Image>().sprite = "kept";
    auto& sheet = object.addComponent<UiSpriteSheetMaker>();
    // Half a second is long enough for a shift to have happened. With no pictures the sprite stays
    // as it was and no repeating call is left waiting.
    world.advanceSeconds(0.5);
    EXPECT_EQ(object.getComponent<platform::Image>()->sprite, "kept");
    EXPECT_FALSE(sheet.isInvoking("ShiftSprite"));
}

TEST(BtnClick, ABottomButtonAsksForAnInterstitialOneSecondLater) {
    struct Case {
        float y;
        int ads;
    };
    // The anchored y decides: at 0 or below the button asks for an ad, at 50 it doesn't. The 0 row
    // pins the boundary.
    for (const Case& c : {Case{-300, 1}, Case{0, 1}, Case{50, 0}}) {
        MotionWorld world;
        platform::Button& button = world.button("Home", {0, 0, 200, 200}, nullptr);
        button.getComponent<platform::RectTransform>()->anchoredPosition.y = c.y;
        button.gameObject().addComponent<BtnClick>();
        // The component gets a frame to start and attach itself to the button before the click is
        // made.
        world.stepFrames(1);
        button.click();
        const auto interstitials = [&] { return world.services().ads.count(platform::AdCallKind::ShowInterstitial); };
        // The two waits lie on either side of one second: nothing at 0.9 s, and the ad, if one is
        // due, by 1.1 s.
        world.advanceSeconds(0.9);
        EXPECT_EQ(interstitials(), 0) << c.y;
        world.advanceSeconds(0.2);
        EXPECT_EQ(interstitials(), c.ads) << c.y;
    }
}

TEST(JumpXiuXian, HidesItselfAndATapOnlyLogs) {
    MotionWorld world;
    platform::Button& button = world.button("Jump", {0, 0, 200, 200}, nullptr);
    auto& jump = button.gameObject().addComponent<JumpXiuXian>();
    EXPECT_TRUE(button.gameObject().activeSelf());
    // The object is still active when the component is added and hides itself on the first frame.
    // After that it can't be tapped, so Clicked() is called directly.
    world.stepFrames(1);
    EXPECT_FALSE(button.gameObject().activeSelf());
    jump.Clicked();
    EXPECT_TRUE(world.log().contains(JumpXiuXian::kClickLine));
}

TEST(ChangeFrontManger, SetsTheFontOnEveryTextOrLogsWhenThereIsNone) {
    for (bool haveFont : {false, true}) {
        MotionWorld world;
        // Without a loader no font can be found. That run has to log its line, change nothing and
        // return 0.
        if (haveFont)
            world.engine().resources().addLoader<platform::Font>(
                "Font/", [](std::string_view) { return std::make_shared<const platform::Font>(); });
        platform::GameObject& root = world.scene().createObject("Menu", world.canvas);
        auto& shown = world.scene().createObject("Title", &root).addComponent<platform::Text>();
        platform::GameObject& off = world.scene().createObject("Hidden", &root);
        auto& hidden = off.addComponent<platform::Text>();
        off.setActive(false);
        // The result is the number of texts changed. The one on the inactive object counts too, so
        // a text that is hidden now has the right font when it is shown later.
        const int changed = ChangeFrontManger::FrontChange(root);
        EXPECT_EQ(world.log().contains("当前字体为空"), !haveFont);
        EXPECT_EQ(changed, haveFont ? 2 : 0);
        const std::string font = haveFont ? "Font/FDZH_GBK" : "";
        EXPECT_EQ(shown.font, font);
        EXPECT_EQ(hidden.font, font);
    }
}

#ifndef NDEBUG

TEST(ShowFPS, ShowsTheFrameRateInRedAtTheTopLeft) {
    MotionWorld world;
    // A different rate is set first, so that the 60 checked below can only have come from the
    // component.
    world.engine().time().targetFrameRate = 30;
    auto& fps = world.scene().createObject("FPS", world.canvas).addComponent<ShowFPS>();
    world.stepFrames(1);
    EXPECT_EQ(world.engine().time().targetFrameRate, 60);
    ASSERT_NE(fps.label(), nullptr);
    // The rate is measured over a stretch of time, so the test waits more than a second before
    // reading it.
    world.advanceSeconds(1.2);
    EXPECT_NEAR(fps.m_fps, 60, 0.5);
    EXPECT_EQ(fps.label()->text().rfind("FPS:", 0), 0u);
    // Two digits after the point put it three places from the end of the text.
    EXPECT_EQ(fps.label()->text().find('.'), fps.label()->text().size() - 3) << "two decimals";
    EXPECT_EQ(fps.label()->color, (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(fps.label()->fontSize, 40);
}

TEST(AddStar, GivesEveryWonLevelTwentyStarsAndTheChestTwentyEach) {
    MotionWorld world;
    platform::PrefStore& prefs = world.engine().prefs();
    namespace keys = board::keys;
    // The highest unlocked level isn't won yet, so 3 unlocked means levels 1 and 2 are won, 1
    // means none and 2 means level 1.
    keys::LvlUnlocked(1).set(prefs, 3);
    keys::LvlUnlocked(2).set(prefs, 1);
    keys::LvlUnlocked(3).set(prefs, 2);
    keys::CoinChestStars().set(prefs, 5);
    platform::Button& button = world.button("AddStar", {0, 0, 200, 200}, nullptr);
    button.gameObject().addComponent<AddStar>();
    world.stepFrames(1);
    button.click();
    EXPECT_EQ(keys::LvlStars(1, 1).get(prefs), 20);
    EXPECT_EQ(keys::LvlStars(1, 2).get(prefs), 20);
    // Level 3 of the first group is open but not won, so its key must not even be created.
    EXPECT_FALSE(keys::LvlStars(1, 3).exists(prefs));
    EXPECT_FALSE(keys::LvlStars(2, 1).exists(prefs));
    EXPECT_EQ(keys::LvlStars(3, 1).get(prefs), 20);
    // Three levels were won in total, 2 + 0 + 1, so the chest goes from 5 to 65. Its old stars are
    // kept and added to.
    EXPECT_EQ(keys::CoinChestStars().get(prefs), 5 + 3 * 20);
}

#endif  // NDEBUG

}  // namespace
}  // namespace flow
