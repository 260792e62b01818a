// The shop in the built game, killed (SIGKILL) at its store writes: a purchase, a gem package and a
// power-up pack each spend and pay in one commit, so after any kill the coins, gems, undos and
// items add up: what was stored before plus what was paid, nothing lost and nothing paid twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using e2e::GameRun;

// What the shipped shop asks, read from the content so a new price list keeps the test true.
struct Prices {
    std::vector<double> tubes, themes;
    double packageGems = 0, packageCoins = 0, packGems = 0;
    int packUndos = 0;
};

Prices shippedPrices() {
    const Json shop = Json::parse(e2e::readAll(fs::path(WATERSORT_CONTENT_DIR) / "economy.json"))["shop"];
    Prices p;
    p.tubes = shop["tubePages"][0]["buyPrices"].get<std::vector<double>>();
    p.themes = shop["themePages"][0]["buyPrices"].get<std::vector<double>>();
    p.packageGems = shop["gemPackages"][0]["gems"];
    p.packageCoins = shop["gemPackages"][0]["coins"];
    p.packGems = shop["powerUpPacks"][0]["gems"];
    p.packUndos = shop["powerUpPacks"][0]["added"];
    return p;
}

std::vector<std::string> trackedKeys() {
    std::vector<std::string> keys = {"Currency_1", "Currency_2", "UndoMoves", "PickedItemNum"};
    for (int n = 1; n <= 9; ++n) {
        keys.push_back("Tube" + std::to_string(n));
        keys.push_back("Theme" + std::to_string(n));
    }
    return keys;
}

std::string dumpLine() { return Json{{"dump", {{"prefs", trackedKeys()}}}}.dump(); }

// What a dump shows, counted: items bought on the first tube and theme pages, packages, packs.
struct Progress {
    double coins = 0, gems = 0;
    int undos = 0, tubes = 0, themes = 0;
    std::vector<int> picked;
    std::vector<int> ownedTubes, ownedThemes;
};

Progress progressOf(const Json& prefs) {
    Progress p;
    p.coins = prefs["Currency_1"].is_number() ? prefs["Currency_1"].get<double>() : 0;
    p.gems = prefs["Currency_2"].is_number() ? prefs["Currency_2"].get<double>() : 0;
    p.undos = prefs["UndoMoves"].is_number() ? prefs["UndoMoves"].get<int>() : 0;
    if (prefs["PickedItemNum"].is_array()) p.picked = prefs["PickedItemNum"].get<std::vector<int>>();
    for (int n = 1; n <= 9; ++n) {
        const Json& tube = prefs["Tube" + std::to_string(n)];
        const Json& theme = prefs["Theme" + std::to_string(n)];
        if ((tube.is_null() && n == 1) || (tube.is_number() && tube.get<int>() == 0)) p.ownedTubes.push_back(n);
        if ((theme.is_null() && n == 2) || (theme.is_number() && theme.get<int>() == 0)) p.ownedThemes.push_back(n);
    }
    p.tubes = static_cast<int>(p.ownedTubes.size()) - 1;
    p.themes = static_cast<int>(p.ownedThemes.size()) - 1;
    return p;
}

class ShopStore : public e2e::ScratchTest {
protected:
    ShopStore() : ScratchTest("watersort-shop-store-") {}

    // Enough for a second skin when a killed run is played again.
    static constexpr double kCoins = 1300, kGems = 350;
    static constexpr int kUndos = 5;
    const Prices prices = shippedPrices();

    GameRun run(const fs::path& data, const std::vector<std::string>& script, long killAt) {
        return e2e::runGame(dir_, script, "--data-dir '" + data.string() + "'",
                            "WATERSORT_KILL_AT_WRITE=" + std::to_string(killAt));
    }
    fs::path fixture(double coins, double gems) {
        const fs::path data = dir_ / "fixture";
        fs::remove_all(data);
        const GameRun setup = run(data,
                                  {Json{{"setPref",
                                         {{"IsTutorialPlayed", 1}, {"PrivacyAccepted", 1}, {"ModeNotif", 2}, {"IsReviewed", 1},
                                          {"Currency_1", coins}, {"Currency_2", gems}, {"UndoMoves", kUndos}}}}
                                       .dump()},
                                  0);
        EXPECT_EQ(setup.exitCode, 0) << setup.err;
        return data;
    }
    fs::path copyOf(const fs::path& from, const std::string& name) {
        const fs::path data = dir_ / name;
        fs::remove_all(data);
        fs::copy(from, data, fs::copy_options::recursive);
        return data;
    }
    // The store as a fresh start reads it (a start writes none of these keys).
    Progress stored(const fs::path& data) {
        const GameRun look = run(data, {dumpLine()}, 0);
        EXPECT_EQ(look.exitCode, 0) << look.err;
        if (look.dumps.empty()) return {};
        for (const Json& line : look.dumps[0]["log"])
            EXPECT_EQ(line.get<std::string>().find("Stored selection locked"), std::string::npos) << line;
        return progressOf(look.dumps[0]["prefs"]);
    }
    // Everything spent was paid for and everything paid was spent for: the balances follow from
    // the items owned, the packs (undos) and the packages (the gems left).
    void expectWhole(const Progress& p, double coins0, double gems0) {
        double itemCoins = 0;
        for (int k = 1; k <= p.tubes; ++k) itemCoins += prices.tubes[static_cast<size_t>(k)];
        for (int k = 1; k <= p.themes; ++k) itemCoins += prices.themes[static_cast<size_t>(k)];
        ASSERT_EQ((p.undos - kUndos) % prices.packUndos, 0) << p.undos;
        const int packs = (p.undos - kUndos) / prices.packUndos;
        const double packageGems = gems0 - p.gems - packs * prices.packGems;
        ASSERT_GE(packageGems, 0) << "gems " << p.gems << ", packs " << packs;
        const double packages = packageGems / prices.packageGems;
        ASSERT_EQ(packages, std::floor(packages)) << "gems " << p.gems;
        EXPECT_EQ(p.coins, coins0 - itemCoins + packages * prices.packageCoins)
            << p.tubes << " tubes, " << p.themes << " themes, " << packages << " packages";
        EXPECT_GE(p.coins, 0);
        ASSERT_EQ(p.picked.size(), 2u);
        EXPECT_NE(std::find(p.ownedTubes.begin(), p.ownedTubes.end(), p.picked[0]), p.ownedTubes.end()) << p.picked[0];
        EXPECT_NE(std::find(p.ownedThemes.begin(), p.ownedThemes.end(), p.picked[1]), p.ownedThemes.end()) << p.picked[1];
    }
    static int steps(const Progress& p, double gems0, const Prices& prices) {
        return p.tubes + p.themes + static_cast<int>(std::lround(gems0 - p.gems) / prices.packageGems);
    }
};

// A purchase, a package and a pack, killed before each write in turn.
TEST_F(ShopStore, AKillAtAnyWriteOfAPurchaseAPackageOrAPackLeavesTheBalancesWhole) {
    const fs::path start = fixture(kCoins, kGems);
    const std::vector<std::string> script = {
        R"({"waitSeconds": 1.2})",      R"({"press": "mmShopBtn"})",   R"({"press": "tubesPanel1Btn"})",
        R"({"waitSeconds": 1.2})",      R"({"press": "shPremiumTab"})", R"({"press": "gemsToCoins1"})",
        R"({"waitSeconds": 3})",        R"({"press": "gemsToPowerup1"})", dumpLine()};
    int kills = 0;
    std::vector<int> stagesSeen(4, 0);
    for (long n = 1;; ++n) {
        SCOPED_TRACE("killed at write " + std::to_string(n));
        ASSERT_LT(n, 200) << "the script never ended";
        const fs::path data = copyOf(start, "run");
        const GameRun killed = run(data, script, n);
        const Progress p = stored(data);
        expectWhole(p, kCoins, kGems);
        // One of the four stages, in order: nothing, the skin, the coins, the undos.
        const int stage = p.tubes == 0 ? 0 : p.gems == kGems ? 1 : p.undos == kUndos ? 2 : 3;
        ++stagesSeen[static_cast<size_t>(stage)];
        if (!killed.killed) {
            ASSERT_EQ(killed.exitCode, 0) << killed.err;
            EXPECT_EQ(stage, 3);
            EXPECT_EQ(p.coins, kCoins - prices.tubes[1] + prices.packageCoins);
            EXPECT_EQ(p.undos, kUndos + prices.packUndos);
            std::printf("the shop's script makes %ld writes\n", n - 1);
            break;
        }
        ++kills;
        // A fresh start plays the rest from what was stored.
        const GameRun again = run(data, script, 0);
        ASSERT_EQ(again.exitCode, 0) << again.err;
        expectWhole(stored(data), kCoins, kGems);
    }
    EXPECT_GE(kills, 3);
    for (int stage = 0; stage < 3; ++stage) EXPECT_GE(stagesSeen[static_cast<size_t>(stage)], 1) << "no kill left stage " << stage;
}

// Kills at random writes (seeded) while a player keeps buying: every run starts from what the
// last one left, and what a dump showed is never lost.
TEST_F(ShopStore, RandomKillsInTheShopLoseNothingAndPayNothingTwice) {
    const double coins0 = 20000, gems0 = 5000;
    const fs::path data = copyOf(fixture(coins0, gems0), "play");
    const std::vector<std::string> script = {
        R"({"waitSeconds": 1.2})",          R"({"press": "mmShopBtn"})",     R"({"press": "tubesPanel1Btn"})",
        R"({"waitSeconds": 1.0})",          R"({"press": "shThemesTab"})",   R"({"press": "themePanel1Btn"})",
        R"({"waitSeconds": 1.0})",          R"({"press": "shPremiumTab"})",  R"({"press": "gemsToCoins1"})",
        R"({"waitSeconds": 2.5})",          R"({"press": "gemsToPowerup1"})", R"({"press": "shCloseBtn"})",
        dumpLine()};
    std::mt19937 random(2027);
    std::uniform_int_distribution<long> killAt(1, 20);
    int kills = 0, runs = 0, known = 0;
    for (; kills < e2e::kPanelRandomKills; ++runs) {
        ASSERT_LT(runs, e2e::kPanelRandomKills * 4) << "the runs are not being killed";
        const long n = killAt(random);
        SCOPED_TRACE("run " + std::to_string(runs) + ", killed at write " + std::to_string(n));
        const GameRun game = run(data, script, n);
        if (game.killed) ++kills;
        else ASSERT_EQ(game.exitCode, 0) << game.err;
        const Progress p = stored(data);
        expectWhole(p, coins0, gems0);
        const int now = steps(p, gems0, prices);
        EXPECT_GE(now, known) << "a stored purchase was lost";
        if (!game.dumps.empty()) EXPECT_EQ(steps(progressOf(game.dumps.back()["prefs"]), gems0, prices), now);
        known = now;
    }
    std::printf("%d runs, %d kills, %d purchases and packages kept\n", runs, kills, known);
}

}  // namespace
