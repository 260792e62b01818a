// The world as drawn: pixels at points computed from the scene through the camera, on a board at
// rest and in the middle of a pour; and whether what it drew moves with time alone.
#include "frontend/sdl/world_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "assets/content_copy.h"
#include "board/colors.h"
#include "board/liquid_geometry.h"
#include "board/themes.h"
#include "board/tube_data.h"
#include "data/data_class.h"
#include "frontend/sdl/offscreen.h"
#include "frontend/sdl/liquid_drawing.h"
#include "frontend/sdl/world_sprites.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/files.h"
#include "platform/ui/ui.h"
#include "support/board_world.h"
#include "support/test_world.h"

namespace frontend {
namespace {

using board::testing::BoardWorld;
using board::testing::preset;
using platform::Color;
using platform::Vec2;

// Screen size given to each world here and also the size of the offscreen picture. The two must
// agree, because a point the camera maps to the screen is read straight from the picture at that
// pixel.
constexpr int kWidth = 540;
constexpr int kHeight = 1170;

// A picture together with the camera that maps world points onto it. The camera is borrowed from
// the world's scene, so the world has to outlive this value.
struct Rendered {
    Image image;
    const platform::Camera* camera = nullptr;

    // Finds the pixel under a world point. Screen y counts up from the bottom while picture rows
    // count down from the top, hence the flip: screen y 0 reads row 1169, and screen y 1169 reads
    // row 0. Nothing is clamped, so callers must pass points that are in view.
    std::array<std::uint8_t, 4> at(Vec2 world) const {
        const Vec2 s = camera->worldToScreen({world.x, world.y, 0});
        return image.at(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    }
};

// Numbers the saved pictures across the whole run, so a test that renders several times does not
// overwrite its own files.
int shot = 0;

// Draws the world as it stands, without stepping it, so a test must advance frames itself before
// calling. A renderer that could not be set up is recorded as a failure, but the test goes on.
Rendered render(platform::testing::TestWorld& world) {
    OffscreenRenderer offscreen(kWidth, kHeight, world.engine().log());
    EXPECT_TRUE(offscreen.ok());
    Rendered out;
    out.image = offscreen.capture(world.engine());
    out.camera = platform::Camera::main(world.scene());
    // Set WATERSORT_TEST_SHOTS to a folder to look at what the tests saw.
    if (const char* dir = std::getenv("WATERSORT_TEST_SHOTS")) {
        // Names of parameterised tests contain a slash, such as the one before ToTheLeft, which
        // would read as a folder in the path.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        offscreen.savePng(world.engine(), std::string(dir) + "/" + name + std::to_string(shot++) + ".png");
    }
    return out;
}

// The largest difference over red, green and blue on the 0 to 255 scale; alpha is ignored. Pixel
// (250, 10, 0) against pure red gives 5, 10 and 0, so the distance is 10.
int distance(const std::array<std::uint8_t, 4>& pixel, Color c) {
    const auto channel = [](std::uint8_t p, float v) { return std::abs(int(p) - int(std::lround(v * 255))); };
    return std::max({channel(pixel[0], c.r), channel(pixel[1], c.g), channel(pixel[2], c.b)});
}

// The world height that encloses this many portions in the tube as it stands.
float heightAtPortions(const board::TubeData& data, float portions) {
    // The tube's current world transform goes in, so the same number of portions gives another
    // height once the tube tilts or moves.
    return board::liquidSurfaceY(data.shape, data.transform().localToWorld(), portions);
}

// The default tolerance leaves room for a drawn pixel that is not exactly the slot's colour. Tests
// on flat colours pass a much smaller one.
bool near(const std::array<std::uint8_t, 4>& pixel, Color c, int tolerance = 70) { return distance(pixel, c) <= tolerance; }

std::string show(const std::array<std::uint8_t, 4>& p) {
    return "(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + ")";
}

platform::Vec3 worldOf(const board::TubeData& data, Vec2 local) { return data.transform().transformPoint({local.x, local.y, 0}); }

// The left and right ends of the tube's interior on a horizontal line.
std::pair<float, float> chordAt(const board::TubeData& data, float y) {
    // Clips the interior to a strip 0.0002 high around y and takes the extreme x values. If the
    // line misses the tube the strip is empty and the result stays (1e9, -1e9), left greater than
    // right, which callers can test for.
    const board::Polygon world = board::toWorld(data.shape.interior(), data.transform().localToWorld());
    const board::Polygon slice = board::clipBetween(world, y - 1e-4f, y + 1e-4f);
    float low = 1e9f, high = -1e9f;
    for (const Vec2& p : slice) {
        low = std::min(low, p.x);
        high = std::max(high, p.x);
    }
    return {low, high};
}

TEST(WorldRenderer, ATubeAtRestShowsEachPortionInItsSlotColourAndNothingAboveTheSurface) {
    BoardWorld world;
    world.setScreenSize(kWidth, kHeight);
    world.play(preset({{1, 2}, {4, 4, 1, 3}, {}, {2}}, 3));
    world.stepFrames(2);
    const Rendered shot = render(world);
    // These are the four colours used in the preset above, so a stray pixel of any liquid on the
    // board would be noticed.
    const std::vector<Color> liquids{board::Colors::GetColor(1), board::Colors::GetColor(2), board::Colors::GetColor(3),
                                     board::Colors::GetColor(4)};
    for (int t = 0; t < 4; ++t) {
        const board::TubeData& data = *world.tube(t).data;
        const int filled = world.tube(t).filledColors;
        const float x = worldOf(data, {0, 0}).x;
        for (int k = 0; k < filled; ++k) {
            // Half a portion up is the middle of band k, as far as possible in volume from its
            // neighbours: band 0 is sampled at 0.5 portions, band 1 at 1.5.
            const Vec2 at{x, heightAtPortions(data, k + 0.5f)};
            const Color slot = data.waterPortions[static_cast<size_t>(k)]->color;
            EXPECT_TRUE(near(shot.at(at), slot)) << "tube " << t << " band " << k << " " << show(shot.at(at));
        }
        // Above the surface (or anywhere in an empty tube) no liquid colour shows.
        for (const float portions : {filled + 0.4f, 3.8f}) {
            // A full tube has no room above its liquid, and 3.8 would fall inside its top band.
            // With two portions the samples lie at 2.4 and 3.8, in the empty tube at 0.4 and 3.8.
            if (portions > 4 || filled == 4) continue;
            const Vec2 at{x, heightAtPortions(data, portions)};
            for (const Color liquid : liquids)
                EXPECT_FALSE(near(shot.at(at), liquid)) << "tube " << t << " at " << portions << " " << show(shot.at(at));
        }
    }
}

// A pour to the right and one to the left (the sender mirrored).
class MidPour : public ::testing::TestWithParam<bool> {};

// Runs a real pour up to the middle, takes one picture, then compares the pixels with the geometry
// of that same moment. The world must not be stepped after the picture, or positions and pixels
// would no longer belong together.
TEST_P(MidPour, TheTiltedSendersSurfaceIsLevelAndTheStreamReachesTheReceiver) {
    const bool toTheLeft = GetParam();
    BoardWorld world;
    world.setScreenSize(kWidth, kHeight);
    if (toTheLeft)
        world.play(preset({{}, {4, 4, 1, 1}}, 2));
    else
        world.play(preset({{4, 4, 1, 1}, {}}, 2));
    const int from = toTheLeft ? 1 : 0, to = toTheLeft ? 0 : 1;
    board::TubeController& sender = world.tube(from);
    board::TubeController& receiver = world.tube(to);
    world.pour(from, to);
    const board::Flow* stream = nullptr;
    // Once a live flow has been seen, its pointer stays set while the wait for the sender's state
    // goes on. The assertion ends the test if either never comes, so the stream can be
    // dereferenced below.
    ASSERT_TRUE(world.stepUntil([&] {
        for (const board::Flow& flow : receiver.data->flows)
            if (flow.flowPar && flow.flowPar->activeInHierarchy()) stream = &flow;
        return stream && sender.data->anim->currentState() == "FullAnim";
    }));
    world.stepFrames(8);  // well into the pour
    const Rendered shot = render(world);
    const board::TubeData& data = *sender.data;
    EXPECT_EQ(sender.isFliped, toTheLeft);

    const float angle = data.apparentAngle();
    // Measures the tilt from upright the short way round, so both directions pass the same check:
    // 70 stays 70, and 290 becomes 70.
    EXPECT_GT(std::min(angle, 360 - angle), 30.0f);
    const platform::Vec3 mouth = worldOf(*receiver.data, {0, receiver.data->shape.topY});
    // The scaler's own position is the stream's upper end; its length runs down from here.
    const platform::Vec3 lip = stream->flowScaler->transform().position();
    EXPECT_NEAR(lip.x, mouth.x, 0.6f);
    EXPECT_GT(lip.y, mouth.y);

    // Level across the tilted glass: liquid all along a line just under the foam, none just above.
    const float surface = data.LiquidSurfaceY();
    // Finds the lowest band whose top lies above y. If y is between the heights for one and two
    // portions, k stops at 1 and the second slot's colour is returned. The cap at 3 keeps the
    // index within the four slots.
    const auto bandColour = [&](float y) {
        int k = 0;
        while (k < 3 && heightAtPortions(data, k + 1.0f) <= y) ++k;
        return data.waterPortions[static_cast<size_t>(k)]->color;
    };
    for (const float y : {surface - 0.09f, surface + 0.07f}) {
        // The tilted glass has a different width at each height, so the ends are worked out anew
        // for both lines.
        const auto [left, right] = chordAt(data, y);
        ASSERT_LT(left, right) << "the line misses the tube at " << y;
        for (int i = 0; i <= 6; ++i) {
            // Seven samples from 20% to 80% of the chord, with i = 3 in the middle, keep away from
            // the glass walls at both ends.
            const Vec2 at{platform::lerp(left, right, 0.2f + 0.6f * static_cast<float>(i) / 6), y};
            const auto pixel = shot.at(at);
            if (y < surface) {
                EXPECT_TRUE(near(pixel, bandColour(y))) << "below, sample " << i << " " << show(pixel);
            } else {
                // Colours 1 and 4 are the only liquids on this board, so neither may show above
                // the surface.
                for (const int c : {1, 4})
                    EXPECT_FALSE(near(pixel, board::Colors::GetColor(c))) << "above, sample " << i << " " << show(pixel);
            }
        }
    }

    // The stream: its colour between the lip and the receiver's surface, clear of the receiver's rim.
    const float bottom = receiver.data->LiquidSurfaceY();
    // The stream's vertical world scale equals its length in world units, so it must match the
    // drop from the lip to the receiver's liquid.
    EXPECT_NEAR(stream->flowScaler->transform().lossyScale().y, lip.y - bottom, 0.05f);
    for (const float t : {0.3f, 0.7f}) {
        const Vec2 at{lip.x, platform::lerp(lip.y, bottom, t)};
        if (std::abs(at.y - mouth.y) < 0.12f) continue;
        EXPECT_TRUE(near(shot.at(at), stream->flowRd->color)) << "stream at " << t << " " << show(shot.at(at));
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, MidPour, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("ToTheLeft") : std::string("ToTheRight"); });

// Plain scenes for the ordering rules: opaque tick marks stacked on one point, tinted apart.
struct Stack {
    // Owns the world and its objects, so references returned by the helpers are valid only while
    // the Stack lives.
    platform::testing::TestWorld world;
    platform::GameObject* root = nullptr;

    // A bare test world is given its own camera here, tagged as the main one, because reading a
    // pixel back depends on it.
    Stack() {
        world.setScreenSize(kWidth, kHeight);
        platform::GameObject& camera = world.scene().createObject("Main Camera");
        camera.setTag(platform::Camera::kMainTag);
        camera.transform().setLocalPosition({0, 0, -10});
        camera.addComponent<platform::Camera>();
    }
    platform::GameObject& group(const char* name, int order) {
        platform::GameObject& g = world.scene().createObject(name);
        g.addComponent<platform::SortingGroup>().sortingOrder = order;
        return g;
    }
    // Ticks get no position, so they all cover the origin and only the drawing order decides which
    // one shows. A null parent leaves the tick outside any group.
    platform::SpriteRenderer& tick(platform::GameObject* parent, Color tint, int order) {
        auto& sprite = world.scene().createObject("Tick", parent).addComponent<platform::SpriteRenderer>();
        sprite.sprite = "Tube/Tick";
        sprite.size = {1, 1};
        sprite.color = tint;
        sprite.sortingOrder = order;
        return sprite;
    }
    // Which tint shows in the middle of the stack.
    char top() {
        // Renders afresh at each call, so changes made between calls count. One channel must
        // exceed 40 with both others below 20: (90, 5, 5) is red, while (90, 60, 5) is a mixture
        // and gives a question mark.
        const auto pixel = render(world).at({0, 0});
        if (pixel[0] > 40 && pixel[1] < 20 && pixel[2] < 20) return 'r';
        if (pixel[2] > 40 && pixel[0] < 20 && pixel[1] < 20) return 'b';
        if (pixel[1] > 40 && pixel[0] < 20 && pixel[2] < 20) return 'g';
        return '?';
    }
};

// Each tint uses a single channel, which is what lets the top colour be told from one pixel.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST(WorldRenderer, AGroupDrawsAsOneUnitAtItsOrderThenOrdersThenHierarchy) {
    {
        Stack s;  // within one unit: order first, then the later object
        s.tick(nullptr, kRed, 3);
        s.tick(nullptr, kBlue, 1);
        EXPECT_EQ(s.top(), 'r');
        // Green ties with red at order 3, and wins because it was created later.
        s.tick(nullptr, kGreen, 3);
        EXPECT_EQ(s.top(), 'g');
    }
    {
        Stack s;  // a raised group stays above a later group, whatever the orders inside
        platform::GameObject& raised = s.group("Raised", 2);
        platform::GameObject& later = s.group("Later", 0);
        s.tick(&raised, kRed, 0);
        // The 50 ranks blue only within its own group; it cannot lift it over the raised group's
        // 2.
        s.tick(&later, kBlue, 50);
        EXPECT_EQ(s.top(), 'r');
        raised.getComponent<platform::SortingGroup>()->sortingOrder = 0;
        EXPECT_EQ(s.top(), 'b');  // equal groups: hierarchy order
    }
    {
        Stack s;  // hidden sprites and inactive objects draw nothing
        s.tick(nullptr, kRed, 0);
        s.tick(nullptr, kBlue, 1).visible = false;
        // Blue and green both have higher orders than red, so either would cover it if it were
        // still drawn.
        s.tick(nullptr, kGreen, 2).gameObject().setActive(false);
        EXPECT_EQ(s.top(), 'r');
    }
}

// Compares two separate computations of the liquid's heights. The scale sits on the parent and the
// tilt on the child, so an uneven scale also skews the tilted tube, which a plain rotation would
// not reveal.
TEST(WorldRenderer, TheLiquidLayoutAgreesWithTheBoardsGeometryAtAnyTiltAndScale) {
    platform::testing::TestWorld world;
    platform::GameObject& parent = world.scene().createObject("Tube");
    platform::GameObject& visual = world.scene().createObject("Visual", &parent);
    auto& data = visual.addComponent<board::TubeData>();
    struct Case {
        float angle, scaleX, level;
    };
    // Covers an upright tube, steep tilts, a mirrored one with negative scale, a widened one that
    // is full, and an empty one.
    for (const Case c : {Case{0, 1, 2.5f}, Case{-66, 1, 3.2f}, Case{-100, -1, 0.7f}, Case{40, 1.3f, 4}, Case{-88, 1, 0}}) {
        parent.transform().setLocalScale({c.scaleX, 1.2f, 1});
        parent.transform().setLocalPosition({0.7f, -1.1f, 0});
        visual.transform().setLocalEulerAngles({0, 0, c.angle});
        data.level = c.level;
        LiquidLayout layout;
        ASSERT_TRUE(layoutLiquid(data, visual.transform().localToWorld(), layout));
        EXPECT_NEAR(layout.surfaceY, data.LiquidSurfaceY(), 1e-4f) << c.angle;
        // All four band tops are checked, even those above the liquid: at level 0.7 the height for
        // four portions must still agree.
        for (int k = 1; k <= 4; ++k)
            EXPECT_NEAR(layout.bandY[k], heightAtPortions(data, static_cast<float>(k)), 1e-4f) << c.angle << " " << k;
        // A partly filled band counts as a whole one: 2.5 gives 3 bands, 0.7 gives 1, exactly 4
        // gives 4, and 0 gives none.
        EXPECT_EQ(layout.bands, static_cast<int>(std::ceil(c.level)));
    }
}

}  // namespace
}  // namespace frontend

namespace frontend {
namespace {

// The window sleeps at rest only if no sprite on screen moves with time alone.
TEST(WorldRenderer, TheBackgroundDrawsItsThemeFromTheTableAndOneOutsideItAsTheFallback) {
    // The shipped themes, then a red one and a green one (one colour everywhere, so every pixel
    // of the background shows them).
    const assets::testing::ContentCopy content;
    const auto solid = [](const char* hex) {
        return std::string(R"({"name": "Solid", "backdrop": ")") + hex + R"(", "gradient": [")" + hex + R"(", ")" +
               hex + R"("]})";
    };
    std::string themes = platform::readTextFile(std::string(WATERSORT_CONTENT_DIR) + "/themes.json").value_or("");
    // The last closing bracket ends the theme list, so the two entries go in just before it, after
    // the shipped ones. The leading comma separates them from the last shipped theme.
    themes.insert(themes.rfind(']'), "," + solid("#FF0000") + "," + solid("#00FF00") + "\n");
    content.write("themes.json", themes);
    // The altered table must be written before the world is built from that folder. The copy is
    // declared first, so it is also destroyed after the world.
    BoardWorld world(true, content.dir());
    world.setScreenSize(kWidth, kHeight);
    platform::SpriteRenderer& background = *world.scene().find("Background")->getComponent<platform::SpriteRenderer>();
    background.color.a = 1;  // opaque here: the drawing alone
    const auto drawn = [&](int theme) {
        background.sprite = board::themeSprite(theme);
        return render(world);
    };
    // Theme numbers start at 1, so the first added entry follows directly after the shipped count.
    // This holds only while that constant matches the number of entries in the shipped table.
    const int red = data::DataClass::kThemeCount + 1, green = red + 1;
    const Vec2 middle{0, 0};
    EXPECT_TRUE(near(drawn(red).at(middle), Color::fromBytes(255, 0, 0), 8)) << show(drawn(red).at(middle));
    EXPECT_TRUE(near(drawn(green).at(middle), Color::fromBytes(0, 255, 0), 8)) << show(drawn(green).at(middle));
    const Image fallback = drawn(2).image;
    // Shows that another valid theme gives a different picture; without this, the equality below
    // could hold for any theme.
    EXPECT_FALSE(drawn(6).image.rgba == fallback.rgba);
    world.log().clear();
    // The numbers just outside both ends of the table. The log was cleared beforehand, so each one
    // must account for exactly one message of its own.
    for (const int outside : {0, green + 1}) {
        EXPECT_TRUE(drawn(outside).image.rgba == fallback.rgba) << outside << " draws theme 2, no other";
        EXPECT_EQ(world.log().count("Theme not found, drawing theme 2=>Background/Theme_" + std::to_string(outside)), 1);
    }
}

TEST(WorldRenderer, SaysWhetherItShowedASpriteThatMovesWithTimeAlone) {
    Stack s;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        // The inner scope destroys this renderer before the SDL renderer it draws with, which in
        // turn goes before its surface.
        WorldRenderer renderer(sdl, s.world.engine().log());
        platform::SpriteRenderer& sprite = s.tick(nullptr, kRed, 0);
        // The answer depends on the full name: the key itself is still, while the sparkle sharing
        // its prefix moves.
        const std::pair<const char*, bool> cases[] = {
            {"Tube/Tick", false},  {"Tube/GlassBack", false}, {"Key", false},         {"Tube/Stream", true},
            {"Tube/Bubbles", true}, {"Key/Sparkle", true},     {"Board/Confetti", true},  {"Tube/Sheen/36", true},
        };
        for (const auto& [name, moves] : cases) {
            sprite.sprite = name;
            renderer.draw(s.world.engine());
            EXPECT_EQ(renderer.moving(), moves) << name;
        }
        // The last case left the answer true, so a false here proves that it is worked out again
        // for each draw.
        sprite.gameObject().setActive(false);
        renderer.draw(s.world.engine());
        EXPECT_FALSE(renderer.moving()) << "hidden confetti moves nothing";
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

// The menu after a win must rest too: whichever way the won panel is left, nothing the world
// shows keeps moving (the win's confetti stayed on after Home and Modes, and the menu drew every
// frame until a level started).
TEST(WorldRenderer, NothingMovesOnceTheWonPanelIsLeftForTheMenu) {
    // Each way out gets a new world and its own win, so nothing left by the first can affect the
    // second.
    for (const char* way : {"home", "modes"}) {
        SCOPED_TRACE(way);
        board::testing::BoardWorld world;
        board::testing::setMode(board::CurrMode::Classic);
        world.play(board::testing::fourPourLevel(2));
        board::testing::winFourPourLevel(world);
        world.advanceSeconds(3.5);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        {
            WorldRenderer renderer(sdl, world.engine().log());
            renderer.draw(world.engine());
            // Movement must be seen here first; otherwise the check after leaving would also pass
            // if the confetti had not appeared at all.
            EXPECT_TRUE(renderer.moving()) << "the win's confetti, while the panel is up";
            if (std::string(way) == "home")
                ASSERT_TRUE(world.pressWidget("wpHomeBtn"));
            else
                world.engine().ui().handlers().find("UI_Main_ShowModePanel")->operator()();
            // Gives the change of screen two seconds to finish before the same renderer draws
            // again.
            world.advanceSeconds(2.0);
            renderer.draw(world.engine());
            EXPECT_FALSE(renderer.moving());
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
}

// Glints and sheens are drawn at their own steps of time, the stream at every moment; a sheen's
// name names its skin as the glass's does.
TEST(WorldRenderer, GlintsAndSheensChangeInStepsAndTheRestAtEveryMoment) {
    for (const char* name : {"Key/Sparkle", "Tube/Sheen/29"}) {
        // Both times fall within one step, and 10.05 is already in the next. The third check
        // requires rounding down, so the clock does not run ahead of the real time.
        EXPECT_EQ(spriteClock(name, 10.001f), spriteClock(name, 10.03f)) << name;
        EXPECT_NE(spriteClock(name, 10.03f), spriteClock(name, 10.05f)) << name;
        EXPECT_LE(spriteClock(name, 10.03f), 10.03f) << name;
    }
    // Exact equality is meant: the stream's time is passed through unrounded.
    EXPECT_EQ(spriteClock("Tube/Stream", 10.03f), 10.03f);
    EXPECT_EQ(glassSkinOf("Tube/Sheen/29"), 29);
    EXPECT_EQ(glassSkinOf("Tube/GlassFront/7"), 7);
    // A name without a skin number yields 0.
    EXPECT_EQ(glassSkinOf("Key/Sparkle"), 0);
}

}  // namespace
}  // namespace frontend
