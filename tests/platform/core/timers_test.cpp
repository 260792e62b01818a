// Delayed calls by name, repeated calls, one-shot timers and the once-a-second stream.
#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"

namespace platform {
namespace {

// Runs timers on an engine stepped by hand, where 60 frames make one second, so a delay translates
// into an exact frame number. Calls are made either through a behaviour, which names and owns
// them, or directly on the engine's timers, which return an id for cancelling. The counters raised
// by the callbacks show on which side of a step a call came due.
class Host : public Behaviour {};

struct TimersTest : ::testing::Test {
    Engine engine;
    GameObject& object = engine.scene().createObject("host");
    Host& host = object.addComponent<Host>();
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.step();
    }
};

TEST_F(TimersTest, DelayedCallFiresOnceOnTheFrameItsTimeComes) {
    int calls = 0;
    host.invoke("PutDown", 0.5, [&] { ++calls; });
    EXPECT_TRUE(host.isInvoking("PutDown"));
    // 29 frames are 29/60 s, about 0.483, just short of the delay. The next frame reaches 0.5.
    run(29);
    EXPECT_EQ(calls, 0);
    run(1);
    EXPECT_EQ(calls, 1);
    run(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host.isInvoking("PutDown"));
}

TEST_F(TimersTest, CancelByNameLeavesOtherNamesAndOwners) {
    Host& other = object.addComponent<Host>();
    int a = 0, b = 0, c = 0;
    host.invoke("PutDown", 0.1, [&] { ++a; });
    host.invoke("Debounce", 0.1, [&] { ++b; });
    other.invoke("PutDown", 0.1, [&] { ++c; });
    // Matches on both name and owner: "Debounce" on the same host and "PutDown" on the other one
    // still fire.
    host.cancelInvoke("PutDown");
    run(10);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
}

TEST_F(TimersTest, RepeatingCallsKeepTheirBeatUntilCancelled) {
    int calls = 0;
    host.invokeRepeating("Blink", 0.5, 0.25, [&] { ++calls; });
    run(30);
    EXPECT_EQ(calls, 1);
    run(30);  // 1.0 s: 0.5, 0.75, 1.0
    EXPECT_EQ(calls, 3);
    host.cancelInvoke();
    run(60);
    EXPECT_EQ(calls, 3);
}

TEST_F(TimersTest, DeadOwnersTakeTheirTimersWithThem) {
    int calls = 0;
    host.invoke("Later", 0.5, [&] { ++calls; });
    engine.timers().everySecond([&] { ++calls; }, &host);
    engine.scene().destroy(object);
    run(120);
    EXPECT_EQ(calls, 0);
    // Shows that the timers are removed, not merely kept from firing.
    EXPECT_EQ(engine.timers().count(), 0);
}

TEST_F(TimersTest, SecondStreamTicksOnRealTimeAndOneShotsOnGameTime) {
    int ticks = 0, shots = 0;
    TimerId stream = engine.timers().everySecond([&] { ++ticks; });
    engine.timers().after(1.0, [&] { ++shots; });
    engine.time().timeScale = 0.5;
    run(180);  // 3 real seconds, 1.5 game seconds
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(shots, 1);
    engine.timers().cancel(stream);
    run(120);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TimersTest, ACallMayCancelOrAddOthers) {
    int second = 0, added = 0;
    TimerId victim = engine.timers().after(0.1, [&] { ++second; });
    // Due around frame 3, before the victim at about frame 6, so the cancel comes in time. It also
    // changes the set of timers from inside a running callback.
    engine.timers().after(0.05, [&] {
        engine.timers().cancel(victim);
        engine.timers().after(0, [&] { ++added; });
    });
    run(10);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 1);
}

}  // namespace
}  // namespace platform
