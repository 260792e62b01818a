// `watersort-levels playtest`: the scripted player on every level of the mode files, within each
// level's own limit, and the share it wins.
#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>

#include "board/content_files.h"
#include "levels/playtest.h"
#include "tools/commands.h"
#include "tools/options.h"
#include "tools/progress.h"

namespace tools {
namespace {

// Runs a fixed-policy player over each level of the chosen mode files and reports how many it wins
// within a pour limit. Arguments are checked first, then each file is read, its mode settled, and
// its levels played one after another; the outcome feeds both a printed line and the per-file
// counters behind the summary. The mode drives the pour limit and whether stars are shown. Results
// go to out, while progress and errors go to err, so the results can be piped on their own.
constexpr const char* kHelp = R"(Usage: watersort-levels playtest [FILE ...] [--mode M] [--depth D] [--summary] [--content DIR]

Plays every level of the mode preset files (default: the content folder's levels/Classic.json,
Timed.json and Hard.json; with --mode and no FILE, that mode's file) with a scripted player of one
fixed policy, good but not perfect: it looks D pours ahead (default 2, at most 4), scores each
line by its pours plus the exact solver's admissible bound on what is left and half a pour for
each of fewer than three useful pours left open, and plays the first pour of the best line (ties:
the cheaper board now, more tubes complete, then board order); it never plays back into a board
it has had. It never undoes and adds no tube. No randomness: the same files give the same lines.

The limit is the level's own: Hard at most minMovesToSort pours, Classic at most four times
minMovesToSort (three stars within minMovesToSort, two within twice, one within three times), and
Timed, which counts time and not pours, the same cap as Classic. A dead end (no useful pour to a
board not had before) or running out of pours is a loss. --mode M plays the files by mode M's
limits instead of the mode each file names.

Prints one line per level, then one summary per file:
  Hard Level 007: won in 9 pours (limit 9)
  Hard Level 012: lost: out of pours (limit 11, 3 of 6 colours sorted)
  Hard: won 612 of 750 (81.6 %) within the limit; lost 98 to dead ends, 40 out of pours;
        by colours: 3 10/10, 4 48/50, ...   (one line)
Classic summaries add the stars after the share: "; stars 3/2/1: 900/500/90". --summary prints the summaries only.
Exit status: 0 played, 2 bad usage, an unknown mode or an unreadable file; Ctrl-C stops with 1.
)";

// The match is exact, including case: "Hard" is known and "hard" is not.
bool knownMode(const std::string& mode) {
    for (const char* m : board::kShippedModes)
        if (mode == m) return true;
    return false;
}

// With a minimum of 9, Hard allows 9 pours and every other mode 36.
int pourLimit(const std::string& mode, int minMoves) { return mode == "Hard" ? minMoves : 4 * minMoves; }

// With a minimum of 9, up to 9 pours earn 3 stars, up to 18 earn 2, up to 27 earn 1. A Classic win
// in 28 to 36 pours is still a win but earns 0.
int starsFor(int pours, int minMoves) { return pours <= minMoves ? 3 : pours <= 2 * minMoves ? 2 : pours <= 3 * minMoves ? 1 : 0; }

// An empty file has whole = 0 and gives "0.0 %" instead of dividing by zero; 612 of 750 gives
// "81.6 %".
std::string percent(long part, long whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
    return text;
}

int playtestLevels(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options(args);
    const std::string forced = options.text("--mode", "");
    const int depth = static_cast<int>(options.number("--depth", 2));
    const bool summaryOnly = options.flag("--summary");
    std::vector<std::string> files = options.positional();
    // One message is printed even when several arguments are bad: a parse error comes first, then
    // the depth, then the mode.
    if (!options.ok() || (!forced.empty() && !knownMode(forced)) || depth < 1 || depth > 4) {
        err << "playtest: "
            << (!options.ok()              ? options.error()
                : depth < 1 || depth > 4 ? std::string("--depth wants 1 to 4")
                                         : "--mode: unknown mode \"" + forced + "\"")
            << "\n";
        return 2;
    }
    if (files.empty()) {
        const std::string content = options.contentDir();
        // A forced mode has already passed knownMode, so it picks exactly its own file here;
        // without one, the file of each shipped mode is queued.
        for (const char* mode : board::kShippedModes)
            if (forced.empty() || forced == mode) files.push_back(board::presetBookPath(content, mode));
    }
    catchInterrupt();
    for (const std::string& file : files) {
        const auto book = board::readContentFile<board::PresetBook>(file, board::readPresetBook);
        // A file that can't be read ends the whole run, though summaries of the files before it
        // are already printed.
        if (!book) {
            err << "playtest: " << book.error << "\n";
            return 2;
        }
        const std::string mode = forced.empty() ? book.value->mode : forced;
        // A forced mode was checked above; this catches a mode named by the file itself, before
        // pourLimit would treat it as a non-Hard one.
        if (!knownMode(mode)) {
            err << "playtest: " << file << ": unknown mode \"" << mode << "\"; give --mode\n";
            return 2;
        }
        Progress progress("playing", static_cast<long>(book.value->levels.size()), err, stderrIsTerminal());
        // Being an ordered map, it makes the summary list colour counts in ascending order.
        std::map<int, std::pair<long, long>> byColors;  // colours -> (won, played)
        long won = 0, played = 0, deadEnds = 0;
        // Indexed by the result of starsFor, so slot 0 takes wins beyond three times the minimum.
        long stars[4] = {0, 0, 0, 0};
        for (const board::ColorWaterLevel& level : book.value->levels) {
            // The flag is looked at between levels, so a level under way is finished first. The
            // interrupted file gets no summary.
            if (interrupted()) {
                progress.finish();
                err << "playtest: stopped\n";
                return 1;
            }
            // Raises a minimum of 0 or less to 1, so the limit is at least one pour and the star
            // thresholds stay above zero.
            const int minMoves = std::max(1, level.minMovesToSort);
            const int limit = pourLimit(mode, minMoves);
            const levels::PlaytestResult result = levels::playtest(level.contents(), level.tubesToSort, limit, depth);
            const int pours = static_cast<int>(result.pours.size());
            const bool win = result.outcome == levels::PlaytestResult::Outcome::Won;
            std::string line = mode + " " + level.name + ": ";
            if (win) {
                line += "won in " + std::to_string(pours) + " pours (limit " + std::to_string(limit);
                if (mode == "Classic") line += ", " + std::to_string(starsFor(pours, minMoves)) + " stars";
                line += ")";
            } else {
                // Only a dead end needs its pour count here.
                line += result.outcome == levels::PlaytestResult::Outcome::DeadEnd
                            ? "lost: dead end after " + std::to_string(pours) + " pours"
                            : std::string("lost: out of pours");
                line += " (limit " + std::to_string(limit) + ", " + std::to_string(result.colorsSorted) + " of " +
                        std::to_string(level.tubesToSort) + " colours sorted)";
            }
            // Flushed per level so that a reader of a pipe sees each result as soon as it is
            // known.
            if (!summaryOnly) out << line << "\n" << std::flush;
            ++played;
            auto& tally = byColors[level.tubesToSort];
            ++tally.second;
            if (result.outcome == levels::PlaytestResult::Outcome::DeadEnd) ++deadEnds;
            if (win) {
                ++won;
                ++tally.first;
                ++stars[starsFor(pours, minMoves)];
            }
            progress.update(played);
        }
        progress.finish();
        out << mode << ": won " << won << " of " << played << " (" << percent(won, played) << ") within the limit";
        if (mode == "Classic") out << "; stars 3/2/1: " << stars[3] << "/" << stars[2] << "/" << stars[1];
        // Losses that are not dead ends are found by subtraction: 750 played, 612 won and 98 dead
        // ends leave 40 out of pours.
        out << "; lost " << deadEnds << " to dead ends, " << played - won - deadEnds << " out of pours; by colours:";
        // Starts as a plain space after "by colours:" and becomes a comma from the second entry
        // on, so nothing trails the last one.
        const char* separator = " ";
        for (const auto& [colors, tally] : byColors) {
            out << separator << colors << " " << tally.first << "/" << tally.second;
            separator = ", ";
        }
        out << "\n";
    }
    return 0;
}

}  // namespace

// The help text and the function have internal linkage, so this is how the rest of the program
// reaches them.
Command playtestCommand() {
    return {"playtest", "a scripted player on every level within its limit, and its wins", kHelp, playtestLevels};
}

}  // namespace tools
