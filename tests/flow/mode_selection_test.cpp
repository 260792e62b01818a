// Choosing a mode, a page and a level as a player does: the rows a player's stars open, pages of
// 250 levels, the marks, locks and scroll of a page's grid (the wheel's too), backing out, and the
// level a button builds.
#include <gtest/gtest.h>

#include <string>

#include "board/game_manager.h"
#include "board/main_manager.h"
#include "board/player_keys.h"
#include "flow/level_grid_panel.h"
#include "flow/modes_panel.h"
#include "flow/pages_panel.h"
#include "flow/screen_fade.h"
#include "flow/won_panel.h"
#include "flow/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/board_world.h"

namespace flow {
namespace {

using board::GameManager;
using board::testing::BoardWorld;
using board::testing::preset;
namespace keys = board::keys;

// Stands before the star counts; the texts are compared whole, so the tag is part of what is
// expected.
const std::string kStar = "<sprite=\"Star\" index=0> ";

class Selection : public ::testing::Test {
protected:
    platform::PrefStore& prefs() { return world.engine().prefs(); }
    ModesPanel& modes() { return world.ui().panel<flow::ModesPanel>(); }
    PagesPanel& pages() { return world.ui().panel<flow::PagesPanel>(); }
    LevelGridPanel& grid() { return world.ui().panel<flow::LevelGridPanel>(); }

    // Every level of the mode before `unlocked` won with `stars`.
    void wonUpTo(int mode, int unlocked, int stars) {
        // The level numbered unlocked is open but not won: wonUpTo(1, 11, 3) gives levels 1 to 10
        // three stars, 30 in all. Stars from that level on are left as they were.
        keys::LvlUnlocked(mode).set(prefs(), unlocked);
        for (int n = 1; n < unlocked; ++n) keys::LvlStars(mode, n).set(prefs(), stars);
    }
    // What the main menu's button does.
    void openModes() {
        // The handler is looked up by name and called, so no menu button has to be on screen.
        const auto* handler = world.engine().ui().handlers().find("UI_Main_ShowModePanel");
        ASSERT_NE(handler, nullptr);
        (*handler)();
        world.stepFrames(1);
    }
    // A tap on a widget once its pop-in has ended.
    void press(const std::string& name) {
        // The second wait, after the tap, gives the next panel time to open before the test looks
        // at it.
        world.advanceSeconds(0.3);
        ASSERT_TRUE(world.pressWidget(name)) << name;
        world.advanceSeconds(0.3);
    }
    platform::GameObject& widget(const std::string& name) {
        platform::GameObject* found = world.scene().find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    platform::Button& button(const std::string& name) { return *widget(name).getComponent<platform::Button>(); }
    std::string text(platform::GameObject& parent, const char* name) {
        return parent.findDeep(name)->getComponent<platform::Text>()->text();
    }
    // The star mark of a level button, empty when it shows none.
    std::string mark(int level) {
        // An inactive image may still hold a sprite, so the sprite counts just while the image is
        // shown.
        platform::GameObject* image = widget("lvlBtn_" + std::to_string(level)).findDeep("lvlStarMark");
        return image->activeSelf() ? image->getComponent<platform::Image>()->sprite : "";
    }

    BoardWorld world;
};

TEST_F(Selection, PagesOf250OpenUpToTheFurthestLevelAndEachShowsItsOwnStars) {
    // 600 levels make three pages, two of 250 and one of 100.
    world.game().modes[0].totalLvls = 600;
    wonUpTo(1, 251, 3);
    // Levels 2, 3 and 250 now differ from the rest, which leaves 247 levels with 3 stars: 741 + 2
    // + 0 + 1 = 744 of 750.
    keys::LvlStars(1, 2).set(prefs(), 2);
    keys::LvlStars(1, 3).set(prefs(), 0);  // won without a star
    keys::LvlStars(1, 250).set(prefs(), 1);
    openModes();
    EXPECT_EQ(modes().classicLvlText->text(), "关卡 251");
    press("classicLvlBtn");
    EXPECT_EQ(world.engine().time().targetFrameRate, board::MainManager::uiFps);
    EXPECT_EQ(keys::CurrModeNum().get(prefs()), 1);
    EXPECT_TRUE(pages().shown());
    EXPECT_FALSE(modes().shown());
    ASSERT_EQ(pages().pageBtns.size(), 3u);
    // A page is open once its first level is unlocked: 251 is, 501 is not. The total is 3 stars a
    // level, so the last page's 100 levels give 300.
    struct Page {
        const char* span;
        bool open;
        std::string stars;
    } expected[] = {
        {"1-250", true, kStar + std::to_string(3 * 247 + 2 + 0 + 1) + "/750"},
        {"251-500", true, kStar + "0/750"},
        {"501-600", false, kStar + "0/300"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        platform::GameObject& page = *pages().pageBtns[static_cast<size_t>(i)];
        EXPECT_EQ(page.name(), "pageBtn_" + std::to_string(i + 1));
        EXPECT_EQ(text(page, "lvlText"), expected[i].span);
        EXPECT_EQ(text(page, "starText"), expected[i].stars);
        EXPECT_EQ(page.findDeep("slBtn")->getComponent<platform::Button>()->isInteractable(), expected[i].open);
        EXPECT_EQ(page.findDeep("bar")->getComponent<platform::Button>()->isInteractable(), expected[i].open);
    }

    press("pageBtn_2");
    EXPECT_TRUE(grid().shown());
    EXPECT_FALSE(pages().shown());
    ASSERT_EQ(grid().lvlBtns.size(), 250u);
    EXPECT_TRUE(button("lvlBtn_251").isInteractable());
    // Level 251 is open but not won, so it has no mark; the levels after it are locked.
    EXPECT_EQ(mark(251), "");
    for (int level : {252, 300, 500}) {
        EXPECT_FALSE(button("lvlBtn_" + std::to_string(level)).isInteractable()) << level;
        EXPECT_TRUE(widget("lvlBtn_" + std::to_string(level)).findDeep("lvlLock")->activeSelf()) << level;
    }

    // Closing the grid empties its list of buttons, so the marks read on page 1 cannot be left
    // over from page 2.
    press("lvlCloseBtn");
    EXPECT_TRUE(pages().shown());
    EXPECT_TRUE(grid().lvlBtns.empty());
    press("pageBtn_1");
    // Level 3 is won with 0 stars: it shows no mark but stays open.
    struct Mark {
        int level;
        const char* sprite;
    } marks[] = {{1, "UI/LvlStar3"}, {2, "UI/LvlStar2"}, {3, ""}, {250, "UI/LvlStar1"}};
    for (const Mark& m : marks) {
        EXPECT_EQ(mark(m.level), m.sprite) << m.level;
        EXPECT_TRUE(button("lvlBtn_" + std::to_string(m.level)).isInteractable()) << m.level;
    }
    press("lvlCloseBtn");
    press("slpCloseBtn");
    EXPECT_TRUE(modes().shown());
}

TEST_F(Selection, TheStarsToUnlockAModeOpenItsRowAndALockedRowCannotBeChosen) {
    // One star on either side of Timed's 30. Both cases run in one world, so the second writes
    // over the prefs of the first.
    struct Case {
        int stars;
        bool timedOpen;
    } cases[] = {{29, false}, {30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        wonUpTo(1, 11, 3);
        // Level 10 drops from 3 stars to 2, which makes 29.
        if (!c.timedOpen) keys::LvlStars(1, 10).set(prefs(), 2);
        // Timed has progress even while it is locked, so the row's state follows from the stars
        // alone.
        keys::LvlUnlocked(2).set(prefs(), 4);
        openModes();
        EXPECT_EQ(UIManager::totalStars, c.stars);
        EXPECT_EQ(modes().timedLvlText->gameObject().activeSelf(), c.timedOpen);
        EXPECT_EQ(modes().timedStarsText->gameObject().parent()->activeSelf(), c.timedOpen);
        EXPECT_EQ(modes().timedUnlockText->gameObject().activeSelf(), !c.timedOpen);
        EXPECT_EQ(modes().timeLvlBtn->interactable, c.timedOpen);
        EXPECT_EQ(modes().timedBtnIcon->interactable, c.timedOpen);
        EXPECT_EQ(modes().timedUnlockText->text(), "需要 30 颗星解锁");
        if (c.timedOpen) {
            EXPECT_EQ(modes().timedLvlText->text(), "关卡 4");
            // At 3 stars a level, 2250 stands for 750 levels and Classic's 4500 for 1500.
            EXPECT_EQ(modes().timedStarsText->text(), kStar + "0/2250");
        }
        // Hard wants 90.
        EXPECT_FALSE(modes().hardLvlBtn->interactable);
        EXPECT_TRUE(modes().hardUnlockText->gameObject().activeSelf());
        EXPECT_EQ(modes().hardUnlockText->text(), "需要 90 颗星解锁");
        EXPECT_EQ(modes().classicStarText->text(), kStar + std::to_string(c.stars) + "/4500");

        // The tap lands on the locked row as well; there it must leave the modes panel up.
        press("timeLvlBtn");
        EXPECT_EQ(pages().shown(), c.timedOpen);
        EXPECT_EQ(modes().shown(), !c.timedOpen);
        // The way back depends on how far the tap went: one panel to close when locked, two when
        // open. The next case has to start with both closed.
        press(c.timedOpen ? "slpCloseBtn" : "mpCloseBtn");
        if (c.timedOpen) press("mpCloseBtn");
        EXPECT_FALSE(modes().shown());
    }
}

TEST_F(Selection, BackingOutKeepsTheChosenModeAndBuildsItsLevelBehindTheMenu) {
    // The UI is given a bare object with a panel group as its main menu, so that its hiding and
    // its alpha can be checked.
    platform::GameObject& menu = world.scene().createObject("mainMenu");
    platform::PanelGroup& group = menu.addComponent<platform::PanelGroup>();
    world.ui().mainPanel = &group;
    wonUpTo(1, 31, 3);
    keys::LvlUnlocked(2).set(prefs(), 5);
    openModes();
    EXPECT_FALSE(menu.activeSelf()) << "the menu goes at once";
    press("timeLvlBtn");
    press("slpCloseBtn");
    EXPECT_TRUE(modes().shown());
    press("mpCloseBtn");
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_FALSE(modes().shown());
    EXPECT_TRUE(pages().pageBtns.empty());
    // Choosing a mode stores it, and backing out does not undo that. The stored level 5 becomes 4
    // in GameManager, which counts from 0.
    EXPECT_EQ(keys::CurrModeNum().get(prefs()), 2);
    EXPECT_EQ(keys::CurrLvlNum().get(prefs()), 5);
    EXPECT_EQ(GameManager::currModeNum, 2);
    EXPECT_EQ(GameManager::currLvlNum, 4);
    // The level is built, yet play has not begun: the board just stands behind the menu.
    EXPECT_NE(world.game().currLvlObj.get(), nullptr);
    EXPECT_FALSE(UIManager::isGameplaying);
}

TEST_F(Selection, AFinishedModeShowsEveryMarkScrollsToTheEndAndItsLastLevelPlays) {
    // The modes array counts from 0, so entry 1 is mode 2, Timed.
    world.game().modes[1].totalLvls = 600;
    wonUpTo(1, 31, 3);
    // 601 is one past the end, so the 600 levels are won and no unwon level is left to scroll to.
    wonUpTo(2, 601, 2);
    openModes();
    press("timeLvlBtn");
    press("pageBtn_3");
    ASSERT_EQ(grid().lvlBtns.size(), 100u);
    for (int level = 501; level <= 600; ++level) EXPECT_EQ(mark(level), "UI/LvlStar2") << level;
    // True when the last button lies wholly inside the scroll view in height; y is the lower edge.
    const auto inView = [&] {
        const platform::Rect view = platform::canvasRectOf(widget("lvlScrollRect"));
        const platform::Rect last = platform::canvasRectOf(widget("lvlBtn_600"));
        return last.y >= view.y && last.y + last.height <= view.y + view.height;
    };
    // The press waited 0.3 s after its tap, so the scroll is still under way.
    EXPECT_FALSE(inView()) << "the scroll takes a second";
    world.advanceSeconds(1.2);
    EXPECT_TRUE(inView());

    press("lvlBtn_600");
    EXPECT_TRUE(world.ui().fade().running()) << "the level is built behind the fade";
    EXPECT_TRUE(world.stepUntil([&] { return UIManager::isGameplaying && !world.ui().fade().running(); }));
    EXPECT_EQ(keys::CurrLvlNum().get(prefs()), 600);
    EXPECT_EQ(GameManager::currModeNum, 2);
    EXPECT_EQ(GameManager::currLvlNum, 599);
    EXPECT_EQ(world.engine().time().targetFrameRate, board::MainManager::normalFps);
    EXPECT_FALSE(grid().shown());
    EXPECT_TRUE(grid().lvlBtns.empty());
    EXPECT_TRUE(pages().pageBtns.empty());
}

TEST_F(Selection, TheWheelScrollsTheGridFromWhereItStandsToItsEndAndNothingBesideIt) {
    wonUpTo(1, 101, 3);
    openModes();
    press("classicLvlBtn");
    press("pageBtn_1");
    world.advanceSeconds(1.2);  // the grid has scrolled to level 101
    const platform::Rect view = platform::canvasRectOf(widget("lvlScrollRect"));
    // Read anew at each call, as the content moves under the view. y grows upwards, so y + height
    // is the upper edge.
    const auto content = [&] { return platform::canvasRectOf(widget("lvlParentGrid")); };
    const float atCurrent = content().y + content().height;
    ASSERT_GT(atCurrent - (view.y + view.height), 1000) << "level 101 is rows below the grid's top";

    // A notch away from the player, over the level buttons: back up by the view's step, from
    // where the grid stood.
    ASSERT_TRUE(world.turnWheelOver("lvlScrollRect", {0, 1}));
    // Scrolling back up lowers the content, so its upper edge comes down by one step.
    EXPECT_NEAR(content().y + content().height, atCurrent - grid().lvlScrollRect->wheelStep, 0.01f);

    // Far towards the player: the grid's end rests on the view's bottom, the last level in view.
    ASSERT_TRUE(world.turnWheelOver("lvlScrollRect", {0, -100}));
    // 100 notches go far past the end; the content stops with its lower edge on the view's.
    EXPECT_NEAR(content().y, view.y, 0.01f);
    EXPECT_GE(platform::canvasRectOf(widget("lvlBtn_250")).y, view.y);

    // Over the close button, below the grid, the wheel moves nothing and closes nothing.
    ASSERT_TRUE(world.turnWheelOver("lvlCloseBtn", {0, 5}));
    EXPECT_NEAR(content().y, view.y, 0.01f);
    EXPECT_TRUE(grid().shown());
}

TEST_F(Selection, ModesOpenedOverAWonPanelPayTheWinOnce) {
    GameManager::currModeNum = 1;
    GameManager::currLvlNum = 0;
    world.play(preset({{1, 1, 2, 2}, {2, 2, 1, 1}, {}, {}}, 2, 2));  // two stars: 100 coins
    // The 2s go to tube 2 and the 1s to tube 3, two pours each. Four pours on a minimum of 2 are
    // too many for three stars and just within the 2 * 2 for two.
    const std::pair<int, int> pours[] = {{0, 2}, {1, 3}, {1, 2}, {0, 3}};
    for (const auto& [from, to] : pours) {
        ASSERT_TRUE(world.settle());
        world.pour(from, to);
    }
    world.advanceSeconds(3.5);
    ASSERT_TRUE(world.ui().panel<flow::WonPanel>().shown());
    ASSERT_TRUE(world.ui().isWonPanelOpened);
    openModes();
    EXPECT_TRUE(modes().shown());
    EXPECT_FALSE(world.ui().panel<flow::WonPanel>().shown());
    EXPECT_FALSE(world.ui().isWonPanelOpened);
    EXPECT_FLOAT_EQ(prefs().getFloat("Currency_1"), 100);
    // Opening the modes has already paid; this wait would show a second payment still pending from
    // the won panel.
    world.advanceSeconds(2.0);
    EXPECT_FLOAT_EQ(prefs().getFloat("Currency_1"), 100) << "paid once";
}

TEST_F(Selection, ADoublePressOfAPageOpensOneGrid) {
    wonUpTo(1, 3, 1);
    openModes();
    press("classicLvlBtn");
    // The handler is called twice with no frame between, because a second press through the screen
    // might be stopped by the grid.
    const auto* page = world.engine().ui().handlers().findInt("UI_SLP_MainBtn");
    ASSERT_NE(page, nullptr);
    (*page)(1);
    (*page)(1);
    EXPECT_EQ(grid().lvlBtns.size(), 250u);
    // A second build could leave 500 children here even if the list held just the newer 250.
    EXPECT_EQ(grid().lvlParentGrid->gameObject().childCount(), 250);
}

TEST_F(Selection, ALevelThatCannotBeBuiltLeavesThePlayerOnTheGrid) {
    world.game().modes[0].totalLvls = 1600;  // the content holds 1500
    // Page 7 starts at level 6 * 250 + 1 = 1501, which is unlocked here but lies past the last
    // level in the content.
    wonUpTo(1, 1501, 1);
    // Differs from the level pressed, to show that a failed build does not store its number.
    keys::CurrLvlNum().set(prefs(), 7);
    openModes();
    press("classicLvlBtn");
    press("pageBtn_7");
    // The second attempt shows that the grid still takes taps after a failure; the log count grows
    // by one each time.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        press("lvlBtn_1501");
        EXPECT_EQ(world.log().count("Level cannot be built, staying on the grid"), attempt);
        EXPECT_TRUE(grid().shown());
        EXPECT_FALSE(world.ui().fade().running());
        EXPECT_EQ(keys::CurrLvlNum().get(prefs()), 7);
    }
}

}  // namespace
}  // namespace flow
