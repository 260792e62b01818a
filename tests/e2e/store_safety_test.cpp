// The built game and its store: one game per data folder; killed (SIGKILL) at its store writes
// while it plays levels with keys, the file holds whole changes only and a fresh start plays on.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Ints = std::map<std::string, long long>;

constexpr const char* kStoreFile = "player-data.sqlite";
constexpr int kFirstLevel = 10;  // the first Classic level with a key
#ifdef WATERSORT_SANITIZED_GAME
constexpr bool kSlowGame = true;
#else
constexpr bool kSlowGame = false;
#endif

using e2e::GameRun;
using e2e::readAll;

const Json& classicLevels() {
    static const Json levels =
        Json::parse(readAll(fs::path(WATERSORT_CONTENT_DIR) / "levels" / "Classic.json"))["levels"];
    return levels;
}

const Json& level(int number) { return classicLevels().at(static_cast<size_t>(number - 1)); }

std::string keyFlag(int number) { return "Mode_1_Lvl_" + std::to_string(number) + "_KeyPicked"; }

// The keys the checks look at, for levels first..last.
std::vector<std::string> trackedKeys(int first, int last) {
    std::vector<std::string> keys = {"CurrLvlNum", "Mode_1_LvlUnlocked", "PickedKeys"};
    for (int n = first; n <= last; ++n)
        if (level(n).value("haveKey", false)) keys.push_back(keyFlag(n));
    return keys;
}

std::string dumpLine(const std::vector<std::string>& keys) { return Json{{"dump", {{"prefs", keys}}}}.dump(); }

// Plays `count` levels from `first` with their stored solutions, each followed by the won
// panel's Next. A dump after each level, and after every pour of a level
// with a key (dumps are slow).
std::vector<std::string> playScript(int first, int count, const std::vector<std::string>& keys) {
    std::vector<std::string> script = {R"({"restartLevel": true})", dumpLine(keys)};
    for (int n = first; n < first + count && n <= static_cast<int>(classicLevels().size()); ++n) {
        for (const Json& pour : level(n)["solution"]) {
            script.push_back(Json{{"tapTube", pour[0]}}.dump());
            script.push_back(Json{{"tapTube", pour[1]}}.dump());
            script.push_back(R"({"waitUntilRest": 5})");
            if (level(n).value("haveKey", false)) script.push_back(dumpLine(keys));
        }
        // The won panel fills, Next flies the coins in and fades to the next level.
        script.push_back(R"({"waitSeconds": 4})");
        script.push_back(R"({"press": "wpNextBtn"})");
        // The coins fly in, then the fade covers, builds the next level and uncovers.
        script.push_back(R"({"waitForEvent": "coinsSent"})");
        script.push_back(R"({"waitSeconds": 2.5})");
        script.push_back(dumpLine(keys));
    }
    return script;
}

// The stored level built again and played to its win by its stored solution; the won panel fills.
std::vector<std::string> winLevel(int number) {
    std::vector<std::string> script = {R"({"restartLevel": true})"};
    for (const Json& pour : level(number)["solution"]) {
        script.push_back(Json{{"tapTube", pour[0]}}.dump());
        script.push_back(Json{{"tapTube", pour[1]}}.dump());
        script.push_back(R"({"waitUntilRest": 5})");
    }
    script.push_back(R"({"waitSeconds": 4})");
    return script;
}

// Runs `row` on each row `sql` selects from a copy of the store, so the game's own next start
// finds the files exactly as the kill left them.
void forEachStoredRow(const fs::path& dataDir, const fs::path& scratch, const char* sql,
                      const std::function<void(sqlite3_stmt*)>& row) {
    fs::remove_all(scratch);
    fs::copy(dataDir, scratch, fs::copy_options::recursive);
    sqlite3* db = nullptr;
    if (sqlite3_open((scratch / kStoreFile).c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW) row(stmt);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    fs::remove_all(scratch);
}

const char* columnText(sqlite3_stmt* stmt, int column) {
    return reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
}

// The int values of the stored prefs.
Ints storedInts(const fs::path& dataDir, const fs::path& scratch) {
    Ints values;
    forEachStoredRow(dataDir, scratch, "SELECT key, value FROM prefs WHERE kind = 1",
                     [&](sqlite3_stmt* stmt) { values[columnText(stmt, 0)] = sqlite3_column_int64(stmt, 1); });
    return values;
}

long long valueOr0(const Ints& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? 0 : it->second;
}

// Every number stored: ints, and floats (kind 2, stored as their exact bits).
using Numbers = std::map<std::string, double>;
Numbers storedNumbers(const fs::path& dataDir, const fs::path& scratch) {
    Numbers values;
    forEachStoredRow(dataDir, scratch, "SELECT key, kind, value FROM prefs WHERE kind IN (1, 2)", [&](sqlite3_stmt* stmt) {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, 2);
        values[columnText(stmt, 0)] = sqlite3_column_int(stmt, 1) == 1
                                          ? static_cast<double>(value)
                                          : static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(value)));
    });
    return values;
}

double numberOr0(const Numbers& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? 0 : it->second;
}

class GameStore : public e2e::ScratchTest {
protected:
    GameStore() : ScratchTest("watersort-store-") {}

    // killAt 0: no kill.
    GameRun run(const fs::path& dataDir, const std::vector<std::string>& script, long killAt) {
        return e2e::runGame(dir_, script, "--data-dir '" + dataDir.string() + "'" + contentArg_,
                            "WATERSORT_KILL_AT_WRITE=" + std::to_string(killAt));
    }

    // The shipped content without the gift boxes and the progression box (refused as content, so
    // never offered): long play then goes from level to level, as the runs' scripts expect.
    void withoutBoxes() {
        const fs::path content = dir_ / "content";
        fs::copy(WATERSORT_CONTENT_DIR, content, fs::copy_options::recursive);
        Json economy = Json::parse(readAll(content / "economy.json"));
        economy.erase("giftBoxes");
        economy.erase("progressionBox");
        std::ofstream(content / "economy.json", std::ios::trunc) << economy.dump(1);
        contentArg_ = " --content '" + content.string() + "'";
    }

    std::string contentArg_;

    // A data folder standing before level 10, the tutorial done and the notices seen.
    fs::path fixture() {
        const fs::path data = dir_ / "fixture";
        const GameRun setup =
            run(data,
                {Json{{"setPref",
                       {{"IsTutorialPlayed", 1},
                        {"Mode_1_LvlUnlocked", kFirstLevel},
                        {"CurrLvlNum", kFirstLevel},
                        // The notices and the review prompt would cover what the script taps.
                        {"ModeNotif", 2},
                        {"IsReviewed", 1}}}}
                     .dump()},
                0);
        EXPECT_EQ(setup.exitCode, 0) << setup.err;
        return data;
    }
};

bool hasErrorLine(const GameRun& run) {
    for (const Json& dump : run.dumps)
        for (const Json& line : dump["log"])
            if (line.get<std::string>().rfind("error: ", 0) == 0) return true;
    return false;
}

TEST_F(GameStore, ASecondGameOnTheSameDataFolderIsRefused) {
    const fs::path data = fixture();
    // The first game reads its script from a pipe, so it runs until the pipe closes.
    const fs::path firstOut = dir_ / "first.txt";
    const std::string first = std::string("exec '") + WATERSORT_BINARY + "' --script - --data-dir '" + data.string() +
                              "' >'" + firstOut.string() + "' 2>/dev/null";
    FILE* firstIn = popen(first.c_str(), "w");
    ASSERT_NE(firstIn, nullptr);
    std::fputs("{\"dump\": {}}\n", firstIn);
    std::fflush(firstIn);
    // Its first dump shows it is up and holds the folder (waits for the start, not for a time).
    for (int i = 0; i < 6000 && readAll(firstOut).find('\n') == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(readAll(firstOut).find('\n'), std::string::npos) << "the first game did not start";

    const GameRun second = run(data, {R"({"setPref": {"CurrLvlNum": 1}})"}, 0);
    EXPECT_EQ(second.exitCode, 4);
    EXPECT_NE(second.err.find("another watersort is running on the data folder " + data.string()), std::string::npos)
        << second.err;
    EXPECT_TRUE(second.dumps.empty());

    std::fputs("{\"setPref\": {\"PickedKeys\": 2}}\n", firstIn);
    const int status = pclose(firstIn);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The second game wrote nothing; the first one's write is kept; the folder is free again.
    const Ints stored = storedInts(data, dir_ / "scratch");
    EXPECT_EQ(valueOr0(stored, "CurrLvlNum"), kFirstLevel);
    EXPECT_EQ(valueOr0(stored, "PickedKeys"), 2);
    EXPECT_EQ(run(data, {}, 0).exitCode, 0);
}

// A folder whose lock cannot be taken is refused like a busy one, unless the player asks.
TEST_F(GameStore, AnUnlockableDataFolderIsRefusedUnlessThePlayerAsksToPlayAnyway) {
    const fs::path data = fixture();
    fs::remove(data / "watersort.lock");
    fs::create_directories(data / "watersort.lock");
    const std::vector<std::string> script = {R"({"setPref": {"PickedKeys": 2}})", dumpLine({"PickedKeys"})};
    const GameRun refused = run(data, script, 0);
    EXPECT_EQ(refused.exitCode, 4);
    EXPECT_NE(refused.err.find("cannot open " + (data / "watersort.lock").string()), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("the game does not start (--no-lock plays anyway)"), std::string::npos) << refused.err;
    EXPECT_TRUE(refused.dumps.empty());
    EXPECT_EQ(valueOr0(storedInts(data, dir_ / "scratch"), "PickedKeys"), 0) << "nothing was written";

    const GameRun anyway =
        e2e::runGame(dir_, script, "--no-lock --data-dir '" + data.string() + "'", "WATERSORT_KILL_AT_WRITE=0");
    EXPECT_EQ(anyway.exitCode, 0) << anyway.err;
    EXPECT_NE(anyway.err.find("playing on without the lock (--no-lock)"), std::string::npos) << anyway.err;
    EXPECT_EQ(valueOr0(storedInts(data, dir_ / "scratch"), "PickedKeys"), 2);
}

// The first start's stock comes with the mark that it was given, or not at all.
TEST_F(GameStore, AKillAtAnyWriteOfTheFirstStartLeavesTheStockWhole) {
    const std::vector<std::string> dump = {dumpLine({"NewUser", "EmptyTubes", "UndoMoves", "HintCounts"})};
    int kills = 0;
    for (long n = 1;; ++n) {
        SCOPED_TRACE("killed at write " + std::to_string(n));
        ASSERT_LT(n, 100);
        const fs::path data = dir_ / "first";
        fs::remove_all(data);
        const GameRun killed = run(data, dump, n);
        const Ints stored = storedInts(data, dir_ / "scratch");
        if (valueOr0(stored, "NewUser") == 1) {
            EXPECT_EQ(valueOr0(stored, "EmptyTubes"), 1);
            EXPECT_EQ(valueOr0(stored, "UndoMoves"), 5);
            EXPECT_EQ(valueOr0(stored, "HintCounts"), 3);
        }
        if (!killed.killed) {
            ASSERT_EQ(killed.exitCode, 0) << killed.err;
            EXPECT_EQ(valueOr0(stored, "NewUser"), 1);
            break;
        }
        ++kills;
        // The next start gives the stock when it was not stored.
        const GameRun again = run(data, dump, 0);
        ASSERT_EQ(again.exitCode, 0) << again.err;
        const Ints after = storedInts(data, dir_ / "scratch");
        EXPECT_EQ(valueOr0(after, "NewUser"), 1);
        EXPECT_EQ(valueOr0(after, "UndoMoves"), 5);
    }
    EXPECT_GE(kills, 1);
}

// Killed just before each of its writes in turn, from the first to the last one it makes.
TEST_F(GameStore, AKillAtAnyWriteOfAWonLevelWithAKeyLeavesNothingHalfWritten) {
    const fs::path start = fixture();
    ASSERT_TRUE(level(kFirstLevel).value("haveKey", false));
    const std::vector<std::string> keys = trackedKeys(kFirstLevel, kFirstLevel);
    const std::vector<std::string> play = playScript(kFirstLevel, 1, keys);
    const std::string flag = keyFlag(kFirstLevel);

    int kills = 0, pickedButNotWon = 0;
    for (long n = 1;; ++n) {
        SCOPED_TRACE("killed at write " + std::to_string(n));
        ASSERT_LT(n, 200) << "the game never got through the level";
        const fs::path data = fresh(start, "run");
        const GameRun killed = run(data, play, n);
        if (!killed.killed) {
            // Past the last write: the whole level played out.
            ASSERT_EQ(killed.exitCode, 0) << killed.err;
            const Ints done = storedInts(data, dir_ / "scratch");
            EXPECT_EQ(valueOr0(done, flag), 1);
            EXPECT_EQ(valueOr0(done, "PickedKeys"), 1);
            EXPECT_EQ(valueOr0(done, "CurrLvlNum"), kFirstLevel + 1);
            EXPECT_EQ(valueOr0(done, "Mode_1_LvlUnlocked"), kFirstLevel + 1);
            std::printf("the level makes %ld writes\n", n - 1);
            break;
        }
        ++kills;
        const Ints stored = storedInts(data, dir_ / "scratch");
        EXPECT_EQ(valueOr0(stored, flag), valueOr0(stored, "PickedKeys")) << "the key flag and the count disagree";
        // The win stores the unlock; the next level is stored when the won coins have been paid,
        // and the next start builds the unlocked level either way.
        const long long current = valueOr0(stored, "Mode_1_LvlUnlocked");
        EXPECT_LE(valueOr0(stored, "CurrLvlNum"), current) << "the next level is past the unlocked one";
        ASSERT_TRUE(current == kFirstLevel || current == kFirstLevel + 1) << current;
        if (valueOr0(stored, flag) == 1 && current == kFirstLevel) ++pickedButNotWon;

        // A fresh start plays on from what is stored: the key is counted once, the level won once.
        // (Under the sanitizers it only starts and shows what it found.)
        const bool playOn = current == kFirstLevel && !kSlowGame;
        const GameRun again = run(data, playOn ? play : std::vector<std::string>{dumpLine(keys)}, 0);
        ASSERT_EQ(again.exitCode, 0) << again.err;
        ASSERT_FALSE(again.dumps.empty());
        EXPECT_FALSE(hasErrorLine(again)) << again.dumps.front().dump();
        const Json& last = again.dumps.back()["prefs"];
        if (playOn || current == kFirstLevel + 1) {
            EXPECT_EQ(last[flag], 1);
            EXPECT_EQ(last["PickedKeys"], 1);
            EXPECT_EQ(last["CurrLvlNum"], kFirstLevel + 1);
            EXPECT_EQ(last["Mode_1_LvlUnlocked"], kFirstLevel + 1);
        } else {
            EXPECT_EQ(last[flag].is_null() ? 0 : last[flag].get<int>(), valueOr0(stored, flag));
            EXPECT_EQ(last["PickedKeys"].is_null() ? 0 : last["PickedKeys"].get<int>(), valueOr0(stored, "PickedKeys"));
            EXPECT_EQ(last["CurrLvlNum"], kFirstLevel);
        }
    }
    EXPECT_GE(kills, 5);
    EXPECT_GE(pickedButNotWon, 1) << "no kill fell between the key and the win";
}

// Random kills (seeded) while playing on over many levels. Values a dump showed before the kill
// were committed, so the file must hold at least them; every key flag must be counted.
TEST_F(GameStore, RandomKillsDuringLongerPlayLoseNothingCommitted) {
    const int kills = [] {
        const char* n = std::getenv("WATERSORT_CRASH_KILLS");
        return n ? std::atoi(n) : kSlowGame ? 10 : 50;
    }();
    const unsigned seed = [] {
        const char* s = std::getenv("WATERSORT_CRASH_SEED");
        return s ? static_cast<unsigned>(std::strtoul(s, nullptr, 10)) : 2024u;
    }();
    constexpr int kLevelsPerRun = 2;
    const int lastLevel = static_cast<int>(classicLevels().size());
    // The keys pile up here; what the boxes do with them is the boxes' own tests'.
    withoutBoxes();
    const fs::path data = fresh(fixture(), "play");
    std::mt19937 random(seed);

    Ints known = storedInts(data, dir_ / "scratch");
    int killed = 0, lostValues = 0, lostKeys = 0, runs = 0;
    // A run of two levels makes about 40 writes (the start, the pours' keys, each win's one
    // commit, its coins, the event counts): most runs are killed, some play through.
    std::uniform_int_distribution<long> killAt(1, 45);
    for (; killed < kills; ++runs) {
        ASSERT_LT(runs, kills * 4) << "the runs are not being killed";
        // The next start plays the unlocked level.
        const int current = static_cast<int>(valueOr0(known, "Mode_1_LvlUnlocked"));
        ASSERT_GE(current, kFirstLevel);
        ASSERT_LE(current, lastLevel - kLevelsPerRun) << "played through the list";
        const long n = killAt(random);
        SCOPED_TRACE("run " + std::to_string(runs) + " from level " + std::to_string(current) + ", killed at write " +
                     std::to_string(n));
        const std::vector<std::string> keys = trackedKeys(current, current + kLevelsPerRun);
        const GameRun game = run(data, playScript(current, kLevelsPerRun, keys), n);
        if (game.killed) {
            ++killed;
        } else {
            ASSERT_EQ(game.exitCode, 0) << game.err;
        }
        EXPECT_FALSE(hasErrorLine(game));

        const Ints stored = storedInts(data, dir_ / "scratch");
        // What the game had shown last (dumps come after the writes they show) and what was known.
        Ints shown = known;
        if (!game.dumps.empty())
            for (const auto& [key, value] : game.dumps.back()["prefs"].items())
                if (value.is_number_integer()) shown[key] = value.get<long long>();
        for (const auto& [key, value] : shown) {
            // Every tracked value only grows while playing on.
            if (valueOr0(stored, key) < value) {
                ++lostValues;
                ADD_FAILURE() << key << " was " << value << ", stored " << valueOr0(stored, key);
            }
        }
        long long flags = 0;
        for (const auto& [key, value] : stored)
            if (key.ends_with("_KeyPicked")) flags += value;
        if (flags != valueOr0(stored, "PickedKeys")) {
            lostKeys += static_cast<int>(flags - valueOr0(stored, "PickedKeys"));
            ADD_FAILURE() << flags << " key flags, " << valueOr0(stored, "PickedKeys") << " keys counted";
        }
        EXPECT_LE(valueOr0(stored, "CurrLvlNum"), valueOr0(stored, "Mode_1_LvlUnlocked"));
        known = stored;
    }
    EXPECT_EQ(lostValues, 0);
    EXPECT_EQ(lostKeys, 0);
    EXPECT_GT(valueOr0(known, "PickedKeys"), 1) << "the play collected too few keys to tell";
    std::printf("%d runs, %d kills (seed %u): reached level %lld with %lld keys; %d values lost, %d keys lost\n", runs,
                killed, seed, valueOr0(known, "CurrLvlNum"), valueOr0(known, "PickedKeys"), lostValues, lostKeys);
}

}  // namespace

namespace {

// Killed (SIGKILL) at a random frame while the won panel is up or its coins fly in: the coins were
// stored with the win, so every kill keeps them, whether Next was pressed or not.
class CoinFlight : public GameStore {
protected:
    GameRun runKilledAtFrame(const fs::path& dataDir, const std::vector<std::string>& script, long frame) {
        return e2e::runGame(dir_, script, "--data-dir '" + dataDir.string() + "'",
                            "WATERSORT_KILL_AT_FRAME=" + std::to_string(frame));
    }

    static std::vector<std::string> winAndCollect(int number) {
        std::vector<std::string> script = winLevel(number);
        script.push_back(R"({"dump": {"prefs": ["Currency_1", "Mode_1_LvlUnlocked"]}})");
        script.push_back(R"({"press": "wpNextBtn"})");
        script.push_back(R"({"waitForEvent": "coinsSent"})");
        script.push_back(R"({"dump": {"prefs": ["Currency_1"]}})");
        return script;
    }

    static double coins(const GameRun& run) {
        const Json& value = run.dumps.back()["prefs"]["Currency_1"];
        return value.is_number() ? value.get<double>() : 0;
    }
};

TEST_F(CoinFlight, KillsOnTheWonPanelOrDuringTheCoinFlyInLoseNoCoins) {
    const int kills = [] {
        const char* n = std::getenv("WATERSORT_CRASH_KILLS");
        return n ? std::atoi(n) : kSlowGame ? 10 : 50;
    }();
    std::mt19937 random(2026);
    const fs::path data = fresh(fixture(), "coins");
    const std::vector<std::string> readCoins = {R"({"dump": {"prefs": ["Currency_1", "Mode_1_LvlUnlocked"]}})"};
    int killed = 0, lost = 0, beforePress = 0;
    GameRun before = run(data, readCoins, 0);
    for (int runs = 0; killed < kills; ++runs) {
        ASSERT_LT(runs, kills * 2) << "the runs are not being killed";
        ASSERT_EQ(before.exitCode, 0) << before.err;
        const int number = before.dumps.back()["prefs"]["Mode_1_LvlUnlocked"].get<int>();
        const double had = coins(before);
        const std::vector<std::string> script = winAndCollect(number);

        // The same run without a kill tells the frames and the amount.
        const GameRun dry = run(fresh(data, "dry"), script, 0);
        ASSERT_EQ(dry.exitCode, 0) << dry.err;
        ASSERT_EQ(dry.dumps.size(), 2u);
        const long pressed = dry.dumps[0]["frame"].get<long>();
        const long landed = dry.dumps[1]["frame"].get<long>();
        const double earned = coins(dry) - had;
        ASSERT_GT(earned, 0) << "level " << number << " paid nothing";

        // From two seconds before the press (the win was stored 0.7 s after it, seconds earlier).
        const long killAt = std::uniform_int_distribution<long>(pressed - 120, landed)(random);
        SCOPED_TRACE("level " + std::to_string(number) + ", killed at frame " + std::to_string(killAt) + " (Next at " +
                     std::to_string(pressed + 2) + ", landed at " + std::to_string(landed) + ")");
        const GameRun game = runKilledAtFrame(data, script, killAt);
        ASSERT_TRUE(game.killed) << game.err;
        ++killed;
        // The press is taken in the second frame of its tap.
        beforePress += killAt <= pressed + 2 ? 1 : 0;
        // The next start shows what is stored; it is also where the next round starts from.
        before = run(data, readCoins, 0);
        ASSERT_EQ(before.exitCode, 0) << before.err;
        const double expected = had + earned;
        if (coins(before) != expected) {
            ++lost;
            ADD_FAILURE() << "stored " << coins(before) << " coins, expected " << expected;
        }
    }
    EXPECT_EQ(lost, 0);
    EXPECT_GE(beforePress, kills / 5) << "too few kills fell before the press";
    EXPECT_LE(beforePress, kills - kills / 5) << "too few kills fell during the flight";
    std::printf("%d kills around the coin flight, %d before the press; %d lost\n", killed, beforePress, lost);
}

}  // namespace

namespace {

// Killed before each write in turn of one more flow than the level's Next: the multiplier's
// claim, Home from the won panel, the skip, the settings' social rewards. After every kill the
// pairs the flow writes together agree, and a fresh start shows no error.
class FlowKills : public GameStore {
protected:
    using Check = std::function<void(const Numbers& stored, bool finished)>;

    void killAtEveryWrite(const fs::path& start, const std::vector<std::string>& script, const Check& check,
                          int fewestKills) {
        int kills = 0;
        for (long n = 1;; ++n) {
            SCOPED_TRACE("killed at write " + std::to_string(n));
            ASSERT_LT(n, 300) << "the flow never ended";
            const fs::path data = fresh(start, "run");
            const GameRun killed = run(data, script, n);
            check(storedNumbers(data, dir_ / "scratch"), !killed.killed);
            if (!killed.killed) {
                ASSERT_EQ(killed.exitCode, 0) << killed.err;
                std::printf("the flow makes %ld writes\n", n - 1);
                break;
            }
            ++kills;
            const GameRun again = run(data, {dumpLine({"CurrLvlNum"})}, 0);
            ASSERT_EQ(again.exitCode, 0) << again.err;
            ASSERT_FALSE(again.dumps.empty());
            EXPECT_FALSE(hasErrorLine(again)) << again.dumps.front().dump();
            check(storedNumbers(data, dir_ / "scratch"), false);
        }
        EXPECT_GE(kills, fewestKills);
    }

    static double coinsIn(const Json& dump) {
        const Json& value = dump["prefs"]["Currency_1"];
        return value.is_number() ? value.get<double>() : 0;
    }

    // What one win from the fixture stores together: the unlock with the win's count, the key
    // flag with the key count, and the coins with the marks that they were paid.
    static void expectWinPairs(const Numbers& stored, double had, double base, double extra) {
        const double won = numberOr0(stored, "WonLvls");
        ASSERT_TRUE(won == 0 || won == 1) << won;
        EXPECT_EQ(numberOr0(stored, "Mode_1_LvlUnlocked"), kFirstLevel + won) << "the unlock and the win's count";
        EXPECT_EQ(numberOr0(stored, keyFlag(kFirstLevel)), numberOr0(stored, "PickedKeys"));
        EXPECT_LE(numberOr0(stored, "CurrLvlNum"), numberOr0(stored, "Mode_1_LvlUnlocked"));
        const double paid = numberOr0(stored, "WonCoinsPaid"), xPaid = numberOr0(stored, "WonXCoinsPaid");
        EXPECT_LE(paid, won);
        EXPECT_LE(xPaid, won);
        EXPECT_EQ(numberOr0(stored, "Currency_1"), had + (paid >= 1 ? base : 0) + (xPaid >= 1 ? extra : 0))
            << "the coins and the marks that they were paid";
    }
};

TEST_F(FlowKills, TheMultipliersClaim) {
    const fs::path start = fixture();
    const double had = numberOr0(storedNumbers(start, dir_ / "scratch"), "Currency_1");
    std::vector<std::string> script = winLevel(kFirstLevel);
    script.push_back(dumpLine({"Currency_1"}));
    for (const char* line : {R"({"press": "wpXRewardBtn"})", R"({"waitSeconds": 0.3})", R"({"press": "wpClaimBtn"})",
                             R"({"waitForEvent": "coinsSent"})", R"({"waitSeconds": 2.5})"})
        script.push_back(line);
    script.push_back(dumpLine({"Currency_1", "WonXCoinsPaid"}));
    const GameRun dry = run(fresh(start, "dry"), script, 0);
    ASSERT_EQ(dry.exitCode, 0) << dry.err;
    ASSERT_EQ(dry.dumps.size(), 2u);
    const double base = coinsIn(dry.dumps[0]) - had, extra = coinsIn(dry.dumps[1]) - coinsIn(dry.dumps[0]);
    ASSERT_GT(base, 0);
    ASSERT_GT(extra, 0) << "the claim paid nothing";
    killAtEveryWrite(start, script, [&](const Numbers& stored, bool finished) {
        expectWinPairs(stored, had, base, extra);
        if (finished) {
            EXPECT_EQ(numberOr0(stored, "WonXCoinsPaid"), 1);
        }
    }, 5);
}

TEST_F(FlowKills, HomeFromTheWonPanel) {
    const fs::path start = fixture();
    const double had = numberOr0(storedNumbers(start, dir_ / "scratch"), "Currency_1");
    std::vector<std::string> script = winLevel(kFirstLevel);
    script.push_back(R"({"press": "wpHomeBtn"})");
    script.push_back(R"({"waitSeconds": 2})");
    script.push_back(dumpLine({"Currency_1"}));
    const GameRun dry = run(fresh(start, "dry"), script, 0);
    ASSERT_EQ(dry.exitCode, 0) << dry.err;
    const double base = coinsIn(dry.dumps.back()) - had;
    ASSERT_GT(base, 0);
    killAtEveryWrite(start, script, [&](const Numbers& stored, bool finished) {
        expectWinPairs(stored, had, base, 0);
        if (finished) {
            EXPECT_EQ(numberOr0(stored, "CurrLvlNum"), kFirstLevel + 1) << "the next level is ready behind the menu";
            EXPECT_EQ(numberOr0(stored, "Currency_1"), had + base);
        }
    }, 5);
}

TEST_F(FlowKills, TheSkip) {
    const fs::path start = fixture();
    const double had = numberOr0(storedNumbers(start, dir_ / "scratch"), "Currency_1");
    const std::vector<std::string> script = {R"({"restartLevel": true})", R"({"press": "skipBtn"})",
                                             R"({"waitSeconds": 4})", R"({"press": "wpNextBtn"})",
                                             R"({"waitSeconds": 3})", dumpLine({"CurrLvlNum"})};
    killAtEveryWrite(start, script, [&](const Numbers& stored, bool finished) {
        expectWinPairs(stored, had, 0, 0);
        if (finished) {
            EXPECT_EQ(numberOr0(stored, "Mode_1_LvlUnlocked"), kFirstLevel + 1) << "the skip wins the level";
        }
    }, 3);
}

TEST_F(FlowKills, TheSettingsSocialRewards) {
    const fs::path start = fixture();
    const double had = numberOr0(storedNumbers(start, dir_ / "scratch"), "Currency_1");
    const std::vector<std::string> script = {
        R"({"waitSeconds": 1.2})",       R"({"press": "privacyAcceptBtn"})", R"({"press": "mmSettingsBtn"})",
        R"({"press": "stFbBtn"})",       R"({"waitSeconds": 2})",            dumpLine({"Currency_1"}),
        R"({"press": "stInstaBtn"})",    R"({"waitSeconds": 2})",            dumpLine({"Currency_1"}),
    };
    const GameRun dry = run(fresh(start, "dry"), script, 0);
    ASSERT_EQ(dry.exitCode, 0) << dry.err;
    ASSERT_EQ(dry.dumps.size(), 2u);
    const double facebook = coinsIn(dry.dumps[0]) - had, insta = coinsIn(dry.dumps[1]) - coinsIn(dry.dumps[0]);
    ASSERT_GT(facebook, 0);
    ASSERT_GT(insta, 0);
    killAtEveryWrite(start, script, [&](const Numbers& stored, bool finished) {
        const double fb = numberOr0(stored, "FacebookRewarded"), ig = numberOr0(stored, "InstaRewarded");
        EXPECT_EQ(numberOr0(stored, "Currency_1"), had + fb * facebook + ig * insta) << "each reward with its mark";
        if (finished) {
            EXPECT_EQ(fb + ig, 2);
        }
    }, 2);
}

// Random kills (seeded) over longer play where each level ends at random by Next, the
// multiplier's claim, Home (the next start goes on), or a skip. Nothing shown is lost, and the
// pairs agree: every win at the frontier unlocked the next level, no coins were marked paid for
// a win not stored, every key flag is counted.
TEST_F(FlowKills, RandomKillsOverEveryWayALevelEnds) {
    const int kills = [] {
        const char* n = std::getenv("WATERSORT_CRASH_KILLS");
        return n ? std::atoi(n) : kSlowGame ? 10 : 40;
    }();
    std::mt19937 random(2027);
    // Each level ends by the way drawn for it; the boxes between levels have kill tests of their own.
    withoutBoxes();
    const fs::path data = fresh(fixture(), "play");
    const std::vector<std::string> keys = {"CurrLvlNum", "Mode_1_LvlUnlocked", "PickedKeys", "WonLvls", "Currency_1"};
    Numbers known = storedNumbers(data, dir_ / "scratch");
    int killed = 0, lost = 0, runs = 0;
    int endings[4] = {};
    std::uniform_int_distribution<long> killAt(1, 30);
    for (; killed < kills; ++runs) {
        ASSERT_LT(runs, kills * 4) << "the runs are not being killed";
        const int current = static_cast<int>(numberOr0(known, "Mode_1_LvlUnlocked"));
        ASSERT_LT(current + 2, static_cast<int>(classicLevels().size()));
        std::vector<std::string> script;
        for (int n = current; n < current + 2; ++n) {
            const int ending = std::uniform_int_distribution<int>(0, 3)(random);
            ++endings[ending];
            if (ending == 3) {
                for (const char* line : {R"({"restartLevel": true})", R"({"press": "skipBtn"})", R"({"waitSeconds": 4})",
                                         R"({"press": "wpNextBtn"})", R"({"waitSeconds": 3})"})
                    script.push_back(line);
            } else {
                for (const std::string& line : winLevel(n)) script.push_back(line);
                if (ending == 0) script.push_back(R"({"press": "wpNextBtn"})");
                if (ending == 1) {
                    script.push_back(R"({"press": "wpXRewardBtn"})");
                    script.push_back(R"({"waitSeconds": 0.3})");
                    script.push_back(R"({"press": "wpClaimBtn"})");
                }
                if (ending == 2) script.push_back(R"({"press": "wpHomeBtn"})");
                script.push_back(R"({"waitSeconds": 3.5})");
            }
            script.push_back(dumpLine(keys));
        }
        const long n = killAt(random);
        SCOPED_TRACE("run " + std::to_string(runs) + " from level " + std::to_string(current) + ", killed at write " +
                     std::to_string(n));
        const GameRun game = run(data, script, n);
        if (game.killed) ++killed;
        else ASSERT_EQ(game.exitCode, 0) << game.err;
        EXPECT_FALSE(hasErrorLine(game));

        const Numbers stored = storedNumbers(data, dir_ / "scratch");
        Numbers shown = known;
        if (!game.dumps.empty())
            for (const auto& [key, value] : game.dumps.back()["prefs"].items())
                if (value.is_number()) shown[key] = value.get<double>();
        for (const std::string& key : keys)
            if (numberOr0(stored, key) < numberOr0(shown, key)) {
                ++lost;
                ADD_FAILURE() << key << " was " << numberOr0(shown, key) << ", stored " << numberOr0(stored, key);
            }
        const double won = numberOr0(stored, "WonLvls");
        EXPECT_EQ(numberOr0(stored, "Mode_1_LvlUnlocked"), kFirstLevel + won) << "each win unlocked the next level";
        EXPECT_LE(numberOr0(stored, "WonCoinsPaid"), won);
        EXPECT_LE(numberOr0(stored, "WonXCoinsPaid"), won);
        EXPECT_LE(numberOr0(stored, "CurrLvlNum"), numberOr0(stored, "Mode_1_LvlUnlocked"));
        double flags = 0;
        for (const auto& [key, value] : stored)
            if (key.ends_with("_KeyPicked")) flags += value;
        EXPECT_EQ(flags, numberOr0(stored, "PickedKeys")) << "every key flag is counted";
        known = stored;
    }
    EXPECT_EQ(lost, 0);
    for (int e = 0; e < 4; ++e) EXPECT_GT(endings[e], 0) << "ending " << e;
    std::printf("%d runs, %d kills: Next %d, claim %d, Home %d, skip %d; reached level %.0f; %d values lost\n", runs,
                killed, endings[0], endings[1], endings[2], endings[3], numberOr0(known, "Mode_1_LvlUnlocked"), lost);
}

}  // namespace
