// A Timed level played by its stored solution at a brisk player's pace, in game seconds with the
// pour animation: it is won, and within the time the level's own fields promise.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class TimedPace : public e2e::ScratchTest {
protected:
    TimedPace() : ScratchTest("watersort-pace-") {}
};

// What a brisk player takes per pour, taps and animation together, at most. scripts/timed_pace.py
// measures about 0.8 s when every tap comes the moment the game takes it.
constexpr double kBriskSecondsPerPour = 1.2;

TEST_F(TimedPace, ALevelPlayedBrisklyByItsSolutionIsWonWithinItsReferenceTime) {
    const int number = 10;
    const Json levels = Json::parse(e2e::readAll(fs::path(WATERSORT_CONTENT_DIR) / "levels" / "Timed.json"));
    ASSERT_GE(levels["levels"].size(), static_cast<size_t>(number));
    const Json& level = levels["levels"][number - 1];
    const auto solution = level["solution"].get<std::vector<std::pair<int, int>>>();
    const double reference = level["minTimeToSort"].get<double>();
    ASSERT_FALSE(solution.empty());

    // Both taps of a pour at once, unless a tube it needs is still pouring: the sender must be
    // out of every running pour, the receiver at most receiving. Then the board is let rest.
    std::vector<std::string> script = {
        Json{{"setPref", {{"IsTutorialPlayed", 1}, {"CurrModeNum", 2}, {"CurrLvlNum", number}}}}.dump(),
        R"({"restartLevel": true})", R"({"dump": {}})"};
    std::set<int> senders, receivers;
    for (const auto& [from, to] : solution) {
        if (senders.count(from) || receivers.count(from) || senders.count(to)) {
            script.push_back(R"({"waitUntilRest": 5})");
            senders.clear();
            receivers.clear();
        }
        script.push_back(R"({"tapTube": )" + std::to_string(from) + "}");
        script.push_back(R"({"tapTube": )" + std::to_string(to) + "}");
        senders.insert(from);
        receivers.insert(to);
    }
    script.push_back(R"({"waitForEvent": "won"})");
    script.push_back(R"({"dump": {}})");

    const e2e::GameRun result = e2e::runGame(dir_, script, "--data-dir '" + (dir_ / "data").string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(result.dumps.size(), 2u) << result.out;
    ASSERT_FALSE(result.events.empty()) << result.out;
    EXPECT_EQ(result.events[0], Json::parse(R"({"event": "won", "mode": 2, "level": )" + std::to_string(number) + "}"));
    const Json& start = result.dumps[0];
    EXPECT_EQ(start["level"]["mode"], 2);
    EXPECT_EQ(start["level"]["number"], number);

    // The countdown stops at the win: what it has used is the play's time.
    const Json& won = result.dumps[1];
    EXPECT_FALSE(won["isGameplaying"].get<bool>());
    const double elapsed = 4 * reference - won["play"]["timeLeft"].get<double>();
    const double perPour = elapsed / static_cast<double>(solution.size());
    EXPECT_GT(perPour, 0.3) << "faster than the pour animation allows";
    EXPECT_LT(perPour, kBriskSecondsPerPour) << elapsed << " s for " << solution.size() << " pours";
    // Three stars when the level's reference time holds a brisk player's pours.
    if (kBriskSecondsPerPour * static_cast<double>(solution.size()) <= std::trunc(reference)) {
        EXPECT_EQ(won["play"]["stars"], 3) << elapsed << " s against " << reference << " s";
    }
    RecordProperty("secondsPerPour", std::to_string(perPour));
}

}  // namespace
