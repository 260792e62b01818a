// The tutorial board from content/tutorial.json: checked when read, and a tutorial that cannot be
// used never keeps a new player from playing.
#include <gtest/gtest.h>

#include "assets/content_copy.h"
#include "board/play_state.h"
#include "platform/core/game_object.h"
#include "platform/storage/pref_store.h"
#include "support/board_world.h"

namespace assets {
namespace {

using board::testing::BoardWorld;
using testing::ContentCopy;

TEST(Tutorial, ABrokenTutorialIsRefusedWithItsPlaceAndLevelOneIsPlayedInstead) {
    struct Case {
        const char* fixture;
        const char* reason;
    } cases[] = {
        {"tutorial_empty_position.json", "tubes[0].position: not an [x, y] pair"},
        {"tutorial_one_number_position.json", "tubes[1].position: not an [x, y] pair"},
        {"tutorial_five_colours.json", "tubes[0].colors: more than four portions"},
        {"tutorial_no_tubes.json", "tubes: no tubes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const ContentCopy content("tutorial.json", c.fixture);
        // Built with false for a first run, because the tutorial is chosen only for a player who
        // has not had it yet; with true this test would not reach the fallback.
        BoardWorld world(false, content.dir());  // a first run
        // Checked before any level is asked for: the refusal belongs to reading the content, while
        // the fallback message is looked for only after playStoredLevel.
        EXPECT_TRUE(world.log().contains("Asset load exception=>" + content.dir() + "/tutorial.json: " + c.reason));
        ASSERT_TRUE(world.playStoredLevel());
        EXPECT_TRUE(world.log().contains("Tutorial board cannot be built, playing the level instead"));
        EXPECT_FALSE(world.game().isTutorialLvl);
        // A tutorial that could not be built still counts as played.
        EXPECT_EQ(world.engine().prefs().getInt("IsTutorialPlayed"), 1);
        ASSERT_NE(world.board(), nullptr);
        EXPECT_EQ(world.board()->gameObject().name(), "Level 001");
        // Portions are listed bottom first. Tube 1 starts as [15,15,9,15], so its run on top is a
        // single 15 and only that moves to empty tube 2, leaving [15,15,9].
        world.pour(1, 2);
        ASSERT_TRUE(world.settle());
        EXPECT_EQ(world.describeBoard(), "[[9,9,9,15],[15,15,9],[15],[]]");
        EXPECT_TRUE(board::PlayState::isGameplaying);
    }
}

}  // namespace
}  // namespace assets
