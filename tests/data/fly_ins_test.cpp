// The fly-ins, stepped frame by frame: the payer stores first, the effect only holds the amount
// in flight and lands whole shares (the remainder on the last picture), in real time, with its
// sounds, haptics and ends; hiding it mid-flight lands the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

#include "assets/statics.h"
#include "board/haptics_manager.h"
#include "board/main_manager.h"
#include "board/player_keys.h"
#include "data/fly_ins/coins_collector.h"
#include "data/fly_ins/coins_collector_screen_space_cam.h"
#include "data/fly_ins/currency_collector.h"
#include "data/fly_ins/gems_collector.h"
#include "data/fly_ins/placement.h"
#include "data/wallet.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace data::fly_ins {
namespace {

using platform::GameObject;
using platform::Vec3;

// A base class rather than a member, because bases are built in the order listed: the statics
// exist before the test world is built and go after it has been torn down.
struct CleanStatics {
    assets::GameStatics statics;
};

// A canvas with a target, a counter for each currency and the managers a landing may call on. It
// also listens to the wallet and notes each drop of the in-flight amount, so tests can check
// single landings and not just final balances.
struct FlyWorld : CleanStatics, platform::testing::TestWorld {
    FlyWorld() {
        canvas = &scene().createObject("Canvas");
        canvas->addComponent<platform::Canvas>();
        scene().createObject("MainManager").addComponent<board::MainManager>();
        scene().createObject("Haptics").addComponent<board::HapticsManager>();
        target = &widget("Target", {100, 2300});
        // Coins come before gems so that a counter's index is its currency id less one, which
        // shown() relies on.
        for (int currency : {Wallet::kCoins, Wallet::kGems}) {
            auto& text = scene().createObject("Counter", target).addComponent<platform::Text>();
            Wallet::addCounter(currency, platform::handleTo(text));
            counters.push_back(&text);
        }
        // Start-up gets its frame first and its sounds are then cleared, so tests count just the
        // sounds of their own fly-in.
        stepFrames();
        audio().clear();
        // The baseline that the wallet watcher compares with. It is indexed by currency id, so
        // entry 0 is a filler.
        flightWas = {0, Wallet::inFlight(1), Wallet::inFlight(2)};
    }

    // A widget whose pivot sits at `at` on the canvas.
    GameObject& widget(const char* name, Vec3 at, GameObject* parent = nullptr) {
        GameObject& object = scene().createObject(name, parent ? parent : canvas);
        // The RectTransform is added before the object is placed, because the position is given in
        // canvas space.
        object.addComponent<platform::RectTransform>();
        placeAt(object, at, Space::Canvas);
        return object;
    }

    // Built hidden in the middle of the canvas, aimed at the target, as panels build it.
    template <typename Collector>
    Collector& collector() {
        GameObject& object = widget("Collector", {562.5f, 1218});
        // Hidden before the component is added, so the tests can fill in its fields and choose the
        // moment it starts.
        object.setActive(false);
        auto& c = object.addComponent<Collector>();
        // Collectors derived from FlyInCollector get their target here. For other types the line
        // is compiled out, and the test sets the target itself.
        if constexpr (std::is_base_of_v<FlyInCollector, Collector>) c.targetPos = platform::handleTo(*target);
        return c;
    }

    // Steps until the condition holds or the limit of 1800 frames, 30 seconds at 60 a second, is
    // reached. The condition is tested before each step and once more at the end, so one that
    // already holds steps nothing, and a false result means it never came true.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 60 * 30) {
        for (int i = 0; i < maxFrames && !done(); ++i) stepFrames();
        return done();
    }

    platform::PrefStore& prefs() { return engine().prefs(); }
    std::string shown(int currency) const { return counters[static_cast<size_t>(currency - 1)]->text(); }
    // Landings are indexed by the currency id itself, unlike the counters, so slot 0 stays empty.
    float landedSum(int currency) const {
        const auto& l = landings[static_cast<size_t>(currency)];
        return std::accumulate(l.begin(), l.end(), 0.f);
    }
    int pulses() { return static_cast<int>(services().haptics.calls().total()); }

    GameObject* canvas = nullptr;
    GameObject* target = nullptr;
    std::vector<platform::Text*> counters;
    // Each landing, per currency, as the wallet saw its in-flight amount drop.
    std::vector<std::vector<float>> landings{3};
    std::vector<float> flightWas;
    int coinsSent = 0;
    // Declared last, so it unsubscribes before the records above go.
    platform::Subscription watchWallet{Wallet::updated, [this] {
        for (int c : {1, 2}) {
            const float now = Wallet::inFlight(c);
            // Only a drop is a landing; a rise is a flight starting and just moves the baseline.
            // Going from 150 to 145 records a landing of 5.
            if (now < flightWas[static_cast<size_t>(c)]) landings[static_cast<size_t>(c)].push_back(flightWas[c] - now);
            flightWas[static_cast<size_t>(c)] = now;
        }
    }};
    platform::Subscription watchSent{CoinsCollector::coinsSent, [this] { ++coinsSent; }};
};

// Runs whole flights and checks the shares, the counter, the stored balance, the haptics, the
// sounds and the clean-up. The twists are cases that could upset the sum: a flight of no length,
// and a picture hidden from outside.
TEST(CoinsCollector, EveryRunLandsExactlyItsAmountInWholeShares) {
    enum class Twist { None, TargetOnCollector, OneHiddenBySomeoneElse };
    struct Row {
        float total;
        int coins;
        Twist twist;
        float each;  // the share of every picture but the last
        float last;
    };
    // The share is the total divided by the pictures, rounded down, and one picture carries the
    // rest: 1000 over 30 gives 29 times 33, which is 957, and a last share of 43. With zero or
    // fewer pictures nothing flies.
    const Row rows[] = {
        {150, 30, Twist::None, 5, 5},
        {1000, 30, Twist::None, 33, 43},
        {150, 30, Twist::TargetOnCollector, 5, 5},
        {90, 30, Twist::OneHiddenBySomeoneElse, 3, 3},
        {100, 0, Twist::None, 0, 0},
        {100, -3, Twist::None, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.total << " over " << row.coins << " twist " << int(row.twist));
        FlyWorld world;
        auto& c = world.collector<CoinsCollector>();
        c.coinsToSpawn = row.coins;
        c.callToMain = true;
        // With the target on the collector and no circle to spread over, there is no distance to
        // cover. The isfinite check further down guards against a division by that zero.
        if (row.twist == Twist::TargetOnCollector) {
            c.targetPos = platform::handleTo(c.gameObject());
            c.circleRadius = 0;
        }
        // The payer stores the whole amount first.
        Wallet::AddCurrency(world.prefs(), row.total, Wallet::kCoins);
        // The amount must be set before the object is activated, because activation starts the
        // flight.
        c.totalCoinsToAdd = row.total;
        c.gameObject().setActive(true);
        const bool animates = row.coins > 0;
        // While pictures fly, the counter leaves out the whole amount and shows 0, although it is
        // already stored. Both rows without pictures have a total of 100, which shows at once.
        EXPECT_EQ(world.shown(1), animates ? "0" : "100");

        if (row.twist == Twist::OneHiddenBySomeoneElse) {
            // Waits until the pictures have been spawned, as index 3 may not exist before that.
            ASSERT_TRUE(world.runUntil([&] { return c.isSpawned; }));
            c.spawnedCoinsObj[3]->setActive(false);
        }
        // The collector hides itself when it is done, and that is the sign of the end.
        ASSERT_TRUE(world.runUntil([&] { return !c.gameObject().activeSelf(); }));

        const std::vector<float>& landed = world.landings[1];
        EXPECT_FLOAT_EQ(world.landedSum(1), animates ? row.total : 0);
        if (animates) {
            ASSERT_EQ(landed.size(), static_cast<size_t>(row.coins));
            // When the last share equals the others it is counted with them, so 150 over 30
            // expects 30 fives, while 1000 over 30 expects 29 of 33. The last share is searched
            // for anywhere, so the landing order is left open.
            const auto eaches = std::count(landed.begin(), landed.end(), row.each);
            EXPECT_EQ(eaches, row.coins - 1 + (row.each == row.last ? 1 : 0));
            EXPECT_NE(std::find(landed.begin(), landed.end(), row.last), landed.end());
        }
        EXPECT_EQ(world.shown(1), std::to_string(static_cast<int>(row.total)));
        EXPECT_FLOAT_EQ(Wallet::inFlight(1), 0);
        EXPECT_FLOAT_EQ(board::keys::Currency(1).get(world.prefs()), row.total);
        EXPECT_TRUE(std::isfinite(c.distance));
        // A picture hidden by someone else still lands its share, so the sum stays 90, but it
        // gives no haptic pulse: 29 instead of 30.
        const int arrivals = !animates ? 0 : row.twist == Twist::OneHiddenBySomeoneElse ? row.coins - 1 : row.coins;
        EXPECT_EQ(world.pulses(), arrivals);
        // The collecting sound needs pictures in flight. The receiving sound and the sent signal
        // come once in every row, even when there was nothing to animate.
        EXPECT_EQ(world.audio().oneShotCount("GemsCollect"), animates ? 1 : 0);
        EXPECT_EQ(world.audio().oneShotCount("GemsReceive"), 1);
        EXPECT_EQ(world.coinsSent, 1);
        EXPECT_EQ(c.spawnedObj, 0);
        // Spawned pictures are gone from the hierarchy after one more step, so the children are
        // counted after it.
        world.stepFrames();
        EXPECT_EQ(c.gameObject().childCount(), 0);
    }
}

// A zero amount ends inside the activating call, before any frame. It differs from having no
// pictures for a real amount: here there is no sound at all.
TEST(CoinsCollector, NothingToAddHidesAtOnceAndStillTellsTheFlow) {
    for (const bool callToMain : {true, false}) {
        FlyWorld world;
        auto& c = world.collector<CoinsCollector>();
        c.totalCoinsToAdd = 0;
        c.callToMain = callToMain;
        c.gameObject().setActive(true);
        EXPECT_FALSE(c.gameObject().activeSelf());
        // The flow hears of it just when callToMain is set.
        EXPECT_EQ(world.coinsSent, callToMain ? 1 : 0);
        world.stepFrames(5);
        EXPECT_EQ(c.gameObject().childCount(), 0);
        EXPECT_EQ(world.audio().oneShots().total(), 0u);
        EXPECT_TRUE(world.landings[1].empty());
    }
}

TEST(CoinsCollector, RunsInRealTimeAndHidingMidFlightLandsTheRest) {
    FlyWorld world;
    // Game time stands still for the whole test, so any landing shows that the flight runs on
    // unscaled time.
    world.engine().time().timeScale = 0;
    auto& c = world.collector<CoinsCollector>();
    c.payAndFly(world.prefs(), 150);
    EXPECT_EQ(world.shown(1), "0");
    // Stops with some pictures landed and some still in the air, which is the state the hiding
    // below needs.
    ASSERT_TRUE(world.runUntil([&] { return world.landings[1].size() >= 3; }));
    EXPECT_GT(Wallet::inFlight(1), 0);
    const int shownMid = std::stoi(world.shown(1));
    EXPECT_GT(shownMid, 0);
    EXPECT_LT(shownMid, 150);

    // The panel closes before the coins are in.
    c.gameObject().setActive(false);
    EXPECT_FLOAT_EQ(Wallet::inFlight(1), 0);
    EXPECT_EQ(world.shown(1), "150");
    EXPECT_FLOAT_EQ(world.landedSum(1), 150);
    world.stepFrames();
    EXPECT_EQ(c.gameObject().childCount(), 0);
    EXPECT_EQ(world.coinsSent, 0);

    // Shown again with the same amount it is paid once more, and runs to its end at scale 0.
    c.payAndFly(world.prefs(), 150);
    ASSERT_TRUE(world.runUntil([&] { return !c.gameObject().activeSelf(); }));
    EXPECT_EQ(world.shown(1), "300");
    // The landings were not cleared between the runs, so the sum covers both payments: 150 and
    // 150.
    EXPECT_FLOAT_EQ(world.landedSum(1), 300);
}

// The callback comes exactly once in both cases, but at different moments: inside payAndSend for
// zero, and after the last landing for 50.
TEST(GemsCollector, CallsBackOnceAllHaveLandedOrAtOnceWithNothing) {
    struct Row {
        float amount;
        bool stillShownAtOnce;
        const char* shownAtOnce;
    };
    for (const Row& row : {Row{0, true, "0"}, Row{50, false, "0"}}) {
        FlyWorld world;
        auto& g = world.collector<GemsCollector>();
        std::vector<bool> heard;
        g.payAndSend(world.prefs(), row.amount, [&](bool done) { heard.push_back(done); });
        EXPECT_EQ(world.shown(2), row.shownAtOnce);
        if (row.amount <= 0) {
            EXPECT_EQ(heard, std::vector<bool>{true});
            // With nothing to send the object stays active, whereas CoinsCollector hides itself
            // for a zero amount.
            EXPECT_TRUE(g.gameObject().activeSelf());
            world.stepFrames(3);
            EXPECT_EQ(world.audio().oneShots().total(), 0u);
            EXPECT_EQ(heard.size(), 1u);
            continue;
        }
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(world.audio().oneShotCount("GemsCollect"), 1);
        ASSERT_TRUE(world.runUntil([&] { return !heard.empty(); }));
        EXPECT_EQ(heard, std::vector<bool>{true});
        EXPECT_FALSE(g.gameObject().activeSelf());
        // The default is ten pictures, so 50 gems land as ten shares of 5.
        EXPECT_EQ(world.landings[2], std::vector<float>(10, 5));
        EXPECT_EQ(world.shown(2), "50");
        EXPECT_EQ(world.audio().oneShotCount("GemsReceive"), 1);
        // A few more frames show that the callback is not repeated.
        world.stepFrames(3);
        EXPECT_EQ(heard.size(), 1u);
    }
}

// The numbers collected tell who was answered and how: the tens digit is the send, and the last
// digit is 1 for done and 0 for cut short.
TEST(GemsCollector, ANewSendCutsTheOldOneShortAndAnswersItsOwnCaller) {
    FlyWorld world;
    auto& g = world.collector<GemsCollector>();
    std::vector<int> heard;
    g.payAndSend(world.prefs(), 50, [&](bool done) { heard.push_back(done ? 11 : 10); });
    world.stepFrames(10);
    g.payAndSend(world.prefs(), 20, [&](bool done) { heard.push_back(done ? 21 : 20); });
    // The first caller hears false within the second payAndSend call, as no frame has been stepped
    // since.
    EXPECT_EQ(heard, std::vector<int>{10});
    ASSERT_TRUE(world.runUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<int>{10, 21}));
    // Cutting the first send short loses nothing: its 50 and the new 20 give 70, on the counter as
    // in the landings.
    EXPECT_EQ(world.shown(2), "70");
    EXPECT_FLOAT_EQ(world.landedSum(2), 70);
}

// Destruction differs from a new send: the amount still lands, but the callback is dropped, not
// called with false. The list of answers lives outside the inner scope because the callbacks hold
// a reference to it while the world is torn down.
TEST(GemsCollector, APanelDestroyedMidFlightLandsTheRestAndAnswersNoOne) {
    std::vector<bool> heard;
    {
        FlyWorld world;
        GameObject& panel = world.widget("Panel", {562.5f, 1218});
        auto& g = world.collector<GemsCollector>();
        g.gameObject().setParent(&panel);
        g.payAndSend(world.prefs(), 50, [&](bool done) { heard.push_back(done); });
        world.stepFrames(30);
        EXPECT_GT(Wallet::inFlight(2), 0);
        // The whole parent panel is destroyed, as a closing screen would do it, and the results
        // are read after the next frame step.
        world.scene().destroy(panel);
        world.stepFrames();
        EXPECT_FLOAT_EQ(Wallet::inFlight(2), 0);
        EXPECT_EQ(world.shown(2), "50");
        EXPECT_TRUE(heard.empty());

        // Nor does a world that goes mid-flight.
        auto& cc = world.widget("Pictures", {300, 300}).addComponent<CurrencyCollector>();
        cc.items.push_back(platform::handleTo(world.widget("Item", {300, 300}, &cc.gameObject())));
        cc.targetPoint = platform::handleTo(*world.target);
        cc.amountToAdd = 10;
        cc.DoStart([&](bool done) { heard.push_back(done); });
        world.stepFrames(5);
        // Confirms that the picture is still moving when the scope closes, so the world really is
        // torn down in mid-flight.
        EXPECT_TRUE(cc.isMoving);
    }
    EXPECT_TRUE(heard.empty());
}

// Neither object is on the canvas and the positions are small world units. A zero amount is flown
// as well, with all thirty pictures, where CoinsCollector would hide at once.
TEST(CoinsCollectorScreenSpaceCam, AlwaysFliesInWorldUnitsSilently) {
    for (const float amount : {150.f, 0.f}) {
        FlyWorld world;
        GameObject& cam = world.scene().createObject("CamCollector");
        cam.setActive(false);
        cam.transform().setPosition({1, 1});
        GameObject& target = world.scene().createObject("CamTarget");
        target.transform().setPosition({4, 5});
        auto& c = cam.addComponent<CoinsCollector_ScreenSpaceCam>();
        c.targetPos = platform::handleTo(target);
        Wallet::AddCurrency(world.prefs(), amount, Wallet::kCoins);
        c.totalCoinsToAdd = amount;
        cam.setActive(true);
        // The first picture is spawned within the activating call, before any frame.
        EXPECT_EQ(c.spawnedObj, 1);
        world.stepFrames(20);
        const Vec3 first = c.spawnedCoinsObj[0]->transform().position();
        // After 20 frames the first picture is 2.5 units from its start. The target is 5 units
        // away, 3 across and 4 up, so the picture is still on its way.
        EXPECT_NEAR((first - Vec3{1, 1}).length(), 2.5f, 0.01f);
        ASSERT_TRUE(world.runUntil([&] { return !cam.activeSelf(); }));
        EXPECT_FLOAT_EQ(world.landedSum(1), amount);
        EXPECT_EQ(world.shown(1), std::to_string(static_cast<int>(amount)));
        EXPECT_EQ(world.audio().oneShots().total(), 0u);
        // Thirty pulses are expected in both rows, so haptics depend on the pictures and not on
        // the amount.
        EXPECT_EQ(world.pulses(), 30);
    }
}

// Here the pictures are placed beforehand and used again, unlike those of the spawning collectors.
// The second run checks that the first one left them as it found them.
TEST(CurrencyCollector, PlacedPicturesLandTheirSharesEveryRun) {
    FlyWorld world;
    GameObject& panel = world.widget("Panel", {562.5f, 1000});
    auto& cc = panel.addComponent<CurrencyCollector>();
    cc.targetPoint = platform::handleTo(*world.target);
    std::vector<Vec3> starts;
    for (int i = 0; i < 10; ++i) {
        GameObject& item = world.widget("Item", {200.f + 70 * i, 800.f + 20 * i}, &panel);
        // Each picture gets its own angle, from -120 to 150 degrees, so a rotation that was not
        // restored would show.
        item.transform().setLocalEulerAngles({0, 0, 30.f * i - 120});
        cc.items.push_back(platform::handleTo(item));
        starts.push_back(positionOf(item, Space::Canvas));
    }
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        world.landings[1].clear();
        Wallet::AddCurrency(world.prefs(), 500, Wallet::kCoins);
        // The amount is set for every run because a finished run leaves it at zero, as checked
        // below.
        cc.amountToAdd = 500;
        std::vector<bool> heard;
        cc.DoStart([&](bool done) { heard.push_back(done); });
        // In the second run the balance is already 1000, but the counter shows 500 while the new
        // amount is in the air.
        EXPECT_EQ(world.shown(1), std::to_string(500 * (run - 1)));
        ASSERT_TRUE(world.runUntil([&] { return !heard.empty(); }));
        EXPECT_EQ(heard, std::vector<bool>{true});
        EXPECT_EQ(world.landings[1], std::vector<float>(10, 50));
        EXPECT_EQ(world.shown(1), std::to_string(500 * run));
        EXPECT_FALSE(cc.isMoving);
        EXPECT_FLOAT_EQ(cc.amountToAdd, 0);
        EXPECT_EQ(cc.sended, 10);
        for (int i = 0; i < 10; ++i) {
            GameObject& item = *cc.items[static_cast<size_t>(i)];
            EXPECT_FALSE(item.activeSelf());
            const Vec3 at = positionOf(item, Space::Canvas);
            // Every picture is hidden and back at its first position and angle. Otherwise the next
            // run would start from the target.
            EXPECT_NEAR((at - starts[static_cast<size_t>(i)]).length(), 0, 0.01f);
            EXPECT_FLOAT_EQ(item.transform().localEulerAngles().z, 30.f * i - 120);
        }
    }
    // Pulses add up over both runs, ten pictures each time.
    EXPECT_EQ(world.pulses(), 20);
}

}  // namespace
}  // namespace data::fly_ins
