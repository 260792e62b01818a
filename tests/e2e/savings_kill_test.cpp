// The built game killed (SIGKILL) while the coin chest or the gems bank pays: at each store write
// of the payout in turn, and at 50 random frames in each panel. The payout and the emptied
// source are stored together, so after every kill the store holds either the full chest (or
// bank) and the coins (or gems) before, or the empty one and the payout added: nothing lost,
// nothing paid twice; and a fresh start then pays a full one exactly once.
#include <gtest/gtest.h>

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

// One of the two savings: where it is stored, what it holds, and how a player opens it.
struct Savings {
    const char* name;
    const char* sourceKey;  // the stars or gems it holds
    int held;
    const char* currencyKey;
    double before;  // the balance before (a decimal, so it is stored as one)
    double paid;
    const char* menuBar;
    const char* openButton;
};

const Savings kChest{"coin chest", "CoinChestStars", 57, "Currency_1", 120.5, 500, "mmCoinChestBar", "coinChestBtn"};
const Savings kBank{"gems bank", "GemBankCount", 450, "Currency_2", 7.5, 450, "mmGemsBankBar", "gbBuyBtn"};

std::string dumpLine(const Savings& s) { return Json{{"dump", {{"prefs", {s.sourceKey, s.currencyKey}}}}}.dump(); }

// From the menu: the bar opens the panel, the open button pays, the pictures fly.
std::vector<std::string> openAndPay(const Savings& s) {
    return {R"({"waitSeconds": 1})",
            dumpLine(s),
            Json{{"press", s.menuBar}}.dump(),
            R"({"waitSeconds": 0.5})",
            dumpLine(s),
            Json{{"press", s.openButton}}.dump(),
            R"({"waitSeconds": 2})",
            dumpLine(s)};
}

class SavingsKill : public e2e::ScratchTest, public ::testing::WithParamInterface<Savings> {
protected:
    SavingsKill() : ScratchTest("watersort-savings-") {}

    GameRun run(const fs::path& data, const std::vector<std::string>& script, const std::string& env = "") {
        return e2e::runGame(dir_, script, "--data-dir '" + data.string() + "'", env);
    }

    // A data folder on the menu with the savings full, the notices seen.
    fs::path fixture() {
        const Savings& s = GetParam();
        const fs::path data = dir_ / "fixture";
        Json prefs = {{"IsTutorialPlayed", 1}, {"PrivacyAccepted", 1}, {"ModeNotif", 2}, {"IsReviewed", 1}};
        prefs[s.sourceKey] = s.held;
        prefs[s.currencyKey] = s.before;
        const GameRun setup = run(data, {Json{{"setPref", prefs}}.dump()});
        EXPECT_EQ(setup.exitCode, 0) << setup.err;
        return data;
    }

    struct Stored {
        long long source = -1;
        double currency = -1;
    };
    Stored stored(const fs::path& data) {
        const GameRun look = run(data, {dumpLine(GetParam())});
        EXPECT_EQ(look.exitCode, 0) << look.err;
        if (look.dumps.empty()) return {};
        const Json& prefs = look.dumps.back()["prefs"];
        const Savings& s = GetParam();
        return {prefs[s.sourceKey].is_number() ? prefs[s.sourceKey].get<long long>() : 0,
                prefs[s.currencyKey].is_number() ? prefs[s.currencyKey].get<double>() : 0};
    }

    // Full and unpaid (false), or emptied and paid (true); anything else fails the test.
    bool checkWhole(const Stored& now) {
        const Savings& s = GetParam();
        if (now.source == s.held && now.currency == s.before) return false;
        EXPECT_EQ(now.source, 0) << "neither full nor emptied";
        EXPECT_DOUBLE_EQ(now.currency, s.before + s.paid) << "stored " << now.source;
        return true;
    }

    // After a kill that left it unpaid, a fresh start pays it once.
    void playsOn(const fs::path& data) {
        const GameRun again = run(data, openAndPay(GetParam()));
        ASSERT_EQ(again.exitCode, 0) << again.err;
        EXPECT_TRUE(checkWhole(stored(data)));
    }
};

TEST_P(SavingsKill, AKillAtAnyWriteOfThePayoutKeepsItWholeAndPaidOnce) {
    const Savings& s = GetParam();
    const fs::path start = fixture();
    const std::vector<std::string> play = openAndPay(s);
    int kills = 0, killedPaid = 0;
    for (long n = 1;; ++n) {
        SCOPED_TRACE(std::string(s.name) + ", killed at write " + std::to_string(n));
        ASSERT_LT(n, 200) << "the game never got through the payout";
        const fs::path data = fresh(start);
        const GameRun killed = run(data, play, "WATERSORT_KILL_AT_WRITE=" + std::to_string(n));
        if (!killed.killed) {
            ASSERT_EQ(killed.exitCode, 0) << killed.err;
            EXPECT_TRUE(checkWhole(stored(data))) << "played through without paying";
            std::printf("%s: %ld writes from the start to the paid %s; %d kills, %d after the payout was stored\n",
                        s.name, n - 1, s.name, kills, killedPaid);
            break;
        }
        ++kills;
        if (checkWhole(stored(data))) {
            ++killedPaid;
        } else {
            playsOn(data);
        }
    }
    EXPECT_GE(kills, 3);
}

TEST_P(SavingsKill, KillsAtRandomFramesInThePanelLoseNothingAndPayNothingTwice) {
    const Savings& s = GetParam();
    const int kills = [] {
        const char* n = std::getenv("WATERSORT_CRASH_KILLS");
        return n ? std::atoi(n) : e2e::kPanelRandomKills;
    }();
    const fs::path start = fixture();
    const std::vector<std::string> play = openAndPay(s);
    // The same run without a kill tells the frames: the menu before the bar's press, the panel
    // before the open button's, the end.
    const GameRun dry = run(fresh(start), play);
    ASSERT_EQ(dry.exitCode, 0) << dry.err;
    ASSERT_EQ(dry.dumps.size(), 3u);
    const long opened = dry.dumps[0]["frame"].get<long>();
    // The press is taken in the second frame of its tap; a kill at frame N comes before N runs.
    const long tapped = dry.dumps[1]["frame"].get<long>() + 2;
    const long landed = dry.dumps[2]["frame"].get<long>();
    std::mt19937 random(2027);
    // Every other kill falls before the tap, the rest from it to the end of the flight.
    std::uniform_int_distribution<long> beforeTap(opened, tapped), fromTap(tapped + 1, landed);
    int paid = 0, unpaid = 0;
    for (int k = 0; k < kills; ++k) {
        const long frame = k % 2 ? fromTap(random) : beforeTap(random);
        SCOPED_TRACE(std::string(s.name) + ", killed at frame " + std::to_string(frame) + " (panel from " +
                     std::to_string(opened) + " to " + std::to_string(landed) + ")");
        const fs::path data = fresh(start);
        const GameRun game = run(data, play, "WATERSORT_KILL_AT_FRAME=" + std::to_string(frame));
        ASSERT_TRUE(game.killed) << game.err;
        if (checkWhole(stored(data))) {
            ++paid;
        } else {
            ++unpaid;
            if (k % 5 == 0) playsOn(data);
        }
    }
    // Killed before the tap nothing is paid; from the tap on the payout is stored.
    EXPECT_EQ(unpaid, (kills + 1) / 2);
    EXPECT_EQ(paid, kills / 2);
    std::printf("%s: %d kills, %d after the payout was stored, %d before\n", s.name, kills, paid, unpaid);
}

INSTANTIATE_TEST_SUITE_P(ChestAndBank, SavingsKill, ::testing::Values(kChest, kBank),
                         [](const ::testing::TestParamInfo<Savings>& info) {
                             return std::string(info.param.name) == "coin chest" ? "CoinChest" : "GemsBank";
                         });

}  // namespace
