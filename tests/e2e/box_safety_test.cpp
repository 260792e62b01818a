// The built game killed (SIGKILL) inside the gift boxes and the progression box: at every store
// write of a visit, and at random frames while a panel is up. After each restart the keys, coins,
// skins and the progression bar equal what was stored before plus what was paid: a used key always
// comes with its box's prize, a claimed skin with the bar emptied, and nothing is paid twice.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameRun;
using e2e::Json;
using e2e::readAll;

constexpr int kLevel = 10;  // a Classic level with a key
std::vector<std::string> trackedKeys() {
    std::vector<std::string> keys = {"PickedKeys", "Currency_1", "ProgressVal", "ProgValue", "Mode_1_LvlUnlocked"};
    for (int n = 19; n <= 36; ++n) keys.push_back("Tube" + std::to_string(n));
    return keys;
}

std::string dumpLine() { return Json{{"dump", {{"prefs", trackedKeys()}}}}.dump(); }

std::string press(const std::string& widget) { return Json{{"press", widget}}.dump(); }

// Level 10 won by its stored solution and its coins collected; what follows them opens behind the
// fade, and the first dump shows the store then.
std::vector<std::string> winAndCollect() {
    const Json levels = Json::parse(readAll(fs::path(WATERSORT_CONTENT_DIR) / "levels" / "Classic.json"))["levels"];
    std::vector<std::string> script = {R"({"restartLevel": true})"};
    for (const Json& pour : levels.at(kLevel - 1)["solution"]) {
        script.push_back(Json{{"tapTube", pour[0]}}.dump());
        script.push_back(Json{{"tapTube", pour[1]}}.dump());
        script.push_back(R"({"waitUntilRest": 5})");
    }
    script.push_back(R"({"waitSeconds": 4})");
    script.push_back(press("wpNextBtn"));
    script.push_back(R"({"waitForEvent": "coinsSent"})");
    script.push_back(R"({"waitSeconds": 3})");
    script.push_back(dumpLine());
    return script;
}

// Three boxes, a dump after each, then Continue into the next level.
std::vector<std::string> giftVisit() {
    std::vector<std::string> script = winAndCollect();
    for (int box = 1; box <= 3; ++box) {
        script.push_back(press("giftBox" + std::to_string(box)));
        script.push_back(R"({"waitSeconds": 1.5})");
        script.push_back(dumpLine());
    }
    script.push_back(R"({"waitSeconds": 1})");
    script.push_back(press("gbContinueBtn"));
    script.push_back(R"({"waitSeconds": 3})");
    script.push_back(dumpLine());
    return script;
}

// The claim, a dump once it is paid, then Continue.
std::vector<std::string> progressionVisit() {
    std::vector<std::string> script = winAndCollect();
    script.push_back(press("ppRewardBtn"));
    script.push_back(R"({"waitSeconds": 1.5})");
    script.push_back(dumpLine());
    script.push_back(press("ppClaimBtn"));
    script.push_back(R"({"waitSeconds": 3})");
    script.push_back(dumpLine());
    return script;
}

double number(const Json& prefs, const std::string& key, double fallback) {
    const Json& v = prefs[key];
    return v.is_number() ? v.get<double>() : fallback;
}

int ownedSkins(const Json& prefs, int first, int last) {
    int owned = 0;
    for (int n = first; n <= last; ++n) owned += number(prefs, "Tube" + std::to_string(n), 1) == 0 ? 1 : 0;
    return owned;
}

bool sameSkins(const Json& a, const Json& b) {
    for (int n = 19; n <= 36; ++n) {
        const std::string key = "Tube" + std::to_string(n);
        if (number(a, key, 1) != number(b, key, 1)) return false;
    }
    return true;
}

class BoxStore : public e2e::ScratchTest {
protected:
    BoxStore() : ScratchTest("watersort-boxes-") {}

    GameRun run(const fs::path& data, const std::vector<std::string>& script, const std::string& env) {
        return e2e::runGame(dir_, script, "--data-dir '" + data.string() + "'", env);
    }

    // A data folder before level 10 with these values stored (the tutorial done, the notices seen).
    fs::path fixture(const std::string& name, const Json& values) {
        const fs::path data = dir_ / ("fixture-" + name);
        Json prefs = {{"IsTutorialPlayed", 1}, {"Mode_1_LvlUnlocked", kLevel}, {"CurrLvlNum", kLevel},
                      {"ModeNotif", 2},        {"IsReviewed", 1}};
        prefs.update(values);
        const GameRun setup = run(data, {Json{{"setPref", prefs}}.dump()}, "");
        EXPECT_EQ(setup.exitCode, 0) << setup.err;
        return data;
    }

    // A visit played from its own fixture without a kill: where each run starts, the store at each
    // dump (the stages a visit may stop at) and the frames of the first and last dump. No stages,
    // with the failure, when the run did not play the visit through.
    struct Dry {
        fs::path start;
        std::vector<Json> stages;
        long firstFrame = 0, lastFrame = 0;
    };
    template <typename Visit>
    Dry dryRun(const Visit& visit) {
        Dry dry{fixture(visit.what, visit.values), {}, 0, 0};
        const GameRun played = run(fresh(dry.start), visit.script(), "");
        EXPECT_EQ(played.exitCode, 0) << played.err;
        EXPECT_EQ(played.dumps.size(), visit.dumps);
        if (played.exitCode != 0 || played.dumps.size() != visit.dumps) return dry;
        for (const Json& dump : played.dumps) dry.stages.push_back(dump["prefs"]);
        dry.firstFrame = played.dumps.front()["frame"].get<long>();
        dry.lastFrame = played.dumps.back()["frame"].get<long>();
        return dry;
    }

    // What the next start finds.
    Json restartedPrefs(const fs::path& data) {
        const GameRun again = run(data, {dumpLine()}, "");
        EXPECT_EQ(again.exitCode, 0) << again.err;
        return again.dumps.empty() ? Json::object() : again.dumps.back()["prefs"];
    }
};

// The gift boxes: before the visit's first box (after the win's coins) the dry run's dump 0, after
// box i its dump i. A stored key fewer is exactly one more box paid, never a key without its prize.
bool giftStoreIsWhole(const Json& stored, const std::vector<Json>& dry, std::string& why) {
    const double coins = number(stored, "Currency_1", 0);
    // Killed before the win was stored: the level's own key may be counted or not, no box opened.
    if (number(stored, "Mode_1_LvlUnlocked", 1) == kLevel) {
        if (coins <= number(dry[0], "Currency_1", 0) && sameSkins(stored, dry[0])) return true;
        why = "before the win: " + stored.dump();
        return false;
    }
    const int keysBefore = static_cast<int>(number(dry[0], "PickedKeys", 0));
    const int used = keysBefore - static_cast<int>(number(stored, "PickedKeys", 0));
    if (used < 0 || used > 3) {
        why = "keys " + stored["PickedKeys"].dump();
        return false;
    }
    const Json& expected = dry[static_cast<size_t>(used)];
    // Killed before the win's coins were stored: no box was opened yet either.
    if (used == 0 && coins <= number(expected, "Currency_1", 0) && sameSkins(stored, expected)) return true;
    if (coins == number(expected, "Currency_1", 0) && sameSkins(stored, expected)) return true;
    why = std::to_string(used) + " keys used, " + std::to_string(coins) + " coins, expected " + expected.dump();
    return false;
}

// The progression box: full and no skin given, or the skin given with the bar emptied and the
// later step, together.
bool progressionStoreIsWhole(const Json& stored, const std::vector<Json>& dry, std::string& why) {
    const int owned = ownedSkins(stored, 19, 27);
    const double fill = number(stored, "ProgressVal", 0);
    const double step = number(stored, "ProgValue", 0.2);
    if (owned == 0 && step > 0.15) return true;  // before the claim (the fill may not be stored yet)
    if (owned == 1 && fill == 0 && std::abs(step - 0.1) < 1e-6 && sameSkins(stored, dry[1])) return true;
    why = std::to_string(owned) + " skins, fill " + std::to_string(fill) + ", step " + std::to_string(step);
    return false;
}

using Check = bool (*)(const Json&, const std::vector<Json>&, std::string&);



struct Visit {
    const char* what;
    Json values;
    std::vector<std::string> (*script)();
    Check whole;
    size_t dumps;  // of the dry run
};

const Visit kVisits[] = {
    {"gift boxes", {{"PickedKeys", 3}}, giftVisit, giftStoreIsWhole, 5},
    {"progression box", {{"ProgressVal", 0.8}}, progressionVisit, progressionStoreIsWhole, 3},
};

TEST_F(BoxStore, AKillAtEveryWriteOfAVisitLeavesEveryPrizeWithWhatPaidForIt) {
    for (const Visit& visit : kVisits) {
        SCOPED_TRACE(visit.what);
        const Dry dry = dryRun(visit);
        ASSERT_FALSE(dry.stages.empty());
        int kills = 0, inside = 0;
        for (long n = 1;; ++n) {
            SCOPED_TRACE("killed at write " + std::to_string(n));
            ASSERT_LT(n, 400) << "the visit never ended";
            const fs::path data = fresh(dry.start);
            const GameRun killed = run(data, visit.script(), "WATERSORT_KILL_AT_WRITE=" + std::to_string(n));
            if (!killed.killed) {
                ASSERT_EQ(killed.exitCode, 0) << killed.err;
                break;
            }
            ++kills;
            inside += killed.dumps.empty() ? 0 : 1;
            std::string why;
            EXPECT_TRUE(visit.whole(restartedPrefs(data), dry.stages, why)) << why;
        }
        EXPECT_GE(inside, 2) << "too few writes inside the panel";
        std::printf("%s: %d kills, %d inside the panel\n", visit.what, kills, inside);
    }
}

TEST_F(BoxStore, RandomKillsInsideThePanelsLoseNothingAndPayNothingTwice) {
    const int kills = [] {
        const char* n = std::getenv("WATERSORT_CRASH_KILLS");
        return n ? std::atoi(n) : e2e::kPanelRandomKills;
    }();
    std::mt19937 random(2027);
    for (const Visit& visit : kVisits) {
        SCOPED_TRACE(visit.what);
        const Dry dry = dryRun(visit);
        ASSERT_FALSE(dry.stages.empty());
        // From the panel's first dump to the last: the panel is up, its boxes or claim running.
        const long from = dry.firstFrame, to = dry.lastFrame - 1;
        int lost = 0;
        for (int k = 0; k < kills; ++k) {
            const long frame = std::uniform_int_distribution<long>(from, to)(random);
            SCOPED_TRACE("killed at frame " + std::to_string(frame));
            const fs::path data = fresh(dry.start);
            const GameRun killed = run(data, visit.script(), "WATERSORT_KILL_AT_FRAME=" + std::to_string(frame));
            ASSERT_TRUE(killed.killed) << killed.err;
            std::string why;
            if (!visit.whole(restartedPrefs(data), dry.stages, why)) {
                ++lost;
                ADD_FAILURE() << why;
            }
        }
        EXPECT_EQ(lost, 0);
        std::printf("%s: %d random kills between frames %ld and %ld, %d wrong\n", visit.what, kills, from, to, lost);
    }
}

}  // namespace
