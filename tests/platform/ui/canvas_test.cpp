// Canvas scaling, conversions and the ray cast that says whether the pointer is over the interface.
#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include "platform/ui/panel_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/test_world.h"
#include "ui_fixture.h"

namespace platform {
namespace {

// Checks a canvas from two sides: how screen pixels map to canvas units, and which element a
// pointer position hits. The scale tests set the screen size of a TestWorld before making a
// canvas, then compare its scale, size and converted rects. The hit tests mostly share PanelScene,
// whose panel carries both a PanelGroup and an Image. They change one of these, or add siblings,
// children and further canvases, and then ask the engine's UI or a single canvas what lies under a
// point.
TEST(CanvasScaleTest, TheReferenceAreaFitsAndTheOtherSideGrows) {
    struct Case {
        Screen screen;
        float scale;
        Vec2 size;
    };
    // The reference is 1125 x 2436 and the smaller of the two side ratios becomes the scale. For
    // 1080 x 2400 the ratios are 0.96 and about 0.985, so the scale is 0.96 and the canvas height
    // is 2400 / 0.96 = 2500.
    const Case cases[] = {
        {{1125, 2436}, 1.0f, {1125, 2436}},
        // A phone of the same width but taller: the width decides, the canvas gets taller.
        {{1080, 2400}, 0.96f, {1125, 2500}},
        // A wider screen (tablet or desktop window): the height decides, the canvas gets wider.
        {{1218, 1218}, 0.5f, {2436, 2436}},
    };
    for (const Case& c : cases) {
        testing::TestWorld world;
        world.setScreenSize(c.screen.width, c.screen.height);
        auto& canvas = testing::makeCanvas(world.scene()).getComponent<Canvas>()[0];
        EXPECT_FLOAT_EQ(canvas.scale(), c.scale) << c.screen.width << "x" << c.screen.height;
        EXPECT_NEAR(canvas.size().x, c.size.x, 0.01f);
        EXPECT_NEAR(canvas.size().y, c.size.y, 0.01f);
        // Going to the screen and back must give the same point, so the two conversions have to
        // stay exact inverses whenever either one changes.
        const Vec2 back = canvas.screenToCanvas(canvas.canvasToScreen(Vec2{300, 700}));
        EXPECT_NEAR(back.x, 300, 0.01f);
        EXPECT_NEAR(back.y, 700, 0.01f);
    }
}

// A zero or negative side gives a scale of 1 instead of a zero or negative one, so dividing by the
// scale stays possible.
TEST(CanvasScaleTest, AScreenWithNoAreaKeepsTheReference) {
    EXPECT_EQ(canvasScale({0, 0}), 1.0f);
    EXPECT_EQ(canvasScale({-5, 100}), 1.0f);
}

TEST(CanvasScaleTest, EdgeAnchoredWidgetsReachTheRealScreenEdge) {
    testing::TestWorld world;
    world.setScreenSize(1080, 2400);
    GameObject& canvas = testing::makeCanvas(world.scene());
    auto& bar = world.scene().createObject("TopBar", &canvas).addComponent<RectTransform>();
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    bar.pivot = {0.5f, 1};
    bar.sizeDelta = {0, 200};
    // The bar spans the canvas width and hangs from its top edge by its pivot. At scale 0.96 its
    // 200 units become 192 pixels and the 1125 units of width become 1080.
    const Rect onScreen = canvas.getComponent<Canvas>()->canvasToScreen(bar.rect());
    EXPECT_NEAR(onScreen.y + onScreen.height, 2400, 0.01f);
    EXPECT_NEAR(onScreen.width, 1080, 0.01f);
    EXPECT_NEAR(onScreen.height, 192, 0.01f);
}

// One canvas with a 400 x 400 panel at (100, 100) that has a group and an image.
struct PanelScene {
    // The group and the image sit on the same object, so a case can change either one and still
    // probe the same area.
    PanelScene() {
        canvas = &testing::makeCanvas(world.scene());
        panel = &testing::makeWidget(world.scene(), *canvas, "Panel", {100, 100, 400, 400});
        group = &panel->addComponent<PanelGroup>();
        image = &panel->addComponent<Image>();
    }
    bool over(Vec2 p) { return world.engine().ui().isPointerOverUIElement(p); }

    // The pointers below refer to objects in this world's scene, so they are good only as long as
    // this PanelScene lives.
    testing::TestWorld world;
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    PanelGroup* group = nullptr;
    Image* image = nullptr;
};

// PanelScene is kept apart from the gtest fixture so that a table test can also create several of
// them within one test.
class PointerOverUiTest : public ::testing::Test, public PanelScene {};

TEST_F(PointerOverUiTest, TrueOnlyInsideAVisibleTarget) {
    EXPECT_TRUE(over({300, 300}));
    EXPECT_TRUE(over({100, 100}));
    // The panel covers 100 to 500 on both axes. Its lower left corner counts as inside, while one
    // unit further left already misses.
    EXPECT_FALSE(over({99, 300}));
    EXPECT_FALSE(over({600, 600}));
}

TEST(PointerOverUiStatesTest, StatesThatLetThePointerThrough) {
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers and can change
        // only the scene they are given.
        void (*set)(PanelScene&);
        bool over;
    };
    // Two kinds of transparency differ here: a group alpha of exactly 0 lets the pointer through,
    // while an image colour with alpha 0 still blocks. Switching off interactable alone also keeps
    // blocking; blocksInput has to be off too.
    const Case cases[] = {
        {"not a ray cast target", [](PanelScene& t) { t.image->raycastTarget = false; }, false},
        {"inactive", [](PanelScene& t) { t.panel->setActive(false); }, false},
        {"group alpha 0", [](PanelScene& t) { t.group->alpha = 0; }, false},
        {"group alpha small but visible", [](PanelScene& t) { t.group->alpha = 0.01f; }, true},
        {"not interactable, blocking", [](PanelScene& t) { t.group->interactable = false; }, true},
        {"not interactable, not blocking",
         [](PanelScene& t) {
             t.group->interactable = false;
             t.group->blocksInput = false;
         },
         false},
        {"canvas switched off", [](PanelScene& t) { t.canvas->getComponent<Canvas>()->setEnabled(false); }, false},
        {"image colour fully transparent still blocks", [](PanelScene& t) { t.image->color.a = 0; }, true},
    };
    for (const Case& c : cases) {
        // Each case gets its own scene, so a change such as a disabled canvas can't leak into the
        // next one.
        PanelScene fresh;
        c.set(fresh);
        EXPECT_EQ(fresh.over({300, 300}), c.over) << c.what;
    }
}

TEST_F(PointerOverUiTest, ATextCountsOnlyWhenItAsksTo) {
    // With the image out of the way, only the label can answer. It covers 100 to 200 on both axes
    // and doesn't take part in ray casts until told to.
    image->raycastTarget = false;
    auto& label = testing::makeWidget(world.scene(), *panel, "Label", {0, 0, 100, 100}).addComponent<Text>();
    EXPECT_FALSE(over({150, 150}));
    label.raycastTarget = true;
    EXPECT_TRUE(over({150, 150}));
}

TEST_F(PointerOverUiTest, ContentScrolledOutOfItsViewportIsNotHit) {
    image->raycastTarget = false;
    panel->addComponent<ScrollView>();
    // The row starts 450 above the panel's bottom, so it covers y 550 to 650, while the viewport
    // ends at 500. The point (150, 600) is therefore inside the row but clipped away.
    testing::makeWidget(world.scene(), *panel, "Row", {0, 450, 100, 100}).addComponent<Image>();
    // The row lies above the viewport; the viewport itself (a scroll view) is still a target.
    EXPECT_FALSE(over({150, 600}));
    EXPECT_TRUE(over({150, 300}));
}

TEST_F(PointerOverUiTest, LaterSiblingsAndChildrenLieOnTop) {
    GameObject& below = testing::makeWidget(world.scene(), *canvas, "Below", {0, 0, 1000, 1000});
    below.addComponent<Image>();
    GameObject& above = testing::makeWidget(world.scene(), *canvas, "Above", {200, 200, 50, 50});
    above.addComponent<Image>();
    GameObject& child = testing::makeWidget(world.scene(), above, "Child", {10, 10, 10, 10});
    child.addComponent<Image>();
    // The rects are nested: Above covers 200 to 250 and Child 210 to 220, so (215, 215) lies in
    // both, (240, 240) misses Child, and (300, 300) is left to the panel and Below.
    const Canvas& c = *canvas->getComponent<Canvas>();
    EXPECT_EQ(c.raycast({300, 300}), &below);  // the panel is earlier than Below
    EXPECT_EQ(c.raycast({240, 240}), &above);
    EXPECT_EQ(c.raycast({215, 215}), &child);
    below.setAsFirstSibling();
    EXPECT_EQ(c.raycast({300, 300}), panel);
}

TEST_F(PointerOverUiTest, AHigherSortingOrderCanvasIsHitFirst) {
    GameObject& overlay = testing::makeCanvas(world.scene(), "Overlay");
    GameObject& cover = testing::makeWidget(world.scene(), overlay, "Cover", {0, 0, 1125, 2436});
    cover.addComponent<Image>();
    // Only the order changes between the two ray casts, so a new sortingOrder has to take effect
    // without making or enabling the canvas again.
    overlay.getComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(world.engine().ui().raycast({300, 300}).element, panel);
    overlay.getComponent<Canvas>()->sortingOrder = 1;
    EXPECT_EQ(world.engine().ui().raycast({300, 300}).element, &cover);
}

TEST(TopMostCanvasTest, AHighOrderCanvasStaysOnTopOfCanvasesEnabledAfterIt) {
    testing::TestWorld world;
    world.setScreenSize(1125, 2436);
    GameObject& top = testing::makeCanvas(world.scene(), "Top");
    top.getComponent<Canvas>()->sortingOrder = 1000;
    int topClicks = 0, lowClicks = 0;
    testing::makeButton(world.scene(), top, "TopBtn", {0, 0, 500, 500}, &topClicks);
    GameObject& low = testing::makeCanvas(world.scene(), "Low");
    testing::makeButton(world.scene(), low, "LowBtn", {0, 0, 1125, 2436}, &lowClicks);
    // Switched off and on again: enabled last of all, still below.
    low.getComponent<Canvas>()->setEnabled(false);
    low.getComponent<Canvas>()->setEnabled(true);
    const auto stack = world.engine().ui().canvases();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack.back(), top.getComponent<Canvas>()) << "drawn last";
    EXPECT_EQ(world.engine().ui().raycast({100, 100}).canvas, top.getComponent<Canvas>());
    // This point lies in both buttons and must click only the upper one. The next tap, at (800,
    // 800), is outside TopBtn and reaches LowBtn, which leaves each counter at 1.
    world.tapScreen({100, 100});
    world.tapScreen({800, 800});
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(lowClicks, 1);
}

}  // namespace
}  // namespace platform
