// The play soak: thousands of Classic levels played through the whole game flow like a player,
// each solved by its stored solution (or skipped) and ended at random by Next, the multiplier's
// claim, Home or the skip, with the review prompt and notices out of the way. Resident memory,
// scene objects and the stored progress are sampled as it goes; a level that does not end in its
// win stops the soak.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "board/content_files.h"
#include "board/game_manager.h"
#include "board/play_state.h"
#include "board/player_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/storage/pref_store.h"
#include "soak_probe.h"
#include "support/board_world.h"

namespace {

using board::testing::BoardWorld;

// The defaults for a run with no arguments. With 2000 levels sampled every 250, the table gets
// rows at 0, 250 and so on to 1750, then a closing row at 2000.
struct Options {
    long levels = 2000;
    unsigned seed = 20270104;
    long sampleEvery = 250;
};

// Each flag takes the argument after it, and the extra ++i steps over that value. A flag given
// last, with no value, fails hasValue and is refused like an unknown one.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--levels" && hasValue)
            options.levels = std::atol(argv[++i]);
        else if (arg == "--seed" && hasValue)
            options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--sample-every" && hasValue)
            options.sampleEvery = std::atol(argv[++i]);
        else
            return false;
    }
    // atol gives 0 for text that is not a number, so such values are refused here too. sampleEvery
    // must not be zero because main takes a remainder by it.
    return options.levels > 0 && options.sampleEvery > 0;
}

// Indexed by the number drawn for each level, so the order must match the branches in main and the
// counters in its closing line.
const char* const kEndings[] = {"Next", "claim", "Home", "skip"};

}  // namespace

// Exits with 2 for bad arguments, 1 when the book cannot be read or a level fails to start or to
// end in its win, and 0 after the full run.
int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: play_soak [--levels N] [--seed S] [--sample-every N]\n");
        return 2;
    }
    auto book = board::readContentFile(std::string(WATERSORT_CONTENT_DIR) + "/levels/Classic.json", board::readPresetBook);
    if (!book) {
        std::fprintf(stderr, "play_soak: %s\n", book.error.c_str());
        return 1;
    }
    BoardWorld world;
    world.engine().log().setEchoToStderr(false);
    platform::PrefStore& prefs = world.engine().prefs();
    prefs.setInt("ModeNotif", 2);
    prefs.setInt("IsReviewed", 1);
    std::mt19937 rng(options.seed);
    long endings[4] = {};
    const auto start = std::chrono::steady_clock::now();
    std::printf("%8s %10s %8s %10s %10s\n", "levels", "VmRSS kB", "objects", "unlocked", "coins");
    const auto sample = [&](long played) {
        std::printf("%8ld %10ld %8d %10d %10.0f\n", played, soak::residentKb(), soak::sceneObjects(world.scene()),
                    board::keys::LvlUnlocked(1).get(prefs), prefs.getFloat("Currency_1"));
        // Flushed row by row, so progress shows at once even when the output goes to a file or
        // pipe.
        std::fflush(stdout);
    };
    for (long played = 0; played < options.levels; ++played) {
        if (played % options.sampleEvery == 0) sample(played);
        // Round again once the list is done.
        if (board::keys::LvlUnlocked(1).get(prefs) > static_cast<int>(book.value->levels.size())) {
            prefs.setInt("Mode_1_LvlUnlocked", 1);
            prefs.setInt("CurrLvlNum", 1);
        }
        if (!world.playStoredLevel()) {
            std::fprintf(stderr, "play_soak: no level could be started after %ld levels\n", played);
            return 1;
        }
        // Read only after the level has started. It counts from 0 and picks the solution of the
        // level now on the board.
        const int index = board::GameManager::currLvlNum;
        const board::ColorWaterLevel& level = book.value->levels.at(static_cast<std::size_t>(index));
        // Drawn before any pour, since a skip replaces the solution. The same seed gives the same
        // run of endings.
        const int ending = static_cast<int>(rng() % 4);
        ++endings[ending];
        if (ending == 3) {
            world.pressWidget("skipBtn");
            world.advanceSeconds(4);
        } else {
            for (const board::Pour& pour : level.solution) {
                world.pour(pour.from, pour.to);
                world.settle();
            }
            world.advanceSeconds(4);
        }
        // The index counts from 0 and the unlocked level from 1: winning index 0 must leave at
        // least level 2 unlocked.
        if (board::PlayState::isGameplaying || board::keys::LvlUnlocked(1).get(prefs) < index + 2) {
            std::fprintf(stderr, "play_soak: %s (%s) did not end in its win: %s, unlocked %d\n", level.name.c_str(),
                         kEndings[ending], world.describeBoard().c_str(), board::keys::LvlUnlocked(1).get(prefs));
            return 1;
        }
        // If the multiplier's button cannot be pressed, the level leaves by Next but stays counted
        // as a claim. A skipped level also leaves by Next.
        if (ending == 1 && world.pressWidget("wpXRewardBtn")) {
            world.advanceSeconds(0.3);
            world.pressWidget("wpClaimBtn");
        } else if (ending == 2) {
            world.pressWidget("wpHomeBtn");
        } else {
            world.pressWidget("wpNextBtn");
        }
        world.advanceSeconds(3.5);
    }
    sample(options.levels);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%ld levels in %.1f s (Next %ld, claim %ld, Home %ld, skip %ld)\n", options.levels, seconds, endings[0],
                endings[1], endings[2], endings[3]);
    return 0;
}
