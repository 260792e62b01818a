// The tubes on the board and the plain rules model agree: the queries every pour rests on read
// the same run, room, completion and top colour, and random legal pours played through taps end
// where applyPour ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "board/colors.h"
#include "platform/core/game_object.h"
#include "support/board_dealer.h"
#include "support/board_world.h"

namespace board {
namespace {

using testing::BoardWorld;

// Any contents at all: 2..12 tubes of 0..4 portions from a small palette, so runs of every length
// and complete tubes turn up. Never won (nothing to sort), so taps keep counting.
ColorWaterLevel anyContents(std::mt19937& rng) {
    const int tubes = std::uniform_int_distribution<int>(2, 12)(rng);
    const int paletteSize = std::uniform_int_distribution<int>(1, 4)(rng);
    std::uniform_int_distribution<int> fill(0, kTubeCapacity);
    std::uniform_int_distribution<int> color(1, paletteSize);
    const int offset = std::uniform_int_distribution<int>(0, kColorCount - paletteSize)(rng);
    std::vector<std::vector<int>> contents(static_cast<size_t>(tubes));
    for (auto& tube : contents) {
        const int count = fill(rng);
        for (int i = 0; i < count; ++i) tube.push_back(offset + color(rng));
    }
    return testing::preset(contents, tubes + 1);
}

// A real level: k colours, four portions each, dealt into k tubes, plus two empty tubes.
ColorWaterLevel dealtLevel(std::mt19937& rng) {
    const int colors = std::uniform_int_distribution<int>(2, 7)(rng);
    return testing::preset(testing::dealTubes(rng, colors), colors);
}

BoardContents modelOf(const ColorWaterLevel& level) {
    BoardContents board;
    for (const WaterName& tube : level.tubes) board.push_back(*TubeContents::fromColors(tube.waterNames));
    return board;
}

// Classic mode, with a move limit no test reaches.
void playUnlimited(BoardWorld& world, const ColorWaterLevel& level) {
    GameManager::currMode = CurrMode::Classic;
    world.play(level);
    flow::UIManager::totalMoves = 1e6f;
}

void expectQueriesAgree(BoardWorld& world, const BoardContents& model) {
    const auto tubes = world.tubes();
    ASSERT_EQ(tubes.size(), model.size());
    for (size_t i = 0; i < tubes.size(); ++i) {
        const TubeController& tube = *tubes[i];
        const TubeContents& plain = model[i];
        SCOPED_TRACE("tube " + std::to_string(i) + " of " + describe(model));
        EXPECT_EQ(tube.contents(), plain);
        EXPECT_EQ(tube.filledColors, plain.count);
        EXPECT_EQ(tube.PortionCanSend(), plain.run());
        EXPECT_EQ(tube.PortionCanReceive(), plain.room());
        EXPECT_EQ(tube.IsColorsMatched(), plain.complete());
        EXPECT_EQ(tube.IsColorsWillMatch(), plain.complete());
        EXPECT_TRUE(exactlyEqual(tube.CurrLiqColor(), Colors::GetColor(plain.top())));
    }
}

TEST(ModelAgreement, TubeQueriesReadWhatTheModelReads) {
    std::mt19937 rng(7);
    BoardWorld world;
    for (int round = 0; round < 60 && !HasFailure(); ++round) {
        const ColorWaterLevel level = round % 3 == 0 ? dealtLevel(rng) : anyContents(rng);
        playUnlimited(world, level);
        expectQueriesAgree(world, modelOf(level));
    }
}

// Random legal pours of the model, each played as two taps and settled; the board must match the
// model after every one, and the queries must still agree.
TEST(ModelAgreement, LegalPoursThroughTapsEndWhereTheModelEnds) {
    std::mt19937 rng(11);
    BoardWorld world;
    int poursPlayed = 0;
    int partialPours = 0;
    for (int round = 0; round < 16 && !HasFailure(); ++round) {
        const ColorWaterLevel level = round % 2 == 0 ? dealtLevel(rng) : anyContents(rng);
        playUnlimited(world, level);
        BoardContents model = modelOf(level);
        for (int step = 0; step < 20 && flow::UIManager::isGameplaying && !HasFailure(); ++step) {
            std::vector<Pour> legal;
            for (int from = 0; from < static_cast<int>(model.size()); ++from)
                for (int to = 0; to < static_cast<int>(model.size()); ++to)
                    if (portionsToPour(model, {from, to}) > 0) legal.push_back({from, to});
            if (legal.empty()) break;
            const Pour pour = legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(rng)];
            const BoardContents before = model;
            const int moved = applyPour(model, pour);
            partialPours += moved < before[static_cast<size_t>(pour.from)].run() ? 1 : 0;
            world.pour(pour.from, pour.to);
            ASSERT_TRUE(world.settle()) << describe(before) << " pour " << pour.from << "->" << pour.to;
            ++poursPlayed;
            ASSERT_EQ(world.describeBoard(), describe(model))
                << "from " << describe(before) << ", pour " << pour.from << "->" << pour.to;
            expectQueriesAgree(world, model);
            // The game's dead-end check counts only pours worth making; once it has spoken, its
            // panel takes the taps.
            if (world.ui().panel<flow::GameplayPanel>().gpNmmTxt && world.ui().panel<flow::GameplayPanel>().gpNmmTxt->activeSelf()) break;
        }
    }
    EXPECT_GE(poursPlayed, 150);
    EXPECT_GE(partialPours, 10);  // runs that did not fit whole were among them
}

}  // namespace
}  // namespace board
