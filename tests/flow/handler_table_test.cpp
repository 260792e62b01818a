// Handler tables of every kind: registered together, reachable by buttons, taken back together.
#include "flow/handler_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flow {
namespace {

// Registers tables of plain, integer and text handlers through one HandlerRegistry and calls them
// by name, as buttons would. LevelsPanel writes down each call with its argument, so one
// comparison checks which methods ran and in what order. When the registry goes out of scope it
// takes back the names it added, so the UiHandlers must outlive it; an entry set directly on the
// handlers stays.
struct LevelsPanel {
    std::vector<std::string> calls;
    void back() { calls.push_back("back"); }
    void level(int n) { calls.push_back("level " + std::to_string(n)); }
    void share(const std::string& where) { calls.push_back("share " + where); }
};

TEST(HandlerTable, TablesOfEachKindRegisterAndLeaveTogether) {
    platform::UiHandlers handlers;
    handlers.set("Other", [] {});
    LevelsPanel panel;
    {
        // The inner block ends the registry's life, so the checks after it see the handlers as
        // they are once it is gone.
        HandlerRegistry registry(handlers);
        static constexpr Handler<LevelsPanel> plain[] = {{"UI_Lvl_Back", &LevelsPanel::back}};
        static constexpr IntHandler<LevelsPanel> ints[] = {{"UI_Lvl_Btn", &LevelsPanel::level}};
        // UI_Lvl_Btn is also in the integer table. The kinds are looked up separately, so the same
        // name may stand in both, and names() lists it twice.
        static constexpr TextHandler<LevelsPanel> texts[] = {{"UI_Share_Btn", &LevelsPanel::share},
                                                             {"UI_Lvl_Btn", &LevelsPanel::share}};
        registry.add(panel, plain);
        registry.add(panel, ints);
        registry.add(panel, texts);
        EXPECT_EQ(registry.names(), (std::vector<std::string>{"UI_Lvl_Back", "UI_Lvl_Btn", "UI_Share_Btn", "UI_Lvl_Btn"}));
        (*handlers.find("UI_Lvl_Back"))();
        (*handlers.findInt("UI_Lvl_Btn"))(7);
        (*handlers.findText("UI_Share_Btn"))("Facebook");
        (*handlers.findText("UI_Lvl_Btn"))("x");
        EXPECT_EQ(panel.calls, (std::vector<std::string>{"back", "level 7", "share Facebook", "share x"}));
    }
    EXPECT_FALSE(handlers.has("UI_Lvl_Back"));
    EXPECT_FALSE(handlers.hasInt("UI_Lvl_Btn"));
    EXPECT_FALSE(handlers.hasText("UI_Share_Btn"));
    EXPECT_FALSE(handlers.hasText("UI_Lvl_Btn"));
    EXPECT_TRUE(handlers.has("Other")) << "what others registered stays";
}

}  // namespace
}  // namespace flow
