// Every panel layout against the code: each button's handler is registered by a panel, and every
// widget the panels look up is in the layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/content_files.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/board_world.h"

namespace flow {
namespace {

// The handler names of the layout's buttons that nothing registered.
std::vector<std::string> unboundHandlers(const platform::Json& node, const platform::UiHandlers& handlers) {
    // Walks the tree depth first: the node's own button, then its children, then its templates.
    // Names found deeper are appended, so a handler missing on two buttons is listed twice.
    std::vector<std::string> unbound;
    // A button that names no handler is passed over; it does not count as unbound.
    if (node.contains("button") && node["button"].contains("handler")) {
        const platform::Json& button = node["button"];
        const std::string name = button["handler"].get<std::string>();
        // A button with an argument calls the handler of the argument's kind.
        const bool bound = !button.contains("argument")       ? handlers.has(name)
                           : button["argument"].is_string() ? handlers.hasText(name)
                                                              : handlers.hasInt(name);
        if (!bound) unbound.push_back(name);
    }
    for (const platform::Json& child : node.value("children", platform::Json::array())) {
        const auto more = unboundHandlers(child, handlers);
        unbound.insert(unbound.end(), more.begin(), more.end());
    }
    // Templates are keyed by name, so they are walked as an object, not an array. The named local
    // keeps that object alive while items() refers to it; the temporary from value() would be gone
    // before the loop ran.
    const platform::Json templates = node.value("templates", platform::Json::object());
    for (const auto& [name, widget] : templates.items()) {
        const auto more = unboundHandlers(widget, handlers);
        unbound.insert(unbound.end(), more.begin(), more.end());
    }
    return unbound;
}

TEST(Layouts, EveryButtonOfEveryLayoutCallsARegisteredHandler) {
    board::testing::BoardWorld world;
    int layouts = 0;
    // The iterator does not go into subfolders, so the check covers the .json files directly in
    // ui.
    for (const auto& file : std::filesystem::directory_iterator(std::string(WATERSORT_CONTENT_DIR) + "/ui")) {
        if (file.path().extension() != ".json") continue;
        ++layouts;
        std::string why;
        const auto json = board::readJsonFile(file.path().string(), why);
        ASSERT_TRUE(json) << why;
        // Comparing with an empty list, instead of asking whether it is empty, makes a failure
        // print the missing handlers.
        EXPECT_EQ(unboundHandlers(*json, world.engine().ui().handlers()), std::vector<std::string>{})
            << file.path().filename();
    }
    // With no layout read, the loop would pass without checking anything.
    EXPECT_GT(layouts, 0);
}

// Tries the checker itself: one button's handler is registered and the other's is not, and just
// the unregistered one may be reported.
TEST(Layouts, ARenamedHandlerIsFound) {
    board::testing::BoardWorld world;
    const auto layout = platform::Json::parse(R"({"type": "panel", "name": "p", "children": [
        {"type": "button", "name": "undoBtn", "button": {"handler": "UI_Game_UndoButton"}},
        {"type": "button", "name": "hintBtn", "button": {"handler": "UI_Game_HintBtn"}}]})");
    EXPECT_EQ(unboundHandlers(layout, world.engine().ui().handlers()), std::vector<std::string>{"UI_Game_UndoButton"});
}

TEST(Layouts, EveryWidgetThePanelsLookUpIsThere) {
    board::testing::BoardWorld world;
    EXPECT_EQ(world.log().count("Widget not found=>"), 0);
    EXPECT_EQ(world.log().count("has no such component"), 0);
    // The two zero counts would also hold if no panel had been set up; the registered handlers
    // show that panels were.
    EXPECT_GT(world.ui().handlerNames().size(), 5u);
}

TEST(Layouts, TheMovesTextPulsesOnBeat) {
    board::testing::BoardWorld world;
    world.play(board::testing::preset({{1, 2}, {2, 1}, {}, {}}, 2));
    platform::Text* moves = world.ui().panel<flow::GameplayPanel>().movesText;
    ASSERT_NE(moves, nullptr);
    auto* animator = moves->getComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr) << "GamePlay.json gives movesText the Beat controller";
    animator->setTrigger("Beat");
    float peak = 0;
    // The pulse peaks somewhere inside these 15 frames, so the largest scale seen after a frame is
    // kept. The tolerance of 0.02 leaves room for a peak between two frames.
    for (int i = 0; i < 15; ++i) {
        world.stepFrames(1);
        peak = std::max(peak, moves->transform().localScale().x);
    }
    EXPECT_NEAR(peak, 1.15f, 0.02f);
    world.stepFrames(10);
    EXPECT_TRUE(animator->isInState("Idle"));
    EXPECT_FLOAT_EQ(moves->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(moves->transform().localScale().y, 1.0f);
}

}  // namespace
}  // namespace flow
