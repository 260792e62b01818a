// The background themes as the board takes them: the content's table sets how many there are (a
// stored or chosen theme past it falls back or is refused), a theme is read with its gradient and
// layers, and a broken table leaves the built-in ones, with one line saying why.
#include "board/themes.h"

#include <gtest/gtest.h>

#include <string>

#include "assets/content_copy.h"
#include "board/main_manager.h"
#include "data/data_class.h"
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

// A themes file of `count` plain themes.
std::string themesFile(int count) {
    // The themes differ only in name and carry just a name, a backdrop and a two-stop gradient, so
    // a file made here tests the count and nothing about layers.
    platform::Json themes = platform::Json::array();
    // Names count from 1 as theme numbers do, so "Theme 3" sits at index 2 of the array.
    for (int n = 1; n <= count; ++n)
        themes.push_back({{"name", "Theme " + std::to_string(n)}, {"backdrop", "#102030"},
                          {"gradient", {"#000000", "#FFFFFF"}}});
    // The inner pair starts with a string, so the braces build an object, {"themes": [...]},
    // rather than a nested array.
    return platform::Json{{"themes", themes}}.dump();
}

// Reads the sprite name from the scene itself rather than from MainManager, so a test can tell a
// pick that was merely recorded from one that is drawn. The result is compared with
// themeSprite(n).
std::string background(BoardWorld& world) {
    return world.scene().find("Background")->getComponent<platform::SpriteRenderer>()->sprite;
}

// Two independent tables, the content file and the one compiled in, are held to the same count and
// then compared entry by entry. Both sizes are asserted before the loop, because the loop runs to
// the built-in count while indexing the file's vector.
TEST(Themes, TheShippedTableHoldsEveryThemeAPlayerCanOwnAndTheBuiltInOnesKeepItsColours) {
    const auto shipped = readContentFile<std::vector<ThemeLook>>(std::string(WATERSORT_CONTENT_DIR) + "/themes.json", readThemes);
    ASSERT_TRUE(shipped) << shipped.error;
    ASSERT_EQ(static_cast<int>(shipped.value->size()), data::DataClass::kThemeCount);
    // A broken file then still shows each theme in its own colours.
    ASSERT_EQ(builtInThemes().count(), data::DataClass::kThemeCount);
    // look() takes a theme number starting at 1, while the file's vector starts at 0, hence n - 1
    // there.
    for (int n = 1; n <= builtInThemes().count(); ++n) {
        SCOPED_TRACE(n);
        const ThemeLook& file = (*shipped.value)[static_cast<size_t>(n - 1)];
        const ThemeLook& built = builtInThemes().look(n);
        EXPECT_EQ(file.name, built.name);
        EXPECT_EQ(file.backdrop, built.backdrop);
        EXPECT_EQ(file.stops, built.stops);
        // Layers are the one permitted difference: the built-in looks must have none, and the
        // file's layers are not compared, so a theme can gain shapes in the content without
        // touching the built-in table.
        EXPECT_TRUE(built.layers.empty());
    }
}

// The first layer sets all its fields to distinct values, so a swapped field shows up; the second
// gives just kind and colour, so the rest must come from defaults.
TEST(Themes, AThemeIsReadWithItsGradientAndLayers) {
    const auto read = readThemes(platform::Json::parse(R"({"themes": [
        {"name": "Sea", "backdrop": "#102030", "gradient": ["#FF0000", "#00FF00", "#0000FF"],
         "layers": [{"kind": "bubbles", "color": "#FFFFFF", "alpha": 0.5, "count": 7, "size": 0.25, "seed": 3,
                     "band": [0.2, 0.9], "angle": 30},
                    {"kind": "rays", "color": "#000000"}]}]})"));
    ASSERT_TRUE(read) << read.error;
    const ThemeLook& sea = read.value->at(0);
    EXPECT_EQ(sea.name, "Sea");
    // Each pair of hex digits is one byte: 10, 20 and 30 are 16, 32 and 48, in the order red,
    // green, blue.
    EXPECT_EQ(sea.backdrop, platform::Color::fromBytes(16, 32, 48));
    // The stops must keep the order of the text, since a gradient read in another order would be a
    // different picture.
    EXPECT_EQ(sea.stops, (std::vector<platform::Color>{platform::Color::fromBytes(255, 0, 0),
                                                        platform::Color::fromBytes(0, 255, 0),
                                                        platform::Color::fromBytes(0, 0, 255)}));
    ASSERT_EQ(sea.layers.size(), 2u);
    const ThemeLayer& bubbles = sea.layers[0];
    EXPECT_EQ(bubbles.kind, ThemeShape::Bubbles);
    // A layer has no alpha member of its own to check: the "alpha" field ends up in the colour's
    // fourth component.
    EXPECT_FLOAT_EQ(bubbles.color.a, 0.5f);
    EXPECT_EQ(bubbles.count, 7);
    EXPECT_FLOAT_EQ(bubbles.size, 0.25f);
    EXPECT_EQ(bubbles.seed, 3);
    // The band [0.2, 0.9] is split into two members, its first number as top and its second as
    // bottom.
    EXPECT_FLOAT_EQ(bubbles.top, 0.2f);
    EXPECT_FLOAT_EQ(bubbles.bottom, 0.9f);
    EXPECT_FLOAT_EQ(bubbles.angle, 30);
    // What is left out takes its default.
    const ThemeLayer& rays = sea.layers[1];
    EXPECT_EQ(rays.kind, ThemeShape::Rays);
    EXPECT_FLOAT_EQ(rays.color.a, 1);
    // Compared with a default-built ThemeLayer instead of a number, so the default can be retuned
    // without editing this test.
    EXPECT_EQ(rays.count, ThemeLayer{}.count);
    // Without a band the layer spans the full range from 0 to 1.
    EXPECT_FLOAT_EQ(rays.top, 0);
    EXPECT_FLOAT_EQ(rays.bottom, 1);
    // Each name must lead to a shape and back to the same text. themeShapeOf has to know each
    // listed name, since its result is dereferenced here.
    for (const char* name : kThemeShapeNames) EXPECT_STREQ(themeShapeName(*themeShapeOf(name)), name);
}

// Running with 3 and with 8 themes shows that the limit follows the table in the content directory
// and not a constant.
TEST(Themes, TheTableSetsTheCountAStoredOrChosenThemeMayReach) {
    for (const int count : {3, 8}) {
        SCOPED_TRACE(count);
        const ContentCopy content;
        // The table has to be in the directory before the world is built from it on the next line.
        content.write("themes.json", themesFile(count));
        BoardWorld world(true, content.dir());
        MainManager& main = *MainManager::instance();
        // The last theme of the table is accepted, and the pick must reach three places: the
        // static list, the stored list and the drawn background. Index 1 of the list is the theme.
        main.NewItemUsing(MainManager::kThemeCategory, count);
        EXPECT_EQ(MainManager::pickedItemNum[1], count);
        EXPECT_EQ(world.engine().prefs().getIntList("PickedItemNum").at(1), count);
        EXPECT_EQ(background(world), themeSprite(count));
        // One past the end is refused: with 3 themes, picking 4 leaves 3 in use and logs the
        // number once.
        main.NewItemUsing(MainManager::kThemeCategory, count + 1);
        EXPECT_EQ(MainManager::pickedItemNum[1], count);
        EXPECT_EQ(world.log().count("Theme not found=>" + std::to_string(count + 1)), 1);

        // One past the table, stored: the next start takes the fallback, as it says.
        world.engine().prefs().setIntList("PickedItemNum", {1, count + 1});
        // A stored value takes another path than a pick: instead of being refused with the old one
        // kept, it is replaced by kFallbackTheme. The logged "using 2" ties that constant to 2,
        // which even the table of 3 contains.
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
    // 3 and 6 are shown as stored, so the start does not simply draw a fixed theme; 99 lies past
    // the table and must show the fallback.
    for (const Case c : {Case{3, 3}, Case{6, 6}, Case{99, kFallbackTheme}}) {
        SCOPED_TRACE(c.stored);
        BoardWorld world;
        // The theme is the second entry; the first is kept at 1 so that just the theme varies
        // between cases.
        world.engine().prefs().setIntList("PickedItemNum", {1, c.stored});
        world.engine().prefs().setInt("Theme" + std::to_string(c.stored), 0);  // owned, as a theme in use is
        MainManager::pickedItemNum = {0, 0};  // as a new run of the game starts
        world.restart();
        EXPECT_EQ(background(world), themeSprite(c.shown));
    }
}

// One bad entry discards the whole file: the good first theme is not kept on its own, and the
// built-in table takes over complete.
TEST(Themes, ABrokenOrMissingTableLeavesTheBuiltInOnesAndSaysWhyOnce) {
    struct Case {
        const char* name;
        const char* theme;  // the second theme's entry after a good first one; null: no file
        // A part of the logged line that must be present. It names the place of the error, and
        // since the bad entry follows a good one, that place is themes[1].
        const char* why;
    };
    // Each row breaks one rule, so the reason it gives is the one expected. The misspelt layer
    // field also lacks "color", yet "colour" is what gets reported: unknown fields come before
    // missing ones, which points at the typo itself.
    const Case cases[] = {
        {"no file", nullptr, "themes.json"},
        {"a bad colour", R"({"name": "B", "backdrop": "blue", "gradient": ["#000000", "#000000"]})",
         "themes.json: themes[1].backdrop: not a #RRGGBB colour"},
        {"no backdrop", R"({"name": "B", "gradient": ["#000000", "#000000"]})", "themes[1]: missing \"backdrop\""},
        {"no name", R"({"backdrop": "#000000", "gradient": ["#000000", "#000000"]})", "themes[1]: missing \"name\""},
        {"one stop", R"({"name": "B", "backdrop": "#000000", "gradient": ["#000000"]})",
         "themes[1].gradient: not 2 to 16 colours"},
        {"a bad stop", R"({"name": "B", "backdrop": "#000000", "gradient": ["#000000", 7]})",
         "themes[1].gradient[1]: not a colour text"},
        {"an unknown field", R"({"name": "B", "backdrop": "#000000", "gradient": ["#000000", "#000000"], "light": "#FFFFFF"})",
         "themes[1]: unknown field \"light\""},
        {"an unknown kind", R"({"name": "B", "backdrop": "#000000", "gradient": ["#000000", "#000000"],
                                 "layers": [{"kind": "clouds", "color": "#FFFFFF"}]})",
         "themes[1].layers[0].kind: unknown shape \"clouds\""},
        {"a layer without a colour", R"({"name": "B", "backdrop": "#000000", "gradient": ["#000000", "#000000"],
                                          "layers": [{"kind": "dots"}]})",
         "themes[1].layers[0]: missing \"color\""},
        {"an alpha past 1", R"({"name": "B", "backdrop": "#000000", "gradient": ["#000000", "#000000"],
                                 "layers": [{"kind": "dots", "color": "#FFFFFF", "alpha": 1.5}]})",
         "themes[1].layers[0].alpha: not between 0 and 1"},
        {"no shapes", R"({"name": "B", "backdrop": "#000000", "gradient": ["#000000", "#000000"],
                           "layers": [{"kind": "dots", "color": "#FFFFFF", "count": 0}]})",
         "themes[1].layers[0].count: not between 1 and 400"},
        {"a band upside down", R"({"name": "B", "backdrop": "#000000", "gradient": ["#000000", "#000000"],
                                    "layers": [{"kind": "dots", "color": "#FFFFFF", "band": [0.8, 0.2]}]})",
         "themes[1].layers[0].band: not [top, bottom] with 0 <= top < bottom <= 1"},
        {"a misspelt layer field", R"({"name": "B", "backdrop": "#000000", "gradient": ["#000000", "#000000"],
                                        "layers": [{"kind": "dots", "colour": "#FFFFFF"}]})",
         "themes[1].layers[0]: unknown field \"colour\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentCopy content;
        // A null theme is the case without a file; otherwise the entry is spliced in after theme A
        // to make a table of two.
        if (c.theme)
            content.write("themes.json", std::string(R"({"themes": [{"name": "A", "backdrop": "#000000",
                                                                      "gradient": ["#000000", "#000000"]}, )") +
                                             c.theme + "]}");
        else
            content.remove("themes.json");
        BoardWorld world(true, content.dir());
        MainManager& main = *MainManager::instance();
        // The limit must now be the built-in count. Picking that number succeeds and the next one
        // is refused, which a table read only up to its error would not give.
        const int count = builtInThemes().count();
        main.NewItemUsing(MainManager::kThemeCategory, count);
        EXPECT_EQ(MainManager::pickedItemNum[1], count);
        main.NewItemUsing(MainManager::kThemeCategory, count + 1);
        EXPECT_EQ(MainManager::pickedItemNum[1], count);
        EXPECT_TRUE(world.log().contains("Theme not found=>" + std::to_string(count + 1)));
        // Still a single line after the start and both picks, so the fallback is not reported
        // again on use.
        EXPECT_EQ(world.log().count("Themes unusable, drawing the built-in ones=>"), 1);
        EXPECT_TRUE(world.log().contains(c.why)) << c.why;
    }
}

}  // namespace
}  // namespace board
