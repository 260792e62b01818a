// The shared behaviour and its motion routines, stepped frame by frame.
#include "flow/basic_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motion_world.h"
#include "board/main_manager.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace flow {
namespace {

using testing::MotionWorld;

// Steps BasicClass through a MotionWorld and checks its shared instance, panel fades, delayed
// switching, scale tweens and scroll snapping. The helpers set the starting state: a panel whose
// input flags follow its alpha, objects scaled to zero, and rectangles placed from their parent's
// origin. The fades, the delayed switch and the scaling with sound are routines handed to
// world.runner, while ScaleWithPing and SnapToY are called directly and move as the world's time
// advances. The tests then step frames or seconds and compare the state with the one due at that
// moment.
platform::PanelGroup& panel(MotionWorld& world, float alpha, bool active) {
    platform::GameObject& object = world.scene().createObject("Panel", world.canvas);
    auto& group = object.addComponent<platform::PanelGroup>();
    group.alpha = alpha;
    group.blocksInput = group.interactable = alpha != 0;
    object.setActive(active);
    return group;
}

TEST(BasicClass, InstanceIsOneObjectThatSurvivesSceneLoads) {
    MotionWorld world;
    BasicClass& first = BasicClass::Instance(world.scene());
    EXPECT_EQ(first.gameObject().name(), "BaseClass");
    EXPECT_TRUE(first.gameObject().persistent());
    EXPECT_EQ(&BasicClass::Instance(world.scene()), &first);
    BasicClass::resetStatics();
    // With the statics reset, the address can only match if the existing object is looked up;
    // creating another one would give a different address.
    EXPECT_EQ(&BasicClass::Instance(world.scene()), &first) << "found again in the scene";
}

TEST(LerpPanelView, FullSpeedEndsInTheSameFrame) {
    // A speed of 0 or below would never bring alpha to its goal, so it has to count as full speed,
    // like 1 and more.
    for (float speed : {1.0f, 2.0f, 0.0f, -0.5f}) {
        MotionWorld world;
        auto& hide = panel(world, 1, true);
        world.runner->startRoutine(BasicClass::LerpPanelView(platform::handleTo(hide), 0, speed));
        // No frame is stepped after startRoutine, so these checks hold only if the routine runs
        // its first stretch inside that call.
        EXPECT_EQ(hide.alpha, 0.0f) << speed;
        EXPECT_FALSE(hide.gameObject().activeSelf());
        EXPECT_FALSE(hide.takesPointer());

        auto& show = panel(world, 0, false);
        world.runner->startRoutine(BasicClass::LerpPanelView(platform::handleTo(show), 1, speed));
        EXPECT_EQ(show.alpha, 1.0f) << speed;
        EXPECT_TRUE(show.gameObject().activeSelf());
        EXPECT_TRUE(show.blocksInput && show.interactable);
    }
}

TEST(LerpPanelView, ATenthPerFrameTakesAboutTenFrames) {
    MotionWorld world;
    auto& group = panel(world, 0, false);
    world.runner->startRoutine(BasicClass::LerpPanelView(platform::handleTo(group), 1, 0.1f));
    EXPECT_TRUE(group.gameObject().activeSelf()) << "switched on first";
    // The routine has run as far as its first wait: the object is on, but alpha has not moved yet.
    EXPECT_EQ(group.alpha, 0.0f);
    int frames = 0;
    float last = 0;
    // blocksInput turns on only when the fade is complete, so it marks the end. The cap of 100
    // frames keeps a fade that never ends from hanging the test.
    while (!group.blocksInput && frames < 100) {
        world.stepFrames(1);
        ++frames;
        EXPECT_GE(group.alpha, last) << frames;
        last = group.alpha;
    }
    // 1 / 0.1 gives ten steps; one frame either way is allowed for float rounding and for the
    // frame in which the fade starts.
    EXPECT_NEAR(frames, 10, 1);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.interactable);
}

TEST(LerpPanelView, FadingOutStopsBlockingAndSwitchesOff) {
    MotionWorld world;
    auto& group = panel(world, 1, true);
    world.runner->startRoutine(BasicClass::LerpPanelView(platform::handleTo(group), 0, 0.25f));
    // At a quarter per frame the fade needs about four steps, so two frames land midway and the
    // five after them go well past the end.
    world.stepFrames(2);
    EXPECT_GT(group.alpha, 0.0f);
    EXPECT_LT(group.alpha, 1.0f);
    EXPECT_TRUE(group.gameObject().activeSelf());
    world.stepFrames(5);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.takesPointer());
    EXPECT_FALSE(group.gameObject().activeSelf());
}

TEST(EnableDisableObject, WaitsGameTime) {
    MotionWorld world;
    platform::GameObject& object = world.scene().createObject("Thing");
    world.runner->startRoutine(BasicClass::EnableDisableObject(platform::handleTo(object), 0.5f, false));
    // 0.4 s and then 0.6 s in total lie on either side of the 0.5 s delay.
    world.advanceSeconds(0.4);
    EXPECT_TRUE(object.activeSelf());
    world.advanceSeconds(0.2);
    EXPECT_FALSE(object.activeSelf());
}

// Handles are returned in creation order, so a test can use the index as the button's number and
// can destroy an object without leaving a dangling pointer in the list.
std::vector<platform::Handle<platform::GameObject>> unscaledObjects(MotionWorld& world, int count) {
    std::vector<platform::Handle<platform::GameObject>> objects;
    for (int i = 0; i < count; ++i) {
        platform::GameObject& object = world.scene().createObject("lvlBtn_" + std::to_string(i), world.canvas);
        object.transform().setLocalScale({0, 0, 0});
        objects.push_back(platform::handleTo(object));
    }
    return objects;
}

TEST(ScaleWithPing, TheButtonsPastTheUnlockedOnePingInOneAfterAnother) {
    MotionWorld world;
    auto buttons = unscaledObjects(world, 250);
    const double t0 = world.engine().time().time;
    BasicClass::ScaleWithPing(buttons, 9, 0.3f);
    for (int i = 0; i < 250; ++i) {
        const platform::Vec3 s = buttons[i]->transform().localScale();
        // With 9 as the unlocked index, the 49 buttons from 10 to 58 wait for a tween. Those up to
        // 9 and those from 59 on get the full scale at once, whose z is 0.
        if (i >= 10 && i <= 58)
            EXPECT_EQ(s.x, 0.0f) << i << " waits for its tween";
        else
            EXPECT_EQ(s, (platform::Vec3{1, 1, 0})) << i << " shows at once";
    }
    // The first frame each one moves tells its delay to within a frame.
    std::vector<double> movedAt(250, -1);
    // The last button starts 49 * 0.013 = 0.637 s in, so the frames must run on long enough for it
    // to start and to finish. A movedAt of -1 means no movement has been seen yet.
    for (int frame = 0; frame < 120; ++frame) {
        world.stepFrames(1);
        for (int i = 10; i <= 58; ++i)
            if (movedAt[i] < 0 && buttons[i]->transform().localScale().x > 0) movedAt[i] = world.engine().time().time;
    }
    const double step = world.engine().time().fixedStep;
    for (int i = 10; i <= 58; ++i) {
        // Button 10 is due after 0.013 s and button 58 after 0.637 s. Movement shows only once a
        // frame has been stepped, so it may be seen up to one fixed step late but never early;
        // 1e-6 absorbs rounding.
        const double delay = (i - 9) * 0.013;
        EXPECT_GT(movedAt[i] - t0, delay - 1e-6) << i;
        EXPECT_LE(movedAt[i] - t0, delay + step + 1e-6) << i;
        EXPECT_EQ(buttons[i]->transform().localScale(), (platform::Vec3{1, 1, 0})) << i;
    }
}

TEST(ScaleWithPing, WithoutALevelEveryOneWaitsTheSameGap) {
    MotionWorld world;
    auto buttons = unscaledObjects(world, 3);
    // An item that starts too large must still end at the normal scale, not only one that starts
    // at zero.
    buttons[1]->transform().setLocalScale({5, 5, 5});
    // The list now holds a handle to a destroyed object, which the call has to pass over while it
    // still scales the others.
    world.scene().destroy(*buttons[2]);
    BasicClass::ScaleWithPing(buttons, 0.2f);
    world.stepFrames(1);
    EXPECT_LT(buttons[0]->transform().localScale().x, 0.2f) << "only just begun";
    world.advanceSeconds(0.3);
    EXPECT_EQ(buttons[0]->transform().localScale(), (platform::Vec3{1, 1, 0}));
    EXPECT_EQ(buttons[1]->transform().localScale(), (platform::Vec3{1, 1, 0}));
}

TEST(LerpScaleOneByOneSound, EachItemLandsWithItsSoundInOrder) {
    MotionWorld world;
    world.scene().createObject("MainManager").addComponent<board::MainManager>();
    auto items = unscaledObjects(world, 3);
    const platform::Vec3 target{1.2f, 1.2f, 1};
    world.runner->startRoutine(BasicClass::LerpScaleOneByOneSound(items, target, 0.25f, "StarCollect"));
    std::vector<int> soundFrames;
    for (int frame = 1; frame <= 60; ++frame) {
        // Comparing the count around a single step pins the sound to the exact frame in which it
        // plays.
        const int before = world.audio().oneShotCount("StarCollect");
        world.stepFrames(1);
        if (world.audio().oneShotCount("StarCollect") == before) continue;
        soundFrames.push_back(frame);
        // The number of sounds so far gives the index of the item that has just landed. A fourth
        // sound would give index 3 and stop the test before it reads past the list.
        const std::size_t landed = soundFrames.size() - 1;
        ASSERT_LT(landed, items.size());
        EXPECT_EQ(items[landed]->transform().localScale(), target);
        // The next item must still be at zero when this one lands, so the items never overlap.
        if (landed + 1 < items.size()) EXPECT_EQ(items[landed + 1]->transform().localScale().x, 0.0f);
    }
    ASSERT_EQ(soundFrames.size(), 3u);
    // Two frames of waiting, then four steps of a quarter.
    EXPECT_EQ(soundFrames[1] - soundFrames[0], soundFrames[2] - soundFrames[1]);
    EXPECT_GE(soundFrames[1] - soundFrames[0], 5);
}

platform::RectTransform& placed(MotionWorld& world, const char* name, platform::GameObject& parent, platform::Rect r) {
    auto& rt = world.scene().createObject(name, &parent).addComponent<platform::RectTransform>();
    // With both anchors and the pivot at zero, anchoredPosition is the offset from the parent's
    // origin and sizeDelta is the plain size, so r can be read as ordinary coordinates.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    return rt;
}

TEST(SnapToY, BringsTheTargetToTheOffsetWithinASecond) {
    MotionWorld world;
    auto& viewport = placed(world, "Scroll", *world.canvas, {0, 500, 1000, 1000});
    auto& view = viewport.gameObject().addComponent<platform::ScrollView>();
    auto& content = placed(world, "Content", viewport.gameObject(), {0, -2000, 1000, 3000});
    view.setContent(&content);
    // The target begins at -2000 + 1800 = -200 in the viewport, so the content has to move by 400
    // to bring it to 200.
    auto& target = placed(world, "lvlBtn_30", content.gameObject(), {0, 1800, 100, 100});
    BasicClass::SnapToY(view, content, target, 200);
    world.advanceSeconds(0.5);
    // Subtracting the viewport's own position takes out its offset of 500 in the canvas and leaves
    // the position SnapToY is asked for.
    const auto targetY = [&] { return target.rect().y - viewport.rect().y; };
    EXPECT_NE(targetY(), 200.0f) << "still on its way";
    world.advanceSeconds(0.6);
    EXPECT_NEAR(targetY(), 200.0f, 1e-3f);
}

}  // namespace
}  // namespace flow
