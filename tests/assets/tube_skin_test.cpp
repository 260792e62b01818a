// The selected tube skin: checked when the game reads it, replaced by skin 1 when it cannot be
// used, and never a board that a tap wins.
#include <gtest/gtest.h>

#include "assets/content_copy.h"
#include "assets/tube_skin.h"
#include "board/main_manager.h"
#include "board/play_state.h"
#include "platform/storage/json.h"
#include "platform/storage/pref_store.h"
#include "support/board_world.h"

namespace assets {
namespace {

using board::MainManager;
using board::PlayState;
using board::testing::BoardWorld;
using board::testing::preset;
using testing::ContentCopy;

// Two colours crossed: no tube is sorted and no single pour sorts one.
const board::ColorWaterLevel kCrossed = preset({{1, 2, 1, 2}, {2, 1, 2, 1}, {}, {}}, 2);

// Each case runs the whole path: the selection is stored, the game restarts and reads it, the
// fallback is logged, and a board is then played on the substitute skin. Checking the number alone
// would not show that tubes drawn with skin 1 still pour and settle.
TEST(TubeSkin, AnUnknownOrBrokenSelectedSkinFallsBackToSkinOneAndPoursPlayOut) {
    struct Case {
        const char* name;
        int skin;
        const char* fixture;  // put in place as skins/tube_2.json
        const char* reason;
    } cases[] = {
        {"unknown number", 99, nullptr, nullptr},
        {"empty object", 2, "skin_empty.json", "shape needs"},
        {"no pour states", 2, "skin_without_pour_states.json", "no state Tilt_1 with TiltComplete"},
        {"an outline it cannot draw", 2, "skin_unknown_outline.json", "look: outline kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy is declared before the world because the world reads its content from that
        // folder, so the replaced skin file must be in place first and must outlive the world.
        const ContentCopy content(c.fixture ? "skins/tube_2.json" : "", c.fixture ? c.fixture : "");
        BoardWorld world(true, content.dir());
        // Entry 0 of the list is the skin and entry 1 the theme. The theme stays at a usable 2, so
        // only the skin can trigger a fallback. The restart is what makes the game read the stored
        // list again.
        world.engine().prefs().setIntList("PickedItemNum", {c.skin, 2});
        world.restart();
        // Only the cases that break a file name a reason. For number 99 the fallback line below is
        // the evidence.
        if (c.reason) {
            EXPECT_TRUE(world.log().contains("tube_2.json"));
            EXPECT_TRUE(world.log().contains(c.reason));
        }
        EXPECT_TRUE(world.log().contains("Stored value out of range=>PickedItemNum[0] " + std::to_string(c.skin) +
                                         ", using 1"));
        EXPECT_EQ(MainManager::pickedItemNum[0], 1);
        world.play(kCrossed);
        // Proves that the substitute skin's data reached the tube, and stops here if it did not,
        // before any tap relies on it.
        ASSERT_NE(world.tube(0).data, nullptr);
        world.tapTube(0);
        world.tapTube(0);  // lifted and put down again
        ASSERT_TRUE(world.settle());
        EXPECT_TRUE(PlayState::isGameplaying) << "won by a tap";
        world.pour(0, 2);
        ASSERT_TRUE(world.settle());
        // The last number is the top portion. Tube 0 held 1,2,1,2, so only its top 2 moves,
        // because the portion under it is a 1.
        EXPECT_EQ(world.describeBoard(), "[[1,2,1],[2,1,2,1],[2],[]]");
        EXPECT_TRUE(PlayState::isGameplaying);
    }
}

// Skin 1 is itself the fallback, so breaking its file leaves nothing to fall back to. The tubes
// then have no skin data, and the rules for sorting and sending must still work from the colours.
TEST(TubeSkin, WithNoUsableSkinAtAllAFullTubeIsStillNotSorted) {
    // Colour 0 is black, as an empty slot is: neither may make a full tube read as one colour.
    const board::ColorWaterLevel boards[] = {kCrossed, preset({{0, 1, 0, 1}, {1, 0, 1, 0}, {}, {}}, 2)};
    const ContentCopy content("skins/tube_1.json", "skin_empty.json");
    for (const board::ColorWaterLevel& level : boards) {
        BoardWorld world(true, content.dir());
        world.play(level);
        SCOPED_TRACE(world.describeBoard());
        ASSERT_EQ(world.tube(0).data, nullptr);
        EXPECT_TRUE(world.log().contains("Asset load exception=>"));
        world.tapTube(0);
        world.stepFrames(10);
        world.tapTube(1);
        world.stepFrames(10);
        EXPECT_TRUE(PlayState::isGameplaying) << "won by a tap";
        EXPECT_FALSE(world.tube(0).IsColorsMatched());
        // Both boards alternate their colours, so the top run of tube 0 is one portion: a 2 over a
        // 1 on the first board, a 1 over a 0 on the second.
        EXPECT_EQ(world.tube(0).PortionCanSend(), 1);
    }
}

TEST(TubeSkin, AnUnknownThemeFallsBackToThemeTwo) {
    BoardWorld world;
    // The skin entry is a valid 1, so the theme entry is the one that gets replaced.
    world.engine().prefs().setIntList("PickedItemNum", {1, 99});
    world.restart();
    EXPECT_EQ(MainManager::pickedItemNum[1], 2);
    EXPECT_TRUE(world.log().contains("Stored value out of range=>PickedItemNum[1] 99, using 2"));
}

TEST(TubeSkin, TheLookReadsTheRarestPartsAndRefusesWhatItCannotDraw) {
    struct Case {
        const char* look;
        const char* why;  // empty: usable
    } cases[] = {
        {R"({"rim": {"kind": "metal", "color": "#FFD060FF"}, "stopper": {"kind": "studs"}, "foot": {"kind": "pedestal"},
             "pattern": {"kind": "spiral"}, "sheen": {"color": "#FFFFFF80"},
             "sparkle": {"at": [[-0.5, 0.5], [0.5, 0], [0, -0.5]]}})", ""},
        {R"({"pattern": {"kind": "scales"}, "sparkle": {"at": [0.2, 0.3]}})", ""},
        {R"({"pattern": {"kind": "waves"}})", ""},
        {R"({"pattern": {"kind": "stars"}})", ""},
        {R"({"rim": {"kind": "metal", "color": "gold"}})", "rim color"},
        {R"({"sparkle": {"at": [[0, 0], [0, 0.1], [0, 0.2], [0, 0.3]]}})", "sparkle at"},
        {R"({"sparkle": {"at": [[0, 0], [1.5, 0]]}})", "sparkle at"},
        {R"({"sheen": {"color": [1, 1, 1, 2]}})", "sheen"},
    };
    // A single sparkle may be written as a bare pair, as in the second look. Three points are
    // accepted, while four points or a coordinate of 1.5 are refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        std::string why;
        const SkinLook look = readSkinLook(*platform::parseJson(c.look), why);
        // The comparison is exact, so the table holds whole messages, and a usable look must leave
        // the text empty.
        EXPECT_EQ(why, c.why);
        if (!why.empty()) continue;
        // Holds even for looks that name no sparkle, such as the one with only waves: at least one
        // point is still filled in.
        EXPECT_GE(look.sparkleAt.size(), 1u);
        EXPECT_LE(look.sparkleAt.size(), SkinLook::kMostSparkles);
    }
    std::string why;
    const SkinLook three = readSkinLook(*platform::parseJson(cases[0].look), why);
    EXPECT_EQ(three.rim, SkinLook::Rim::Metal);
    EXPECT_EQ(three.stopper, SkinLook::Stopper::Studs);
    EXPECT_EQ(three.foot, SkinLook::Foot::Pedestal);
    EXPECT_EQ(three.pattern, SkinLook::Pattern::Spiral);
    EXPECT_EQ(three.sparkleAt.size(), 3u);
    // The alpha byte 80 is 128 of 255, about 0.5, so a limit of 0.4 passes without depending on
    // exact rounding.
    EXPECT_GT(three.sheen.a, 0.4f);
    EXPECT_FLOAT_EQ(three.rimColor.r, 1.0f);
}

}  // namespace
}  // namespace assets
