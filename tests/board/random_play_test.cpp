// Long seeded random play through taps: pours overlap, join and get refused, and after every frame
// the board keeps its liquid: no tube overflows or owes portions, the board's state keeps the rules
// and every tube out of a pour shows its state, and whenever nothing is pouring every colour has
// exactly its four portions, the whole board shows its state and every pour routine has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "support/board_dealer.h"
#include "support/board_world.h"

namespace board {
namespace {

using testing::BoardWorld;

// k distinct colours picked at random, dealt into k full tubes plus two empty ones; never a board
// that starts won.
ColorWaterLevel randomBoard(std::mt19937& rng, int colors) {
    return testing::preset(testing::BoardDealer(testing::pickColours(rng, colors)).dealUnsorted(rng), colors);
}

std::vector<Pour> legalPours(const BoardContents& board) {
    std::vector<Pour> pours;
    for (int from = 0; from < static_cast<int>(board.size()); ++from)
        for (int to = 0; to < static_cast<int>(board.size()); ++to)
            if (portionsToPour(board, {from, to}) > 0) pours.push_back({from, to});
    return pours;
}

struct Coverage {
    int taps = 0;
    int frames = 0;
    int boards = 0;
    int wins = 0;
    int deadEnds = 0;
    int maxSendersAtOnce = 0;
    int maxSendersIntoOne = 0;
    int judgedTaps = 0;
};

// Plays random boards through taps and checks the board after every frame.
class RandomPlay {
public:
    RandomPlay(BoardWorld& world, unsigned seed) : world_(world), rng_(seed), seed_(seed) {}

    void run(int boards, int tapsPerBoard) {
        for (int b = 0; b < boards && !::testing::Test::HasFailure(); ++b) {
            board_ = b;
            const int colors = 2 + b % 6;
            const ColorWaterLevel level = randomBoard(rng_, colors);
            colorsToSort_ = colors;
            colors_.clear();
            for (const auto& tube : level.tubes)
                for (const int c : tube.waterNames) colors_.push_back(c);
            GameManager::currMode = CurrMode::Timed;  // no move limit: every tap counts
            world_.play(level);
            start_ = describe(world_.contents());
            ++coverage_.boards;
            playBoard(colors, tapsPerBoard);
        }
    }

    const Coverage& coverage() const { return coverage_; }

private:
    void playBoard(int colors, int tapsPerBoard) {
        check();
        for (tap_ = 0; tap_ < tapsPerBoard && !::testing::Test::HasFailure(); ++tap_) {
            tapFrameByFrame(pickTube());
            // Mostly quick taps, so pours overlap; now and then the board comes to rest.
            const int kind = std::uniform_int_distribution<int>(0, 9)(rng_);
            const int wait = kind == 0  ? 200
                             : kind < 6 ? std::uniform_int_distribution<int>(0, 3)(rng_)
                                        : std::uniform_int_distribution<int>(4, 30)(rng_);
            for (int f = 0; f < wait && !::testing::Test::HasFailure(); ++f) {
                if (wait == 200 && !world_.pouring()) break;
                stepAndCheck();
            }
            if (!flow::UIManager::isGameplaying) {
                ++coverage_.wins;
                EXPECT_TRUE(isWon(world_.contents(), colors)) << where() << "play ended without a win";
                return;  // the next board replaces the won one
            }
            // A dead end by the rules, or by the game's own check (its panel then takes the taps).
            const bool gameSaysDead = world_.ui().panel<flow::GameplayPanel>().gpNmmTxt && world_.ui().panel<flow::GameplayPanel>().gpNmmTxt->activeSelf();
            if (!world_.pouring() && (gameSaysDead || legalPours(world_.contents()).empty())) {
                ++coverage_.deadEnds;
                return;
            }
        }
    }

    // Mostly a tap that makes sense on the board as it shows now, with a leaning towards joining
    // pours already running; sometimes any tube at all.
    int pickTube() {
        const auto tubes = world_.tubes();
        const int count = static_cast<int>(tubes.size());
        std::uniform_int_distribution<int> any(0, count - 1);
        if (std::uniform_int_distribution<int>(0, 3)(rng_) == 0) return any(rng_);
        const BoardContents board = world_.contents();
        const TubeController* lifted = GameManager::tempFillerTube.get();
        std::vector<int> choices;
        for (const Pour& pour : legalPours(board)) {
            if (!lifted)
                choices.push_back(pour.from);
            else if (tubes[static_cast<size_t>(pour.from)] == lifted)
                choices.push_back(pour.to);
        }
        for (int r = 0; r < count; ++r) {
            const TubeController* receiver = tubes[static_cast<size_t>(r)];
            const TubeController* first = receiver->sendersList.empty() ? nullptr : receiver->sendersList.front().get();
            if (!first) continue;
            if (lifted) {
                choices.insert(choices.end(), 3, r);
                continue;
            }
            for (int t = 0; t < count; ++t) {
                const TubeController* other = tubes[static_cast<size_t>(t)];
                if (other != receiver && other->tubeStage == TubeStage::Idle && other->filledColors > 0 &&
                    exactlyEqual(other->CurrLiqColor(), first->CurrLiqColor()))
                    choices.insert(choices.end(), 3, t);
            }
        }
        if (choices.empty()) return any(rng_);
        return choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(rng_)];
    }

    // The tap of TestWorld::tapScreen (down, then up a frame later) with the board checked after
    // each of its two frames.
    void tapFrameByFrame(int index) {
        checkLegalityAgrees(world_.tube(index));
        ++coverage_.taps;
        lastTaps_.push_back(index);
        if (lastTaps_.size() > 12) lastTaps_.erase(lastTaps_.begin());
        const platform::Camera* camera = platform::Camera::main(world_.scene());
        ASSERT_NE(camera, nullptr);
        const platform::Vec2 point = camera->worldToScreen(world_.tube(index).transform().position().xy());
        platform::Input& input = world_.engine().input();
        input.pointerMove(point);
        input.pointerDown(point);
        input.pointerUp(point);
        stepAndCheck();
        stepAndCheck();
    }

    void stepAndCheck() {
        world_.stepFrames();
        ++coverage_.frames;
        check();
    }

    std::string where() const {
        std::ostringstream text;
        text << "seed " << seed_ << ", board " << board_ << " " << start_ << ", tap " << tap_ << " (last taps:";
        for (const int t : lastTaps_) text << " " << t;
        text << "), frame " << world_.engine().time().frameCount << ", now " << world_.describeBoard() << ": ";
        return text.str();
    }

    void check() {
        int sending = 0;
        for (TubeController* tube : world_.tubes()) {
            const int filled = tube->filledColors;
            ASSERT_GE(filled, 0) << where();
            ASSERT_LE(filled, kTubeCapacity) << where();
            ASSERT_GE(tube->tempReceiving, 0) << where();
            ASSERT_LE(filled + tube->tempReceiving, kTubeCapacity) << where();
            sending += tube->isSendingStart ? 1 : 0;
            coverage_.maxSendersIntoOne =
                std::max(coverage_.maxSendersIntoOne, static_cast<int>(tube->sendersList.size()));
        }
        coverage_.maxSendersAtOnce = std::max(coverage_.maxSendersAtOnce, sending);
        checkState();
        if (world_.pouring()) return;

        // At rest: the liquid is all there, and nothing of a pour is left running.
        ASSERT_EQ(world_.boardRoutines(), 0) << where() << "a routine outlived its pour";
        std::array<int, kColorCount + 1> counts{};
        for (const TubeContents& tube : world_.contents())
            for (int i = 0; i < tube.count; ++i) ++counts[tube.slots[static_cast<size_t>(i)]];
        std::array<int, kColorCount + 1> expected{};
        for (const int c : colors_) ++expected[static_cast<size_t>(c)];
        ASSERT_EQ(counts, expected) << where() << "portions lost, made or repainted";
        // A sorted board at rest has been declared won.
        if (isWon(world_.contents(), colorsToSort_)) {
            ASSERT_FALSE(flow::UIManager::isGameplaying) << where() << "won, still in play";
        }
        for (TubeController* tube : world_.tubes()) {
            ASSERT_FALSE(tube->isSendingStart) << where();
            ASSERT_FALSE(tube->isFliped) << where();
        }
    }

    // A tap on a second tube is judged on the board's state; the live checks of the tubes' own
    // fields (room counting promised portions, the top or the first sender's colour) must agree,
    // and so must the portions the pour would move.
    void checkLegalityAgrees(const TubeController& receiver) {
        const TubeController* lifted = GameManager::tempFillerTube.get();
        if (!lifted || lifted == &receiver || receiver.tubeStage == TubeStage::Sending) return;
        const bool liveRoom = receiver.PortionCanReceive() >= 1 && receiver.filledColors + receiver.tempReceiving < 4;
        bool liveColor = false;
        if (!receiver.sendersList.empty() && receiver.tubeStage != TubeStage::Idle) {
            const TubeController* first = receiver.sendersList.front().get();
            liveColor = receiver.filledColors > 0 ? exactlyEqual(lifted->CurrLiqColor(), receiver.CurrLiqColor())
                                                  : first && exactlyEqual(lifted->CurrLiqColor(), first->CurrLiqColor());
        } else {
            liveColor = receiver.PortionCanReceive() == 4 || exactlyEqual(lifted->CurrLiqColor(), receiver.CurrLiqColor());
        }
        const int portions = world_.state().portionsToPour(*lifted, receiver);
        ASSERT_EQ(portions > 0, liveRoom && liveColor) << where() << "the state and the tubes judge a tap apart";
        if (portions > 0) {
            const int liveMax = std::min(lifted->PortionCanSend(), receiver.PortionCanReceive() - receiver.tempReceiving);
            ASSERT_EQ(portions, liveMax) << where();
        }
        ++coverage_.judgedTaps;
    }

    // The state is the board once every accepted pour has ended: it keeps the rules, each tube
    // differs from it by exactly what its pours still owe, and a tube out of every pour shows it.
    void checkState() {
        const BoardState& state = world_.state();
        const auto tubes = world_.tubes();
        ASSERT_EQ(state.contents.size(), tubes.size()) << where();
        std::array<int, kColorCount + 1> counts{};
        for (size_t i = 0; i < tubes.size(); ++i) {
            const TubeContents& expected = state.contents[i];
            const TubeController& tube = *tubes[i];
            ASSERT_EQ(state.tubes[i].get(), &tube) << where();
            ASSERT_GE(expected.count, 0) << where();
            ASSERT_LE(expected.count, kTubeCapacity) << where();
            for (int p = 0; p < expected.count; ++p) ++counts[expected.slots[static_cast<size_t>(p)]];
            ASSERT_EQ(expected.count, tube.filledColors + tube.tempReceiving - tube.portionsToSend)
                << where() << "tube " << i;
            if (tube.tubeStage == TubeStage::Idle && !tube.isSendingStart && tube.sendersList.empty()) {
                ASSERT_EQ(tube.contents(), expected) << where() << "tube " << i << " out of every pour";
            }
        }
        std::array<int, kColorCount + 1> expected{};
        for (const int c : colors_) ++expected[static_cast<size_t>(c)];
        ASSERT_EQ(counts, expected) << where() << "the state lost, made or repainted portions";
        if (!world_.pouring()) {
            ASSERT_EQ(world_.contents(), state.contents) << where() << "at rest, the board differs from its state";
        }
    }

    BoardWorld& world_;
    std::mt19937 rng_;
    unsigned seed_;
    std::vector<int> colors_;
    int colorsToSort_ = 0;
    std::string start_;
    int board_ = 0;
    int tap_ = 0;
    std::vector<int> lastTaps_;
    Coverage coverage_;
};

class RandomPlayTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomPlayTest, OverlappingTapsNeverLoseOrOverflowLiquid) {
    const unsigned seed = GetParam();
    BoardWorld world;
    RandomPlay play(world, seed);
    play.run(12, 90);
    const Coverage& seen = play.coverage();
    std::printf("seed %u: %d boards, %d taps, %d frames, %d wins, %d dead ends, up to %d senders, %d into one\n", seed,
                seen.boards, seen.taps, seen.frames, seen.wins, seen.deadEnds, seen.maxSendersAtOnce,
                seen.maxSendersIntoOne);
    EXPECT_EQ(seen.boards, 12);
    EXPECT_GT(seen.judgedTaps, 100) << "too few second taps to compare the two judgements";
    // The run reached what it is for: several pours at once, joins, wins that brought new boards.
    EXPECT_GE(seen.maxSendersAtOnce, 2);
    EXPECT_GE(seen.maxSendersIntoOne, 2);
    EXPECT_GE(seen.wins, 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace board
