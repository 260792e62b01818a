// The countdown the daily features share: its format, the stamp mended when unreadable or in the
// future, the label ticking with a moved clock, the due call, and the rest it leaves the game.
#include <gtest/gtest.h>

#include <cmath>

#include "board/player_keys.h"
#include "economy/countdown.h"
#include "platform/core/game_object.h"
#include "platform/core/rest.h"
#include "platform/core/scene.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace economy::testing {
namespace {

using platform::testing::TestWorld;

const board::keys::TextKey kStamp{"SpinTime", ""};

TEST(Countdown, FormatsTotalHoursMinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* shown;
    };
    for (const Case& c : {Case{0, "0:00:00"}, Case{-5, "0:00:00"}, Case{1, "0:00:01"}, Case{1.9, "0:00:01"},
                          Case{5 * 3600 + 4 * 60 + 9, "5:04:09"}, Case{24 * 3600, "24:00:00"},
                          Case{48 * 3600 - 1, "47:59:59"}}) {
        EXPECT_EQ(formatCountdown(c.seconds), c.shown) << c.seconds;
    }
}

TEST(Countdown, TicksWithTheClockAndCallsDueAtThePeriodsEnd) {
    TestWorld world;
    writeStamp(world.engine(), kStamp);
    platform::GameObject& object = world.scene().createObject("Timer");
    auto& label = object.addComponent<platform::Text>();
    auto& countdown = object.addComponent<Countdown>();
    int dues = 0;
    countdown.configure(kStamp, 24, &label, [&] { ++dues; });
    EXPECT_EQ(label.text(), "24:00:00");
    world.clock().advanceSeconds(23 * 3600 + 59 * 60 + 59);
    world.advanceSeconds(0.6);
    EXPECT_EQ(label.text(), "0:00:01");
    EXPECT_EQ(dues, 0);
    world.clock().advanceSeconds(1);
    world.advanceSeconds(0.6);
    EXPECT_EQ(label.text(), "0:00:00");
    EXPECT_TRUE(countdown.isDue());
    EXPECT_GE(dues, 1);
    // Far past the period it still shows nothing below zero.
    world.clock().advanceDays(30);
    world.advanceSeconds(0.6);
    EXPECT_EQ(label.text(), "0:00:00");
}

TEST(Countdown, AnUnreadableOrFutureStampIsSetToNowOnceWithALine) {
    for (const char* stored : {"garbage", "13/45/2024 99:00:00", "01/01/2030 00:00:00"}) {
        SCOPED_TRACE(stored);
        TestWorld world;
        platform::PrefStore& prefs = world.engine().prefs();
        kStamp.set(prefs, stored);
        const platform::DateTime now = world.clock().utcNow();
        EXPECT_EQ(readStamp(world.engine(), kStamp), now);
        EXPECT_EQ(kStamp.get(prefs), platform::formatDateTime(now));
        EXPECT_TRUE(world.log().contains("=>SpinTime"));
        // Once mended, it counts from there: an hour on, 23 hours are left and nothing is logged.
        world.log().clear();
        world.clock().advanceHours(1);
        EXPECT_EQ(readStamp(world.engine(), kStamp), now);
        EXPECT_FALSE(world.log().contains("=>SpinTime"));
    }
}

TEST(Countdown, TheClockSetBackNeverShowsMoreThanThePeriod) {
    TestWorld world;
    writeStamp(world.engine(), kStamp);
    platform::GameObject& object = world.scene().createObject("Timer");
    auto& label = object.addComponent<platform::Text>();
    auto& countdown = object.addComponent<Countdown>();
    countdown.configure(kStamp, 24, &label, {});
    world.clock().advanceHours(5);
    world.advanceSeconds(0.6);
    EXPECT_EQ(label.text(), "19:00:00");
    world.clock().advanceDays(-3);
    world.advanceSeconds(0.6);
    EXPECT_EQ(label.text(), "24:00:00");
    EXPECT_LE(countdown.secondsLeft(), 24 * 3600.0);
}

TEST(Countdown, AtRestItWakesTheGameOnlyWhenTheShownSecondChanges) {
    TestWorld world;
    writeStamp(world.engine(), kStamp);
    world.clock().advanceSeconds(0.25);
    platform::GameObject& object = world.scene().createObject("Timer");
    auto& label = object.addComponent<platform::Text>();
    auto& countdown = object.addComponent<Countdown>();
    countdown.configure(kStamp, 24, &label, {});
    world.stepFrames(3);
    // 23:59:59.75 left: the shown second changes in 0.75 s, after the next tick is due.
    EXPECT_NEAR(countdown.quietSeconds(), 0.751, 0.01);
    const platform::RestState rest = world.engine().restState();
    ASSERT_TRUE(rest.wakeIn.has_value());
    EXPECT_GE(*rest.wakeIn, 0.5);
}

}  // namespace
}  // namespace economy::testing
