// The interface layer drawn by the software renderer: where images land and in what colour,
// group alpha, fills, button looks, texts (Latin and CJK) and a missing font.
#include "frontend/sdl/canvas_renderer.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/camera.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

#include "frontend/sdl/image_cache.h"
#include "frontend/sdl/mesh.h"
#include "frontend/sdl/ui_sprites.h"
#include "frontend/sdl/offscreen.h"
#include "frontend/sdl/text_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/board_world.h"
#include "support/test_world.h"

namespace frontend {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Rect;

// Builds small interfaces, draws them with SDL's software renderer and judges the result by single
// pixels or by counts of changed ones. Most tests go through Scene, which places widgets in canvas
// units and captures the output; at and inkIn then turn canvas positions into pixels of that
// capture. Tests that need their own font lookup, or want to look into a cache, create an SDL
// renderer and drive CanvasRenderer, TextRenderer or ImageCache on it directly. There the layer or
// cache has to be destroyed before the renderer its textures belong to, hence the inner blocks and
// the order of declarations.
constexpr int kWidth = 540;
constexpr int kHeight = 1170;
// The world layer's clear colour until it draws more.
constexpr std::array<std::uint8_t, 4> kBackground{24, 28, 46, 255};

// A 540 x 1170 output: scale 0.48, so canvas rects map to pixels by that factor.
struct Scene {
    Scene() {
        world.setScreenSize(kWidth, kHeight);
        // The world layer clears to the main camera's background; the canvas draws over it.
        GameObject& camera = world.scene().createObject("Main Camera");
        // The background is set to kBackground itself, so a pixel nothing was drawn on can be
        // compared for exact equality.
        camera.setTag(platform::Camera::kMainTag);
        camera.addComponent<platform::Camera>().setBackgroundColor(
            Color::fromBytes(kBackground[0], kBackground[1], kBackground[2]));
        canvas = &world.scene().createObject("Canvas");
        canvas->addComponent<platform::Canvas>();
    }
    // Anchors and pivot all sit at the bottom-left, so r is the lower left corner and size
    // relative to the parent, not to the canvas. As the two anchors coincide, sizeDelta is the
    // size itself.
    GameObject& widget(GameObject& parent, const std::string& name, Rect r) {
        GameObject& object = world.scene().createObject(name, &parent);
        auto& rt = object.addComponent<platform::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.width, r.height};
        return object;
    }
    // Without a sprite the image is a plain box in colour c; with one, c is the tint.
    platform::Image& image(GameObject& parent, const std::string& name, Rect r, Color c, std::string sprite = "") {
        auto& img = widget(parent, name, r).addComponent<platform::Image>();
        img.color = c;
        img.sprite = std::move(sprite);
        return img;
    }
    // The pixel (top-left origin) at a canvas point.
    static SDL_Point pixelAt(platform::Vec2 canvasPoint) {
        // Canvas y points up and image rows run down, hence the flip; fractions are cut off. At a
        // scale of 0.48, (310, 310) gives 148.8 and 1021.2, so the pixel is (148, 1021).
        const float s = platform::canvasScale({kWidth, kHeight});
        return {static_cast<int>(canvasPoint.x * s), static_cast<int>(kHeight - canvasPoint.y * s)};
    }
    // Unqualified, Image is the frontend's pixel buffer; the widget component is written
    // platform::Image.
    Image capture() { return renderer.capture(world.engine()); }

    // Has to stay above renderer, whose initialiser takes the log of this world and which must be
    // destroyed first.
    platform::testing::TestWorld world;
    OffscreenRenderer renderer{kWidth, kHeight, world.engine().log()};
    GameObject* canvas = nullptr;
};

std::array<std::uint8_t, 4> at(const Image& image, platform::Vec2 canvasPoint) {
    const SDL_Point p = Scene::pixelAt(canvasPoint);
    return image.at(p.x, p.y);
}

// Compares red, green and blue only. The default tolerance of 3 levels leaves room for rounding in
// the blending.
bool near(std::array<std::uint8_t, 4> a, std::array<int, 3> rgb, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - rgb[i]) > tolerance) return false;
    return true;
}

// Pixels in the rect (canvas units) that differ from the background.
int inkIn(const Image& image, Rect r) {
    // The first pixel row belongs to the upper edge of the rect, so the corners swap their y. The
    // right and bottom ends are exclusive, and the comparison is exact, so even a faint edge pixel
    // counts as ink.
    const SDL_Point a = Scene::pixelAt({r.x, r.y + r.height});
    const SDL_Point b = Scene::pixelAt({r.x + r.width, r.y});
    int count = 0;
    for (int y = a.y; y < b.y; ++y)
        for (int x = a.x; x < b.x; ++x)
            if (image.at(x, y) != kBackground) ++count;
    return count;
}

TEST(CanvasRenderer, AnImageShowsItsColourAtTheCentreOfItsRect) {
    struct Case {
        Rect rect;
        Color color;
        std::array<int, 3> rgb;
    };
    const Case cases[] = {
        {{100, 200, 300, 150}, Color::fromBytes(200, 40, 60), {200, 40, 60}},
        // Anchored near the top right: the y flip and the scale both show.
        {{800, 2100, 200, 200}, Color::fromBytes(30, 220, 90), {30, 220, 90}},
    };
    for (const Case& c : cases) {
        Scene s;
        s.image(*s.canvas, "Box", c.rect, c.color);
        const Image shot = s.capture();
        EXPECT_TRUE(near(at(shot, c.rect.center()), c.rgb)) << c.rect.x;
        // Just outside the rect the background is untouched.
        EXPECT_EQ(at(shot, {c.rect.x - 10, c.rect.center().y}), kBackground);
        // Ten canvas units are 4.8 pixels here, so the probes sit a few pixels past the edge,
        // where no tolerance is allowed.
        EXPECT_EQ(at(shot, {c.rect.center().x, c.rect.y + c.rect.height + 10}), kBackground);
    }
}

TEST(CanvasRenderer, LaterSiblingsAndChildrenDrawOverEarlierOnes) {
    Scene s;
    auto& under = s.image(*s.canvas, "Under", {100, 100, 400, 400}, Color::fromBytes(255, 0, 0));
    s.image(*s.canvas, "Over", {300, 100, 400, 400}, Color::fromBytes(0, 0, 255));
    // The child's rect is relative to Under, so it covers 100 to 200 on both axes of the canvas,
    // away from Over. The point (400, 300) lies in both siblings, and the later one has to win
    // there.
    s.image(under.gameObject(), "Child", {0, 0, 100, 100}, Color::fromBytes(0, 255, 0));
    const Image shot = s.capture();
    EXPECT_TRUE(near(at(shot, {200, 300}), {255, 0, 0}));
    EXPECT_TRUE(near(at(shot, {400, 300}), {0, 0, 255}));
    EXPECT_TRUE(near(at(shot, {150, 150}), {0, 255, 0}));
}

TEST(CanvasRenderer, AHigherSortingOrderCanvasDrawsOverOnesEnabledLater) {
    Scene s;
    // The second canvas is created later and its image covers the whole area, so only the sorting
    // order keeps the fader visible at (300, 300). The probe at (800, 800) lies outside the fader
    // and proves that the board was drawn at all.
    s.canvas->getComponent<platform::Canvas>()->sortingOrder = 1000;
    s.image(*s.canvas, "Fader", {100, 100, 400, 400}, Color::fromBytes(255, 0, 0));
    GameObject& later = s.world.scene().createObject("Later");
    later.addComponent<platform::Canvas>();
    s.image(later, "Board", {0, 0, 1125, 2436}, Color::fromBytes(0, 0, 255));
    const Image shot = s.capture();
    EXPECT_TRUE(near(at(shot, {300, 300}), {255, 0, 0}));
    EXPECT_TRUE(near(at(shot, {800, 800}), {0, 0, 255}));
}

TEST(CanvasRenderer, GroupAlphaMultipliesDownAndZeroHidesTheSubtree) {
    struct Case {
        float alpha;
        std::array<int, 3> rgb;  // white over the background at that alpha
    };
    // At 0.5 the white box gives (24 + 255) / 2 = 139.5, (28 + 255) / 2 = 141.5 and (46 + 255) / 2
    // = 150.5, which the tolerance of near covers.
    const Case cases[] = {{0, {24, 28, 46}}, {0.5f, {140, 142, 150}}, {1, {255, 255, 255}}};
    for (const Case& c : cases) {
        Scene s;
        GameObject& panel = s.widget(*s.canvas, "Panel", {0, 0, 1125, 2436});
        panel.addComponent<platform::PanelGroup>().alpha = c.alpha;
        // This object has no group of its own, so the alpha has to pass through it to reach the
        // box.
        GameObject& inner = s.widget(panel, "Inner", {0, 0, 1125, 2436});
        s.image(inner, "Box", {200, 200, 300, 300}, Color{1, 1, 1, 1});
        const Image shot = s.capture();
        EXPECT_TRUE(near(at(shot, {350, 350}), c.rgb)) << c.alpha;
    }
}

TEST(CanvasRenderer, InactiveObjectsAreNotDrawn) {
    Scene s;
    s.image(*s.canvas, "Box", {200, 200, 300, 300}, Color{1, 1, 1, 1}).gameObject().setActive(false);
    EXPECT_EQ(at(s.capture(), {350, 350}), kBackground);
}

TEST(CanvasRenderer, FillsShowOnlyTheirShare) {
    // Both probes lie 100 units from the line that halves the image, on opposite sides: x = 400
    // for the horizontal and the radial fill, y = 800 for the vertical one, which fills from the
    // bottom.
    struct Case {
        platform::FillMethod method;
        platform::Vec2 filled;
        platform::Vec2 empty;
    };
    // A 400 x 400 image at (200, 600), half filled.
    const Case cases[] = {
        {platform::FillMethod::Horizontal, {300, 800}, {500, 800}},
        {platform::FillMethod::Vertical, {400, 700}, {400, 900}},
        // Clockwise from twelve o'clock: the right half.
        {platform::FillMethod::Radial, {500, 800}, {300, 800}},
    };
    for (const Case& c : cases) {
        Scene s;
        auto& img = s.image(*s.canvas, "Bar", {200, 600, 400, 400}, Color::fromBytes(255, 200, 60));
        img.fillMethod = c.method;
        img.setFillAmount(0.5f);
        const Image shot = s.capture();
        EXPECT_TRUE(near(at(shot, c.filled), {255, 200, 60})) << int(c.method);
        EXPECT_EQ(at(shot, c.empty), kBackground) << int(c.method);
    }
}

TEST(CanvasRenderer, TheStarBarFillStopsAtItsAmount) {
    Scene s;
    auto& img = s.image(*s.canvas, "Fill", {100, 1000, 800, 60}, Color::fromBytes(255, 201, 60), "UI/BarFill");
    img.fillMethod = platform::FillMethod::Horizontal;
    // The bar runs from x = 100 to 900, so half of it ends at 500; the probes at 300 and 700 lie
    // well to each side.
    img.setFillAmount(0.5f);
    const Image shot = s.capture();
    EXPECT_NE(at(shot, {300, 1030}), kBackground);
    EXPECT_EQ(at(shot, {700, 1030}), kBackground);
}

TEST(CanvasRenderer, ADisabledButtonLooksGreyedAndAPressedOneDarker) {
    Scene s;
    const Rect r{300, 800, 300, 300};
    GameObject& object = s.widget(*s.canvas, "Undo", r);
    object.addComponent<platform::Image>().sprite = "UI/Undo";
    auto& button = object.addComponent<platform::Button>();
    const Image enabled = s.capture();
    // Only the flag changes between the two captures, so any difference at the face comes from the
    // disabled look.
    button.interactable = false;
    const Image disabled = s.capture();

    // Somewhere on the face, off the icon: the orange body.
    const platform::Vec2 face{r.x + r.width * 0.5f, r.y + r.height * 0.2f};
    const auto e = at(enabled, face);
    const auto d = at(disabled, face);
    EXPECT_NE(e, d);
    EXPECT_GT(int(e[0]) - int(e[2]), 60);                       // orange: red well above blue
    // Grey at the disabled colour's alpha: no hue left but the background's showing through.
    const auto bg = [&](int i) { return static_cast<int>(kBackground[static_cast<size_t>(i)] * (1 - button.disabledColor.a)); };
    // bg is the share of the background that shows through at the disabled alpha. Taking it away
    // from red and blue leaves the button's own contribution, and in a grey those two are equal
    // but for rounding.
    EXPECT_LE(std::abs((int(d[0]) - bg(0)) - (int(d[2]) - bg(2))), 6) << int(d[0]) << " " << int(d[2]);

    // Held down by the pointer: the same hue, darker.
    button.interactable = true;
    const float scale = platform::canvasScale({kWidth, kHeight});
    // The pointer is given in pixels from the bottom-left, so the point is scaled but not flipped
    // as it is in pixelAt.
    s.world.engine().input().pointerDown({r.center().x * scale, r.center().y * scale});
    // The press reaches the button only when a frame runs; capturing straight away would show the
    // enabled look again.
    s.world.stepFrames(1);
    ASSERT_TRUE(button.pressed());
    const auto p = at(s.capture(), face);
    // No channel may get brighter. The sum is an int, so a channel at 255 does not wrap round to
    // 0.
    for (int i = 0; i < 3; ++i) EXPECT_LT(p[i], e[i] + 1) << i;
    EXPECT_LT(p[0], e[0] - 20);
    EXPECT_GT(int(p[0]) - int(p[2]), 40);
}

TEST(CanvasRenderer, EveryGameplaySpriteDrawsSomethingInItsRect) {
    const char* names[] = {"UI/Undo",  "UI/Hint",  "UI/XtraTube",  "UI/Skip",      "UI/Pause",
                           "UI/StarGolden", "UI/StarGrey", "UI/BarBack", "UI/BarFill", "UI/Badge",
                           "UI/VideoIcon", "UI/Card", "Key", "UI/Coin", "UI/Gem", "UI/ProgressBack",
                           "UI/ProgressFill", "UI/Needle", "UI/Meter", "UI/FaceNormal", "UI/FaceSad",
                           "UI/FaceHappy", "UI/ReviewStar", "UI/Ribbon", "UI/Shine"};
    for (const char* name : names) {
        Scene s;
        s.image(*s.canvas, name, {300, 900, 400, 400}, Color{1, 1, 1, 1}, name);
        const Image shot = s.capture();
        // The rect is 192 x 192 = 36864 pixels, and about a tenth of them, 3686, have to differ
        // from the background.
        EXPECT_GT(inkIn(shot, {300, 900, 400, 400}), 400 * 0.48 * 400 * 0.48 * 0.1) << name;
        // A name the painter does not know still marks its rect, so the ink count alone would not
        // catch one; the log does.
        EXPECT_FALSE(s.world.log().contains("UI sprite unknown")) << name;
    }
}

TEST(CanvasRenderer, AnUnknownSpriteIsLoggedOnceAndStillMarksItsRect) {
    Scene s;
    s.image(*s.canvas, "Odd", {300, 900, 400, 400}, Color::fromBytes(90, 200, 255), "UI/NoSuchThing");
    // The first capture writes the log line and the second must not repeat it, although the sprite
    // is still unknown.
    s.capture();
    const Image shot = s.capture();
    EXPECT_EQ(s.world.log().count("UI sprite unknown=>UI/NoSuchThing"), 1);
    EXPECT_TRUE(near(at(shot, {500, 1100}), {90, 200, 255}));
}

struct TextCase {
    const char* text;
    float fontSize;
};

TEST(CanvasRenderer, TextsInkTheirRectOnly) {
    // One Latin text, one with CJK characters, and one whose markup changes colour and places a
    // sprite within the line.
    const TextCase cases[] = {{"Moves: 12", 60}, {"经典模式: 1", 60}, {"<color=#FF0000>3</color> <sprite=\"Star\"> left", 48}};
    for (const TextCase& c : cases) {
        Scene s;
        GameObject& object = s.widget(*s.canvas, "Label", {200, 1200, 700, 120});
        auto& text = object.addComponent<platform::Text>();
        text.setText(c.text);
        text.fontSize = c.fontSize;
        text.bold = true;
        const Image shot = s.capture();
        EXPECT_GT(inkIn(shot, {200, 1200, 700, 120}), 200) << c.text;
        // The label covers y from 1200 to 1320. The strips checked for stray ink stop 50 units
        // short of it on both sides, which leaves some room for glyphs that overshoot.
        EXPECT_EQ(inkIn(shot, {0, 0, 1125, 1150}), 0) << c.text;
        EXPECT_EQ(inkIn(shot, {0, 1370, 1125, 1000}), 0) << c.text;
        // "Font not" is the common start of the "not found" and "not loaded" lines, so this rules
        // out both.
        EXPECT_FALSE(s.world.log().contains("Font not")) << c.text;
    }
}

TEST(CanvasRenderer, ALongTextWrapsInsideItsWidth) {
    Scene s;
    GameObject& object = s.widget(*s.canvas, "Label", {300, 1000, 500, 400});
    auto& text = object.addComponent<platform::Text>();
    // These 25 characters at size 60 need roughly 1500 units, three times the width of the label.
    // There is no space among them, so the line has to break between characters.
    text.setText("没有可以移动的了，请添加一根试管或者重新开始这一关");
    text.fontSize = 60;
    const Image shot = s.capture();
    // The label covers x from 300 to 800; these two strips are everything to its left and right,
    // at full height.
    EXPECT_EQ(inkIn(shot, {0, 0, 300, 2436}), 0);
    EXPECT_EQ(inkIn(shot, {800, 0, 325, 2436}), 0);
    // More than one line: ink above and below the middle of the block.
    EXPECT_GT(inkIn(shot, {300, 1200, 500, 60}), 50);
    EXPECT_GT(inkIn(shot, {300, 1140, 500, 60}), 50);
}

// A software renderer of our own, so the canvas layer can get a font lookup of the test's.
struct OwnRenderer {
    OwnRenderer() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    // The renderer draws into the surface, so it has to go first.
    ~OwnRenderer() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST(CanvasRenderer, AMissingOrBrokenFontLogsOnceAndDrawsNoText) {
    // This file exists but holds no font, which exercises a different failure from a path that
    // leads nowhere.
    const auto broken = std::filesystem::temp_directory_path() / "watersort-broken-font.ttf";
    { std::FILE* f = std::fopen(broken.c_str(), "wb"); std::fputs("not a font", f); std::fclose(f); }
    struct Case {
        FontLookup lookup;
        const char* line;
    };
    const Case cases[] = {
        {[] { return std::optional<FontFile>(); }, "Font not found=>"},
        {[] { return std::optional<FontFile>(FontFile{"/nonexistent/font.ttf"}); }, "Font not loaded=>/nonexistent/font.ttf"},
        {[broken] { return std::optional<FontFile>(FontFile{broken.string()}); }, "Font not loaded=>"},
    };
    for (const Case& c : cases) {
        Scene s;
        auto& text = s.widget(*s.canvas, "Label", {200, 1200, 700, 120}).addComponent<platform::Text>();
        text.setText("经典模式: 1");
        OwnRenderer own;
        ASSERT_NE(own.renderer, nullptr);
        // Declared after own, so the layer and its textures are gone before the renderer is
        // destroyed.
        CanvasRenderer layer(own.renderer, s.world.engine().log(), c.lookup);
        // Drawing twice shows that the failure is remembered: the second draw must neither log
        // again nor bring the text back.
        layer.draw(s.world.engine());
        layer.draw(s.world.engine());
        // Counting the common prefix also fails a run that logs "not found" and then "not loaded"
        // for the same font.
        EXPECT_EQ(s.world.log().count("Font not"), 1) << c.line;
        EXPECT_TRUE(s.world.log().contains(c.line)) << c.line;
        EXPECT_FALSE(layer.text().available());
    }
    std::filesystem::remove(broken);
}

TEST(TextRenderer, TexturesAreCachedPerStyleAndBoundedByUse) {
    OwnRenderer own;
    platform::Log log;
    log.setEchoToStderr(false);
    // The last argument caps the kept textures at three, low enough for the four styles below to
    // push one out.
    TextRenderer text(own.renderer, log, findInterfaceFont, 3);
    ASSERT_TRUE(text.available());
    const SDL_FRect rect{0, 0, 400, 100};
    text.drawString("one", rect, 30, {1, 1, 1, 1});
    text.drawString("one", rect, 30, {1, 1, 1, 0.5f});  // alpha alone reuses the texture
    EXPECT_EQ(text.cachedTextures(), 1u);
    // Colour, weight and size each make a texture of their own: red is the second, bold the third,
    // and size 31 would be the fourth, so one has to be dropped and the count stays at 3.
    text.drawString("one", rect, 30, {1, 0, 0, 1});
    text.drawString("one", rect, 30, {1, 1, 1, 1}, true);
    text.drawString("one", rect, 31, {1, 1, 1, 1});
    EXPECT_EQ(text.cachedTextures(), 3u);
    // Sizes and weights each open a font once, beside the one the first use opened to check the file.
    EXPECT_EQ(text.cachedFonts(), 4u);
}

// Sizes come from the font read into memory, then from the measures kept: always what SDL_ttf
// measures with the font opened from its file; the measures kept stay bounded.
TEST(TextRenderer, MeasuresKeptMatchTheFontFileAndStayBounded) {
    OwnRenderer own;
    platform::Log log;
    log.setEchoToStderr(false);
    TextRenderer text(own.renderer, log);
    ASSERT_TRUE(text.available());
    const std::optional<FontFile> file = findInterfaceFont();
    ASSERT_TRUE(file.has_value());
    struct Case {
        const char* text;
        int size;
        bool bold;
    };
    // The first two cases differ only in weight, so a key that left out bold would hand the second
    // one the plain text's size.
    const Case cases[] = {{"Level 12", 24, false}, {"Level 12", 24, true}, {"经典模式: 1", 31, false},
                          {"x 1,250", 57, true}, {"Claim", 400, false}};
    // The first round fills the store and the second is answered from it; both are held against
    // the same reference.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            // The reference font is opened anew from the file for each case and shares nothing
            // with the renderer under test. The face index matters because one font file can hold
            // several faces.
            TTF_Font* font = TTF_OpenFontIndex(file->path.c_str(), c.size, file->faceIndex);
            ASSERT_NE(font, nullptr);
            if (c.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(font, c.text, &w, &h), 0);
            TTF_CloseFont(font);
            const SDL_Point got = text.measure(c.text, c.size, c.bold);
            EXPECT_EQ(got.x, w) << c.text << " " << c.size << " round " << round;
            EXPECT_EQ(got.y, h) << c.text << " " << c.size << " round " << round;
        }
    // The second round must add nothing: five different cases leave five entries after ten calls.
    EXPECT_EQ(text.cachedMeasures(), std::size(cases));
    // Each number is a new string, so this asks for ten more entries than may be kept. The check
    // below sets an upper limit only and leaves open how many are dropped at a time.
    for (size_t i = 0; i < TextRenderer::kMeasureCapacity + 10; ++i) text.measure(std::to_string(i), 20);
    EXPECT_LE(text.cachedMeasures(), TextRenderer::kMeasureCapacity);
}

TEST(TextRenderer, SpriteRunsAreDrawnInlineAtTextHeight) {
    OwnRenderer own;
    platform::Log log;
    log.setEchoToStderr(false);
    TextRenderer text(own.renderer, log);
    const auto runs = platform::parseRichText("x <sprite=\"Star\"> y");
    std::vector<SDL_FRect> boxes;
    TextRenderer::Style style;
    style.pixelSize = 40;
    // The callback is handed the sprite runs only, and the text on either side is drawn by the
    // renderer itself; hence the single box expected below.
    text.drawRuns(runs, {0, 0, 500, 200}, style, [&](const platform::TextRun& run, const SDL_FRect& box, float) {
        EXPECT_EQ(run.sprite, "Star");
        boxes.push_back(box);
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0].h, 40, 3);
    EXPECT_NEAR(boxes[0].y + boxes[0].h / 2, 100, 4);  // middle of the rect
    // The line is centred as a whole. The sprite stands between "x" and "y", whose widths may
    // differ, so its own centre may be somewhat off 250.
    EXPECT_NEAR(boxes[0].x + boxes[0].w / 2, 250, 30);
}

TEST(CanvasRenderer, TheGameplayPanelDraws) {
    board::testing::BoardWorld world;
    world.setScreenSize(kWidth, kHeight);
    world.play(board::testing::preset({{1, 2}, {2, 1}, {}, {}}, 2));
    world.stepFrames(2);
    OffscreenRenderer renderer(kWidth, kHeight, world.engine().log());
    const Image shot = renderer.capture(world.engine());
    // Setting WATERSORT_SHOTS to a directory keeps the picture for a look by eye; when it is
    // unset, nothing is written.
    if (const char* dir = std::getenv("WATERSORT_SHOTS")) renderer.savePng(world.engine(), std::string(dir) + "/gameplay.png");
    EXPECT_FALSE(world.log().contains("UI sprite unknown"));
    EXPECT_FALSE(world.log().contains("Font not"));
    // The undo button's face sits in the bottom bar, left of centre.
    EXPECT_NE(shot.at(static_cast<int>((1125 / 2.0f - 390) * 0.48f), kHeight - static_cast<int>(110 * 0.48f)), kBackground);
}

// A button fading in over many frames is one texture, faded as it is copied; a full-screen shade
// fading with it is drawn, not kept.
TEST(CanvasRenderer, AFadingImageIsOneTextureFadedAsItIsCopied) {
    Scene s;
    GameObject& panel = s.widget(*s.canvas, "Panel", {0, 0, 1125, 2436});
    auto& group = panel.addComponent<platform::PanelGroup>();
    s.image(panel, "Shade", {0, 0, 1125, 2436}, Color{0, 0, 0, 0.6f});
    s.image(panel, "Undo", {300, 800, 300, 300}, Color{1, 1, 1, 1}, "UI/Undo");
    // A renderer made here rather than the one in Scene, because the test needs the canvas layer
    // itself to count its images.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    {
        // The inner block ends the layer, and with it the textures, before SDL_DestroyRenderer
        // runs.
        CanvasRenderer canvas(sdl, s.world.engine().log());
        for (int step = 1; step <= 40; ++step) {
            // The alpha goes from 0.025 to 1 in 40 different values. If it were part of the image
            // key, the button alone would leave many textures.
            group.alpha = static_cast<float>(step) / 40;
            canvas.draw(s.world.engine());
            canvas.endFrame();
        }
        // The one image is the button; the shade, as large as the screen, must not be counted
        // here.
        EXPECT_EQ(canvas.images().size(), 1u);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    // Half faded, the button's face is between the shaded background and its full colour.
    const platform::Vec2 face{450, 800 + 300 * 0.2f};
    group.alpha = 1;
    const auto full = at(s.capture(), face);
    group.alpha = 0.5f;
    const auto half = at(s.capture(), face);
    group.alpha = 0;
    const auto none = at(s.capture(), face);
    // The half frame is not the exact mean, because the shade fades too. Behind an opaque face it
    // lets 0.7 of the background through at half alpha, where the mean assumes all of it, so blue
    // falls short by about 0.15 * 46, or 7 levels. The tolerance of 40 covers that.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(half[i], (full[i] + none[i]) / 2.0, 40) << i;
    EXPECT_NE(half, full);
}

// However many large images come and go, the kept textures stay within their budget.
TEST(ImageCacheBudget, LargeImagesStayWithinTheBytesKept) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    {
        ImageCache cache(sdl);
        for (int i = 0; i < 30; ++i) {
            // Only the fourth field changes, which is enough to make 30 different keys. At four
            // bytes a pixel each image takes at least 540 * 1170 * 4 = 2527200 bytes, so all of
            // them together would need over 75 million.
            ImageKey key{"", 540, 1170, static_cast<std::uint32_t>(i), 0, 1024, false};
            // The painter does nothing, as the budget depends on the size of an image and not on
            // what is in it.
            EXPECT_NE(cache.get(key, [](SDL_Renderer*, SDL_Surface*) {}), nullptr);
            EXPECT_LE(cache.bytes(), ImageCache::kMaxBytes);
        }
        // Guards against meeting the budget by keeping nothing but the newest image.
        EXPECT_GT(cache.size(), 1u);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}


// An image painted into its own surface, its shapes filled directly, is the image SDL's software
// geometry paints into a target texture, byte for byte (soft edges, overlaps, fills, greys).
TEST(ImageCachePainting, ImagesFilledDirectlyMatchImagesPaintedThroughTheRenderer) {
    // Besides serving both caches, this output has to hold a whole image with its margins, as
    // pixelsOf copies the texture onto it to read it back.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    // A texture's own pixels: copied unblended onto the renderer's clear output, read back.
    const auto pixelsOf = [&](SDL_Texture* texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        const SDL_Rect dest{0, 0, w, h};
        // With blending off the copy carries over the texture's own alpha and colour; blended,
        // half-transparent pixels would be mixed with the cleared output.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        // A clip rect still set on the renderer would cut the copy short.
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
        SDL_RenderClear(sdl);
        SDL_RenderCopy(sdl, texture, nullptr, &dest);
        SDL_RenderReadPixels(sdl, &dest, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return pixels;
    };
    // Every interface sprite drawn from shapes.
    const char* sprites[] = {
        "UI/Badge", "UI/BarBack", "UI/BarFill", "UI/Card", "UI/ChestClosed", "UI/ChestOpen", "UI/Coin",
        "UI/DotOff", "UI/DotOn", "UI/FaceHappy", "UI/FaceNormal", "UI/FaceSad", "UI/Facebook", "UI/Gem",
        "UI/GiftBox", "UI/Hint", "UI/Insta", "UI/Lock", "UI/LvlStar1", "UI/LvlStar2", "UI/LvlStar3",
        "UI/Mail", "UI/Meter", "UI/ModeHard", "UI/ModeTimed", "UI/Modes", "UI/Needle", "UI/Pause",
        "UI/Play", "UI/Plus", "UI/Privacy", "UI/ProgBox", "UI/ProgressBack", "UI/ProgressFill",
        "UI/ReviewStar", "UI/Ribbon", "UI/Safe", "UI/SafeDoor", "UI/Settings", "UI/Share", "UI/Shine",
        "UI/Skip", "UI/StarGolden", "UI/StarGrey", "UI/ToggleOff", "UI/ToggleOn", "UI/Undo",
        "UI/VideoIcon", "UI/XtraTube"};
    struct Look {
        int width, height;
        platform::Color tint;
        float radial;  // 0: no fill
        bool grey;
    };
    // A plain square, a wide tinted one with 63% of a radial fill, and a tall one in grey. The
    // sizes have to differ: neither tint nor radial share goes into the key below, so two looks of
    // one size and greyness would share an image.
    const Look looks[] = {{40, 40, {1, 1, 1, 1}, 0, false}, {57, 23, {0.9f, 0.4f, 0.2f, 1}, 0.63f, false},
                          {31, 48, {0.3f, 0.8f, 1, 1}, 0, true}};
    long differing = 0;
    {
        // Both caches use the same renderer but keep separate images, so one key can be painted
        // both ways and compared.
        ImageCache direct(sdl, ImageCache::Painting::Direct);
        ImageCache through(sdl, ImageCache::Painting::ThroughRenderer);
        for (const char* sprite : sprites)
            for (const Look& look : looks) {
                const ImageKey key{sprite, look.width, look.height, 0, 0, 0, look.grey};
                // Both caches run this same painter, which builds its mesh from scratch each time,
                // so a difference can only come from how the shapes are filled. The sprite starts
                // kMargin in from the corner, which leaves room around it for edges that reach
                // past its rect.
                const auto paint = [&](SDL_Renderer* onto, SDL_Surface* fill) {
                    Mesh mesh;
                    const SDL_FRect at{ImageCache::kMargin, ImageCache::kMargin, static_cast<float>(look.width),
                                       static_cast<float>(look.height)};
                    paintUiSprite(mesh, sprite, 0, at, look.tint);
                    if (look.radial > 0) mesh.clipRadial({at.x + at.w / 2, at.y + at.h / 2}, look.radial);
                    if (look.grey) mesh.desaturate();
                    mesh.draw(onto, fill);
                };
                SDL_Texture* a = direct.get(key, paint);
                SDL_Texture* b = through.get(key, paint);
                ASSERT_NE(a, nullptr);
                ASSERT_NE(b, nullptr);
                const auto pa = pixelsOf(a), pb = pixelsOf(b);
                ASSERT_EQ(pa.size(), pb.size());
                long here = 0, covered = 0;
                for (size_t i = 0; i < pa.size(); ++i) here += pa[i] != pb[i];
                // Counts the pixels whose alpha, the fourth byte of each, is not zero. Two empty
                // images would match byte for byte, so the comparison means something only if this
                // is above zero.
                for (size_t i = 3; i < pa.size(); i += 4) covered += pa[i] != 0;
                EXPECT_GT(covered, 0) << sprite;
                EXPECT_EQ(here, 0) << sprite << " " << look.width << "x" << look.height;
                differing += here;
            }
    }
    EXPECT_EQ(differing, 0);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace frontend
