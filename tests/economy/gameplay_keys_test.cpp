// The key slots of the gameplay panel: a picked key flies to the slot of the count it makes (the
// third at most), and the slots show the keys held.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "board/game_manager.h"
#include "economy/gameplay_keys.h"
#include "flow/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/input/camera.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/board_world.h"

namespace economy {
namespace {

using board::testing::BoardWorld;
using board::testing::preset;

// The component is looked up on the UI manager's own game object and dereferenced at once, so call
// this only with a world whose UI carries it.
GameplayKeys& slots(BoardWorld& world) { return *world.ui().gameObject().getComponent<GameplayKeys>(); }

// Where a slot is on the board: the point the key flies to.
platform::Vec3 slotInWorld(BoardWorld& world, int slot) {
    // The centre of the slot's canvas rectangle is taken through screen space into the world. at()
    // throws for a slot outside the list, so a wrong index ends the test instead of reading past
    // the end.
    const platform::Rect rect = platform::canvasRectOf(*slots(world).keys.at(static_cast<size_t>(slot)));
    const platform::Canvas* canvas = world.scene().findObjectOfType<platform::Canvas>();
    const platform::Camera* camera = platform::Camera::main(world.scene());
    const platform::Vec2 centre = canvas->canvasToScreen(platform::Vec2{rect.x + rect.width / 2, rect.y + rect.height / 2});
    return camera->screenToWorld(centre, camera->nearClipPlane());
}

// Plays one pour in a level that has a key, for several stored counts, and follows the key frame
// by frame: it is gone once it lands, so its last seen position and the animator's states are what
// tell where it went.
TEST(GameplayKeys, APickedKeyFliesToTheSlotOfTheCountItMakesAndTheSlotsShowTheKeysHeld) {
    for (const int heldBefore : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(heldBefore);
        BoardWorld world;
        world.engine().prefs().setInt("PickedKeys", heldBefore);
        board::ColorWaterLevel level = preset({{1, 2, 2}, {2, 1, 1}, {}, {}}, 2);
        level.haveKey = true;
        world.play(level);
        ASSERT_EQ(slots(world).keys.size(), 3u);
        platform::GameObject* key = world.game().keyObj.get();
        ASSERT_NE(key, nullptr);
        // The handle turns empty when the object is destroyed, so the loop below can ask whether
        // the key still exists; the raw pointer could not tell.
        const platform::Handle<platform::GameObject> flying = platform::handleTo(*key);
        world.pour(0, 2);
        // Zero-based slot of the new count, capped at the third: 0 held gives min(1, 3) - 1 = 0, 2
        // held gives 2, and 5 held gives min(6, 3) - 1 = 2 as well.
        const int slot = std::min(heldBefore + 1, 3) - 1;
        // Followed until it lands: its last place is by that slot and no other.
        platform::Vec3 last = key->transform().position();
        std::vector<std::string> states;
        // Keeps only changes of state, so a state that lasts many frames is one entry and the
        // entry before the last is the previous state.
        const auto note = [&] {
            const std::string& now = slots(world).keysAnim->currentState();
            if (states.empty() || states.back() != now) states.push_back(now);
        };
        // The bound ends the loop if the key never lands; the expectation further down that the
        // handle is empty then fails.
        for (int frame = 0; frame < 600 && flying.get(); ++frame) {
            last = flying.get()->transform().position();
            note();
            world.stepFrames(1);
        }
        for (int frame = 0; frame < 10; ++frame, world.stepFrames(1)) note();
        // The slots' animator: "In" as it sets off, then the number of the slot it landed in.
        EXPECT_NE(std::find(states.begin(), states.end(), "In"), states.end());
        // The animator may have returned to Idle by now; the landing state is then the entry
        // before it.
        EXPECT_EQ(states.back() == "Idle" ? states[states.size() - 2] : states.back(), std::to_string(slot + 1));
        const auto distance = [&](int s) {
            const platform::Vec3 target = slotInWorld(world, s);
            return std::hypot(last.x - target.x, last.y - target.y);
        };
        for (int other = 0; other < 3; ++other)
            if (other != slot) EXPECT_LT(distance(slot), distance(other)) << "slot " << other;
        EXPECT_LT(distance(slot), 0.5f);
        ASSERT_TRUE(world.settle());
        world.advanceSeconds(1.0);
        EXPECT_FALSE(flying.get()) << "the key is gone once it landed";
        const int held = world.engine().prefs().getInt("PickedKeys");
        EXPECT_EQ(held, heldBefore + 1);
        EXPECT_EQ(world.engine().prefs().getInt("Mode_1_Lvl_1_KeyPicked"), 1) << "stored with the count";
        for (int i = 0; i < 3; ++i) EXPECT_EQ(slots(world).keys[static_cast<size_t>(i)]->activeSelf(), i < held) << i;
    }
}

// One more key on INT_MAX would overflow. The stored value is replaced by 0 and the key just
// picked makes it 1, which is why both extremes end at the same count.
TEST(GameplayKeys, AKeyCountStoredAtTheEndsOfTheIntRangeIsLoggedAndCountedAfresh) {
    for (const int extreme : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(extreme);
        BoardWorld world;
        world.engine().prefs().setInt("PickedKeys", extreme);
        board::ColorWaterLevel level = preset({{1, 2, 2}, {2, 1, 1}, {}, {}}, 2);
        level.haveKey = true;
        world.play(level);
        world.pour(0, 2);
        ASSERT_TRUE(world.settle());
        EXPECT_TRUE(world.log().contains("Stored value out of range=>PickedKeys " + std::to_string(extreme) + ", using 0"));
        EXPECT_EQ(world.engine().prefs().getInt("PickedKeys"), 1);
    }
}

TEST(GameplayKeys, ANewLevelShowsTheStoredKeys) {
    BoardWorld world;
    world.engine().prefs().setInt("PickedKeys", 2);
    world.play(preset({{1, 2, 2}, {2, 1, 1}, {}, {}}, 2));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slots(world).keys[static_cast<size_t>(i)]->activeSelf(), i < 2) << i;
}

}  // namespace
}  // namespace economy
