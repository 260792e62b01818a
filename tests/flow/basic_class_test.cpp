// The shared behaviour and its motion routines, stepped frame by frame.
#include "flow/basic_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motion_world.h"
#include "platform/ui/panel_group.h"

namespace flow {
namespace {

using testing::MotionWorld;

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
    EXPECT_EQ(&BasicClass::Instance(world.scene()), &first) << "found again in the scene";
}

TEST(LerpPanelView, FullSpeedEndsInTheSameFrame) {
    for (float speed : {1.0f, 2.0f, 0.0f, -0.5f}) {
        MotionWorld world;
        auto& hide = panel(world, 1, true);
        world.runner->startRoutine(BasicClass::LerpPanelView(platform::handleTo(hide), 0, speed));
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
    EXPECT_EQ(group.alpha, 0.0f);
    int frames = 0;
    float last = 0;
    while (!group.blocksInput && frames < 100) {
        world.stepFrames(1);
        ++frames;
        EXPECT_GE(group.alpha, last) << frames;
        last = group.alpha;
    }
    EXPECT_NEAR(frames, 10, 1);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.interactable);
}

TEST(LerpPanelView, FadingOutStopsBlockingAndSwitchesOff) {
    MotionWorld world;
    auto& group = panel(world, 1, true);
    world.runner->startRoutine(BasicClass::LerpPanelView(platform::handleTo(group), 0, 0.25f));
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
    world.advanceSeconds(0.4);
    EXPECT_TRUE(object.activeSelf());
    world.advanceSeconds(0.2);
    EXPECT_FALSE(object.activeSelf());
}

}  // namespace
}  // namespace flow
