// The preference store's contract, on the in-memory backend and on the file, plus its cache.
#include "platform/storage/pref_store.h"

#include "platform/services/log.h"
#include "platform/storage/player_data.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>

namespace platform {
namespace {

using testing::TempDir;

// Each case runs once in memory and once on a file that is reopened before reading back.
class PrefStoreContract : public ::testing::TestWithParam<bool> {
protected:
    // Silences the echo to stderr; the lines still have to reach the sink, which TearDown
    // inspects.
    PrefStoreContract() { log_.setEchoToStderr(false); }

    bool onFile() const { return GetParam(); }
    // The store is a member of `data_`, so a reference to it stays valid when `reopened` assigns
    // new contents to `data_`.
    PrefStore& store() { return data_.prefs; }
    // Reopens the file (a fresh store with a cold cache); in memory the store stays as it is.
    PrefStore& reopened() {
        if (onFile()) {
            data_ = memoryPlayerData();  // closes the file first
            data_ = openPlayerData(file_, log_);
            EXPECT_TRUE(data_.persistent());
        }
        return data_.prefs;
    }
    // No contract case may log anything, on either backend. The text of the first line is
    // evaluated only when the check fails, and then there is at least one.
    void TearDown() override { EXPECT_EQ(sink_.lines().size(), 0u) << sink_.lines()[0].text; }

    TempDir dir_;
    std::filesystem::path file_ = dir_ / "prefs.sqlite";
    Log log_;
    CapturingSink sink_{log_};
    // Declared last because it needs the path and the log, and therefore destroyed first: the file
    // closes before its folder is removed.
    PlayerData data_ = onFile() ? openPlayerData(file_, log_) : memoryPlayerData();
};

TEST_P(PrefStoreContract, EveryKindRoundTripsExactly) {
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN, 59};
    // Values that a detour through decimal text or a plain comparison could lose: negative zero, a
    // subnormal, the infinities, NaN and the largest finite float.
    const float floats[] = {0.f, -0.f, 0.1f, 99.7f, -1e-45f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), 16777215.f};
    std::vector<int> longList(5000);
    // Signs alternate: 0, -4099, 8198 and so on up to -20490901, which fits in an int. The length
    // makes it a far larger value than the other lists.
    for (int i = 0; i < 5000; ++i) longList[i] = (i % 2 ? -i : i) * 4099;
    const std::vector<std::vector<int>> lists = {{}, {1, 2}, {INT_MIN, -1, 0, INT_MAX}, longList};
    const std::string texts[] = {"", "05/21/2024 13:07:00", "中文", std::string("nul\0inside", 10)};

    for (size_t i = 0; i < std::size(ints); ++i) store().setInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) store().setFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < lists.size(); ++i) store().setIntList("list" + std::to_string(i), lists[i]);
    for (size_t i = 0; i < std::size(texts); ++i) store().setString("text" + std::to_string(i), texts[i]);

    PrefStore& prefs = reopened();
    // The default of 7 is not in the table, so a value that was lost cannot pass for one that was
    // read.
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(prefs.getInt("int" + std::to_string(i), 7), ints[i]);
    // Compares bit patterns, because NaN does not equal itself and negative zero equals zero.
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.getFloat("float" + std::to_string(i), 7.f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    // An empty list must stay distinct from an absent key, so presence is checked and the default
    // is not empty.
    for (size_t i = 0; i < lists.size(); ++i) {
        EXPECT_TRUE(prefs.hasKey("list" + std::to_string(i)));
        EXPECT_EQ(prefs.getIntList("list" + std::to_string(i), {9}), lists[i]) << i;
    }
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(prefs.getString("text" + std::to_string(i), "def"), texts[i]);
}

TEST_P(PrefStoreContract, AbsentOrOtherKindYieldsTheReadsDefault) {
    EXPECT_EQ(store().getInt("CurrLvlNum", 1), 1);
    // Had the first read stored its default of 1 as the value, this one would return 1 as well.
    EXPECT_EQ(store().getInt("CurrLvlNum"), 0);  // the same key, another default
    EXPECT_EQ(store().getFloat("Currency_1"), 0.f);
    EXPECT_EQ(store().getString("fbId"), "");
    EXPECT_EQ(store().getIntList("PickedItemNum", {1, 1}), (std::vector<int>{1, 1}));
    EXPECT_FALSE(store().hasKey("CurrLvlNum"));

    store().setInt("k", 5);
    store().setFloat("f", 2.5f);
    // The text "5" looks like a number on purpose: reading it as an int must give the default, not
    // a conversion.
    store().setString("s", "5");
    store().setIntList("l", {5});
    PrefStore& prefs = reopened();
    EXPECT_EQ(prefs.getFloat("k", -1.f), -1.f);
    EXPECT_EQ(prefs.getString("k", "d"), "d");
    EXPECT_EQ(prefs.getIntList("k", {3}), std::vector<int>{3});
    EXPECT_EQ(prefs.getInt("f", -1), -1);
    EXPECT_EQ(prefs.getInt("s", -1), -1);
    EXPECT_EQ(prefs.getInt("l", -1), -1);
    EXPECT_TRUE(prefs.hasKey("k"));

    // A write of another kind replaces the kind too.
    prefs.setFloat("k", 1.5f);
    // Shows that the old int is gone from storage and not merely hidden by the cache.
    EXPECT_EQ(reopened().getInt("k", -1), -1);
    EXPECT_EQ(reopened().getFloat("k"), 1.5f);
}

TEST_P(PrefStoreContract, DeleteKeyAndDeleteAll) {
    store().setInt("a", 1);
    store().setString("b", "x");
    store().setIntList("c", {1});
    EXPECT_TRUE(store().deleteKey("a"));
    // Deleting a key that was never written counts as success.
    EXPECT_TRUE(store().deleteKey("never-written"));
    EXPECT_FALSE(store().hasKey("a"));
    EXPECT_EQ(store().getInt("a", 4), 4);

    PrefStore& prefs = reopened();
    EXPECT_FALSE(prefs.hasKey("a"));
    EXPECT_TRUE(prefs.hasKey("b"));
    EXPECT_TRUE(prefs.deleteAll());
    EXPECT_FALSE(prefs.hasKey("b"));
    EXPECT_FALSE(prefs.hasKey("c"));
    // Written after the wipe and read back from a reopened store, so the wipe must neither block
    // later writes nor swallow them.
    prefs.setInt("CurrModeNum", 2);  // usable straight after

    PrefStore& after = reopened();
    EXPECT_FALSE(after.hasKey("b"));
    EXPECT_FALSE(after.hasKey("c"));
    EXPECT_EQ(after.getInt("CurrModeNum", 1), 2);
}

TEST_P(PrefStoreContract, KeysWithQuotesAndSqlAreStoredVerbatim) {
    const std::string keys[] = {"it's",
                                "\"quoted\"",
                                "x'); DROP TABLE prefs; --",
                                "%_*?[]",
                                "",
                                " spaced ",
                                "Mode_1_Lvl_7_Stars",
                                std::string("a\0b", 3),
                                "a"};
    // Each key gets its own number, 100 to 108, so two keys that ran together would show a wrong
    // value. The last two would, at 107 and 108, if a key were cut at its null byte.
    for (size_t i = 0; i < std::size(keys); ++i) ASSERT_TRUE(store().setInt(keys[i], int(i) + 100));
    store().setString("value", keys[2]);
    PrefStore& prefs = reopened();
    for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(prefs.getInt(keys[i]), int(i) + 100) << keys[i];
    EXPECT_EQ(prefs.getString("value"), keys[2]);
    // The percent sign must be taken literally; as a wildcard it would match the stored "a".
    EXPECT_FALSE(prefs.hasKey("a%"));
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefStoreContract, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// Counts what reaches the backend, and can be told to fail.
class ProbeBackend : public PrefBackend {
public:
    std::optional<PrefValue> read(std::string_view key) override {
        ++reads;
        return inner.read(key);
    }
    bool write(std::string_view key, const PrefValue& value) override {
        ++writes;
        // An attempt counts even if it is then refused, but a refused one never reaches `inner`,
        // which so holds just what was accepted.
        return !failing && key != failKey && inner.write(key, value);
    }
    bool begin() override { return ++begins, true; }
    bool commit() override { return ++commits, true; }
    // Counts the call and leaves `inner` as it is, so a rollback is judged by this counter and not
    // by the stored values.
    void rollback() override { ++rollbacks; }
    bool erase(std::string_view key) override { return !failing && inner.erase(key); }
    bool clear() override { return !failing && inner.clear(); }

    MemoryPrefBackend inner;
    int reads = 0;
    int writes = 0;
    bool failing = false;
    std::string failKey;
    int begins = 0, commits = 0, rollbacks = 0;
};

TEST(PrefStore, ReadsComeFromTheCacheAndEveryWriteReachesTheBackend) {
    auto owned = std::make_unique<ProbeBackend>();
    // The store takes ownership next, but the object does not move, so this reference is good for
    // as long as the store lives.
    ProbeBackend& probe = *owned;
    // Goes straight to the inner store, past the counters.
    probe.inner.write("Audio", 0);
    PrefStore store(std::move(owned));

    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(store.getInt("Audio", 1), 0);
        EXPECT_EQ(store.getInt("Music", 1), 1);  // absent keys are remembered too
    }
    // 200 reads of two keys cost one backend read each.
    EXPECT_EQ(probe.reads, 2);

    for (int i = 0; i < 3; ++i) store.setInt("Audio", 1);  // the same value still goes out
    EXPECT_EQ(probe.writes, 3);
    EXPECT_EQ(std::get<int>(*probe.inner.read("Audio")), 1);
}

TEST(PrefStore, AFailingBackendStillLetsPlayGoOn) {
    auto owned = std::make_unique<ProbeBackend>();
    ProbeBackend& probe = *owned;
    probe.inner.write("old", 1);
    probe.inner.write("gone", 1);
    PrefStore store(std::move(owned));
    probe.failing = true;

    EXPECT_FALSE(store.setFloat("Currency_1", 120.f));
    // Writes, deletes and the wipe all return false, yet each takes effect in what the store
    // shows.
    EXPECT_EQ(store.getFloat("Currency_1"), 120.f);
    EXPECT_FALSE(store.deleteKey("gone"));
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_FALSE(store.deleteAll());
    EXPECT_FALSE(store.hasKey("old"));  // the backend still has it; the store must not show it
    EXPECT_FALSE(store.hasKey("Currency_1"));
}

TEST(PrefStore, NestedTransactionsCommitOnceAndAFailedWriteRollsAllBack) {
    auto owned = std::make_unique<ProbeBackend>();
    ProbeBackend& probe = *owned;
    PrefStore store(std::move(owned));

    EXPECT_TRUE(store.transaction([&] {
        store.setInt("a", 1);
        // The inner call joins the transaction already open: it reports success but neither begins
        // nor commits anything itself.
        EXPECT_TRUE(store.transaction([&] { store.setInt("b", 2); }));
        EXPECT_EQ(probe.commits, 0);  // the outer one decides
    }));
    EXPECT_EQ(probe.begins, 1);
    EXPECT_EQ(probe.commits, 1);

    probe.failKey = "flag";
    // The backend has already seen "a" and "b", so the next check measures the increase. It is 1:
    // the failed "flag" is attempted and "count" is held back.
    const int writesBefore = probe.writes;
    EXPECT_FALSE(store.transaction([&] {
        store.setInt("flag", 1);
        store.setInt("count", 1);  // must not reach the file alone after the failure
    }));
    EXPECT_EQ(probe.writes, writesBefore + 1);
    EXPECT_EQ(probe.rollbacks, 1);
    EXPECT_EQ(probe.commits, 1);
    // The rollback concerns the backend; the store keeps the value that play has already seen.
    EXPECT_EQ(store.getInt("count"), 1);  // play goes on with the new values

    probe.failKey.clear();
    {
        PrefStore::Transaction guard(store);
        store.setInt("c", 3);
    }  // leaving the scope commits
    // One commit from the nested transactions and one from this guard; the failed transaction
    // added none.
    EXPECT_EQ(probe.commits, 2);
    EXPECT_EQ(std::get<int>(*probe.inner.read("c")), 3);
}

}  // namespace
}  // namespace platform
