// The random-tap soak: a million taps (by default) on random tubes of random shipped levels,
// through the camera like a player, with the pours left running between taps. After every tap
// each colour must still hold exactly its four portions on the board the rules keep, and in the
// tubes themselves whenever no pour runs (mid-pour a portion shows in both tubes). Prints taps per second and the
// resident memory at start and end.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "board/content_files.h"
#include "board/play_state.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "soak_probe.h"
#include "support/board_world.h"

namespace {

using board::testing::BoardWorld;

struct Options {
    long long taps = 1000000;
    unsigned seed = 20261223;
    int tapsPerLevel = 400;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--taps" && hasValue)
            options.taps = std::atoll(argv[++i]);
        else if (arg == "--seed" && hasValue)
            options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--taps-per-level" && hasValue)
            options.tapsPerLevel = std::atoi(argv[++i]);
        else
            return false;
    }
    return options.taps > 0 && options.tapsPerLevel > 0;
}

std::map<int, int> portionsByColour(const board::BoardContents& board) {
    std::map<int, int> portions;
    for (const board::TubeContents& tube : board)
        for (int i = 0; i < tube.count; ++i) ++portions[tube.slots[i]];
    return portions;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: tap_soak [--taps N] [--seed S] [--taps-per-level N]\n");
        return 2;
    }
    std::vector<board::ColorWaterLevel> levels;
    for (const char* mode : {"Classic", "Timed", "Hard"}) {
        const std::string file = std::string(WATERSORT_CONTENT_DIR) + "/levels/" + mode + ".json";
        auto book = board::readContentFile(file, board::readPresetBook);
        if (!book) {
            std::fprintf(stderr, "tap_soak: %s\n", book.error.c_str());
            return 1;
        }
        for (auto& level : book.value->levels) levels.push_back(std::move(level));
    }

    BoardWorld world;
    world.engine().log().setEchoToStderr(false);
    std::mt19937 rng(options.seed);
    const long startKb = soak::residentKb();
    int startObjects = -1;
    const auto start = std::chrono::steady_clock::now();

    long long played = 0, boards = 0;
    while (played < options.taps) {
        const board::ColorWaterLevel& level = levels[rng() % levels.size()];
        world.play(level);
        ++boards;
        if (startObjects < 0) startObjects = soak::sceneObjects(world.scene());
        const int tubes = static_cast<int>(world.tubes().size());
        const std::map<int, int> expected = portionsByColour(world.contents());
        for (const auto& [colour, portions] : expected) {
            if (portions != 4) {
                std::fprintf(stderr, "tap_soak: %s starts with %d portions of colour %d\n", level.name.c_str(), portions, colour);
                return 1;
            }
        }
        for (int i = 0; i < options.tapsPerLevel && played < options.taps; ++i, ++played) {
            world.tapTube(static_cast<int>(rng() % static_cast<unsigned>(tubes)));
            // Sometimes the next tap comes while the pours still run, sometimes after they end.
            world.stepFrames(static_cast<int>(rng() % 8));
            const bool kept = portionsByColour(world.state().contents) == expected &&
                              (world.pouring() || portionsByColour(world.contents()) == expected);
            if (!kept) {
                std::fprintf(stderr, "tap_soak: tap %lld on %s lost or made portions: rules %s, tubes %s\n", played + 1,
                             level.name.c_str(), board::describe(world.state().contents).c_str(),
                             world.describeBoard().c_str());
                return 1;
            }
            // Won or lost: the game would deal its own next board; a random one comes instead.
            if (!board::PlayState::isGameplaying) {
                ++played;
                break;
            }
        }
        world.settle();
        if (portionsByColour(world.contents()) != expected) {
            std::fprintf(stderr, "tap_soak: %s lost or made portions once settled: %s\n", level.name.c_str(),
                         world.describeBoard().c_str());
            return 1;
        }
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("taps: %lld on %lld boards, every colour kept its four portions\n", played, boards);
    std::printf("time: %.1f s, %.0f taps per second\n", seconds, static_cast<double>(played) / seconds);
    std::printf("resident memory: %ld kB at start, %ld kB at end\n", startKb, soak::residentKb());
    std::printf("scene objects: %d on the first board, %d at the end\n", startObjects, soak::sceneObjects(world.scene()));
    return 0;
}
