// The app's links file: the shipped one, and what a file that cannot give a link falls back on.
#include "flow/app_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "assets/content_copy.h"
#include "support/board_world.h"
#include "support/test_world.h"

namespace flow {
namespace {

// Feeds the settings reader files that are missing, damaged, partly usable or good, and compares
// both the values it returns and the lines it logs. The two table tests write each case to a
// temporary file and use a new world per case, so every log count starts at zero. Links to the app
// and the menu's values are logged under different prefixes and counted apart. The last two tests
// read the shipped file and start a whole game with a damaged one.
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.watersort.puzzle";

TEST(AppSettings, AFileThatCannotGiveALinkKeepsTheStorePage) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        const char* storeLink;
        int logLines;
    };
    // One line is logged per link that the file does not give: the plain http case loses only its
    // store link, so 1, while the case with just an app id lacks both links, so 2. That id still
    // shapes the store link.
    const Case cases[] = {
        {"missing", nullptr, kStorePage, 1},
        {"not json", "{\"storeLink\": ", kStorePage, 1},
        {"plain http", R"({"storeLink": "http://example.com/app", "downloadLink": "https://example.com/get"})", kStorePage, 1},
        {"own app", R"({"appId": "org.example.pour"})", "https://play.google.com/store/apps/details?id=org.example.pour", 2},
        {"own link", R"({"storeLink": "https://example.com/app", "downloadLink": "https://example.com/get"})",
         "https://example.com/app", 0},
    };
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "watersort_app_settings_test";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        platform::testing::TestWorld world;
        const std::filesystem::path file = dir / "settings.json";
        // The cases share one path, so the file of the case before, or of a run that was cut
        // short, must go first; otherwise the missing case would find one.
        std::filesystem::remove(file);
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the reader opens the file.
        if (c.text) std::ofstream(file) << c.text;
        const AppSettings settings = readAppSettings(file, world.engine().log());
        EXPECT_EQ(settings.storeLink, c.storeLink) << c.name;
        EXPECT_EQ(world.log().count("Settings unreadable=>"), c.logLines) << c.name;
    }
    std::filesystem::remove_all(dir);
}

TEST(AppSettings, TheMenusValuesKeepTheirBuiltInOnesWhenMissingOrBad) {
    struct Case {
        const char* name;
        const char* text;
        const char* facebookLink;
        const char* supportAddress;
        int facebookReward;
        int logLines;
    };
    // The table below keeps pointers into these strings, so this object has to outlive it.
    const AppSettings builtIn;
    // Six values are checked: three links, the support address and two rewards. The bad case
    // spoils each in its own way, such as a negative or a fractional reward, so it logs as many
    // lines as the empty file. A reward of 0 is accepted without a line.
    const Case cases[] = {
        {"none", "{}", builtIn.facebookLink.c_str(), builtIn.supportAddress.c_str(), 200, 6},
        {"bad", R"({"facebookLink": "http://fb.example", "supportAddress": "help?subject=x", "facebookReward": -5,
                    "instagramLink": 3, "privacyLink": "javascript:x", "instaReward": 1.5})",
         builtIn.facebookLink.c_str(), builtIn.supportAddress.c_str(), 200, 6},
        {"good", R"({"facebookLink": "https://fb.example/p", "instagramLink": "https://ig.example/p",
                     "privacyLink": "https://example.com/privacy", "supportAddress": "help@example.com",
                     "facebookReward": 50, "instaReward": 0})",
         "https://fb.example/p", "help@example.com", 50, 0},
    };
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "watersort_app_settings_menus";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        platform::testing::TestWorld world;
        const std::filesystem::path file = dir / "settings.json";
        std::ofstream(file) << c.text;
        const AppSettings settings = readAppSettings(file, world.engine().log());
        EXPECT_EQ(settings.facebookLink, c.facebookLink) << c.name;
        EXPECT_EQ(settings.supportAddress, c.supportAddress) << c.name;
        EXPECT_EQ(settings.facebookReward, c.facebookReward) << c.name;
        // The good file gives no store link, but that is logged under the other prefix and does
        // not count here.
        EXPECT_EQ(world.log().count("Settings value unusable=>"), c.logLines) << c.name;
    }
    std::filesystem::remove_all(dir);
}

TEST(AppSettings, TheShippedFileNamesTheAppsStorePage) {
    platform::testing::TestWorld world;
    const AppSettings settings = readAppSettings(std::string(WATERSORT_CONTENT_DIR) + "/settings.json", world.engine().log());
    EXPECT_EQ(settings.appId, AppSettings::kDefaultAppId);
    EXPECT_EQ(settings.storeLink, kStorePage);
    // The fallback is the same store page, so the link alone would not show that the file was
    // read; the two zero counts do.
    EXPECT_EQ(world.log().count("Settings unreadable=>"), 0);
    EXPECT_EQ(world.log().count("Settings value unusable=>"), 0);
}

// The menu's privacy notice, the settings panel and the rating prompt all show the app's links:
// the game reads the file once, so a broken one is one line, not one per panel.
TEST(AppSettings, TheGameReadsTheFileOnceForEveryPanel) {
    assets::testing::ContentCopy content;
    // The text breaks off after the key, so it cannot be parsed. Only the copy is changed, and it
    // must be written before the world starts and reads it.
    content.write("settings.json", "{\"storeLink\": ");
    board::testing::BoardWorld world(true, content.dir());
    EXPECT_EQ(world.log().count("Settings unreadable=>"), 1);
}

}  // namespace
}  // namespace flow
