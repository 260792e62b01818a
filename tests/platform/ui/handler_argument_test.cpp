// Buttons that call a handler with an argument: a whole number or a text from the layout or set
// in code, matched by kind; anything else is the usual "handler not found" line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_layout.h"
#include "platform/ui/ui.h"
#include "support/test_world.h"
#include "ui_fixture.h"

namespace platform {
namespace {

// Presses buttons and checks which registered handler runs, and with what argument. The layout
// below gives one button a number, one a text and one no argument, and the handler table keeps a
// separate registration for each of these kinds under a name. The first test builds the layout and
// varies which kinds are registered; the second sets number arguments from code and then removes
// the handler. Failed lookups show up as log lines.
const char* kButtons = R"({"type": "panel", "name": "P", "children": [
  {"type": "button", "name": "Level", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                               "position": [0, 0], "size": [100, 100]},
   "button": {"handler": "UI_Lvl_Btn", "argument": 57}},
  {"type": "button", "name": "Share", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                               "position": [200, 0], "size": [100, 100]},
   "button": {"handler": "UI_Share_Btn", "argument": "Facebook"}},
  {"type": "button", "name": "Plain", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                               "position": [400, 0], "size": [100, 100]},
   "button": {"handler": "UI_Lvl_Btn"}}]})";

TEST(HandlerArgument, EachButtonCallsTheHandlerOfItsArgumentsKind) {
    struct Case {
        bool plain, ints, texts;
        std::vector<std::string> calls;  // after pressing Level, Share, Plain
        int notFound;
    };
    // In the second row only the plain kind is registered. Plain runs, while Level with its number
    // and Share with its text each log one line, which gives notFound = 2.
    const Case cases[] = {
        {true, true, true, {"int 57", "text Facebook", "plain"}, 0},
        // A name registered under one kind only is not found by the others.
        {true, false, false, {"plain"}, 2},
        {false, true, false, {"int 57"}, 2},
        {false, false, true, {"text Facebook"}, 2},
    };
    for (const Case& c : cases) {
        testing::TestWorld world;
        GameObject& canvas = testing::makeCanvas(world.scene());
        auto layout = parsePanelLayout(kButtons, "lvl.json", world.engine().log());
        ASSERT_NE(layout, nullptr);
        // No handler is registered yet when the panel is built. That works because a button looks
        // its name up when it is pressed.
        buildPanel(world.scene(), *layout, &canvas);
        std::vector<std::string> calls;
        UiHandlers& handlers = world.engine().ui().handlers();
        if (c.plain) handlers.set("UI_Lvl_Btn", [&] { calls.push_back("plain"); });
        if (c.ints) handlers.setInt("UI_Lvl_Btn", [&](int n) { calls.push_back("int " + std::to_string(n)); });
        if (c.texts) {
            handlers.setText("UI_Share_Btn", [&](const std::string& t) { calls.push_back("text " + t); });
            // No button here passes a text to this name. If the number 57 were ever handed over as
            // text, or Plain fell back to this kind, "wrong" would show up in calls.
            handlers.setText("UI_Lvl_Btn", [&](const std::string& t) { calls.push_back("wrong " + t); });
        }
        // pressWidget returns true even when no handler is found, so calls and the log have to
        // tell whether anything ran.
        for (const char* name : {"Level", "Share", "Plain"}) EXPECT_TRUE(world.pressWidget(name));
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(world.log().count("Button handler not found=>"), c.notFound);
    }
}

TEST(HandlerArgument, CodeGivesACopiedButtonItsOwnNumber) {
    testing::TestWorld world;
    GameObject& canvas = testing::makeCanvas(world.scene());
    std::vector<int> levels;
    world.engine().ui().handlers().setInt("UI_Lvl_Btn", [&](int n) { levels.push_back(n); });
    for (int n : {3, 4}) {
        Button& b = testing::makeButton(world.scene(), canvas, "lvlBtn_" + std::to_string(n),
                                        {n * 200.0f, 0, 100, 100}, nullptr);
        // Both buttons share one handler name, and the number is stored per button.
        b.setHandler("UI_Lvl_Btn", n);
    }
    // Pressing in the opposite order to creation shows that each button passes its own number and
    // not the one set last.
    EXPECT_TRUE(world.pressWidget("lvlBtn_4"));
    EXPECT_TRUE(world.pressWidget("lvlBtn_3"));
    EXPECT_EQ(levels, (std::vector<int>{4, 3}));
    world.engine().ui().handlers().removeInt("UI_Lvl_Btn");
    // After removeInt the button still exists and can be pressed; only the lookup fails, and the
    // log names the handler.
    EXPECT_TRUE(world.pressWidget("lvlBtn_3"));
    EXPECT_TRUE(world.log().contains("Button handler not found=>UI_Lvl_Btn"));
}

}  // namespace
}  // namespace platform
