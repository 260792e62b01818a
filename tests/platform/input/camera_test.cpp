// The orthographic camera: pixels to world and back, the view following the screen, the main camera.
#include "platform/input/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "support/test_world.h"

namespace platform {
namespace {

// Checks the camera's mapping between pixels and world points, how it reacts to screen changes,
// and which camera counts as the main one. Each test builds its own world, sets the screen size
// where it matters and adds cameras through this helper, which tags them as main unless told
// otherwise. The size is half the height of the view in world units, and the width follows from
// the screen's aspect.
Camera& addCamera(Scene& scene, Vec3 position, float size, std::string tag = Camera::kMainTag) {
    auto& o = scene.createObject("camera");
    o.setTag(std::move(tag));
    o.transform().setPosition(position);
    auto& camera = o.addComponent<Camera>();
    camera.setOrthographicSize(size);
    return camera;
}

struct RoundTripCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    std::string name;
    Vec2 screen;
    Vec3 cameraPosition;
    float size;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure instead
// of its raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class CameraRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(CameraRoundTrip, PixelsToWorldAndBack) {
    const auto& c = GetParam();
    testing::TestWorld world;
    world.setScreenSize(c.screen.x, c.screen.y);
    Camera& camera = addCamera(world.scene(), c.cameraPosition, c.size);

    // The screen's centre is the camera's position; its top edge is `size` above.
    const Vec3 centre = camera.screenToWorld({c.screen.x / 2, c.screen.y / 2});
    EXPECT_NEAR(centre.x, c.cameraPosition.x, 1e-4f);
    EXPECT_NEAR(centre.y, c.cameraPosition.y, 1e-4f);
    const Vec3 topRight = camera.screenToWorld(c.screen);
    EXPECT_NEAR(topRight.y - c.cameraPosition.y, c.size, 1e-4f);
    // Half the width is the size times the aspect: for PhonePortrait 5 * 1125 / 2436, about 2.31.
    EXPECT_NEAR(topRight.x - c.cameraPosition.x, c.size * c.screen.x / c.screen.y, 1e-4f);

    for (Vec2 px : {Vec2{0, 0}, Vec2{1, 1}, Vec2{c.screen.x * 0.3f, c.screen.y * 0.85f}, c.screen}) {
        const Vec2 back = camera.worldToScreen(camera.screenToWorld(px));
        // Float rounding grows with the size of the numbers, so the tolerance scales with the
        // screen: about 2.4 pixels for a height of 2436. The lower bound of 1 keeps it from
        // shrinking for tiny screens.
        EXPECT_NEAR(back.x, px.x, 1e-3f * std::max(1.0f, c.screen.x));
        EXPECT_NEAR(back.y, px.y, 1e-3f * std::max(1.0f, c.screen.y));
    }
    // (7, -9) lies outside the view in all four cases, so the mapping must run on past the
    // screen's edges without clamping.
    for (Vec2 w : {Vec2{0, 0}, Vec2{-1.25f, 3.5f}, Vec2{7, -9}}) {
        const Vec3 back = camera.screenToWorld(camera.worldToScreen(w));
        EXPECT_NEAR(back.x, w.x, 1e-4f * std::max(1.0f, c.size));
        EXPECT_NEAR(back.y, w.y, 1e-4f * std::max(1.0f, c.size));
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip,
                         ::testing::Values(RoundTripCase{"PhonePortrait", {1125, 2436}, {0, 0, -10}, 5},
                                           RoundTripCase{"LandscapeMoved", {1920, 1080}, {3, -2, -10}, 5},
                                           RoundTripCase{"SmallView", {640, 960}, {-0.5f, 12, 0}, 0.5f},
                                           RoundTripCase{"TinyScreen", {1, 1}, {0, 0, 0}, 2}),
                         [](const auto& info) { return info.param.name; });

TEST(CameraTest, TheViewFollowsScreenResizeAndKeepsItsHeight) {
    testing::TestWorld world;
    world.setScreenSize(1000, 2000);
    Camera& camera = addCamera(world.scene(), {0, 0, -10}, 5);
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
    // Half the height is 5 and half the width 5 * 0.5 = 2.5, which puts the lower left corner at
    // (-2.5, -5).
    EXPECT_EQ(camera.viewRect(), (Rect{-2.5f, -5, 5, 10}));

    // Nothing is called on the camera after this resize, so it has to pick up the new screen by
    // itself. The height stays 10 and the width becomes 20.
    world.setScreenSize(2000, 1000);
    EXPECT_FLOAT_EQ(camera.aspect(), 2);
    EXPECT_EQ(camera.viewRect(), (Rect{-10, -5, 20, 10}));
    const Vec2 corner = camera.worldToScreen(Vec3{10, 5, 0});
    EXPECT_FLOAT_EQ(corner.x, 2000);
    EXPECT_FLOAT_EQ(corner.y, 1000);
}

TEST(CameraTest, MovingTheCameraMovesTheMapping) {
    testing::TestWorld world;
    world.setScreenSize(1000, 1000);
    Camera& camera = addCamera(world.scene(), {0, 0, -10}, 5);
    camera.transform().setPosition({4, 1, -10});
    const Vec3 p = camera.screenToWorld({500, 500}, 10);
    EXPECT_EQ(p, (Vec3{4, 1, 0}));  // depth counts from the camera's z
}

TEST(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMain) {
    testing::TestWorld world;
    Scene& scene = world.scene();
    EXPECT_EQ(Camera::main(scene), nullptr);
    addCamera(scene, {}, 5, "Untagged");
    EXPECT_EQ(Camera::main(scene), nullptr);
    Camera& hidden = addCamera(scene, {}, 5);
    Camera& second = addCamera(scene, {}, 5);
    EXPECT_EQ(Camera::main(scene), &hidden);
    // The two ways to drop out are tried in turn: an inactive object here, a disabled component
    // below.
    hidden.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(scene), &second);
    second.setEnabled(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
}

TEST(CameraTest, SizesThatAreNotPositiveAreLoggedAndIgnored) {
    testing::TestWorld world;
    Camera& camera = addCamera(world.scene(), {}, 3);
    // NaN compares false with everything, so a guard written as `size <= 0` would let it through.
    // Each of the three values must leave the size at 3 and log once.
    for (float bad : {0.0f, -2.0f, std::nanf("")}) camera.setOrthographicSize(bad);
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 3);
    EXPECT_EQ(world.log().count("Camera size must be positive"), 3);
}

TEST(CameraTest, AnEmptyScreenStillGivesFiniteWorldPoints) {
    testing::TestWorld world;
    // With no width or height the aspect would be 0 / 0, which gives NaN in floating point and
    // would spread into the world point.
    world.setScreenSize(0, 0);
    Camera& camera = addCamera(world.scene(), {}, 5);
    const Vec3 p = camera.screenToWorld({10, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(CameraTest, TapWorldWithoutAMainCameraIsLoggedAndTapsNothing) {
    testing::TestWorld world;
    world.tapWorld({1, 1});
    EXPECT_TRUE(world.log().contains("No main camera"));
    // No frame has run: without a camera the tap is dropped before the world is stepped.
    EXPECT_EQ(world.engine().time().frameCount, 0);
}

}  // namespace
}  // namespace platform
