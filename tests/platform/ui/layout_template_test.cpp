// Layout templates: checked with the file, built only on demand, each copy under its own name.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_layout.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/test_world.h"
#include "ui_fixture.h"

namespace platform {
namespace {

// Builds a panel whose templates stay out of the widget tree until code asks for a copy.
// parsePanelLayout checks the tree and the templates together, buildPanel creates the tree alone,
// and instantiateTemplate then adds named copies under a chosen parent. The layout has to be kept
// after buildPanel, because the copies are made from it. The name "lock" occurs both inside the
// first template and as the second one, which is allowed.
const char* kLevels = R"({"type": "panel", "name": "LevelsPanel",
  "children": [{"type": "rect", "name": "grid"}],
  "templates": {
    "lvlBtn": {"type": "button", "name": "lvlBtn", "rect": {"size": [100, 100]},
               "button": {"handler": "UI_Lvl_Btn", "argument": 0},
               "children": [{"type": "text", "name": "lvlNum", "text": {"value": "0"}},
                            {"type": "image", "name": "lock", "active": false}]},
    "lock": {"type": "image", "name": "lock"}}})";

TEST(LayoutTemplate, CopiesAreBuiltOnDemandUnderTheirOwnName) {
    testing::TestWorld world;
    GameObject& canvas = testing::makeCanvas(world.scene());
    auto layout = parsePanelLayout(kLevels, "levels.json", world.engine().log());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->templates.size(), 2u);
    GameObject& root = buildPanel(world.scene(), *layout, &canvas);
    GameObject* grid = root.find("grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(root.findDeep("lvlBtn"), nullptr) << "templates are not built with the tree";
    EXPECT_EQ(root.findDeep("lock"), nullptr);

    for (int n : {57, 58}) {
        // The last argument replaces only the name of the copy's top object, so two copies can
        // share a parent and still be told apart.
        GameObject* copy = instantiateTemplate(world.scene(), *layout, "lvlBtn", grid, "lvlBtn_" + std::to_string(n));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->parent(), grid);
        // Inner names stay as written, found under the copy.
        ASSERT_NE(copy->find("lvlNum"), nullptr);
        copy->find("lvlNum")->getComponent<Text>()->setText(std::to_string(n));
        EXPECT_FALSE(copy->find("lock")->activeSelf());
        // Replaces the argument 0 from the template. Without this call both copies would pass 0 to
        // the handler.
        copy->getComponent<Button>()->setHandler("UI_Lvl_Btn", n);
    }
    EXPECT_EQ(grid->childCount(), 2);
    // A slash in the name steps down one level, which picks the lvlNum of one particular copy.
    EXPECT_EQ(grid->find("lvlBtn_58/lvlNum")->getComponent<Text>()->text(), "58");

    int pressed = 0;
    world.engine().ui().handlers().setInt("UI_Lvl_Btn", [&](int n) { pressed = n; });
    // The second copy was set to 58 after this one, so receiving 57 shows that the copies don't
    // share their argument.
    grid->find("lvlBtn_57")->getComponent<Button>()->click();
    EXPECT_EQ(pressed, 57);

    // An unknown template gives null and a log line with the file name that was passed to the
    // parser; the grid keeps its two children.
    EXPECT_EQ(instantiateTemplate(world.scene(), *layout, "shopItem", grid, "x"), nullptr);
    EXPECT_TRUE(world.log().contains("UI template not found=>levels.json: shopItem"));
    EXPECT_EQ(grid->childCount(), 2);
}

}  // namespace
}  // namespace platform
