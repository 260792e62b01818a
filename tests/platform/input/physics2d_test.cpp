// Begin and end contacts between hit areas, the way the prize wheel's pegs pass its stopper.
#include "platform/input/physics2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/input/collider2d.h"
#include "support/test_world.h"

namespace platform {
namespace {

// Shared by every listener of a test and kept past the engine's tear-down.
using Trace = std::shared_ptr<std::vector<std::string>>;

class Recorder : public Behaviour, public ContactListener {
public:
    Trace trace;
    std::function<void(Recorder&, Collider2D&)> onBegin;
    void onContactBegin(Collider2D& other) override {
        trace->push_back(gameObject().name() + " begin " + other.gameObject().name());
        if (onBegin) onBegin(*this, other);
    }
    void onContactEnd(Collider2D& other) override {
        trace->push_back(gameObject().name() + " end " + other.gameObject().name());
    }
};

// Turns its object a fixed step each frame, like the wheel's spin tween.
class Spinner : public Behaviour {
public:
    float degreesPerFrame = 2;
    void update() override {
        Vec3 e = transform().localEulerAngles();
        e.z += degreesPerFrame;
        transform().setLocalEulerAngles(e);
    }
};

// A wheel at the origin with a peg (circle, radius 0.1) one unit out; a stopper bar (0.2 x 0.6,
// a trigger) at the top. The peg overlaps the stopper while the wheel's angle is within about
// 11.5 degrees of zero.
struct WheelWorld {
    explicit WheelWorld(float startDegrees) {
        Scene& scene = world.scene();
        wheel = &scene.createObject("wheel");
        wheel->transform().setLocalEulerAngles({0, 0, startDegrees});
        peg = &scene.createObject("peg", wheel);
        peg->transform().setLocalPosition({0, 1, 0});
        pegArea = &peg->addComponent<Collider2D>();
        pegArea->setCircle(0.1f);
        peg->addComponent<Recorder>().trace = trace;
        stopper = &scene.createObject("stopper");
        stopper->transform().setPosition({0, 1, 0});
        stopperArea = &stopper->addComponent<Collider2D>();
        stopperArea->setBox({0.2f, 0.6f});
        stopperArea->setTrigger(true);
        stopper->addComponent<Recorder>().trace = trace;
    }

    float wheelAngle() const { return wheel->transform().localEulerAngles().z; }
    Physics2D& physics() { return world.engine().physics2d(); }

    Trace trace = std::make_shared<std::vector<std::string>>();
    testing::TestWorld world;
    GameObject* wheel = nullptr;
    GameObject* peg = nullptr;
    GameObject* stopper = nullptr;
    Collider2D* pegArea = nullptr;
    Collider2D* stopperArea = nullptr;
};

using Lines = std::vector<std::string>;

TEST(ContactTest, APegTurningPastTheStopperBeginsOnceAndEndsOnceOnBothSides) {
    WheelWorld w(-60);
    w.wheel->addComponent<Spinner>();
    std::vector<float> beganAt, endedAt;
    w.stopper->getComponent<Recorder>()->onBegin = [&](Recorder&, Collider2D&) { beganAt.push_back(w.wheelAngle()); };
    std::size_t seen = 0;
    for (int frame = 0; frame < 60; ++frame) {
        w.world.stepFrames();
        for (; seen < w.trace->size(); ++seen)
            if ((*w.trace)[seen] == "stopper end peg") endedAt.push_back(w.wheelAngle());
        if (std::abs(w.wheelAngle()) < 8) {
            EXPECT_TRUE(w.physics().touching(*w.pegArea, *w.stopperArea));
        }
    }
    EXPECT_EQ(*w.trace, (Lines{"peg begin stopper", "stopper begin peg", "peg end stopper", "stopper end peg"}));
    // Seen in the frame the spin brought them together and in the frame it took them apart.
    ASSERT_EQ(beganAt.size(), 1u);
    ASSERT_EQ(endedAt.size(), 1u);
    EXPECT_NEAR(beganAt[0], -10, 1e-3f);
    EXPECT_NEAR(endedAt[0], 12, 1e-3f);
    EXPECT_EQ(w.physics().contactCount(), 0);
}

TEST(ContactTest, AreasThatStayTogetherAreReportedOnce) {
    WheelWorld w(0);
    w.world.stepFrames(5);
    EXPECT_EQ(*w.trace, (Lines{"peg begin stopper", "stopper begin peg"}));
    EXPECT_EQ(w.physics().contactsOf(*w.stopperArea), (std::vector<Collider2D*>{w.pegArea}));
}

TEST(ContactTest, PairsWithoutATriggerAndAreasOnOneObjectNeverTouch) {
    WheelWorld w(0);
    w.stopperArea->setTrigger(false);
    auto& second = w.stopper->addComponent<Collider2D>();
    second.setCircle(1);
    w.world.stepFrames(2);
    EXPECT_TRUE(w.trace->empty());
    second.setTrigger(true);  // a trigger on the stopper's own object still meets only the peg
    w.world.stepFrames(2);
    EXPECT_EQ(*w.trace, (Lines{"peg begin stopper", "stopper begin peg"}));
    EXPECT_EQ(w.physics().contactCount(), 1);
}

// How the peg's side goes away in the middle of a contact, and what is heard.
struct LeaveCase {
    std::string name;
    std::function<void(WheelWorld&, Scene&)> leave;
    Lines heard;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class ContactLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(ContactLeave, TheSurvivorHearsOneEndAndNothingCrashes) {
    WheelWorld w(0);
    w.world.stepFrames();
    w.trace->clear();
    GetParam().leave(w, w.world.scene());
    w.world.stepFrames(3);
    EXPECT_EQ(*w.trace, GetParam().heard);
    EXPECT_EQ(w.physics().contactCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ContactLeave,
    ::testing::Values(
        LeaveCase{"Destroyed", [](WheelWorld& w, Scene& s) { s.destroy(*w.peg); }, {"stopper end peg"}},
        LeaveCase{"DestroyedNow", [](WheelWorld& w, Scene& s) { s.destroyImmediate(*w.peg); }, {"stopper end peg"}},
        LeaveCase{"ParentDestroyed", [](WheelWorld& w, Scene& s) { s.destroy(*w.wheel); }, {"stopper end peg"}},
        LeaveCase{"AreaDestroyed", [](WheelWorld& w, Scene& s) { s.destroy(*w.pegArea); },
                  {"peg end stopper", "stopper end peg"}},
        LeaveCase{"Deactivated", [](WheelWorld& w, Scene&) { w.peg->setActive(false); }, {"stopper end peg"}},
        LeaveCase{"AreaSwitchedOff", [](WheelWorld& w, Scene&) { w.pegArea->setEnabled(false); },
                  {"peg end stopper", "stopper end peg"}},
        LeaveCase{"ListenerSwitchedOff",
                  [](WheelWorld& w, Scene&) {
                      w.peg->getComponent<Recorder>()->setEnabled(false);
                      w.peg->transform().setLocalPosition({0, 5, 0});
                  },
                  {"stopper end peg"}}),
    [](const auto& info) { return info.param.name; });

TEST(ContactTest, AnObjectDestroyedFromItsOwnBeginLetsTheOtherSideHearBeginThenEnd) {
    WheelWorld w(0);
    w.stopper->getComponent<Recorder>()->onBegin = [](Recorder& self, Collider2D&) {
        self.scene().destroy(self.gameObject());
    };
    w.world.stepFrames(3);
    EXPECT_EQ(*w.trace, (Lines{"peg begin stopper", "stopper begin peg", "peg end stopper"}));
}

TEST(ContactTest, AnObjectDestroyedAtOnceFromABeginLeavesNoHalfContacts) {
    WheelWorld w(0);
    // The peg is told first and destroys the stopper on the spot: the stopper's side was never
    // told it began, so it hears no end either.
    w.peg->getComponent<Recorder>()->onBegin = [](Recorder&, Collider2D& other) {
        other.scene().destroyImmediate(other.gameObject());
    };
    w.world.stepFrames(3);
    EXPECT_EQ(*w.trace, (Lines{"peg begin stopper", "peg end stopper"}));
    EXPECT_EQ(w.physics().contactCount(), 0);
}

TEST(ContactTest, AContactEndedInsideTheFirstSidesBeginIsNeverHeardByTheOtherSide) {
    WheelWorld w(0);
    w.peg->getComponent<Recorder>()->onBegin = [&](Recorder&, Collider2D&) { w.pegArea->setEnabled(false); };
    w.world.stepFrames(3);
    EXPECT_EQ(*w.trace, (Lines{"peg begin stopper", "peg end stopper"}));
}

TEST(ContactTest, TheEnginesTearDownEndsContactsForWhoIsStillThere) {
    Trace trace;
    {
        WheelWorld w(0);
        w.world.stepFrames();
        trace = w.trace;
        trace->clear();
    }
    // The stopper, created last, goes first; the peg is still there to hear it.
    EXPECT_EQ(*trace, (Lines{"peg end stopper"}));
}

}  // namespace
}  // namespace platform
