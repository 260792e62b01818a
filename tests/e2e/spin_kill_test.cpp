// The built game killed (SIGKILL) while the wheel's free spin pays: at each store write of the
// spin in turn, and at 50 random frames from the menu to the images' landing. The prize, the
// stamp and "SpinWithAd" are stored together, so after every kill the store holds either the
// spin still due and nothing paid, or the stamp and exactly the prize; and a fresh start then
// pays an unpaid spin once and never repeats a paid one.
#include <gtest/gtest.h>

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

const std::vector<std::string> kKeys = {"SpinTime",   "SpinWithAd", "Currency_1", "Currency_2",
                                        "UndoMoves",  "EmptyTubes", "HintCounts"};
// The game's clock stands at 01/01/2024 00:00 in every run: the free spin is due from the start,
// and a stamp at that moment is never in the future for a later run.
constexpr const char* kStart = "12/31/2023 00:00:00";
constexpr const char* kSpun = "01/01/2024 00:00:00";

std::string dumpLine() { return Json{{"dump", {{"prefs", kKeys}}}}.dump(); }

// From the menu: the button opens the wheel behind the fade, the spin, the flight.
std::vector<std::string> spinFromMenu() {
    return {R"({"waitSeconds": 1})", dumpLine(), R"({"press": "mmSpinBtn"})",
            R"({"waitSeconds": 2.5})", dumpLine(), R"({"press": "spinBtn"})", R"({"waitSeconds": 6})", dumpLine()};
}

class SpinKill : public e2e::ScratchTest {
protected:
    SpinKill() : ScratchTest("watersort-spin-") {}

    GameRun run(const fs::path& data, const std::vector<std::string>& script, const std::string& env = "") {
        return e2e::runGame(dir_, script, "--data-dir '" + data.string() + "'", env);
    }

    // On the menu with the free spin stamped at the clock's start, the notices seen.
    fs::path fixture() {
        const fs::path data = dir_ / "fixture";
        const Json prefs = {{"IsTutorialPlayed", 1}, {"PrivacyAccepted", 1}, {"ModeNotif", 2}, {"IsReviewed", 1},
                            {"SpinTime", kStart},    {"Currency_1", 120.5},  {"Currency_2", 7.5}};
        const GameRun setup = run(data, {Json{{"setPref", prefs}}.dump()});
        EXPECT_EQ(setup.exitCode, 0) << setup.err;
        return data;
    }

    Json stored(const fs::path& data) {
        const GameRun look = run(data, {dumpLine()});
        EXPECT_EQ(look.exitCode, 0) << look.err;
        return look.dumps.empty() ? Json{} : look.dumps.back()["prefs"];
    }

    // Unspun (false) or spun and paid exactly the dry run's prize (true); anything else fails.
    bool checkWhole(const Json& now) {
        EXPECT_EQ(now["SpinWithAd"].is_null() ? 0 : now["SpinWithAd"].get<int>(), 0) << now.dump();
        if (now["SpinTime"] == kStart) {
            for (const std::string& key : kKeys) {
                if (key != "SpinTime" && key != "SpinWithAd") {
                    EXPECT_EQ(now[key], before_[key]) << key << " paid unstamped";
                }
            }
            return false;
        }
        EXPECT_EQ(now["SpinTime"], kSpun) << now.dump();
        for (const std::string& key : kKeys) {
            if (key != "SpinTime" && key != "SpinWithAd") {
                EXPECT_EQ(now[key], paid_[key]) << key;
            }
        }
        return true;
    }

    // The dry run: what the store holds before the spin and once it has paid.
    void learn(const fs::path& start) {
        const GameRun dry = run(fresh(start), spinFromMenu());
        ASSERT_EQ(dry.exitCode, 0) << dry.err;
        ASSERT_EQ(dry.dumps.size(), 3u);
        before_ = dry.dumps[0]["prefs"];
        paid_ = dry.dumps[2]["prefs"];
        ASSERT_EQ(paid_["SpinTime"], kSpun) << "the dry run did not spin";
        frames_ = {dry.dumps[0]["frame"].get<long>(), dry.dumps[2]["frame"].get<long>()};
    }

    // A fresh start after the kill: an unpaid spin pays once, a paid one is not repeated.
    void playsOn(const fs::path& data, bool wasPaid) {
        const GameRun again = run(data, spinFromMenu());
        // A paid spin: the button opens the spin panel, and the wheel's spin button is not there.
        if (wasPaid)
            EXPECT_NE(again.err.find("no active widget named spinBtn"), std::string::npos) << "the free spin came again";
        else
            ASSERT_EQ(again.exitCode, 0) << again.err;
        EXPECT_TRUE(checkWhole(stored(data)));
    }

    Json before_, paid_;
    std::pair<long, long> frames_;
};

TEST_F(SpinKill, AKillAtAnyWriteOfTheSpinKeepsItWholeAndPaidOnce) {
    const fs::path start = fixture();
    learn(start);
    int kills = 0, killedPaid = 0;
    for (long n = 1;; ++n) {
        SCOPED_TRACE("killed at write " + std::to_string(n));
        ASSERT_LT(n, 200) << "the game never got through the spin";
        const fs::path data = fresh(start);
        const GameRun killed = run(data, spinFromMenu(), "WATERSORT_KILL_AT_WRITE=" + std::to_string(n));
        if (!killed.killed) {
            ASSERT_EQ(killed.exitCode, 0) << killed.err;
            EXPECT_TRUE(checkWhole(stored(data))) << "played through without paying";
            std::printf("spin: %ld writes to the paid spin; %d kills, %d after it was stored\n", n - 1, kills, killedPaid);
            break;
        }
        ++kills;
        const bool wasPaid = checkWhole(stored(data));
        if (wasPaid) ++killedPaid;
        playsOn(data, wasPaid);
    }
    EXPECT_GE(kills, 2);
}

TEST_F(SpinKill, KillsAtRandomFramesLoseNothingAndRepeatNoFreeSpin) {
    const int kills = [] {
        const char* n = std::getenv("WATERSORT_CRASH_KILLS");
        return n ? std::atoi(n) : e2e::kPanelRandomKills;
    }();
    const fs::path start = fixture();
    learn(start);
    std::mt19937 random(2028);
    std::uniform_int_distribution<long> frame(frames_.first, frames_.second);
    int paid = 0, unpaid = 0;
    for (int k = 0; k < kills; ++k) {
        const long at = frame(random);
        SCOPED_TRACE("killed at frame " + std::to_string(at));
        const fs::path data = fresh(start);
        const GameRun game = run(data, spinFromMenu(), "WATERSORT_KILL_AT_FRAME=" + std::to_string(at));
        ASSERT_TRUE(game.killed) << game.err;
        const bool wasPaid = checkWhole(stored(data));
        ++(wasPaid ? paid : unpaid);
        if (k % 5 == 0) playsOn(data, wasPaid);
    }
    EXPECT_GT(paid, 0);
    EXPECT_GT(unpaid, 0);
    std::printf("spin: %d kills, %d after the spin was stored, %d before\n", kills, paid, unpaid);
}

}  // namespace
