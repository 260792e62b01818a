// The skin is pixels only: the same seeded pours on the same board play out the same under every
// skin file, frame for frame, with the tubes standing and hit in the same places.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "assets/content_copy.h"
#include "assets/key_glint.h"
#include "board/main_manager.h"
#include "board/play_state.h"
#include "board/tube_data.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/json.h"
#include "platform/storage/files.h"
#include "platform/storage/pref_store.h"
#include "board/tube_model.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/collider2d.h"
#include "support/board_dealer.h"
#include "assets/shipped_skins.h"
#include "support/board_world.h"

namespace assets {
namespace {

using board::testing::BoardWorld;

std::vector<int> skinNumbers() { return assets::testing::shippedSkinNumbers(); }

// Where each tube stands and what a tap hits, as text.
std::string footprint(BoardWorld& world) {
    std::ostringstream out;
    for (board::TubeController* tube : world.tubes()) {
        const platform::Vec3 at = tube->transform().position();
        const auto* hit = tube->gameObject().getComponent<platform::Collider2D>();
        out << at.x << "," << at.y << " " << hit->size().x << "x" << hit->size().y << "@" << hit->offset().y << "; ";
    }
    return out.str();
}

// Seeded random legal pours through taps on one dealt board; after each, the board, the frames
// it took to settle and the footprint.
std::vector<std::string> play(int skin) {
    BoardWorld world;
    world.engine().prefs().setIntList("PickedItemNum", {skin, 2});
    // Owned, as a skin in use is.
    world.engine().prefs().setInt("Tube" + std::to_string(skin), 0);
    world.restart();
    EXPECT_EQ(board::MainManager::pickedItemNum[0], skin);
    std::mt19937 rng(2027);
    world.play(board::testing::preset(
        board::testing::BoardDealer(board::testing::pickColours(rng, 5)).dealUnsorted(rng), 5));
    std::vector<std::string> record{footprint(world)};
    for (int step = 0; step < 25; ++step) {
        const board::BoardContents board = world.contents();
        std::vector<board::Pour> pours;
        for (int from = 0; from < static_cast<int>(board.size()); ++from)
            for (int to = 0; to < static_cast<int>(board.size()); ++to)
                if (board::portionsToPour(board, {from, to}) > 0) pours.push_back({from, to});
        if (pours.empty()) break;
        const board::Pour pour = pours[rng() % pours.size()];
        world.pour(pour.from, pour.to);
        int frames = 0;
        while (world.pouring() && frames < 1200) {
            world.stepFrames(1);
            ++frames;
        }
        EXPECT_TRUE(world.settle());
        record.push_back(world.describeBoard() + " in " + std::to_string(frames) + " frames; " + footprint(world));
    }
    return record;
}

TEST(SkinPlay, TheSameSeededPoursPlayTheSameUnderEverySkin) {
    const std::vector<std::string> one = play(1);
    ASSERT_GT(one.size(), 5u);
    for (const int skin : skinNumbers()) {
        if (skin == 1) continue;
        SCOPED_TRACE("skin " + std::to_string(skin));
        const std::vector<std::string> other = play(skin);
        ASSERT_EQ(other.size(), one.size());
        for (size_t i = 0; i < one.size(); ++i) EXPECT_EQ(other[i], one[i]) << "after pour " << i;
    }
}

// The glints of a skin that sparkles on each tube's glass (and its sheen, asked for), or none.
std::vector<const platform::SpriteRenderer*> sparkles(BoardWorld& world, bool withSheen = false) {
    std::vector<const platform::SpriteRenderer*> found;
    for (board::TubeController* tube : world.tubes()) {
        const platform::GameObject* visual = tube->data ? &tube->data->gameObject() : nullptr;
        for (int i = 0; visual && i < visual->childCount(); ++i)
            if ((visual->child(i).name() == "Sparkle" || (withSheen && visual->child(i).name() == "Sheen")) &&
                visual->child(i).getComponent<KeyGlint>())
                found.push_back(visual->child(i).getComponent<platform::SpriteRenderer>());
    }
    return found;
}

TEST(SkinPlay, ASparklingSkinGlintsOnlyInPlayAndSkinOneHasNoGlint) {
    testing::ContentCopy content;
    auto skin = platform::parseJson(*platform::readTextFile(std::string(WATERSORT_CONTENT_DIR) + "/skins/tube_1.json"));
    ASSERT_TRUE(skin.has_value());
    (*skin)["look"]["sparkle"] = {{"color", "#FFF4C0FF"}};
    content.write("skins/tube_19.json", platform::dumpJson(*skin));
    const board::ColorWaterLevel level = board::testing::preset({{1, 2, 1, 2}, {2, 1, 2, 1}, {}, {}}, 2);
    {
        BoardWorld world(true, content.dir());
        world.play(level);
        EXPECT_TRUE(sparkles(world).empty());
    }
    BoardWorld world(true, content.dir());
    world.engine().prefs().setIntList("PickedItemNum", {19, 2});
    world.engine().prefs().setInt("Tube19", 0);
    world.restart();
    world.play(level);
    const auto glints = sparkles(world);
    ASSERT_EQ(glints.size(), 4u);
    ASSERT_TRUE(board::PlayState::isGameplaying);
    int lit = 0, dark = 0;
    for (int i = 0; i < static_cast<int>(KeyGlint::kCycle * 60); ++i) {
        world.stepFrames(1);
        (glints[0]->color.a > 0 ? lit : dark)++;
    }
    EXPECT_GT(lit, 0);
    EXPECT_GT(dark, lit) << "rests between glints";
    board::PlayState::isGameplaying = false;  // the board behind a panel
    for (int i = 0; i < static_cast<int>(KeyGlint::kCycle * 60); ++i) {
        world.stepFrames(1);
        ASSERT_EQ(glints[0]->color.a, 0.0f);
    }
}

// The rarest skins glint in several places and a sheen crosses their glass: all on one clock, so
// the board rests between glints as with one.
TEST(SkinPlay, SeveralGlintsAndASheenLightTogetherAndRestTogether) {
    const board::ColorWaterLevel level = board::testing::preset({{1, 2, 1, 2}, {2, 1, 2, 1}, {}, {}}, 2);
    BoardWorld world;
    world.engine().prefs().setIntList("PickedItemNum", {36, 2});
    world.engine().prefs().setInt("Tube36", 0);
    world.restart();
    world.play(level);
    const auto glints = sparkles(world, true);
    ASSERT_EQ(glints.size(), 4u * 4u) << "three glints and a sheen on each of four tubes";
    int lit = 0, dark = 0;
    for (int i = 0; i < static_cast<int>(KeyGlint::kCycle * 60); ++i) {
        world.stepFrames(1);
        const bool on = glints[0]->color.a > 0;
        for (const platform::SpriteRenderer* glint : glints) ASSERT_EQ(glint->color.a > 0, on);
        (on ? lit : dark)++;
    }
    EXPECT_GT(lit, 0);
    EXPECT_GT(dark, lit) << "rests between glints";
}

}  // namespace
}  // namespace assets
