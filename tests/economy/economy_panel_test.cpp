// A panel of a layer above the game flow joins the coordinator's list the way the economy's
// panels do (one registration, no change to the coordinator) and Esc closes it when it is on top.
#include <gtest/gtest.h>

#include "flow/panel.h"
#include "flow/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "support/board_world.h"

namespace economy {
namespace {

using board::testing::BoardWorld;
using board::testing::preset;

// The smallest panel there is: an object on the canvas that opens and closes.
class ChestTestPanel : public flow::Panel {
public:
    using flow::Panel::Panel;
    std::string_view name() const override { return "chest test"; }
    void build() override {
        platform::Canvas* canvas = ui_.scene().findObjectOfType<platform::Canvas>(true);
        root = &ui_.scene().createObject("chestTestPanel");
        if (canvas) root->setParent(&canvas->gameObject(), false);
        root->setActive(false);
        ++builds;
    }
    bool isOpen() const override { return root && root->activeSelf(); }
    flow::Back back() override {
        root->setActive(false);
        return flow::Back::Handled;
    }
    void levelEnded() override { ++ended; }

    platform::GameObject* root = nullptr;
    int builds = 0, ended = 0;
};

TEST(EconomyPanel, APanelAddedFromAboveIsBuiltListedAndClosedByEsc) {
    BoardWorld world;
    world.play(preset({{1, 2, 2}, {2, 1, 1}, {}, {}}, 2));
    ChestTestPanel& panel = world.ui().addPanel<ChestTestPanel>();
    EXPECT_EQ(panel.builds, 1) << "built at once: the coordinator is awake";
    EXPECT_EQ(world.ui().find<ChestTestPanel>(), &panel);
    panel.root->setActive(true);
    world.stepFrames(1);
    ASSERT_EQ(world.ui().topPanel(), &panel) << "opened last, over the gameplay panel";
    world.pressKey(platform::Key::Escape);
    EXPECT_FALSE(panel.isOpen());
    EXPECT_FALSE(world.ui().topPanel() == &panel);
    EXPECT_TRUE(flow::UIManager::isGameplaying) << "the Esc was the panel's, not a pause";
    world.ui().GameLose();
    EXPECT_EQ(panel.ended, 1) << "told when the level ends";
}

}  // namespace
}  // namespace economy
