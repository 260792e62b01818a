// The key's sparkle: one pulse of light, then dark for two, so a level with a key rests between.
#include "assets/key_glint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/play_state.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "support/test_world.h"

namespace assets {
namespace {

// A level in play, for as long as a test runs.
struct InPlay {
    InPlay() { board::PlayState::isGameplaying = true; }
    ~InPlay() { board::PlayState::isGameplaying = false; }
};

TEST(KeyGlint, GlintsForOnePulseThenRestsUntilTheNextAndWakesForIt) {
    platform::testing::TestWorld world;
    InPlay play;
    platform::GameObject& sparkle = world.scene().createObject("Sparkle");
    platform::SpriteRenderer& sprite = sparkle.addComponent<platform::SpriteRenderer>();
    sparkle.addComponent<KeyGlint>();

    int glintFrames = 0, darkFrames = 0, glints = 0;
    bool wasLit = false;
    const int frames = static_cast<int>(3 * KeyGlint::kCycle * 60);
    for (int i = 0; i < frames; ++i) {
        world.stepFrames(1);
        const platform::RestState rest = world.engine().restState();
        if (sprite.color.a > 0) {
            ++glintFrames;
            EXPECT_FALSE(rest.atRest) << "the light moves while it glints";
            if (!wasLit) ++glints;
            wasLit = true;
        } else {
            ++darkFrames;
            EXPECT_TRUE(rest.atRest) << rest.busy;
            ASSERT_TRUE(rest.wakeIn.has_value()) << "dark for ever";
            // The wake falls on the next glint's first frame, not later.
            const double now = world.engine().time().realtimeSinceStartup();
            const double phase = KeyGlint::phaseAt(now + *rest.wakeIn);
            EXPECT_NEAR(std::min(phase, KeyGlint::kCycle - phase), 0.0, 1e-6);
            wasLit = false;
        }
    }
    // A third of the time alight, three glints in three cycles.
    EXPECT_NEAR(glintFrames, frames / 3.0, 3);
    EXPECT_NEAR(darkFrames, 2 * frames / 3.0, 3);
    EXPECT_EQ(glints, 3);
}

TEST(KeyGlint, OutOfPlayTheKeyStaysDarkAndAsksForNoFrame) {
    platform::testing::TestWorld world;
    platform::GameObject& sparkle = world.scene().createObject("Sparkle");
    platform::SpriteRenderer& sprite = sparkle.addComponent<platform::SpriteRenderer>();
    sparkle.addComponent<KeyGlint>();
    board::PlayState::isGameplaying = false;  // a board behind the menu
    for (int i = 0; i < static_cast<int>(KeyGlint::kCycle * 60); ++i) {
        world.stepFrames(1);
        ASSERT_EQ(sprite.color.a, 0.0f);
        const platform::RestState rest = world.engine().restState();
        ASSERT_TRUE(rest.atRest) << rest.busy;
        ASSERT_FALSE(rest.wakeIn.has_value()) << "woken for a glint nobody sees";
    }
    InPlay play;
    for (int i = 0; i < static_cast<int>(KeyGlint::kCycle * 60) && sprite.color.a == 0.0f; ++i) world.stepFrames(1);
    EXPECT_EQ(sprite.color.a, 1.0f) << "glints again once the level is played";
}

TEST(KeyGlint, EachGlintStartsAtTheDimmestMomentOfThePulse) {
    // The front-end draws the light as 0.55 + 0.45 sin(4 t): at a glint's start it is at its least.
    for (int k = 0; k < 4; ++k) {
        const double start = KeyGlint::kFirstDim + k * KeyGlint::kCycle;
        EXPECT_NEAR(std::sin(4 * start), -1.0, 1e-9);
        EXPECT_NEAR(KeyGlint::phaseAt(start + 0.01), 0.01, 1e-9);
    }
}

}  // namespace
}  // namespace assets
