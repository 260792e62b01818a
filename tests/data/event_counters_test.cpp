// The local event counters: once per device and each time, what a restart reads back, refused
// stored documents, the counted-events record and its log, and the run's one counter object.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "assets/statics.h"
#include "board/game_manager.h"
#include "board/main_manager.h"
#include "board/player_keys.h"
#include "data/analytics.h"
#include "data/event_counters.h"
#include "data/level_counts.h"
#include "data/umeng_check.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/storage/save_files.h"
#include "support/board_world.h"
#include "support/test_world.h"

namespace data {
namespace {

using platform::Json;

// Each test gets a world of its own. A document to be read back must be saved before the first
// counters() call, since that first access is when the stored maps are loaded.
struct CounterWorld : platform::testing::TestWorld {
    assets::GameStatics statics;
    UmengDisMgr& counters() { return UmengDisMgr::Instance(engine()); }
    // An id with nothing stored reads as a JSON null, which compares unequal to the empty object
    // that a refused document leaves behind.
    Json stored(std::string_view id) { return engine().saveFiles().load(id).value_or(Json()); }
};

// The two maps are keyed differently: people by key and label joined, numbers by the key alone.
TEST(EventCounters, PeopleCountOncePerEntryAndNumbersPerKey) {
    CounterWorld world;
    UmengDisMgr& counters = world.counters();
    counters.CountOnPeoples("all01", "3");
    counters.CountOnPeoples("all01", "3");
    // The log line is written only when the count is taken, so the repeated call adds none. The
    // line joins key and label with an underscore and keeps it when there is no label, as in
    // "new01_".
    EXPECT_EQ(world.log().count("埋点:打点人数:all01_3"), 1);
    counters.CountOnPeoples("all01", "4");
    for (int i = 0; i < 3; ++i) counters.CountOnPeoples("new01");
    EXPECT_EQ(world.log().count("埋点:打点人数:new01_"), 1);
    counters.CountOnNumber("all02", "3");
    counters.CountOnNumber("all02", "4");
    EXPECT_EQ(world.log().count("埋点:打点次数:all02_3"), 1);
    EXPECT_EQ(world.log().count("埋点:打点次数:all02_4"), 1);

    // The stored people key has no underscore: "all01" with "3" becomes "all013". Labels 3 and 4
    // are therefore two entries here, while in the number map they add up to 2 under "all02".
    EXPECT_EQ(counters.mDic_onPeople, (PeopleCounts{{"all013", true}, {"all014", true}, {"new01", true}}));
    EXPECT_EQ(counters.mDic_OnNumber, (NumberCounts{{"all02", 2}}));
    EXPECT_EQ(platform::dumpJson(world.stored(UmengDisMgr::LocalKey)), R"({"all013":true,"all014":true,"new01":true})");
    EXPECT_EQ(platform::dumpJson(world.stored(UmengDisMgr::Localkey2)), R"({"all02":2})");

    // The next run reads what this one stored, and a device counted stays counted.
    UmengDisMgr next(world.engine().saveFiles(), world.engine().log());
    // An object built directly, not through Instance, starts without the stored maps, so the load
    // is asked for by hand.
    next.LoadData();
    EXPECT_EQ(next.mDic_onPeople, counters.mDic_onPeople);
    EXPECT_EQ(next.mDic_OnNumber, counters.mDic_OnNumber);
    // Dropping the shared object makes the next counters() call build a new one from the store, as
    // a restart would. The reference taken at the top is not used from here on.
    UmengDisMgr::resetStatics();
    world.counters().CountOnPeoples("new01");
    // The log belongs to the world and outlives the reset, so the total staying at 1 shows that
    // the new object refused the repeat.
    EXPECT_EQ(world.log().count("埋点:打点人数:new01_"), 1);
    world.counters().CountOnNumber("all02");
    // Two counts came from the stored map and one was added after the reset.
    EXPECT_EQ(world.counters().mDic_OnNumber["all02"], 3);
}

// The key is optional and nullopt stands for an absent one. Both kinds of count log the same line,
// hence 2 below.
TEST(EventCounters, AnAbsentKeyIsALogLineAndCountsNothing) {
    CounterWorld world;
    world.counters().CountOnPeoples(std::nullopt, "3");
    world.counters().CountOnNumber(std::nullopt);
    EXPECT_EQ(world.log().count("埋点key为null"), 2);
    EXPECT_TRUE(world.counters().mDic_onPeople.empty());
    EXPECT_TRUE(world.counters().mDic_OnNumber.empty());
}

// A stored map of a hundred thousand entries loads whole and is written back in its order.
TEST(EventCounters, AStoredMapOfAHundredThousandEntriesLoadsWholeAndCountsOn) {
    constexpr int kEntries = 100'000;
    CounterWorld world;
    Json numbers = Json::object();
    // Entry i holds i + 1, so a shifted or lost entry would show. The last one, "all0499999",
    // holds 100000.
    for (int i = 0; i < kEntries; ++i) platform::appendField(numbers, "all04" + std::to_string(i), i + 1);
    world.engine().saveFiles().save(UmengDisMgr::Localkey2, numbers);
    UmengDisMgr& counters = world.counters();
    ASSERT_EQ(counters.mDic_OnNumber.size(), static_cast<size_t>(kEntries));
    EXPECT_EQ(counters.mDic_OnNumber.begin()->first, "all040");
    // Counting an entry that exists raises it from 100000 to 100001 and must not add one, so the
    // stored size stays at kEntries.
    counters.CountOnNumber("all0499999", "");
    const Json stored = world.stored(UmengDisMgr::Localkey2);
    ASSERT_EQ(stored.size(), static_cast<size_t>(kEntries));
    EXPECT_EQ(stored["all0499999"], kEntries + 1);
    EXPECT_EQ(std::prev(stored.end()).key(), "all0499999");
    EXPECT_FALSE(world.log().contains("cannot be read"));
}

// Each row spoils one of the two documents; the other must still load, so one bad document can't
// cost a player both maps.
TEST(EventCounters, AStoredMapOfAnotherShapeStartsEmptyAndTheOtherStillLoads) {
    struct Row {
        std::string_view corruptId;
        Json corrupt;
    };
    // The people map wants an object of booleans and the number map an object of counts. The rows
    // break the outer shape (an array, a bare string) or one value (a number for a boolean, a
    // string for a number, a value far past 32 bits).
    const std::vector<Row> rows{
        {UmengDisMgr::LocalKey, Json::array({"new01"})},
        {UmengDisMgr::LocalKey, Json{{"new01", 1}}},
        {UmengDisMgr::Localkey2, Json("all02")},
        {UmengDisMgr::Localkey2, Json{{"all02", "2"}}},
        {UmengDisMgr::Localkey2, Json{{"all02", 1e12}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::dumpJson(row.corrupt));
        CounterWorld world;
        platform::SaveFiles& files = world.engine().saveFiles();
        files.save(UmengDisMgr::LocalKey, Json{{"new01", true}});
        files.save(UmengDisMgr::Localkey2, Json{{"all02", 2}});
        // This save goes over one of the two good documents, so it has to follow them, and all
        // three must come before counters() loads.
        files.save(row.corruptId, row.corrupt);
        UmengDisMgr& counters = world.counters();
        const bool peopleCorrupt = row.corruptId == UmengDisMgr::LocalKey;
        EXPECT_EQ(world.log().count("Event counts under " + std::string(row.corruptId) + " cannot be read"), 1);
        // Exactly one map is empty in each row: the people map for the first two, the number map
        // for the last three.
        EXPECT_EQ(counters.mDic_onPeople.empty(), peopleCorrupt);
        EXPECT_EQ(counters.mDic_OnNumber.empty(), !peopleCorrupt);
        // The refused document is written over with the empty map.
        EXPECT_EQ(world.stored(row.corruptId), Json::object());
    }
}

// Winning and losing share one shape: a people key and a number key, both labelled with the
// current level's number.
TEST(EventCounters, ALevelWonOrLostCountsItsPairLabelledWithTheLevel) {
    struct Row {
        void (*count)(platform::Engine&);
        const char* people;
        const char* number;
    };
    for (const Row& row : {Row{countLevelWon, "all03", "all04"}, Row{countLevelLost, "all05", "all06"}}) {
        SCOPED_TRACE(row.people);
        CounterWorld world;
        // The level number is a static of GameManager, so it can be set without building a board.
        board::GameManager::currLvlNum = 7;
        row.count(world.engine());
        row.count(world.engine());
        EXPECT_EQ(world.log().count(std::string("埋点:打点人数:") + row.people + "_7"), 1);
        EXPECT_EQ(world.log().count(std::string("埋点:打点次数:") + row.number + "_7"), 2);
        // The level is part of the people key, "all037" for a win on level 7, so each level counts
        // once. The number key leaves it out and totals all levels.
        EXPECT_EQ(world.counters().mDic_onPeople, (PeopleCounts{{std::string(row.people) + "7", true}}));
        EXPECT_EQ(world.counters().mDic_OnNumber, (NumberCounts{{row.number, 2}}));
    }
}

TEST(CountRecord, SavedUnderItsIdAndLoggedInHalvesHalfASecondAfterInit) {
    CounterWorld world;
    platform::Engine& engine = world.engine();
    UMCheck::Init(engine);  // nothing stored: nothing happens
    // A whole second is well past the print delay, so a print that had been scheduled would have
    // shown by now.
    world.advanceSeconds(1);
    EXPECT_FALSE(UMCheck::umengSave.has_value());
    EXPECT_EQ(world.log().lines().total(), 0u) << "nothing stored, nothing logged";

    UMCheck::SaveUmeng(engine, "a", "x");
    UMCheck::SaveUmeng(engine, "b", "y");
    UMCheck::SaveUmeng(engine, "c", "z");
    // The repeat raises z to 2 instead of adding an entry. Calls without a label go to a separate
    // flat map, umengKey, where k also reaches 2.
    UMCheck::SaveUmeng(engine, "c", "z");
    UMCheck::SaveUmeng(engine, "k");
    UMCheck::SaveUmeng(engine, "k");
    const std::string text = R"({"umengKeyLabel":{"a":{"x":1},"b":{"y":1},"c":{"z":2}},"umengKey":{"k":2}})";
    EXPECT_EQ(platform::dumpJson(world.stored(UMCheck::kSaveId)), text);

    // The saves above left the record in memory; clearing it means that what appears after the
    // delay was read from the store.
    UMCheck::resetStatics();
    UMCheck::Init(engine);
    // The two steps end 0.1 s before and 0.1 s after the delay, so they pin the moment without
    // depending on its exact frame.
    world.advanceSeconds(UMCheck::kPrintDelaySeconds - 0.1);
    EXPECT_FALSE(UMCheck::umengSave.has_value());
    world.advanceSeconds(0.2);
    ASSERT_TRUE(UMCheck::umengSave.has_value());
    EXPECT_EQ(platform::dumpJson(toJson(*UMCheck::umengSave)), text);
    // False says that the record is not null. Three labelled keys split into 1 and 2: the first
    // half is rounded down and the odd key goes to the second line.
    for (const char* line : {"获取埋点日志:False", R"(key:{"k":2})", R"(keylabel1:{"a":{"x":1}})",
                             R"(keylabel2:{"b":{"y":1},"c":{"z":2}})"})
        EXPECT_EQ(world.log().count(line), 1) << line;
}

TEST(CountRecord, WithoutARecordTheKeyLineIsAnErrorAndTheHalvesStillFollow) {
    CounterWorld world;
    UMCheck::printJson2(world.engine());
    std::vector<std::string> lines;
    // The texts are compared as one list because the order of the lines matters here, not just
    // their presence.
    for (const platform::LogLine& line : world.log().lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"获取埋点日志:True", "key:no count record is loaded", "keylabel1:{}",
                                               "keylabel2:{}"}));
}

TEST(Analytics, AFirstRunStartTakesTheStartUpDecisions) {
    for (const bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun);
        CounterWorld world;
        // A stored NewUser value marks a device that has run before; without it the start counts
        // as a first run.
        if (!firstRun) board::keys::NewUser().set(world.engine().prefs(), 1);
        auto& main = world.scene().createObject("MainManager").addComponent<board::MainManager>();
        platform::GameObject& updating = world.scene().createObject("UpdatingPanel");
        main.updatingPanel = platform::handleTo(updating);
        world.scene().createObject("Analytics").addComponent<Analytics>();
        world.stepFrames();
        EXPECT_EQ(Analytics::isNewUser, firstRun);
        // A first run hides the updating panel, and a later run leaves it showing.
        EXPECT_EQ(updating.activeSelf(), !firstRun);
    }
}

TEST(Analytics, OneForTheRunCountsTheTutorialBuildOnce) {
    board::testing::BoardWorld world(false);
    Analytics* first = Analytics::inst.get();
    ASSERT_NE(first, nullptr);
    // The same pointer and a single object in the scene show that the restart neither replaced the
    // counter object nor added a second one.
    world.restart();
    EXPECT_EQ(Analytics::inst.get(), first);
    EXPECT_EQ(world.scene().findObjectsOfType<Analytics>(true).size(), 1u);
    for (int builds = 0; builds < 2; ++builds) {
        world.game().InstantiateNewLevel([](bool) {});
        // Each build is given two frames to reach the code that counts it; the second build must
        // then add nothing for new02.
        world.stepFrames(2);
        ASSERT_TRUE(world.game().isTutorialLvl);
    }
    EXPECT_EQ(world.log().count("埋点:打点人数:new02_"), 1);
    EXPECT_EQ(UmengDisMgr::Instance(world.engine()).mDic_onPeople, (PeopleCounts{{"new02", true}}));
}

}  // namespace
}  // namespace data
