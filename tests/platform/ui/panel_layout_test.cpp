// Panel layouts from JSON: a named widget tree, buttons bound to handler names, broken files
// logged with the file and the problem and never half built.
#include "platform/ui/panel_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/storage/files.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "../storage/temp_dir.h"
#include "support/test_world.h"
#include "ui_fixture.h"

namespace platform {
namespace {

// Turns layout text into widgets and checks the tree, its rectangles, its click handlers and the
// log line for each kind of broken layout. Tests go through build, which parses first and touches
// the scene only if that succeeds, so a null result should mean an unchanged scene. This layout is
// the sound one that several tests share. Its names, sizes and colours are repeated in their
// expectations, so a change here has to be carried over there.
const char* kGamePanel = R"({
  "type": "panel", "name": "GamePanel",
  "group": { "alpha": 1, "interactable": true, "blocksInput": false },
  "children": [
    { "type": "image", "name": "TopBar",
      "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 200] },
      "image": { "sprite": "TopBar", "color": "#336699", "fill": "horizontal", "fillAmount": 0.5 },
      "children": [
        { "type": "text", "name": "LevelText",
          "text": { "value": "第 <b>7</b> 关 <sprite=\"Star\" index=0>", "fontSize": 60, "color": "#FFFFFF",
                    "alignment": "middleLeft" } } ] },
    { "type": "rect", "name": "Buttons",
      "rect": { "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [0, 300] },
      "layout": { "kind": "horizontal", "spacing": [50, 0], "childAlignment": "middleCenter" },
      "children": [
        { "type": "button", "name": "UndoBtn", "rect": { "size": [200, 200] },
          "image": { "sprite": "Undo" }, "button": { "handler": "UI_Game_UndoBtn" } },
        { "type": "button", "name": "HintBtn", "rect": { "size": [200, 200] },
          "button": { "handler": "UI_Game_HintBtn", "interactable": false } } ] },
    { "type": "scroll", "name": "List", "active": false,
      "rect": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [500, 500] },
      "scroll": { "direction": "vertical", "content": "Rows", "position": 1 },
      "children": [
        { "type": "rect", "name": "Rows",
          "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 1500] } } ] }
  ]
})";

class PanelLayoutTest : public ::testing::Test {
protected:
    // The name game.json is only a label for messages here, as the text is passed in directly. The
    // result is null when parsing fails, and the reason is then in the engine's log.
    GameObject* build(const std::string& text) {
        auto layout = parsePanelLayout(text, "game.json", world.engine().log());
        return layout ? &buildPanel(world.scene(), *layout, canvas) : nullptr;
    }

    testing::TestWorld world;
    // Made from the world's scene, so it has to be declared after world.
    GameObject* canvas = &testing::makeCanvas(world.scene());
};

TEST_F(PanelLayoutTest, BuildsTheNamedTreeWithItsParts) {
    GameObject* root = build(kGamePanel);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), canvas);
    const Panel& panel = *root->getComponent<Panel>();
    EXPECT_EQ(panel.source(), "game.json");
    // The layout sets this to false while its neighbours are true, so the flags cannot have been
    // mixed up.
    EXPECT_FALSE(panel.findWidget<PanelGroup>("GamePanel")->blocksInput);

    const Image* bar = panel.findWidget<Image>("TopBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->sprite, "TopBar");
    EXPECT_EQ(bar->color, Color::fromBytes(0x33, 0x66, 0x99));
    EXPECT_EQ(bar->fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    // The anchors span the full width and the size adds 0, which gives 1125. The bar hangs from
    // the top edge by its pivot, so on a canvas 2436 high its lower edge is at 2436 - 200 = 2236,
    // with y counted upwards.
    EXPECT_EQ(canvasRectOf(bar->gameObject()), (Rect{0, 2236, 1125, 200}));

    const Text* label = panel.findWidget<Text>("LevelText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->alignment, Alignment::MiddleLeft);
    // The markup splits the text into the part before the 7, the bold 7, the part after it and the
    // sprite.
    EXPECT_EQ(label->runs().size(), 4u);
    EXPECT_EQ(label->runs()[0].text, "第 ");
    EXPECT_EQ(label->runs()[3].sprite, "Star");
    // No rect: fills the parent.
    EXPECT_EQ(canvasRectOf(label->gameObject()), canvasRectOf(bar->gameObject()));

    // The row was laid out at build time: two 200-wide buttons, 50 apart, centred.
    EXPECT_EQ(canvasRectOf(*panel.findWidget("UndoBtn")), (Rect{337.5f, 50, 200, 200}));
    // The row is 200 + 50 + 200 = 450 wide, so it starts at (1125 - 450) / 2 = 337.5 and the
    // second button 250 further on, at 587.5. Its height of 300 leaves 50 below a button of 200.
    EXPECT_EQ(canvasRectOf(*panel.findWidget("HintBtn")), (Rect{587.5f, 50, 200, 200}));
    EXPECT_FALSE(panel.findWidget<Button>("HintBtn")->interactable);
    EXPECT_NE(panel.findWidget<Image>("HintBtn"), nullptr);  // buttons come with an image

    // Inactive widgets are still found at set-up; the scroll view took its content.
    const ScrollView* list = panel.findWidget<ScrollView>("List");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->gameObject().activeSelf());
    // The layout gives the content by name, and it must resolve to the very widget built as a
    // child of the view.
    EXPECT_EQ(list->content(), panel.findWidget<RectTransform>("Rows"));
    EXPECT_FLOAT_EQ(list->normalizedPosition(), 1);
    // A sound layout leaves no line behind, and neither do lookups that succeed.
    EXPECT_TRUE(world.log().lines().empty());
}

TEST_F(PanelLayoutTest, ButtonsCallTheHandlerTheirLayoutNames) {
    ASSERT_NE(build(kGamePanel), nullptr);
    int undos = 0, hints = 0;
    // Registered after building: handlers are looked up at the click.
    world.engine().ui().handlers().set("UI_Game_UndoBtn", [&] { ++undos; });
    // Has a handler as well, so a count of 0 can only come from the button being switched off.
    world.engine().ui().handlers().set("UI_Game_HintBtn", [&] { ++hints; });
    EXPECT_TRUE(world.pressWidget("UndoBtn"));
    // The press is reported as true for the disabled button too; only the count shows that its
    // handler did not run.
    EXPECT_TRUE(world.pressWidget("HintBtn"));
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(hints, 0);
}

TEST_F(PanelLayoutTest, FindingAMissingWidgetLogsIt) {
    GameObject* root = build(kGamePanel);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getComponent<Panel>()->findWidget("ShopBtn"), nullptr);
    // The widget exists but has no Button, which gives the same null as a missing name but a
    // different message.
    EXPECT_EQ(root->getComponent<Panel>()->findWidget<Button>("TopBar"), nullptr);
    EXPECT_TRUE(world.log().contains("Widget not found=>ShopBtn in game.json"));
    EXPECT_TRUE(world.log().contains("Widget not found=>TopBar has no such component in game.json"));
}

TEST_F(PanelLayoutTest, BrokenLayoutsLogOneLineAndBuildNothing) {
    struct Case {
        const char* text;
        // A part of the expected message, starting with the path to the fault. The path uses
        // widget names, (top) for a root without a usable name, and an index such as children[1]
        // for a child that cannot be named.
        const char* problem;
    };
    const Case cases[] = {
        {"{ not json", "game.json: not JSON"},
        {"[1, 2]", "game.json: (top): expected an object"},
        {R"({"type": "panel"})", "(top)/name: missing or empty"},
        {R"({"name": "P"})", "(top)/type: missing"},
        {R"({"type": "window", "name": "P"})", "(top)/type: unknown type \"window\""},
        {R"({"type": "panel", "name": 5})", "(top)/name: expected a string"},
        {R"({"type": "panel", "name": "P", "colour": "#FFFFFF"})", "(top)/colour: unknown field"},
        {R"({"type": "panel", "name": "P", "children": {}})", "(top)/children: expected an array"},
        {R"({"type": "panel", "name": "P", "children": [{"type": "image", "name": "I", "rect": {"size": [1]}}]})",
         "P/I/rect/size: expected [x, y] numbers"},
        {R"({"type": "panel", "name": "P", "children": [{"type": "image", "name": "I"}, 7]})",
         "P/children[1]: expected an object"},
        {R"({"type": "image", "name": "P", "image": {"color": "red"}})", "P/image/color: expected \"#RRGGBB\""},
        {R"({"type": "image", "name": "P", "image": {"fill": "diagonal"}})", "P/image/fill: expected one of none, horizontal"},
        {R"({"type": "text", "name": "P", "text": {"bold": "yes"}})", "P/text/bold: expected true or false"},
        {R"({"type": "rect", "name": "P", "layout": {"padding": [1, 2]}})", "P/layout/padding: expected [left, right, top, bottom]"},
        {R"({"type": "rect", "name": "P", "layout": {"columns": -1}})", "P/layout/columns: expected a whole number"},
        {R"({"type": "scroll", "name": "P", "scroll": {"content": "Rows"}})", "P/scroll/content: no descendant named \"Rows\""},
        {R"({"type": "panel", "name": "P", "children": [{"type": "rect", "name": "P"}]})", "P/children[0]/name: \"P\" is used twice"},
        {R"({"type": "button", "name": "P", "button": {"handler": "H", "argument": 1.5}})",
         "P/button/argument: expected a whole number or a string"},
        {R"({"type": "button", "name": "P", "button": {"argument": 3}})", "P/button/argument: given without a handler"},
        // The check of one node must not see the handler of the node before it.
        {R"({"type": "panel", "name": "P", "children": [
             {"type": "button", "name": "A", "button": {"handler": "H", "argument": 1}},
             {"type": "button", "name": "B", "button": {"argument": 2}}]})",
         "P/B/button/argument: given without a handler"},
        {R"({"type": "text", "name": "P", "animator": {"controller": ""}})", "P/animator/controller: missing or empty"},
        {R"({"type": "text", "name": "P", "animator": {"controller": "ui/animators/Beat.json"}})",
         "P/animator/controller: cannot load \"ui/animators/Beat.json\": no content folder"},
        {R"({"type": "panel", "name": "P", "templates": []})", "templates: expected an object"},
        {R"({"type": "panel", "name": "P", "templates": {"row": {"type": "rect", "name": "R", "children": [
             {"type": "rect", "name": "R"}]}}})", "templates/row/R/children[0]/name: \"R\" is used twice"},
        {R"({"type": "panel", "name": "P", "templates": {"row": {"type": "rect"}}})", "templates/row/name: missing"},
        {R"({"type": "panel", "name": "P", "children": [{"type": "rect", "name": "R", "templates": {}}]})",
         "P/children[0]/templates: unknown field"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count of one line below belongs to this layout alone.
        world.log().clear();
        // Both counts are taken beforehand, because a half-built panel could be left either at the
        // top of the scene or under the canvas.
        const int roots = world.scene().rootCount();
        const int children = canvas->childCount();
        EXPECT_EQ(build(c.text), nullptr) << c.text;
        // Exactly one line: a broken layout reports its problem once, without follow-up messages.
        ASSERT_EQ(world.log().lines().size(), 1u) << c.text;
        EXPECT_TRUE(world.log().contains("UI layout broken=>game.json")) << world.log().lines()[0].text;
        EXPECT_TRUE(world.log().contains(c.problem)) << world.log().lines()[0].text;
        EXPECT_EQ(world.scene().rootCount(), roots);
        EXPECT_EQ(canvas->childCount(), children);
    }
}

TEST_F(PanelLayoutTest, TooDeepANestingIsRefused) {
    std::string text = R"({"type": "rect", "name": "N0"})";
    // Each turn wraps the text in a new parent, which ends in 100 levels with N99 outermost. Every
    // name is used once, so the refusal cannot come from the check for repeated names.
    for (int i = 1; i < 100; ++i)
        text = R"({"type": "rect", "name": "N)" + std::to_string(i) + R"(", "children": [)" + text + "]}";
    EXPECT_EQ(build(text), nullptr);
    EXPECT_TRUE(world.log().contains("nested too deep"));
}

TEST_F(PanelLayoutTest, LoadsFromAFileAndNamesAMissingOne) {
    testing::TempDir dir;
    // Writes the shared layout to disk, so the file takes the same path through parsing as the
    // text in the other tests.
    ASSERT_TRUE(writeFileAtomically(dir / "game.json", kGamePanel));
    GameObject* root = loadPanel(world.scene(), dir / "game.json", canvas, world.engine().log());
    ASSERT_NE(root, nullptr);
    // The root is named by the layout's name field and not after the file.
    EXPECT_EQ(root->name(), "GamePanel");
    EXPECT_EQ(loadPanel(world.scene(), dir / "missing.json", canvas, world.engine().log()), nullptr);
    // The one line is from the missing file, so the load before it logged no such problem.
    EXPECT_EQ(world.log().count("UI layout broken=>"), 1);
    EXPECT_TRUE(world.log().contains("missing.json: cannot be read"));
}

// Needs no fixture, since the path is made from the two arguments and no scene is involved.
TEST(PanelLayoutFileTest, PanelsLiveInTheContentUiFolder) {
    EXPECT_EQ(panelLayoutFile("/games/content", "GamePanel"), std::filesystem::path("/games/content/ui/GamePanel.json"));
}

}  // namespace
}  // namespace platform
