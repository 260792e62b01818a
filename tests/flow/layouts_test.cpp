// Every panel layout against the code: each button's handler is registered by a panel, and every
// widget the panels look up is in the layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/content_files.h"
#include "platform/ui/ui.h"
#include "support/board_world.h"

namespace flow {
namespace {

// The handler names of the layout's buttons that nothing registered.
std::vector<std::string> unboundHandlers(const platform::Json& node, const platform::UiHandlers& handlers) {
    std::vector<std::string> unbound;
    if (node.contains("button") && node["button"].contains("handler")) {
        const std::string name = node["button"]["handler"].get<std::string>();
        if (!handlers.has(name)) unbound.push_back(name);
    }
    for (const platform::Json& child : node.value("children", platform::Json::array())) {
        const auto more = unboundHandlers(child, handlers);
        unbound.insert(unbound.end(), more.begin(), more.end());
    }
    return unbound;
}

TEST(Layouts, EveryButtonOfEveryLayoutCallsARegisteredHandler) {
    board::testing::BoardWorld world;
    int layouts = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::string(WATERSORT_CONTENT_DIR) + "/ui")) {
        if (file.path().extension() != ".json") continue;
        ++layouts;
        std::string why;
        const auto json = board::readJsonFile(file.path().string(), why);
        ASSERT_TRUE(json) << why;
        EXPECT_EQ(unboundHandlers(*json, world.engine().ui().handlers()), std::vector<std::string>{})
            << file.path().filename();
    }
    EXPECT_GT(layouts, 0);
}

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
    EXPECT_GT(world.ui().handlerNames().size(), 5u);
}

}  // namespace
}  // namespace flow
