// The background themes as the board takes them: the content's table sets how many there are (a
// stored or chosen theme past it falls back or is refused), and a broken table leaves the
// built-in six, with one line saying why.
#include "board/themes.h"

#include <gtest/gtest.h>

#include <string>

#include "assets/content_copy.h"
#include "board/main_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/json.h"
#include "platform/storage/pref_store.h"
#include "support/board_world.h"

namespace board {
namespace {

using assets::testing::ContentCopy;
using testing::BoardWorld;

// A themes file of `count` themes, the built-in looks over again.
std::string themesFile(int count) {
    platform::Json themes = platform::Json::array();
    const auto hex = [](platform::Color c) {
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                      static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
        return std::string(text);
    };
    for (int n = 1; n <= count; ++n) {
        const ThemeLook& look = builtInThemes().look((n - 1) % builtInThemes().count() + 1);
        themes.push_back({{"name", "Theme " + std::to_string(n)}, {"top", hex(look.top)}, {"middle", hex(look.middle)},
                          {"bottom", hex(look.bottom)}, {"light", hex(look.light)}});
    }
    return platform::Json{{"themes", themes}}.dump();
}

std::string background(BoardWorld& world) {
    return world.scene().find("Background")->getComponent<platform::SpriteRenderer>()->sprite;
}

TEST(Themes, TheShippedTableStartsWithTheBuiltInLooks) {
    const auto shipped = readContentFile<std::vector<ThemeLook>>(std::string(WATERSORT_CONTENT_DIR) + "/themes.json", readThemes);
    ASSERT_TRUE(shipped) << shipped.error;
    // A broken file then loses none of the looks the game had.
    ASSERT_GE(shipped.value->size(), builtInThemes().looks.size());
    for (int n = 1; n <= builtInThemes().count(); ++n) {
        SCOPED_TRACE(n);
        const ThemeLook& file = (*shipped.value)[static_cast<size_t>(n - 1)];
        const ThemeLook& built = builtInThemes().look(n);
        EXPECT_EQ(file.top, built.top);
        EXPECT_EQ(file.middle, built.middle);
        EXPECT_EQ(file.bottom, built.bottom);
        EXPECT_EQ(file.light, built.light);
    }
}

TEST(Themes, TheTableSetsTheCountAStoredOrChosenThemeMayReach) {
    for (const int count : {3, 8}) {
        SCOPED_TRACE(count);
        const ContentCopy content;
        content.write("themes.json", themesFile(count));
        BoardWorld world(true, content.dir());
        MainManager& main = *MainManager::instance();
        main.NewItemUsing(MainManager::kThemeCategory, count);
        EXPECT_EQ(MainManager::pickedItemNum[1], count);
        EXPECT_EQ(world.engine().prefs().getIntList("PickedItemNum").at(1), count);
        EXPECT_EQ(background(world), themeSprite(count));
        main.NewItemUsing(MainManager::kThemeCategory, count + 1);
        EXPECT_EQ(MainManager::pickedItemNum[1], count);
        EXPECT_EQ(world.log().count("Theme not found=>" + std::to_string(count + 1)), 1);

        // One past the table, stored: the next start takes the fallback, as it says.
        world.engine().prefs().setIntList("PickedItemNum", {1, count + 1});
        world.restart();
        EXPECT_EQ(MainManager::pickedItemNum[1], kFallbackTheme);
        EXPECT_TRUE(world.log().contains("Stored value out of range=>PickedItemNum[1] " + std::to_string(count + 1) +
                                         ", using 2"));
    }
}

TEST(Themes, TheBackgroundShowsTheStoredThemeFromTheStart) {
    struct Case {
        int stored, shown;
    };
    for (const Case c : {Case{3, 3}, Case{6, 6}, Case{99, kFallbackTheme}}) {
        SCOPED_TRACE(c.stored);
        BoardWorld world;
        world.engine().prefs().setIntList("PickedItemNum", {1, c.stored});
        MainManager::pickedItemNum = {0, 0};  // as a new run of the game starts
        world.restart();
        EXPECT_EQ(background(world), themeSprite(c.shown));
    }
}

TEST(Themes, ABrokenOrMissingTableLeavesTheBuiltInSixAndSaysWhyOnce) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* why;
    };
    const Case cases[] = {
        {"no file", nullptr, "themes.json"},
        {"not JSON", "{\"themes\": [", "themes.json"},
        {"no themes", R"({"themes": []})", "themes.json: themes: no themes"},
        {"a bad colour", R"({"themes": [{"top": "#000000", "middle": "#000000", "bottom": "#000000", "light": "#000000"},
                                        {"top": "#000000", "middle": "#000000", "bottom": "#000000", "light": "blue"}]})",
         "themes.json: themes[1].light: not a #RRGGBB colour"},
        {"a colour missing", R"({"themes": [{"top": "#000000", "middle": "#000000", "bottom": "#000000"}]})",
         "themes.json: themes[0]: missing \"light\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentCopy content;
        if (c.text)
            content.write("themes.json", c.text);
        else
            content.remove("themes.json");
        BoardWorld world(true, content.dir());
        MainManager& main = *MainManager::instance();
        main.NewItemUsing(MainManager::kThemeCategory, 6);
        EXPECT_EQ(MainManager::pickedItemNum[1], 6);
        main.NewItemUsing(MainManager::kThemeCategory, 7);
        EXPECT_EQ(MainManager::pickedItemNum[1], 6);
        EXPECT_TRUE(world.log().contains("Theme not found=>7"));
        EXPECT_EQ(world.log().count("Themes unusable, drawing the built-in ones=>"), 1);
        EXPECT_TRUE(world.log().contains(c.why));
    }
}

}  // namespace
}  // namespace board
