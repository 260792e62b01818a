// `watersort-levels verify`: every shipped level replayed and checked; with --prove its minimum
// proven again.
#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <vector>

#include "board/content_files.h"
#include "levels/board_identity.h"
#include "levels/difficulty.h"
#include "levels/exact_solver.h"
#include "levels/level_deals.h"
#include "levels/level_pipeline.h"
#include "levels/player_measure.h"
#include "tools/commands.h"
#include "tools/options.h"
#include "tools/progress.h"

namespace tools {
namespace {

// Checks the levels of the mode files against their own stored figures and prints each mismatch as
// a problem. Each level goes through the plain checks, then a search for duplicates, then, if
// asked, a new measurement and a new proof. The problem count and the map of boards seen span all
// files, while the per-hundred figures start again with each file. A problem never stops the run;
// only a bad option, an unreadable file or Ctrl-C does.
constexpr const char* kHelp = R"(Usage: watersort-levels verify [FILE ...] [--prove] [--measure] [--levels] [--max-seconds S]
                               [--threads T]

Checks every level of the mode preset files (default: the content folder's levels/Classic.json,
Timed.json and Hard.json): no tube complete at the start, four portions of each colour, one to
three empty tubes besides one tube per colour, tubesToSort = colours, the stored solution,
replayed through the game's pour rules, wins in exactly provenMinMoves pours, minMovesToSort is
at least provenMinMoves (equal on a perfectPlay level), difficulty not negative. With --prove
the exact solver proves each provenMinMoves again (a budget of S seconds per level, default 60);
with --measure the difficulty is measured again along the stored solution and the player measure
over the board space (dead ends, fatal first pours, the good player's wins within minMovesToSort),
on T threads (default one per core), and both are compared with the stored ones; with --levels
one line per level gives its colours, empty tubes, proven minimum, minMovesToSort, difficulty and
player measure. A level that carries a player measure (the shipped files must: a level of them
without one fails) keeps the shipped rules too: no perfect play, minMovesToSort and minTimeToSort
from the proven minimum by the shipped formulas, and a board with one empty tube has at most a
third of its distinct first pours fatal. No two levels of all the files checked together may be the
same board up to colour names and tube order. --content DIR names the content folder.

Prints one line per problem ("FILE: Level 007: ..."), then for each file the mean difficulty of
every hundred levels ("Classic difficulty per 100 levels: 33.6 45.1 ...") and, where levels carry
a player measure (or with --measure), the good player's wins, the dead-end share and the fatal
first pours per hundred levels in percent, then a summary. Exit
status 1 when any level fails, 2 when a file cannot be read.
)";

// Means of a figure per block of 100 levels, printed only when some level had it.
class PerHundred {
public:
    // Index 250 falls in block 2, and the vectors grow to three blocks if needed. Both grow
    // together, so they stay the same length. Blocks skipped on the way hold a count of 0.
    void add(long index, double value) {
        const size_t block = static_cast<size_t>(index / 100);
        if (sums_.size() <= block) sums_.resize(block + 1), counts_.resize(block + 1);
        sums_[block] += value;
        ++counts_[block];
    }
    // Prints nothing at all if add was never called. A block without values shows 0.0, which keeps
    // later blocks in their right place in the row.
    void print(std::ostream& out, const std::string& what) const {
        if (sums_.empty()) return;
        out << what << " per 100 levels:";
        for (size_t i = 0; i < sums_.size(); ++i) {
            char mean[32];
            std::snprintf(mean, sizeof mean, " %.1f", counts_[i] ? sums_[i] / counts_[i] : 0.0);
            out << mean;
        }
        out << "\n";
    }

private:
    std::vector<double> sums_;
    std::vector<long> counts_;
};

int verify(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options(args);
    const bool prove = options.flag("--prove");
    const bool measure = options.flag("--measure");
    const bool perLevel = options.flag("--levels");
    const double seconds = options.number("--max-seconds", 60);
    const int threads = static_cast<int>(options.number("--threads", 0));
    const std::string content = options.contentDir();
    std::vector<std::string> files = options.positional();
    if (!options.ok()) {
        err << "verify: " << options.error() << "\n";
        return 2;
    }
    // Must be taken before the defaults are added: it records that no FILE was named, which makes
    // a missing player measure a failure below.
    const bool shipped = files.empty();
    if (shipped)
        for (const char* mode : board::kShippedModes) files.push_back(board::presetBookPath(content, mode));
    catchInterrupt();
    int problems = 0;
    long levels = 0;
    // Identity key -> "Classic Level 005", the first level with that board.
    std::map<std::string, std::string> boards;
    for (const std::string& file : files) {
        const auto book = board::readContentFile<board::PresetBook>(file, board::readPresetBook);
        if (!book) {
            err << "verify: " << book.error << "\n";
            return 2;
        }
        // The plain checks run silently; a line is drawn only for the slow modes.
        Progress progress(prove ? "proving" : measure ? "measuring" : "checking",
                          static_cast<long>(book.value->levels.size()), err, (prove || measure) && stderrIsTerminal());
        long done = 0;
        std::vector<double> difficultySums;
        std::vector<levels::PlayerMeasure> measured;
        // The whole file is measured before the level loop starts, with its own progress line. The
        // results are picked by position below, so they must stay in level order.
        if (measure) {
            Progress measuring("player measure", static_cast<long>(book.value->levels.size()), err, stderrIsTerminal());
            long count = 0;
            measured = levels::measureLevels(book.value->levels, threads, [&] { measuring.update(++count); });
            measuring.finish();
        }
        PerHundred wins, deadEnds, fatal;
        for (const board::ColorWaterLevel& level : book.value->levels) {
            // Opens a new sum at levels 0, 100, 200 and so on, before anything is added, so back()
            // has an element from the first level on.
            if (done % 100 == 0) difficultySums.push_back(0);
            difficultySums.back() += level.difficulty;
            // The figures printed come from the new measurement if there is one, otherwise from
            // the file. Levels with no games played are left out, so they don't pull the means
            // down.
            const levels::PlayerMeasure& player = measure ? measured[static_cast<size_t>(done)] : level.measure;
            if (player.games > 0) {
                wins.add(done, 100 * player.winShare());
                deadEnds.add(done, 100 * player.deadEndShare());
                fatal.add(done, 100 * player.fatalShare());
            }
            if (interrupted()) {
                err << "verify: stopped\n";
                return 1;
            }
            std::vector<std::string> found = levels::checkLevel(level);
            // The test looks at the stored measure, not at player: a fresh measurement must not
            // make a level without a stored one subject to the shipped rules.
            if (level.measure.games > 0) {
                const std::vector<std::string> rules = levels::checkShippedRules(level);
                found.insert(found.end(), rules.begin(), rules.end());
            } else if (shipped) {
                found.push_back("no player measure");
            }
            for (const std::string& problem : found) {
                out << file << ": " << level.name << ": " << problem << "\n";
                ++problems;
            }
            const std::string here = book.value->mode + " " + level.name;
            // The key is equal for boards that differ just in colour names or tube order.
            // try_emplace leaves an existing entry alone, so a third copy is also reported against
            // the first.
            const auto [first, isNew] = boards.try_emplace(levels::boardIdentityKey(level.contents()), here);
            if (!isNew) {
                out << file << ": " << level.name << ": " << here << " repeats " << first->second
                    << " (same board up to colours and tube order)\n";
                ++problems;
            }
            if (perLevel) {
                const board::BoardContents board = level.contents();
                out << file << ": " << level.name << ": colours " << level.tubesToSort << ", empty tubes "
                    << levels::emptyTubes(board) << ", provenMinMoves " << level.provenMinMoves << ", minMovesToSort "
                    << level.minMovesToSort << (level.perfectPlay ? " (perfect play)" : "") << ", difficulty "
                    << level.difficulty << ", good-player wins " << player.wins << "/" << player.games << ", dead ends "
                    << player.deadEnds << "/" << player.boards << (player.exhaustive ? " (all)" : "") << ", fatal first pours "
                    << player.fatalFirst << "/" << player.firstPours << "\n";
            }
            if (measure) {
                const levels::Difficulty d = levels::measureDifficulty(level.contents(), level.tubesToSort, level.solution);
                // Compared exactly, with no tolerance, so the stored number has to be the very
                // value the measurement gives.
                if (d.value != level.difficulty) {
                    out << file << ": " << level.name << ": difficulty " << level.difficulty << " but measured " << d.value << "\n";
                    ++problems;
                }
                // A level with no stored measure has nothing to compare and is passed over here.
                if (level.measure.games > 0 && !(player == level.measure)) {
                    out << file << ": " << level.name << ": the stored player measure is not the one measured\n";
                    ++problems;
                }
            }
            if (prove) {
                // Of the budget given here, only the seconds can be changed by an option.
                const levels::SolverResult result = levels::solveExactly(level.contents(), level.tubesToSort, {20'000'000, seconds});
                // Running out of budget counts as a problem too, shown as "unknown". This is what
                // lets the closing line claim that every minimum was proven when no problems were
                // found.
                if (result.status != levels::SolverResult::Status::Solved || result.fewestPours != level.provenMinMoves) {
                    out << file << ": " << level.name << ": provenMinMoves " << level.provenMinMoves << " but the solver says "
                        << (result.status == levels::SolverResult::Status::Solved ? std::to_string(result.fewestPours)
                            : result.status == levels::SolverResult::Status::NoSolution ? "no solution" : "unknown") << "\n";
                    ++problems;
                }
            }
            progress.update(++done);
            ++levels;
        }
        out << book.value->mode << " difficulty per 100 levels:";
        for (size_t i = 0; i < difficultySums.size(); ++i) {
            // The last block may be short: with 250 levels, block 2 divides by min(100, 250 - 200)
            // = 50. A block exists only once a level has opened it, so the count is at least 1.
            const long count = std::min<long>(100, done - static_cast<long>(i) * 100);
            char mean[32];
            std::snprintf(mean, sizeof mean, " %.1f", difficultySums[i] / static_cast<double>(count));
            out << mean;
        }
        out << "\n";
        // Each of these three rows appears only if some level in the file had a measure with games
        // in it.
        wins.print(out, book.value->mode + " good-player wins (%)");
        deadEnds.print(out, book.value->mode + " dead ends (%)");
        fatal.print(out, book.value->mode + " fatal first pours (%)");
    }
    out << levels << " levels, " << problems << " problems" << (prove && !problems ? ", every minimum proven" : "") << "\n";
    // Duplicates and failed proofs weigh the same as failed checks: one problem of any kind gives
    // exit status 1.
    return problems ? 1 : 0;
}

}  // namespace

Command verifyCommand() { return {"verify", "replay and check every shipped level (--prove: prove each minimum)", kHelp, verify}; }

}  // namespace tools
