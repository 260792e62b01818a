// Animators named by layouts: from a file under the content folder or a resource path, loaded
// while the layout is checked; one that cannot be loaded breaks the layout.
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/animator.h"
#include "platform/anim/controller_json.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_layout.h"
#include "../storage/temp_dir.h"
#include "support/test_world.h"
#include "ui_fixture.h"

namespace platform {
namespace {

// Follows an animator from its controller's JSON to the scale of a widget on screen. The layout
// text names a controller by path, parsePanelLayout loads it through the given LayoutAssets,
// buildPanel puts an Animator on the text widget, and stepping frames plays it. The controller
// below rests in Idle; a Beat trigger starts a clip that swells scale.x from 1 to 1.15 and back in
// 0.25 seconds, and then exits to Idle. The second test uses controllers that fail to load and
// expects no layout at all.
const char* kPulse = R"({"parameters": [{"name": "Beat", "type": "trigger"}], "defaultState": "Idle",
  "states": [{"name": "Idle", "clip": {"duration": 0, "channels": []}},
             {"name": "Beat", "clip": {"duration": 0.25, "channels": [
                {"target": "scale.x", "keys": [[0, 1], [0.125, 1.15], [0.25, 1]]}]}}],
  "transitions": [{"from": "*", "to": "Beat", "trigger": "Beat"}, {"from": "Beat", "to": "Idle", "exitTime": 1}]})";

// The path is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
std::string textWith(const std::string& controller) {
    return R"({"type": "panel", "name": "P", "children": [{"type": "text", "name": "movesText",
               "animator": {"controller": ")" + controller + R"("}}]})";
}

TEST(LayoutAnimator, AControllerFromAFileOrAResourcePlaysOnItsWidget) {
    // Both sources are set up in each round, and the path alone decides which is used: the first
    // is a file under the content folder, the second matches the loader's "Controllers/" prefix.
    for (const char* path : {"ui/animators/Pulse.json", "Controllers/Pulse"}) {
        testing::TestWorld world;
        testing::TempDir content;
        std::filesystem::create_directories(content / "ui/animators");
        ASSERT_TRUE(writeFileAtomically(content / "ui/animators/Pulse.json", kPulse));
        int resourceLoads = 0;
        world.engine().resources().addLoader<AnimatorController>("Controllers/", [&](std::string_view) {
            ++resourceLoads;
            return loadController(kPulse, "Pulse", world.engine().log());
        });
        const LayoutAssets assets{&world.engine().resources(), content.path()};
        auto layout = parsePanelLayout(textWith(path), "p.json", world.engine().log(), assets);
        ASSERT_NE(layout, nullptr) << path;
        GameObject& canvas = testing::makeCanvas(world.scene());
        // Built twice from one check: nothing is loaded again.
        buildPanel(world.scene(), *layout, &canvas);
        GameObject& root = buildPanel(world.scene(), *layout, &canvas);
        // The resource path loads once, during parsing, although two panels were built from the
        // layout. The file path must never reach the loader, so its count is 0.
        EXPECT_EQ(resourceLoads, std::string(path).starts_with("Controllers/") ? 1 : 0);
        Animator* animator = root.getComponent<Panel>()->findWidget<Animator>("movesText");
        ASSERT_NE(animator, nullptr) << path;
        world.stepFrames(1);
        animator->setTrigger("Beat");
        float peak = 0;
        for (int i = 0; i < 12; ++i) {
            world.stepFrames(1);
            // The clip peaks halfway, at 0.125 seconds. A frame may fall just beside that key, so
            // the test keeps the largest scale seen and allows 0.02 of difference.
            peak = std::max(peak, animator->transform().localScale().x);
        }
        EXPECT_NEAR(peak, 1.15f, 0.02f) << path;
        // These extra frames let the clip run out, so that the exitTime transition can bring the
        // animator back to Idle at scale 1.
        world.stepFrames(10);
        EXPECT_TRUE(animator->isInState("Idle")) << path;
        EXPECT_FLOAT_EQ(animator->transform().localScale().x, 1.0f);
    }
}

TEST(LayoutAnimator, AControllerThatCannotBeLoadedBreaksTheLayout) {
    testing::TestWorld world;
    testing::TempDir content;
    ASSERT_TRUE(writeFileAtomically(content / "bad.json", R"({"states": 3})"));
    const LayoutAssets assets{&world.engine().resources(), content.path()};
    // These are three different failures: a file that doesn't exist, valid JSON whose states is a
    // number, and a resource path for which this world has no loader.
    for (const char* path : {"missing.json", "bad.json", "Controllers/Nothing"}) {
        // The log is emptied for each path, because the count below expects exactly one line per
        // failed parse.
        world.log().clear();
        EXPECT_EQ(parsePanelLayout(textWith(path), "p.json", world.engine().log(), assets), nullptr) << path;
        EXPECT_EQ(world.log().count("UI layout broken=>p.json: P/movesText/animator/controller: cannot load"), 1)
            << path;
    }
}

}  // namespace
}  // namespace platform
