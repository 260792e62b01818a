// Taps through the camera onto hit areas: which area a world or screen point finds, and which it skips.
#include "platform/input/collider2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/input/physics2d.h"
#include "support/test_world.h"

namespace platform {
namespace {

// What the board does with a press: through the main camera to the topmost hit area.
class TapProbe : public Behaviour {
public:
    // Gets one entry for each frame with a press, "none" included, so a tap that missed can be
    // told from a tap that was never seen.
    std::vector<std::string> hits;
    void update() override {
        // A tap spans a press frame and a release frame. Without this check the release frame
        // would add a second entry.
        if (!engine().input().pointerPressedThisFrame()) return;
        // Looked up anew for each press and used without a null check, so a tap needs a main
        // camera in the scene. The fixture's constructor provides it.
        const Camera* camera = Camera::main(scene());
        const Vec2 p = camera->screenToWorld(engine().input().pointerPosition()).xy();
        Collider2D* hit = engine().physics2d().overlapPoint(p);
        hits.push_back(hit ? hit->gameObject().name() : "none");
    }
};

class HitAreaTest : public ::testing::Test {
protected:
    HitAreaTest() {
        world.setScreenSize(1000, 2000);  // a 5 x 10 world view around the origin
        auto& cam = world.scene().createObject("camera");
        cam.setTag(Camera::kMainTag);
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>().setOrthographicSize(5);
        probe = &world.scene().createObject("probe").addComponent<TapProbe>();
    }

    // Position and turn are local, so with a parent they are combined with the parent's own
    // transform. Without one they are world values.
    Collider2D& box(std::string name, Vec3 at, Vec2 size, float degrees = 0, GameObject* parent = nullptr) {
        auto& o = world.scene().createObject(std::move(name), parent);
        o.transform().setLocalPosition(at);
        o.transform().setLocalEulerAngles({0, 0, degrees});
        auto& c = o.addComponent<Collider2D>();
        c.setBox(size);
        return c;
    }

    // The scale is the same in x and y, so the area stays round with a world radius of radius *
    // scale.
    Collider2D& circle(std::string name, Vec3 at, float radius, float scale = 1) {
        auto& o = world.scene().createObject(std::move(name));
        o.transform().setLocalPosition(at);
        o.transform().setLocalScale({scale, scale, 1});
        auto& c = o.addComponent<Collider2D>();
        c.setCircle(radius);
        return c;
    }

    // Taps through the whole path from pointer to probe and names what was hit. Any number of
    // presses other than one gives a "taps seen" text, which matches no object name and shows the
    // count in the failure.
    std::string tapAt(Vec2 worldPoint) {
        probe->hits.clear();
        world.tapWorld(worldPoint);
        return probe->hits.size() == 1 ? probe->hits.front() : "taps seen: " + std::to_string(probe->hits.size());
    }

    testing::TestWorld world;
    TapProbe* probe = nullptr;
};

TEST_F(HitAreaTest, ATapFindsTheRightAreaAmongSeveral) {
    box("left", {-1.5f, 0, 0}, {1, 1});
    box("middle", {0, 0, 0}, {1, 1});
    box("right", {1.5f, 0, 0}, {1, 1});
    // A bar turned 45 degrees: its bounds cover (1.4, 3) but the bar does not.
    box("bar", {0, 3, 0}, {4, 0.5f}, 45);
    // (0.8, -3.5) is inside, as 0.64 + 0.25 = 0.89 is below 1. (0.8, -2.2) is outside, as 0.64 +
    // 0.64 = 1.28, although it lies within the circle's bounding square.
    circle("coin", {0, -3, 0}, 0.5f, 2);  // world radius 1

    struct Case {
        Vec2 at;
        std::string hit;
    };
    // (0.75, 0) falls in the gap between middle, which ends at x = 0.5, and right, which begins at
    // 1. For the bar, (1, 4) lies on its long axis about 1.41 from the centre, within the half
    // length of 2. (1.4, 3) is about 0.99 off that axis, beyond the half width of 0.25.
    for (const Case& c : std::vector<Case>{{{-1.5f, 0.4f}, "left"},
                                           {{0.1f, -0.2f}, "middle"},
                                           {{1.9f, 0.4f}, "right"},
                                           {{0.75f, 0}, "none"},
                                           {{1, 4}, "bar"},
                                           {{1.4f, 3}, "none"},
                                           {{0.8f, -3.5f}, "coin"},
                                           {{0.8f, -2.2f}, "none"}})
        EXPECT_EQ(tapAt(c.at), c.hit) << "at " << c.at.x << ", " << c.at.y;
}

TEST_F(HitAreaTest, AreasFollowTheirParentsMoveTurnAndScale) {
    auto& holder = world.scene().createObject("holder");
    // The area is made before its holder is moved, turned and scaled, so a world shape stored at
    // creation would fail the checks below.
    Collider2D& child = box("child", {1, 0, 0}, {1, 1}, 0, &holder);
    holder.transform().setPosition({0, 2, 0});
    holder.transform().setLocalEulerAngles({0, 0, 90});
    holder.transform().setLocalScale({2, 2, 1});
    // Local (1, 0) turned a quarter and doubled lands at (0, 2) from the holder: world (0, 4).
    EXPECT_EQ(world.engine().physics2d().overlapPoint({0.9f, 4.9f}), &child);
    // The child's centre before the holder moved. Nothing may be left behind there.
    EXPECT_EQ(world.engine().physics2d().overlapPoint({1, 0}), nullptr);
    // The area is now 2 units wide around (0, 4), covering x from -1 to 1 and y from 3 to 5. This
    // point and (0.9, 4.9) sit near opposite corners.
    EXPECT_EQ(tapAt({-0.9f, 3.1f}), "child");
}

TEST_F(HitAreaTest, BoxOffsetMovesTheAreaInLocalSpace) {
    Collider2D& c = box("offset", {0, 0, 0}, {1, 1}, 90);
    c.setBox({1, 1}, {2, 0});  // turned with the object: the area sits at (0, 2)
    EXPECT_EQ(tapAt({0, 2}), "offset");
    // Where the area would be if the offset were applied along the world's axes.
    EXPECT_EQ(tapAt({2, 0}), "none");
}

TEST_F(HitAreaTest, TheTopmostIsNearestTheCameraThenTheLastWoken) {
    Physics2D& physics = world.engine().physics2d();
    Collider2D& back = box("back", {0, 0, 1}, {2, 2});
    Collider2D& front = box("front", {0, 0, -1}, {2, 2});
    Collider2D& early = box("early", {0, 0, 0}, {2, 2});
    Collider2D& late = box("late", {0, 0, 0}, {2, 2});
    // The camera stands at z = -10, so a lower z is nearer: -1, then the two at 0, then 1. Of
    // those two, the one woken later comes first.
    EXPECT_EQ(physics.overlapPointAll({0, 0}), (std::vector<Collider2D*>{&front, &late, &early, &back}));
    EXPECT_EQ(tapAt({0, 0}), "front");
    // At z = 2 it is now behind all the others, so the order must come from current positions and
    // not from those at creation.
    front.gameObject().transform().setPosition({0, 0, 2});
    EXPECT_EQ(physics.overlapPoint({0, 0}), &late);
}

TEST_F(HitAreaTest, SwitchedOffInactiveAndDestroyedAreasAreSkipped) {
    Physics2D& physics = world.engine().physics2d();
    Collider2D& under = box("under", {0, 0, 1}, {2, 2});
    Collider2D& over = box("over", {0, 0, 0}, {2, 2});
    auto& parent = world.scene().createObject("parent");
    Collider2D& child = box("child", {0, 0, -1}, {2, 2}, 0, &parent);
    ASSERT_EQ(physics.overlapPoint({0, 0}), &child);

    parent.setActive(false);  // through the parent
    EXPECT_EQ(physics.overlapPoint({0, 0}), &over);
    over.setEnabled(false);
    EXPECT_EQ(physics.overlapPoint({0, 0}), &under);
    // Enabled again first, so that the destroy request alone explains why it is skipped below.
    over.setEnabled(true);
    world.scene().destroy(over.gameObject());  // skipped at once, gone at the end of the frame
    EXPECT_EQ(physics.overlapPoint({0, 0}), &under);
    // Counted after the request but before the step, so `over` is still included. The step must
    // lower the count by exactly one.
    const int before = physics.colliderCount();
    world.stepFrames();
    EXPECT_EQ(physics.colliderCount(), before - 1);
    EXPECT_EQ(tapAt({0, 0}), "under");
    parent.setActive(true);
    EXPECT_EQ(tapAt({0, 0}), "child");
}

TEST_F(HitAreaTest, AnAreaOnAnObjectCreatedInactiveJoinsWhenItIsActivated) {
    auto& o = world.scene().createObject("late");
    o.setActive(false);
    // The shape is set while the component has not yet woken, and must be kept until the
    // activation below.
    o.addComponent<Collider2D>().setBox({2, 2});
    EXPECT_EQ(tapAt({0, 0}), "none");
    o.setActive(true);
    EXPECT_EQ(tapAt({0, 0}), "late");
}

TEST_F(HitAreaTest, AreasCarryTheirObjectsTagAndLayerMasksFilter) {
    Physics2D& physics = world.engine().physics2d();
    Collider2D& tube = box("tube", {0, 0, 0}, {2, 2});
    tube.gameObject().setTag("Tube");
    Collider2D& glass = box("glass", {0, 0, -1}, {2, 2});
    glass.gameObject().setLayer(5);
    EXPECT_TRUE(tube.compareTag("Tube"));
    EXPECT_EQ(tube.tag(), "Tube");
    EXPECT_EQ(physics.overlapPoint({0, 0}), &glass);
    // The mask has every bit set but that of layer 5. The query looks past the nearer glass to the
    // tube behind it instead of stopping there with no hit.
    EXPECT_EQ(physics.overlapPoint({0, 0}, ~layerBit(5)), &tube);
    EXPECT_EQ(physics.overlapPoint({0, 0}, layerBit(5)), &glass);
}

TEST_F(HitAreaTest, TriggersCanBeLeftOutOfPointQueries) {
    Physics2D& physics = world.engine().physics2d();
    Collider2D& solid = box("solid", {0, 0, 0}, {2, 2});
    Collider2D& trigger = box("trigger", {0, 0, -1}, {2, 2});
    trigger.setTrigger(true);
    EXPECT_EQ(physics.overlapPoint({0, 0}), &trigger);
    // The trigger is nearer, yet leaving it out must reveal the solid area behind it. The setting
    // is made on this test's own world, as GoogleTest builds a fresh fixture for each test.
    physics.setQueriesHitTriggers(false);
    EXPECT_EQ(physics.overlapPoint({0, 0}), &solid);
}

TEST_F(HitAreaTest, APolygonOfTooFewPointsIsLoggedAndHitsNothing) {
    auto& o = world.scene().createObject("line");
    // Three points are given, but they lie on one line and enclose nothing. The tap at (1, 1)
    // falls right on that line and still must not hit.
    o.addComponent<Collider2D>().setPolygon({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_TRUE(world.log().contains("Polygon hit area needs three points"));
    EXPECT_EQ(tapAt({1, 1}), "none");
}

TEST_F(HitAreaTest, APolygonHitsInsideItsOutline) {
    auto& o = world.scene().createObject("wedge");
    o.transform().setPosition({1, 1, 0});
    // In the world the corners are (1, 1), (3, 1) and (1, 3), and the slanted edge is x + y = 4.
    // The first tap adds up to 3 and is inside. The second adds up to 4.4 and is outside.
    o.addComponent<Collider2D>().setPolygon({{0, 0}, {2, 0}, {0, 2}});
    EXPECT_EQ(tapAt({1.5f, 1.5f}), "wedge");
    EXPECT_EQ(tapAt({2.2f, 2.2f}), "none");  // past the slanted edge, inside the bounds
}

}  // namespace
}  // namespace platform
