// A frame drawn again only where it changed looks exactly like the same frame drawn whole, and a
// frame at rest draws nothing.
#include "frontend/sdl/scene_renderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "assets/key_glint.h"
#include "frontend/sdl/offscreen.h"
#include "platform/core/game_object.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/pref_store.h"
#include "board/game_manager.h"
#include "support/board_world.h"

namespace frontend {
namespace {

using board::testing::BoardWorld;

constexpr int kWidth = 270;
constexpr int kHeight = 585;

// Pixels that differ by more than a rounding: cached images are keyed by their fill in steps of
// 1/1024, so a bar filling up may be a level off from one painted afresh.
long differentPixels(const Image& a, const Image& b) {
    if (a.rgba.size() != b.rgba.size()) return -1;
    long count = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 6) {
                ++count;
                break;
            }
    return count;
}

TEST(SceneRenderer, FramesDrawnOnlyWhereTheyChangedMatchFramesDrawnWhole) {
    BoardWorld world;
    world.setScreenSize(kWidth, kHeight);
    world.play(board::testing::preset({{2, 1, 1, 1}, {1, 2, 2, 2}, {}, {}}, 2));
    OffscreenRenderer kept(kWidth, kHeight, world.engine().log());
    ASSERT_TRUE(kept.ok());
    kept.draw(world.engine());
    platform::GameObject* canvas = world.scene().find("Canvas");
    ASSERT_NE(canvas, nullptr);

    struct Step {
        const char* what;
        std::function<void()> act;
        int frames;
    };
    const Step steps[] = {
        {"lifted", [&] { world.tube(0).ClickedOnTube(); }, 12},
        {"pouring", [&] { world.tube(2).ClickedOnTube(); }, 30},
        {"poured", [] {}, 120},
        {"second pour", [&] { world.tube(1).ClickedOnTube(); world.tube(3).ClickedOnTube(); }, 40},
        {"interface hidden", [&] { canvas->setActive(false); }, 2},
        {"interface back", [&] { canvas->setActive(true); }, 200},
    };
    for (const Step& step : steps) {
        step.act();
        for (int i = 0; i < step.frames; ++i) {
            world.engine().step();
            kept.draw(world.engine());
        }
        const Image partial = kept.capture(world.engine());
        OffscreenRenderer fresh(kWidth, kHeight, world.engine().log());
        EXPECT_EQ(differentPixels(partial, fresh.capture(world.engine())), 0) << step.what;
    }
}

TEST(SceneRenderer, AFrameAtRestDrawsNothingAndAChangeDrawsLittle) {
    BoardWorld world;
    world.setScreenSize(kWidth, kHeight);
    world.play(board::testing::preset({{2, 1, 1, 1}, {1, 2, 2, 2}, {}, {}}, 2));
    OffscreenRenderer renderer(kWidth, kHeight, world.engine().log());
    renderer.draw(world.engine());
    EXPECT_EQ(renderer.redrawnPixels(), long{kWidth} * kHeight);
    for (int i = 0; i < 3; ++i) {
        world.engine().step();
        renderer.draw(world.engine());
    }
    EXPECT_EQ(renderer.redrawnPixels(), 0);
    world.tube(0).ClickedOnTube();
    world.engine().step();
    renderer.draw(world.engine());
    EXPECT_GT(renderer.redrawnPixels(), 0);
    EXPECT_LT(renderer.redrawnPixels(), long{kWidth} * kHeight / 3);
}

// A board of skin 36 (three glints and a sheen a glass) over a whole glint cycle: drawn only where
// it changed it still matches a frame drawn whole (the sheen's strip and the glints' steps leave
// nothing behind), and between glints its frames draw nothing.
TEST(SceneRenderer, GlintsAndASheenRedrawOnlyWhileTheyShineAndLeaveNoTrail) {
    BoardWorld world;
    world.setScreenSize(kWidth, kHeight);
    world.engine().prefs().setIntList("PickedItemNum", {36, 2});
    world.engine().prefs().setInt("Tube36", 0);
    world.restart();
    world.play(board::testing::preset({{2, 1, 1, 1}, {1, 2, 2, 2}, {}, {}}, 2));
    ASSERT_NE(world.tube(0).gameObject().findDeep("Sheen"), nullptr);
    OffscreenRenderer kept(kWidth, kHeight, world.engine().log());
    kept.draw(world.engine());
    int quiet = 0, drawn = 0;
    for (int i = 0; i < static_cast<int>(assets::KeyGlint::kCycle * 60) + 1; ++i) {
        world.engine().step();
        kept.draw(world.engine());
        const bool shining = assets::KeyGlint::phaseAt(world.engine().time().realtimeSinceStartup()) < assets::KeyGlint::kPulse;
        if (!shining && kept.redrawnPixels() == 0) ++quiet;
        if (shining && kept.redrawnPixels() > 0) ++drawn;
        if (i % 9 == 0) {
            OffscreenRenderer fresh(kWidth, kHeight, world.engine().log());
            ASSERT_EQ(differentPixels(kept.capture(world.engine()), fresh.capture(world.engine())), 0) << "frame " << i;
        }
    }
    EXPECT_GT(quiet, static_cast<int>(assets::KeyGlint::kCycle * 60 * 0.6)) << "nothing drawn between glints";
    EXPECT_GT(drawn, 20) << "the glints and the sheen are drawn while they shine";
}

// The confetti over a won board is 30 bits spread over the whole screen, each turning on its own
// spot: a frame of it draws again only round the bits, and looks like the frame drawn whole.
TEST(SceneRenderer, TheWinsConfettiDrawsOnlyRoundItsBitsAndMatchesFramesDrawnWhole) {
    // At the game's own size: on a small screen the bits' rects merge into much of it.
    constexpr int width = 540, height = 1170;
    BoardWorld world;
    world.setScreenSize(width, height);
    board::testing::setMode(board::CurrMode::Classic);
    world.play(board::testing::fourPourLevel(4));
    board::testing::winFourPourLevel(world);
    OffscreenRenderer kept(width, height, world.engine().log());
    ASSERT_TRUE(kept.ok());
    kept.draw(world.engine());
    platform::GameObject* confetti = world.scene().find("Confetti");
    ASSERT_NE(confetti, nullptr);
    // The won panel is open and still; the confetti goes on turning.
    for (int i = 0; i < 150; ++i) {
        world.engine().step();
        kept.draw(world.engine());
    }
    ASSERT_TRUE(confetti->activeInHierarchy());
    for (int check = 0; check < 3; ++check) {
        long redrawn = 0;
        for (int i = 0; i < 20; ++i) {
            world.engine().step();
            kept.draw(world.engine());
            redrawn += kept.redrawnPixels();
        }
        EXPECT_GT(redrawn, 0) << check;
        EXPECT_LT(redrawn, 20 * long{width} * height / 2) << check;
        // Against the same renderer drawing the frame whole (a fresh one may round a cached
        // image of the filling chest bar a level off).
        const Image partial = kept.capture(world.engine());
        kept.invalidate();
        EXPECT_EQ(differentPixels(partial, kept.capture(world.engine())), 0) << check;
    }
}

// The won panel claimed and the fade to the next level over the whole screen: what lies under the
// fade is copied from the pixels kept (the confetti drawn again round its bits), and every frame
// still matches the same frame drawn whole.
TEST(SceneRenderer, AFadeOverTheWholeScreenKeepsWhatLiesUnderItAndMatchesFramesDrawnWhole) {
    constexpr int width = 540, height = 1170;
    BoardWorld world;
    world.setScreenSize(width, height);
    board::testing::setMode(board::CurrMode::Classic);
    board::GameManager::currLvlNum = 0;
    world.play(board::testing::fourPourLevel(4));
    board::testing::winFourPourLevel(world);
    OffscreenRenderer kept(width, height, world.engine().log());
    ASSERT_TRUE(kept.ok());
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            world.engine().step();
            kept.draw(world.engine());
        }
    };
    frames(240);
    world.pressWidget("wpXRewardBtn");
    frames(30);
    world.pressWidget("wpClaimBtn");
    int checked = 0;
    for (int step = 0; step < 16; ++step) {
        const int before = kept.keptFrames();
        frames(8);
        if (kept.keptFrames() < before + 8) continue;
        const Image partial = kept.capture(world.engine());
        kept.invalidate();
        EXPECT_EQ(differentPixels(partial, kept.capture(world.engine())), 0) << step;
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

// As a window's renderer draws: into a canvas texture that is the target, the frame kept in a
// texture of its own. Every frame, whether it changed or not, must end up in the canvas.
TEST(SceneRenderer, AFrameKeptInATextureReachesTheCanvasTextureItDrawsInto) {
    BoardWorld world;
    world.setScreenSize(kWidth, kHeight);
    world.play(board::testing::preset({{2, 1, 1, 1}, {1, 2, 2, 2}, {}, {}}, 2));
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(window);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    const auto newCanvas = [&] {
        return SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    };
    const auto shot = [&](SDL_Texture* canvas) {
        SDL_SetRenderTarget(sdl, canvas);
        Image image{kWidth, kHeight, std::vector<std::uint8_t>(size_t{kWidth} * kHeight * 4)};
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), kWidth * 4);
        return image;
    };
    // The same frame drawn whole the same way, straight to the renderer's own output.
    const auto whole = [&] {
        SDL_SetRenderTarget(sdl, nullptr);
        SceneRenderer fresh(sdl, world.engine().log(), SDL_PIXELFORMAT_RGBA32, SceneRenderer::Keeping::InTexture);
        fresh.draw(world.engine());
        return shot(nullptr);
    };
    SDL_Texture* canvas = newCanvas();
    ASSERT_NE(canvas, nullptr) << SDL_GetError();
    {
        SceneRenderer scene(sdl, world.engine().log(), SDL_PIXELFORMAT_RGBA32, SceneRenderer::Keeping::InTexture);
        SDL_SetRenderTarget(sdl, canvas);
        scene.draw(world.engine());
        EXPECT_EQ(SDL_GetRenderTarget(sdl), canvas);
        world.tube(0).ClickedOnTube();
        for (int i = 0; i < 4; ++i) {
            world.engine().step();
            SDL_SetRenderTarget(sdl, canvas);
            scene.draw(world.engine());
            ASSERT_GT(scene.redrawnPixels(), 0) << "the tube is still rising";
            const Image drawn = shot(canvas);
            EXPECT_EQ(differentPixels(drawn, whole()), 0) << "frame " << i;
        }
    }
    SDL_DestroyTexture(canvas);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(window);
}

}  // namespace
}  // namespace frontend
