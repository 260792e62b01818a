// The progress record: its exact text, built from the keys and kept, and the merge of a received
// copy, which only ever raises progress, keeps received values to the game's ranges, fails one
// step at a time and commits its writes together.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "assets/statics.h"
#include "board/player_keys.h"
#include "data/data_class.h"
#include "platform/services/log.h"
#include "platform/storage/player_data.h"
#include "support/recording_prefs.h"
#include "../platform/storage/temp_dir.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>

namespace data {
namespace {

namespace keys = board::keys;
using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;

// A store, a log and a merge context, with the statics clean for its whole life.
struct World {
    // Declared first, so it is set up before the other members and torn down after them.
    assets::GameStatics statics;
    platform::testing::RecordingPrefs prefs;
    platform::Log log;
    platform::CapturingSink lines{log};
    int recounts = 0;
    // Declared last because its initialiser uses the store and the log above. The three totals are
    // levels per mode, which puts the highest unlock at 1501. The callback captures this, so a
    // World must stay where it was built.
    MergeContext context{prefs.store, log, {1500, 1500, 1500}, [this] { ++recounts; }};

    // Silences the terminal only; the capturing sink still receives the lines that the tests
    // check.
    World() { log.setEchoToStderr(false); }

    // The received record merged; returns the writes it made.
    Strings merge(const Data& received) {
        // Drops what the test's own setup wrote, so the returned list holds the merge's writes
        // alone.
        prefs.backend->forget();
        // The record goes through its text form, so each merge test also exercises the writing and
        // reading of the record.
        DataClass::CompareWithLocalData(DataClass::DataToString(received), context);
        return prefs.backend->writes();
    }
    // Keeps the order of logging, which lets a test check in what order the steps failed.
    Strings errors() const {
        Strings texts;
        for (const platform::LogLine& line : lines.lines())
            if (line.level == platform::LogLevel::Error) texts.push_back(line.text);
        return texts;
    }
};

// An empty inner list becomes a mode whose star list is present but empty, which is not the same
// as a mode without a list.
std::vector<DataLvls> starLists(const std::vector<Bytes>& modes) {
    std::vector<DataLvls> lists;
    for (const Bytes& stars : modes) lists.push_back({stars});
    return lists;
}

// All other fields stay unset. The merge logs an error for a list that was not received, so tests
// using this look at the unlocks and do not expect a log free of errors.
Data unlocks(std::vector<int> unlocked) {
    Data record;
    record.unlockedLvls = std::move(unlocked);
    return record;
}

Data stars(const std::vector<Bytes>& modes) {
    Data record;
    record.lvlData = starLists(modes);
    return record;
}

// The whole text is compared, so field order counts too. Empty item and star lists are written as
// "", and each of the three modes starts with level 1 unlocked although no unlock key was set.
TEST(ProgressRecord, AFreshStockIsWrittenExactly) {
    World world;
    keys::EmptyTubes().set(world.prefs.store, 1);
    keys::UndoMoves().set(world.prefs.store, 5);
    keys::HintCounts().set(world.prefs.store, 3);
    EXPECT_EQ(DataClass::DataToString(DataClass::LocalData(world.prefs.store)),
              R"({"coins":0,"gems":0,"skipLvl":0,"xtraTubes":1,"undoMoves":5,"hints":3,"tubes":"","themes":"",)"
              R"("caps":"","unlockedLvls":[1,1,1],"lvlData":[{"lvlStars":""},{"lvlStars":""},{"lvlStars":""}]})");
}

TEST(ProgressRecord, IsBuiltFromTheKeysOnceAndReadsBackFromItsText) {
    World world;
    platform::PrefStore& prefs = world.prefs.store;
    // Owning an item is stored as its lock being false, so these three calls give the player tubes
    // 1 and 2 and cap 9.
    keys::ShopItemLocked("Tube", 1).set(prefs, false);
    keys::ShopItemLocked("Tube", 2).set(prefs, false);
    keys::ShopItemLocked("Cap", 9).set(prefs, false);
    // Mode 1 is unlocked to level 4 and gets stars for levels 1 to 3; mode 3 is unlocked to 2 and
    // gets stars for level 1.
    keys::LvlUnlocked(1).set(prefs, 4);
    keys::LvlUnlocked(3).set(prefs, 2);
    const int stars[] = {3, 2, 3};
    for (int n = 1; n <= 3; ++n) keys::LvlStars(1, n).set(prefs, stars[n - 1]);
    keys::LvlStars(3, 1).set(prefs, 1);
    // The balances are floats but the record holds whole numbers, cut towards zero: 99.7 becomes
    // 99 and -2.9 becomes -2, where rounding down would give -3.
    keys::Currency(1).set(prefs, 99.7f);
    keys::Currency(2).set(prefs, -2.9f);

    const Data& local = DataClass::LocalData(prefs);
    const auto text = nlohmann::json::parse(DataClass::DataToString(local));
    EXPECT_EQ(text["coins"], 99);
    EXPECT_EQ(text["gems"], -2);
    // Byte lists are written as base64: the bytes 1, 2 give "AQI=", the single 9 gives "CQ==", and
    // the stars 3, 2, 3 give "AwID".
    EXPECT_EQ(text["tubes"], "AQI=");
    EXPECT_EQ(text["caps"], "CQ==");
    EXPECT_EQ(text["unlockedLvls"], nlohmann::json({4, 1, 2}));
    EXPECT_EQ(text["lvlData"][0]["lvlStars"], "AwID");
    EXPECT_EQ(text["lvlData"][2]["lvlStars"], "AQ==");
    EXPECT_EQ(DataClass::StringToData(DataClass::DataToString(local)), local);

    // Kept: later reads of the record do not see the store change; the item reads do.
    keys::ShopItemLocked("Tube", 3).set(prefs, false);
    EXPECT_EQ(DataClass::LocalData(prefs).tubes, (Bytes{1, 2}));
    // This one reads the store, so it sees tube 3, unlocked after the record was built.
    EXPECT_EQ(DataClass::UnlockedTubes(prefs), (Bytes{1, 2, 3}));
}

TEST(ProgressRecord, ReadsOnlyItsOwnForm) {
    // What the second case must give: the three named fields set, the null "tubes" left unset like
    // an absent one, and the unknown "other" ignored.
    Data partial;
    partial.gems = 4;
    partial.caps = Bytes{9};
    partial.unlockedLvls = std::vector<int>{2};
    const struct {
        const char* text;
        // No value means the text is refused as a whole; one bad field is enough. 3000000000 is
        // past the int maximum of 2147483647, 1.5 is not cut to 1, and "A" is too short to be
        // base64.
        std::optional<Data> read;
    } cases[] = {
        {"{}", Data{}},
        {R"({"gems":4,"caps":"CQ==","unlockedLvls":[2],"tubes":null,"other":true})", partial},
        {"", std::nullopt},
        {"{\"coins\":1", std::nullopt},
        {"[1,2]", std::nullopt},
        {R"({"coins":"many"})", std::nullopt},
        {R"({"coins":3000000000})", std::nullopt},
        {R"({"hints":1.5})", std::nullopt},
        {R"({"tubes":"A"})", std::nullopt},
        {R"({"tubes":[1,2]})", std::nullopt},
        {R"({"unlockedLvls":[1,"2"]})", std::nullopt},
        {R"({"lvlData":[3]})", std::nullopt},
        {R"({"lvlData":[{"lvlStars":"*"}]})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        EXPECT_EQ(DataClass::StringToData(c.text, &why), c.read);
        // A reason is given exactly when the read fails, so a caller may log it without further
        // checks.
        EXPECT_EQ(why.empty(), c.read.has_value()) << why;
    }
}

// Two things can hold a value back, the kept record and the store. With 7 stored, 1 in the kept
// copy and 5 received, nothing is written, because 5 would lower the store.
TEST(ProgressMerge, UnlockedLevelsOnlyRiseWithinTheModesLevels) {
    const struct {
        const char* name;
        std::vector<int> local;
        std::vector<int> stored;  // the store's unlocks, when they differ from the kept record
        std::vector<int> received;
        Strings writes;
        std::vector<int> after;
        // Tracks the length of the lists, not their values. Local {4,1,1} against {3,5,1} leaves
        // it false although mode 1 is ahead, while {5,1,1} against the shorter {3,4} sets it and
        // leaves the list alone, so even mode 2 stays at 1 and not 4.
        bool needsUpdate;
    } cases[] = {
        {"raised where behind", {4, 1, 1}, {}, {3, 5, 1}, {"Mode_2_LvlUnlocked=5"}, {4, 5, 1}, false},
        {"fewer modes received", {5, 1, 1}, {}, {3, 4}, {}, {5, 1, 1}, true},
        {"the store is ahead of the kept copy", {1, 1, 1}, {7, 1, 1}, {5, 1, 1}, {}, {1, 1, 1}, false},
        {"kept to 1..total + 1", {1, 1, 1}, {}, {9999, 0, -3}, {"Mode_1_LvlUnlocked=1501"}, {1501, 1, 1}, false},
        {"more modes received", {2, 1}, {}, {2, 1, 4}, {"Mode_3_LvlUnlocked=4"}, {2, 1, 4}, false},
    };
    // Limits are applied per mode: 9999 is cut to 1501, one past the 1500 levels, while 0 and -3
    // are lifted to 1 and so change nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        const std::vector<int>& stored = c.stored.empty() ? c.local : c.stored;
        // Keys number the modes from 1, the vector from 0.
        for (size_t i = 0; i < stored.size(); ++i) keys::LvlUnlocked(static_cast<int>(i) + 1).set(world.prefs.store, stored[i]);
        // Sets the kept record directly, so the merge compares with this one instead of building
        // its own from the store. That is what lets the two disagree in a case.
        DataClass::SetLocalData(unlocks(c.local));
        EXPECT_EQ(world.merge(unlocks(c.received)), c.writes);
        EXPECT_EQ(DataClass::LocalData(world.prefs.store).unlockedLvls, c.after);
        EXPECT_EQ(DataClass::progNeedsToUpdate, c.needsUpdate);
    }
}

// The lists are compared per mode. A shorter local list is lengthened, as {1} with {1,2} becomes
// {1,2}, while a longer one is skipped and sets the update flag, with the next mode still merged.
// More local modes than received skips the whole step.
TEST(ProgressMerge, StarsOnlyRiseAndAreKeptToThree) {
    const struct {
        const char* name;
        std::vector<Bytes> local;
        std::vector<Bytes> received;
        Strings writes;
        std::vector<Bytes> after;
        bool needsUpdate;
        const char* failure;  // the step's line, when it ends with one
    } cases[] = {
        {"raised where behind", {{1, 2}, {}, {}}, {{3, 1}, {}, {}}, {"Mode_1_Lvl_1_Stars=3"}, {{3, 2}, {}, {}}, false, nullptr},
        {"shorter local lists lengthened",
         {{1}, {}, {}},
         {{1, 2}, {}, {2}},
         {"Mode_1_Lvl_2_Stars=2", "Mode_3_Lvl_1_Stars=2"},
         {{1, 2}, {}, {2}},
         false,
         nullptr},
        {"a longer local list is left, the next mode merged",
         {{1, 2, 3}, {0}, {}},
         {{1}, {2}, {}},
         {"Mode_2_Lvl_1_Stars=2"},
         {{1, 2, 3}, {2}, {}},
         true,
         nullptr},
        {"kept to three", {{0}, {}, {}}, {{9}, {}, {}}, {"Mode_1_Lvl_1_Stars=3"}, {{3}, {}, {}}, false, nullptr},
        {"fewer local modes",
         {{0}, {0}},
         {{1}, {1}, {1}},
         {"Mode_1_Lvl_1_Stars=1", "Mode_2_Lvl_1_Stars=1"},
         {{1}, {1}},
         false,
         "com data lvls=> no local star list for mode 3"},
        {"more local modes", {{0}, {0}, {0}, {0}}, {{1}, {1}, {1}}, {}, {{0}, {0}, {0}, {0}}, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        DataClass::SetLocalData(stars(c.local));
        EXPECT_EQ(world.merge(stars(c.received)), c.writes);
        std::vector<DataLvls> after = *DataClass::LocalData(world.prefs.store).lvlData;
        // With two local modes and three received, the first two are merged and then the step
        // fails at mode 3, leaving an added mode without a star list. It is taken off before
        // comparing, as starLists() always sets one.
        if (c.failure) {
            EXPECT_FALSE(after.back().lvlStars) << "the added mode has no list";
            after.pop_back();
        }
        EXPECT_EQ(after, starLists(c.after));
        EXPECT_EQ(DataClass::progNeedsToUpdate, c.needsUpdate);
        const Strings errors = world.errors();
        // A case with a failure expects its line exactly once. The others count empty lines and
        // expect none, so they do not check for unrelated errors, such as those for the item lists
        // not received.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), c.failure ? c.failure : ""), c.failure ? 1 : 0);
    }
}

TEST(ProgressMerge, StoredStarsAreNeverLowered) {
    World world;
    keys::LvlStars(1, 1).set(world.prefs.store, 3);
    // The kept record says 0 while the store says 3. The received 2 beats the first but not the
    // second, so there must be no write.
    DataClass::SetLocalData(stars({{0}, {}, {}}));
    EXPECT_EQ(world.merge(stars({{2}, {}, {}})), Strings{});
    EXPECT_EQ(keys::LvlStars(1, 1).get(world.prefs.store), 3);
}

// Tubes, themes and caps share one table: the member pointer picks the list in the record, and the
// category names the keys in the store.
TEST(ProgressMerge, ReceivedItemsBecomeOwnedAndNoneIsLocked) {
    using Field = std::optional<Bytes> Data::*;
    // A received list at least as long as the local one replaces it in the record, so {1,2} with
    // {1,5,7} becomes {1,5,7}. A shorter one is ignored, with the flag set. A number out of range
    // is refused but keeps its place as 0: {19,3} becomes {0,3}.
    const struct {
        Field field;
        const char* category;
        Bytes local;
        Bytes received;
        Strings writes;
        Bytes after;
        bool needsUpdate;
        const char* refused;
    } cases[] = {
        {&Data::tubes, "Tube", {1, 2}, {1, 5, 7}, {"Tube5=0", "Tube7=0"}, {1, 5, 7}, false, nullptr},
        {&Data::tubes, "Tube", {1, 2, 3}, {1, 5}, {}, {1, 2, 3}, true, nullptr},
        {&Data::themes, "Theme", {}, {19, 3}, {"Theme3=0"}, {0, 3}, false, "com item out of range=> Theme19"},
        {&Data::caps, "Cap", {}, {9, 10}, {"Cap9=0"}, {9, 0}, false, "com item out of range=> Cap10"},
        {&Data::tubes, "Tube", {}, {37}, {}, {0}, false, "com item out of range=> Tube37"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.received.size()));
        World world;
        // The local items are owned in the store as well as in the record, which gives the loop
        // after the merge something to check.
        for (std::uint8_t n : c.local) keys::ShopItemLocked(c.category, n).set(world.prefs.store, false);
        Data local;
        local.*c.field = c.local;
        DataClass::SetLocalData(local);
        Data received;
        received.*c.field = c.received;
        EXPECT_EQ(world.merge(received), c.writes);
        EXPECT_EQ(DataClass::LocalData(world.prefs.store).*c.field, c.after);
        EXPECT_EQ(DataClass::progNeedsToUpdate, c.needsUpdate);
        // Tube 2 drops out of the record in the first case, yet it must remain unlocked in the
        // store. The plus turns the byte into an int, so a failure prints a number and not a
        // character.
        for (std::uint8_t n : c.local) EXPECT_FALSE(keys::ShopItemLocked(c.category, n).get(world.prefs.store)) << +n;
        EXPECT_EQ(world.lines.count("com item out of range=> "), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_TRUE(world.lines.contains(c.refused));
        }
    }
}

TEST(ProgressMerge, ATextThatIsNotARecordChangesNothing) {
    for (const char* text : {"", "{\"coins\":", R"({"tubes":"%%"})", R"({"unlockedLvls":[1.5]})"}) {
        SCOPED_TRACE(text);
        World world;
        Data local = stars({{}, {}, {}});
        local.unlockedLvls = std::vector<int>{1, 1, 1};
        DataClass::SetLocalData(local);
        // Called directly, since World::merge takes a record and could not produce these broken
        // texts.
        DataClass::CompareWithLocalData(text, world.context);
        const Strings errors = world.errors();
        ASSERT_EQ(errors.size(), 1u);
        // Searching backwards from position 0 can match only there, so this tests for a prefix.
        // The next line then requires a reason after it.
        EXPECT_EQ(errors[0].rfind("cloud data conversion error=> ", 0), 0u) << errors[0];
        EXPECT_GT(errors[0].size(), std::string("cloud data conversion error=> ").size());
        // Not even a begin or a commit is recorded: the text is rejected before the merge opens
        // its group of writes.
        EXPECT_TRUE(world.prefs.backend->events().empty());
        EXPECT_EQ(DataClass::LocalData(world.prefs.store), local);
        EXPECT_FALSE(DataClass::CloudData);
        EXPECT_EQ(world.recounts, 0);
    }
}

TEST(ProgressMerge, EachStepFailsAloneAndTheWritesAreOneCommit) {
    World world;
    // Replaces the counting callback with one that throws. The error must be logged and the later
    // item steps must still run, which the write of Theme2 shows.
    world.context.countTotalStars = [&world] {
        ++world.recounts;
        throw std::runtime_error("stars cannot be counted");
    };
    // The local side has all its lists, so the errors below come from what the received record
    // leaves out and from the callback.
    Data local = stars({{}, {}, {}});
    local.unlockedLvls = std::vector<int>{1, 1, 1};
    local.tubes = local.themes = local.caps = Bytes{};
    DataClass::SetLocalData(local);
    Data received = unlocks({3, 1, 1});
    received.themes = Bytes{2};
    EXPECT_EQ(world.merge(received), (Strings{"Mode_1_LvlUnlocked=3", "Theme2=0"}));
    // The order shows that levels come before the star count, and that before the items. Unlocks
    // and themes, which were received, add no line.
    EXPECT_EQ(world.errors(), (Strings{
                                  "com data lvls=> no level data received",
                                  "com count total star=> stars cannot be counted",
                                  "com tubes star=> no Tube list received",
                                  "com caps star=> no Cap list received",
                              }));
    EXPECT_TRUE(world.lines.contains("cloud data converted=>Data"));
    EXPECT_EQ(world.recounts, 1);
    // The received record is kept even though four steps failed, because the conversion itself
    // succeeded.
    EXPECT_EQ(DataClass::CloudData, received);

    using Kind = platform::testing::RecordingPrefBackend::Event::Kind;
    Strings edges;
    for (const auto& event : world.prefs.backend->events())
        edges.push_back(event.kind == Kind::Begin ? "begin" : event.kind == Kind::Commit ? "commit" : event.key);
    // One begin and one commit enclose both writes, so a store that honours them keeps the unlock
    // and the theme together.
    EXPECT_EQ(edges, (Strings{"begin", "Mode_1_LvlUnlocked", "Theme2", "commit"}));
}

// Killed (SIGKILL) before each write of a merge into the player's file, from the first to past
// the last: the file holds all of the merge or none of it.
TEST(ProgressMerge, AKillAtAnyWriteOfTheMergeKeepsAllOfItOrNone) {
    Data received = stars({{3, 2}, {1}, {}});
    received.unlockedLvls = std::vector<int>{3, 2, 1};
    // Present but empty, so these steps have a list to merge and write nothing.
    received.tubes = received.caps = Bytes{};
    received.themes = Bytes{2};
    const std::string text = DataClass::DataToString(received);
    // The keys the merge is to change, in the order that the indexes at the end of the test rely
    // on.
    const Strings keys = {"Mode_1_LvlUnlocked", "Mode_2_LvlUnlocked", "Mode_1_Lvl_1_Stars", "Mode_1_Lvl_2_Stars",
                          "Mode_2_Lvl_1_Stars", "Theme2"};
    // Opens the file anew, as the next run of the game would, so it sees what reached the disk. An
    // absent key reads as no value, which keeps it apart from a stored 0.
    const auto snapshot = [&](const std::filesystem::path& file) {
        platform::Log quiet;
        quiet.setEchoToStderr(false);
        platform::PlayerData data = platform::openPlayerData(file, quiet);
        std::vector<std::optional<int>> values;
        for (const std::string& key : keys)
            values.push_back(data.prefs.hasKey(key) ? std::optional<int>(data.prefs.getInt(key)) : std::nullopt);
        return values;
    };
    std::optional<std::vector<std::optional<int>>> before, after;
    int kills = 0;
    // The child dies one write later on each turn until it outlives the merge. That turn ends the
    // loop, so the number of writes need not be known here.
    for (long n = 1;; ++n) {
        SCOPED_TRACE("killed at write " + std::to_string(n));
        // Stops the loop if the child keeps getting killed however large n is.
        ASSERT_LT(n, 100);
        // A new directory each turn, so no turn starts from what an earlier one left behind.
        platform::testing::TempDir dir;
        const std::filesystem::path file = dir / "player-data.sqlite";
        {
            // The inner scope closes the store before the fork. The child opens its own, because
            // an SQLite connection must not be carried across a fork.
            platform::Log quiet;
            quiet.setEchoToStderr(false);
            platform::PlayerData data = platform::openPlayerData(file, quiet);
            data.prefs.setInt("NewUser", 1);
        }
        // One snapshot serves all turns, since each file is prepared in the same way.
        if (!before) before = snapshot(file);
        const pid_t child = fork();
        if (child == 0) {
            ::setenv("WATERSORT_KILL_AT_WRITE", std::to_string(n).c_str(), 1);
            assets::GameStatics statics;
            platform::Log quiet;
            quiet.setEchoToStderr(false);
            platform::PlayerData data = platform::openPlayerData(file, quiet);
            DataClass::CompareWithLocalData(text, MergeContext{data.prefs, quiet, {1500, 1500, 1500}, {}});
            // Leaves without running destructors or the test framework's exit handlers, so the
            // merge must already be stored when the call returns and cannot rely on a later close.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Only SIGKILL counts as the planned death. A crash or a failed exit falls through to the
        // assertion below instead of passing for a finished merge.
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        const auto stored = snapshot(file);
        if (!killed) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            // Guards the comparison itself: if the merge wrote nothing, all and none would look
            // the same.
            EXPECT_NE(stored, *before) << "the merge changed nothing";
            after = stored;
            break;
        }
        ++kills;
        EXPECT_EQ(stored, *before) << "a kill inside the merge's one commit keeps none of it";
    }
    // Without a single kill the loop would end on its first turn and prove nothing about
    // interruption.
    EXPECT_GE(kills, 1);
    ASSERT_TRUE(after);
    // Index 0 is Mode_1_LvlUnlocked and index 4 is Mode_2_Lvl_1_Stars, one value from the unlock
    // step and one from the star step.
    EXPECT_EQ((*after)[0], 3);
    EXPECT_EQ((*after)[4], 1);
}

}  // namespace
}  // namespace data
