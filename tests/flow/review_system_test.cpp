// The rating prompt: due every tenth completed level until rated, shown behind the fade instead
// of the level; its stars, faces and the three ways a rating leaves the game.
#include "flow/review_system.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/player_keys.h"
#include "platform/core/game_object.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "flow/screen_fade.h"
#include "support/board_world.h"

namespace flow {
namespace {

using platform::ReviewCallKind;
namespace keys = board::keys;

// Checks the rating prompt from its first appearance to each way out of it. The fixture plays a
// level, makes the prompt due and retries, so a test body starts with the prompt open and the fade
// finished. Tests then tap stars and press submit or later, and read the outcome from the
// preferences, the recorded store-page and in-app review calls, and whether a level is running
// again. Star indexes count from 0 here, so index 4 is the fifth star.
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.watersort.puzzle";

class ReviewSystemTest : public ::testing::Test {
protected:
    board::testing::BoardWorld world;

    // The order matters: a level must be running before the retry, the count must stand at 10 when
    // the retry reads it, and the fade must end before any tap. The fatal checks stop a test whose
    // prompt never opened.
    void SetUp() override {
        ASSERT_TRUE(world.playStoredLevel());
        world.stepFrames(2);
        keys::LevelComplete().set(prefs(), 10);
        world.ui().UI_Game_RetryBtn();
        ASSERT_TRUE(afterFade());
        ASSERT_TRUE(review().shown());
    }

    ReviewSystem& review() { return world.ui().panel<flow::ReviewSystem>(); }
    platform::PrefStore& prefs() { return world.engine().prefs(); }
    platform::HeadlessServices& services() { return world.services(); }
    // A star's growth is read from its x scale: 0 is not shown, 1 is fully grown.
    float scale(int star) { return review().startImages.at(static_cast<size_t>(star))->transform().localScale().x; }
    // Widget names count from 1, so tapStar(2) presses reviewStar3.
    bool tapStar(int star) { return world.pressWidget("reviewStar" + std::to_string(star + 1)); }
    // Frames until the stars up to `star` have grown.
    bool grown(int star) {
        // Compares with exactly 1, so growth has to end on that value and not merely near it;
        // after 6 seconds the wait gives up and returns false.
        return world.stepUntil([&] { return scale(star) == 1.0f; }, 6.0);
    }
    bool shownFace(const char* name) {
        const std::string face = name;
        // A name other than sadFace or happyFace falls through to the normal face. The check
        // covers the parents too, so a face under a hidden panel counts as not shown.
        platform::GameObject* object = face == "sadFace" ? review().sadFace : face == "happyFace" ? review().happyFace : review().normalFace;
        return object && object->activeInHierarchy();
    }
    // Taps reach nothing until the fade has uncovered the screen.
    bool afterFade() {
        return world.stepUntil([&] { return !world.ui().fade().running(); }, 3.0);
    }
    bool levelLoaded() {
        // The level comes in behind the fade, so the wait comes before the two conditions are
        // read.
        afterFade();
        return !review().shown() && UIManager::isGameplaying;
    }
};

TEST_F(ReviewSystemTest, ARetryOnATenthLevelShowsThePromptInsteadOfTheLevel) {
    EXPECT_FALSE(UIManager::isGameplaying);
    // Showing the prompt put the count of 10 back to 1, which starts the next run of levels.
    EXPECT_EQ(keys::LevelComplete().get(prefs()), 1);
    for (int i = 0; i < ReviewSystem::kStars; ++i) EXPECT_EQ(scale(i), 0.0f) << i;
    EXPECT_TRUE(shownFace("normalFace"));
    EXPECT_FALSE(shownFace("sadFace"));
    EXPECT_FALSE(shownFace("happyFace"));
    // Nothing chosen yet: submit does nothing.
    ASSERT_TRUE(world.pressWidget("rateusBtn"));
    EXPECT_TRUE(review().shown());
    EXPECT_EQ(keys::IsReviewed().get(prefs()), 0);
}

TEST_F(ReviewSystemTest, StarsGrowOneAfterAnotherUpToTheOneTappedAndThreeStaySilent) {
    ASSERT_TRUE(tapStar(2));
    EXPECT_TRUE(review().rateusBtn->interactable);
    // At about fifty frames a star, sixty frames finish star 0 and leave star 1 some ten frames
    // into its growth.
    world.stepFrames(60);
    // About fifty frames a star: the first has grown, the second is on its way.
    EXPECT_EQ(scale(0), 1.0f);
    EXPECT_GT(scale(1), 0.0f);
    EXPECT_LT(scale(1), 1.0f);
    EXPECT_EQ(scale(2), 0.0f);
    ASSERT_TRUE(grown(2));
    // Five more frames would reveal a fourth star starting to grow past the one tapped.
    world.stepFrames(5);
    const float expected[] = {1, 1, 1, 0, 0};
    for (int i = 0; i < ReviewSystem::kStars; ++i) EXPECT_EQ(scale(i), expected[i]) << i;
    EXPECT_TRUE(shownFace("normalFace"));
    EXPECT_FALSE(shownFace("sadFace"));
    EXPECT_FALSE(shownFace("happyFace"));

    ASSERT_TRUE(world.pressWidget("rateusBtn"));
    EXPECT_EQ(keys::IsReviewed().get(prefs()), 1);
    // Three stars are stored as a rating, yet neither the store page nor the in-app flow is
    // called.
    EXPECT_EQ(services().urls.calls().total(), 0u);
    EXPECT_EQ(services().review.count(ReviewCallKind::Request), 0);
    EXPECT_TRUE(levelLoaded());
}

TEST_F(ReviewSystemTest, EachStarShowsItsFaceAndATapMidGrowthStartsAgain) {
    struct Case {
        int star;
        bool sad, normal, happy;
    };
    // The order mixes taps up and down the row, so both growing further and cutting back are met
    // halfway. The top two stars show the normal face together with the happy one.
    const Case cases[] = {{4, false, true, true}, {0, true, false, false}, {1, true, false, false},
                          {3, false, true, true}, {2, false, true, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(tapStar(c.star)) << c.star;
        EXPECT_EQ(shownFace("sadFace"), c.sad) << c.star;
        EXPECT_EQ(shownFace("normalFace"), c.normal) << c.star;
        EXPECT_EQ(shownFace("happyFace"), c.happy) << c.star;
        // Stars past the one tapped vanish at once.
        for (int i = c.star + 1; i < ReviewSystem::kStars; ++i) EXPECT_EQ(scale(i), 0.0f) << c.star << " " << i;
        // Only part way: the next tap comes during the growth.
        world.stepFrames(70);
    }
    // The last tap was on index 2, so only its growth may finish; index 3, tapped just before,
    // must not carry on.
    ASSERT_TRUE(grown(2));
    EXPECT_EQ(scale(3), 0.0f);
}

TEST_F(ReviewSystemTest, AGoodRatingGoesToTheStorePageOrTheInAppFlow) {
    struct Case {
        std::optional<int> api;
        const char* requestError;
        // The first three are call counts for one case; the last is the value expected in the
        // stored InAppReviewTested flag.
        int requests, launches, storePages, inAppTested;
    };
    // API level 22 and no level at all go to the store page, 30 goes in-app. When the request
    // fails at 30 it is counted but nothing is launched, and the store page opens instead.
    const Case cases[] = {
        {22, "", 0, 0, 1, 0},
        {std::nullopt, "", 0, 0, 1, 0},  // a desktop
        {30, "", 1, 1, 0, 1},
        {30, "no store account", 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.api.value_or(-1)) + " " + c.requestError;
        // The recorders and flags outlive a case, so they are reset here for the counts to belong
        // to one case alone.
        services().urls.clear();
        services().review.clear();
        keys::IsReviewed().set(prefs(), 0);
        keys::InAppReviewTested().set(prefs(), 0);
        services().platformInfo.setApiLevel(c.api);
        services().review.setRequestError(c.requestError);
        // The first case finds the prompt open from SetUp; submitting closed it, so later cases
        // open it again.
        if (!review().shown()) review().show();
        ASSERT_TRUE(tapStar(4)) << label;
        ASSERT_TRUE(world.pressWidget("rateusBtn")) << label;
        EXPECT_EQ(keys::IsReviewed().get(prefs()), 1) << label;
        EXPECT_EQ(keys::InAppReviewTested().get(prefs()), c.inAppTested) << label;
        EXPECT_EQ(services().review.count(ReviewCallKind::Request), c.requests) << label;
        EXPECT_EQ(services().review.count(ReviewCallKind::Launch), c.launches) << label;
        // Fatal, because the next line reads the last call and needs one to be there.
        ASSERT_EQ(services().urls.calls().total(), static_cast<uint64_t>(c.storePages)) << label;
        if (c.storePages) EXPECT_EQ(services().urls.calls().back().target, kStorePage) << label;
        EXPECT_TRUE(levelLoaded()) << label;
    }
    EXPECT_EQ(world.log().count("Review request failed=>no store account"), 1);
}

TEST_F(ReviewSystemTest, LaterLoadsTheLevelAndAsksAgainTenLevelsOn) {
    ASSERT_TRUE(tapStar(4));
    ASSERT_TRUE(world.pressWidget("laterBtn"));
    // Five stars were tapped, but without submit nothing counts as a rating.
    EXPECT_EQ(keys::IsReviewed().get(prefs()), 0);
    EXPECT_EQ(services().urls.calls().total(), 0u);
    EXPECT_EQ(services().review.count(ReviewCallKind::Request), 0);
    EXPECT_TRUE(levelLoaded());
    // Not due at once: the count starts again.
    world.ui().UI_Game_RetryBtn();
    ASSERT_TRUE(afterFade());
    EXPECT_FALSE(review().shown());
    EXPECT_TRUE(UIManager::isGameplaying);
}

}  // namespace
}  // namespace flow
