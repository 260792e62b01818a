// Scene objects: life cycle hooks, handles, deferred destruction, lookups, prefabs and scene loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/prefabs.h"
#include "platform/core/scene.h"
#include "platform/services/log.h"

namespace platform {
namespace {

using Trace = std::vector<std::string>;

// Steps an engine frame by frame and checks what scene objects do during the steps and between
// them. Small behaviours act as probes: some append to a trace owned by the fixture, others count
// updates or run a callback, and the tests compare the result with an exact sequence. Calls on the
// scene set up the work, and step() then carries out starts, updates and pending destruction.
// Where a check stands relative to step() is therefore part of what it proves.
class Recorder : public Behaviour {
public:
    explicit Recorder(Trace& trace, std::string id = "r") : trace_(trace), id_(std::move(id)) {}
    void awake() override { trace_.push_back(id_ + ".awake"); }
    void onEnable() override { trace_.push_back(id_ + ".enable"); }
    // The frame number in the entry tells which step ran the hook: "r.start@1" means the first
    // one.
    void start() override { trace_.push_back(id_ + ".start@" + std::to_string(time().frameCount)); }
    void onDisable() override { trace_.push_back(id_ + ".disable"); }
    void onDestroy() override { trace_.push_back(id_ + ".destroy"); }

private:
    Trace& trace_;
    std::string id_;
};

class Ticker : public Behaviour {
public:
    void update() override { ++updates; }
    int updates = 0;
};

// Overrides no hook, so it can stand beside other components or serve as a lookup target without
// leaving a mark in the trace.
class Quiet : public Behaviour {};

struct SceneTest : ::testing::Test {
    SceneTest() { engine.log().setEchoToStderr(false); }
    Trace trace;  // outlives the engine, whose tear-down still runs hooks
    Engine engine;
    // Needs the engine's log, so it must be declared after the engine. Members are destroyed in
    // reverse, so the sink also goes before the log it was given.
    CapturingSink sink{engine.log()};
    Scene& scene = engine.scene();
};

TEST_F(SceneTest, HooksComeInOrderAndStartWaitsForTheNextFrame) {
    GameObject& o = scene.createObject("o");
    o.addComponent<Recorder>(trace);
    EXPECT_EQ(trace, (Trace{"r.awake", "r.enable"}));
    engine.step();
    engine.step();
    // Switching off and on again repeats disable and enable, but not start, which has already run
    // in the first step.
    o.setActive(false);
    o.setActive(true);
    // The object is active here, so its component gets a disable before the destroy.
    scene.destroy(o);
    engine.step();
    EXPECT_EQ(trace, (Trace{"r.awake", "r.enable", "r.start@1", "r.disable", "r.enable", "r.disable", "r.destroy"}));
}

TEST_F(SceneTest, AnInactiveObjectWakesItsComponentsWhenFirstActivated) {
    GameObject& parent = scene.createObject("parent");
    parent.setActive(false);
    GameObject& child = scene.createObject("child", &parent);
    child.addComponent<Recorder>(trace);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    // Lets frame 1 pass while the object is still inactive. The start stamped 2 below then shows
    // that it waits for activation, not for creation.
    engine.step();
    parent.setActive(true);
    EXPECT_EQ(trace, (Trace{"r.awake", "r.enable"}));
    engine.step();
    EXPECT_EQ(trace.back(), "r.start@2");
}

TEST_F(SceneTest, UpdateIsOptInAndSkipsDisabledBehaviours) {
    GameObject& o = scene.createObject("o");
    Ticker& ticker = o.addComponent<Ticker>();
    o.addComponent<Quiet>();
    engine.step();
    engine.step();
    EXPECT_EQ(ticker.updates, 2);
    ticker.setEnabled(false);
    engine.step();
    EXPECT_EQ(ticker.updates, 2);
}

class Caller : public Behaviour {
public:
    Caller(Trace& trace, std::string id) : trace_(trace), id_(std::move(id)) {}
    void update() override {
        trace_.push_back(id_);
        // The exchange empties `then` before the callback runs, so each callback fires in one
        // frame only. The function being called lives in a temporary, so a callback could set
        // `then` again without destroying itself.
        if (then) std::exchange(then, nullptr)();
    }
    std::function<void()> then;

private:
    Trace& trace_;
    std::string id_;
};

TEST_F(SceneTest, UpdatesKeepTheOrderOfAwakeningWhateverIsDisabledOnTheWay) {
    Caller& a = scene.createObject("a").addComponent<Caller>(trace, "a");
    Caller& b = scene.createObject("b").addComponent<Caller>(trace, "b");
    Caller& c = scene.createObject("c").addComponent<Caller>(trace, "c");
    // Returns a copy of the entries of this one step, so each expectation below covers a single
    // frame.
    const auto frame = [&] {
        trace.clear();
        engine.step();
        return trace;
    };
    EXPECT_EQ(frame(), (Trace{"a", "b", "c"}));
    b.setEnabled(false);
    EXPECT_EQ(frame(), (Trace{"a", "c"}));
    EXPECT_EQ(frame(), (Trace{"a", "c"}));
    // Enabling again puts b back between a and c. A list that appended re-enabled behaviours would
    // give a, c, b.
    b.setEnabled(true);
    EXPECT_EQ(frame(), (Trace{"a", "b", "c"}));
    c.gameObject().setActive(false);
    EXPECT_EQ(frame(), (Trace{"a", "b"}));
    // Brought back by an update ahead of it: it runs in the same frame, in its place.
    a.then = [&] { c.gameObject().setActive(true); };
    EXPECT_EQ(frame(), (Trace{"a", "b", "c"}));
    // Switched off by an update ahead of it: skipped from that frame on.
    a.then = [&] { b.setEnabled(false); };
    EXPECT_EQ(frame(), (Trace{"a", "c"}));
    // A second frame with no callback left shows that b stays off and that a went on updating.
    EXPECT_EQ(frame(), (Trace{"a", "c"}));
}

TEST_F(SceneTest, HandlesReadAsNoneOnlyOnceDestructionTakesEffect) {
    GameObject& o = scene.createObject("o");
    GameObject& child = scene.createObject("child", &o);
    Handle<GameObject> objectHandle = handleTo(o);
    // Sits on the child, which is never destroyed by name. This handle turning empty shows that
    // the parent's destruction reaches down to the components of its children.
    Handle<Quiet> componentHandle = handleTo(child.addComponent<Quiet>());
    scene.destroy(o);
    // destroy() has so far marked the object. Code holding a handle can still use it until the
    // step below.
    EXPECT_TRUE(objectHandle);
    EXPECT_TRUE(o.destroyRequested());
    engine.step();
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(objectHandle.get(), nullptr);
    EXPECT_EQ(scene.rootCount(), 0);
}

TEST_F(SceneTest, DestroyingAComponentLeavesItsObject) {
    GameObject& o = scene.createObject("o");
    Recorder& r = o.addComponent<Recorder>(trace);
    Handle<Recorder> h = handleTo(r);
    scene.destroy(r);
    engine.step();
    EXPECT_FALSE(h);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(trace.back(), "r.destroy");
}

class DestroysOthersOnDestroy : public Behaviour {
public:
    GameObject* victim = nullptr;
    // Runs while the step is already destroying the owner. `victim` is read without a check, so it
    // must be set to a live object before then.
    void onDestroy() override { scene().destroy(*victim); }
};

TEST_F(SceneTest, DestructionAskedForDuringDestructionHappensInTheSameFrame) {
    GameObject& a = scene.createObject("a");
    GameObject& b = scene.createObject("b");
    a.addComponent<DestroysOthersOnDestroy>().victim = &b;
    Handle<GameObject> hb = handleTo(b);
    scene.destroy(a);
    engine.step();
    // One step is enough for both objects: the request for b is made while a is going away, and is
    // still carried out before step() returns.
    EXPECT_FALSE(hb);
}

TEST_F(SceneTest, LookupsByPathNameTagAndComponent) {
    GameObject& canvas = scene.createObject("Canvas");
    GameObject& panel = scene.createObject("Panel", &canvas);
    GameObject& button = scene.createObject("Undo", &panel);
    button.setTag("Btn");
    Quiet& q = button.addComponent<Quiet>();
    EXPECT_EQ(canvas.find("Panel/Undo"), &button);
    EXPECT_EQ(canvas.find("Panel/Missing"), nullptr);
    // find() follows a path from the object's children, while findDeep() takes a bare name and
    // finds it further down, here two levels below.
    EXPECT_EQ(canvas.findDeep("Undo"), &button);
    EXPECT_EQ(scene.find("Canvas/Panel/Undo"), &button);
    EXPECT_EQ(scene.find("Undo"), &button);
    EXPECT_EQ(scene.findWithTag("Btn"), &button);
    EXPECT_EQ(canvas.getComponentInChildren<Quiet>(), &q);
    EXPECT_EQ(button.getComponentInParent<Quiet>(), &q);
    // The button itself is not switched off. It counts as inactive because its parent is, which is
    // enough to hide it below.
    panel.setActive(false);
    EXPECT_EQ(scene.find("Undo"), nullptr);                          // inactive objects hide from scene lookups
    EXPECT_EQ(canvas.find("Panel/Undo"), &button);                  // but not from their parents
    EXPECT_EQ(canvas.getComponentInChildren<Quiet>(), nullptr);
    // The argument lets the search include inactive objects.
    EXPECT_EQ(canvas.getComponentInChildren<Quiet>(true), &q);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPositionWhenAsked) {
    GameObject& a = scene.createObject("a");
    a.transform().setLocalPosition({10, 0, 0});
    a.transform().setLocalEulerAngles({0, 0, 90});
    GameObject& b = scene.createObject("b");
    b.transform().setLocalPosition({10, 5, 0});
    // `true` asks for the world placement to be kept, so the local values have to be worked out
    // anew from the parent's position and turn.
    b.setParent(&a, true);
    Vec3 p = b.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
    EXPECT_NEAR(b.transform().localPosition().x, 5, 1e-4);  // (0, 5) rotated back by 90 degrees
    EXPECT_NEAR(b.transform().localPosition().y, 0, 1e-4);
    // The parent is turned by 90 degrees, so the child's local turn must become -90 for its world
    // turn to stay 0.
    EXPECT_NEAR(b.transform().worldRotationZ(), 0, 1e-4);
}

TEST_F(SceneTest, PrefabBuildsWakeComponentsAfterTheBuilderSetThemUp) {
    std::string seen;
    class Configured : public Behaviour {
    public:
        std::string* seen = nullptr;
        std::string colour = "unset";
        // Writes through `seen`, which is null until the builder sets it. Waking inside
        // addComponent, as happens for an active object outside a prefab build, would dereference
        // null here.
        void awake() override { *seen = colour; }
    };
    // The return type is spelled out because a lambda would otherwise deduce a plain GameObject
    // from `return tube` and try to copy it.
    engine.prefabs().add("Tube_Template/Tube_1", [&](Scene& s, GameObject* parent) -> GameObject& {
        GameObject& tube = s.createObject("Tube", parent);
        auto& c = tube.addComponent<Configured>();
        c.seen = &seen;
        c.colour = "red";
        return tube;
    });
    GameObject& board = scene.createObject("Board");
    GameObject* tube = engine.instantiate("Tube_Template/Tube_1", &board);
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(tube->parent(), &board);
    EXPECT_EQ(seen, "red");
    EXPECT_EQ(engine.instantiate("Tube_Template/Tube_9"), nullptr);
    EXPECT_TRUE(sink.contains("Prefab not found=>Tube_Template/Tube_9"));
}

TEST_F(SceneTest, SceneLoadsKeepSurvivorsAndRebuild) {
    int builds = 0;
    scene.registerScene("Game", [&](Scene& s) {
        ++builds;
        s.createObject("Board").addComponent<Recorder>(trace, "board");
    });
    GameObject& manager = scene.createObject("MainManager");
    manager.addComponent<Recorder>(trace, "main");
    scene.dontDestroyOnLoad(manager);
    scene.loadScene("Game");
    engine.step();
    EXPECT_EQ(builds, 1);
    // Taken from the first Board. After the reload the empty handle and the successful lookup
    // together show that a new object has replaced the old one.
    Handle<GameObject> board = handleTo(*scene.find("Board"));
    scene.reloadScene();
    engine.step();
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(board);
    EXPECT_NE(scene.find("Board"), nullptr);
    EXPECT_NE(scene.find("MainManager"), nullptr);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "main.destroy"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "board.destroy"), 1);
    scene.loadScene("Nowhere");
    EXPECT_TRUE(sink.contains("Scene not found=>Nowhere"));
}

}  // namespace
}  // namespace platform
