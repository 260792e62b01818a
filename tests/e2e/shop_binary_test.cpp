// The shop in the built game, pressed like a player: coins set, the shop opened from the menu, a
// tube skin bought and the board played in it (checked by its pixels); a theme chosen shows on
// the first frame of the next start.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "screenshot_pixels.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using e2e::GameRun;

// Every run here uses the one folder dir_/data and none starts from a copy, so each run continues
// from what the last one stored. The order setup, first board, purchase, theme, next start
// therefore matters.
class ShopBinary : public e2e::ScratchTest {
protected:
    ShopBinary() : ScratchTest("watersort-shop-") {}
    GameRun run(const std::vector<std::string>& script) {
        return e2e::runGame(dir_, script, "--data-dir '" + (dir_ / "data").string() + "'");
    }
    std::string shot(const std::string& name) const { return (dir_ / name).string(); }
};

// Adds up the three channel differences: #2E1238 against #16244A gives 24 + 18 + 18 = 60, and
// equal colours give 0.
int difference(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST_F(ShopBinary, ASkinBoughtInTheShopDrawsTheTubesAndAChosenThemeShowsOnTheFirstFrameOfTheNextStart) {
    // Theme5 stored as 0 marks that theme as owned, so the later press on it only has to pick it.
    // The 1000 coins are what the purchase below is counted from.
    const GameRun setup = run({Json{{"setPref",
                                     {{"IsTutorialPlayed", 1}, {"PrivacyAccepted", 1}, {"ModeNotif", 2}, {"IsReviewed", 1},
                                      {"Currency_1", 1000.0}, {"Theme5", 0}}}}
                                   .dump()});
    ASSERT_EQ(setup.exitCode, 0) << setup.err;
    // The screenshot is left out because each run adds its own under another name.
    const std::vector<std::string> playAndShoot = {R"({"waitSeconds": 1.2})", R"({"press": "mmPlayBtn"})",
                                                   R"({"waitSeconds": 1})", R"({"dump": {"geometry": true}})"};

    std::vector<std::string> before = playAndShoot;
    before.push_back(Json{{"screenshot", shot("before.png")}}.dump());
    const GameRun first = run(before);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.dumps.size(), 1u) << first.out;
    ASSERT_TRUE(first.dumps[0].contains("tubes")) << first.dumps[0].dump();

    std::vector<std::string> buy = {R"({"waitSeconds": 1.2})", R"({"press": "mmShopBtn"})", R"({"press": "tubesPanel1Btn"})",
                                    R"({"waitSeconds": 1.5})", R"({"press": "shCloseBtn"})",
                                    R"({"dump": {"prefs": ["Currency_1", "PickedItemNum"]}})"};
    // The first step, the wait on the menu, is skipped because this script has already done its
    // own.
    buy.insert(buy.end(), playAndShoot.begin() + 1, playAndShoot.end());
    buy.push_back(Json{{"screenshot", shot("after.png")}}.dump());
    const GameRun bought = run(buy);
    ASSERT_EQ(bought.exitCode, 0) << bought.err;
    // The first dump holds the prefs once the shop is closed, the second the board's geometry.
    ASSERT_EQ(bought.dumps.size(), 2u) << bought.out;
    // 1000 - 600 for the skin; this number is fixed here, so it must follow the price in the
    // shop's content.
    EXPECT_EQ(bought.dumps[0]["prefs"]["Currency_1"], 400);
    // PickedItemNum holds the tube first and the theme second. Any skin from 2 to 9 will do, as
    // tube 1 is the one owned without buying.
    const int skin = bought.dumps[0]["prefs"]["PickedItemNum"][0];
    EXPECT_GE(skin, 2);
    EXPECT_LE(skin, 9);
    EXPECT_TRUE(bought.dumps[1]["isGameplaying"].get<bool>());

    // The same level, the same liquid, another glass: the tubes' pixels changed, the rest did not.
    const e2e::Pixels a = e2e::readScreenshot(shot("before.png"));
    const e2e::Pixels b = e2e::readScreenshot(shot("after.png"));
    ASSERT_GT(a.width, 0);
    ASSERT_EQ(a.width, b.width);
    // The first run's positions are used to sample both pictures, so both boards must have the
    // same tubes.
    const Json& tubes = first.dumps[0]["tubes"];
    ASSERT_EQ(tubes.size(), bought.dumps[1]["tubes"].size());
    int samples = 0, changed = 0;
    for (const Json& tube : tubes) {
        const Json& screen = tube["screen"];
        const double cx = screen["centre"][0], cy = screen["centre"][1], top = screen["mouth"][1];
        // The mouth is half a tube above the centre: with the centre at 500 and the mouth at 400,
        // rows 394 to 606 are sampled, 45 pixels to each side.
        const double half = cy - top;
        for (double y = top - 6; y <= cy + half + 6; y += 3)
            for (double x = cx - 0.45 * half; x <= cx + 0.45 * half; x += 3, ++samples)
                changed += difference(a.at(x, y), b.at(x, y)) > 30 ? 1 : 0;
    }
    std::printf("skin %d: %d of %d tube pixels changed\n", skin, changed, samples);
    // More than one sample in fifty must differ, and with no samples at all 0 > 0 fails too.
    EXPECT_GT(changed, samples / 50) << changed << " of " << samples << " tube pixels changed";
    EXPECT_EQ(difference(a.at(4, a.height / 2), b.at(4, b.height / 2)), 0) << "the background stayed";

    // A theme chosen in the shop is the one drawn from the next start's first frame.
    const GameRun theme = run({R"({"waitSeconds": 1.2})", R"({"press": "mmShopBtn"})", R"({"press": "shThemesTab"})",
                               R"({"press": "shopTheme5"})", R"({"press": "shCloseBtn"})",
                               R"({"dump": {"prefs": ["PickedItemNum"]}})"});
    ASSERT_EQ(theme.exitCode, 0) << theme.err;
    // Picking a theme must leave the bought skin in place.
    EXPECT_EQ(theme.dumps.at(0)["prefs"]["PickedItemNum"], Json::parse("[" + std::to_string(skin) + ",5]"));
    // No wait comes before the screenshot, so a theme applied late would be caught.
    const GameRun next = run({R"({"restartLevel": true})", Json{{"screenshot", shot("first.png")}}.dump()});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    const e2e::Pixels c = e2e::readScreenshot(shot("first.png"));
    // Theme 5's backdrop (#2E1238) under its faint pattern, not theme 2's (#16244A).
    const std::array<int, 3> side = c.at(4, c.height / 2);
    // The two backdrops are 60 apart, so a limit of 40 leaves room for the pattern and still
    // rejects theme 2's plain colour.
    EXPECT_LT(difference(side, {0x2E, 0x12, 0x38}), 40) << side[0] << "," << side[1] << "," << side[2];
    EXPECT_GT(difference(a.at(4, a.height / 2), side), 40);
}

}  // namespace
