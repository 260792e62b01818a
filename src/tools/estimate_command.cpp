// `watersort-levels estimate`: the greedy move-count estimate of every board in a file.
#include <ostream>

#include "levels/authoring_board.h"
#include "levels/board_files.h"
#include "levels/sort_algo.h"
#include "platform/core/scene.h"
#include "tools/authoring_engine.h"
#include "tools/commands.h"
#include "tools/options.h"
#include "tools/progress.h"

namespace tools {
namespace {

constexpr const char* kHelp = R"(Usage: watersort-levels estimate FILE [--seed S] [--content DIR]

Runs the authoring scene's move-count estimate on each board of FILE (a mode's preset file, a
level list file or a plain board file): a greedy, partly random sorting one portion at a time,
counting portion moves and stopping at 50. Prints one line per board:
  NAME: Estimated min moves=>N
or "NAME: no estimate, the sorting stalled after N moves" when it finds no sender or no receiver
any more before every colour is done. The estimate is not the fewest pours; `solve` finds those.

Options:
  --seed S       repeatable random choices; the clock otherwise
  --content DIR  the game's content folder (watersort-levels --help)
Exit status: 0 every board estimated, 1 some board stalled or Ctrl-C stopped
the run, 2 bad usage or an unreadable file.
)";

// The estimate moves at most 50 portions, a few frames each.
constexpr long kMaxFrames = 5000;

// Gives each board an engine and a SortAlgo component of its own, steps until the component is
// done, and prints one line for it. A stalled board does not end the run; it only turns the final
// status into 1.
int estimate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options(args);
    std::string seedError;
    // Both an absent and a malformed seed come back as nullopt, so `seedError` is what tells them
    // apart: it stays empty when --seed was not given.
    const std::optional<std::uint64_t> seed = parseSeed(options.text("--seed", ""), seedError);
    const std::string content = options.contentDir();
    const std::vector<std::string> files = options.positional();
    if (!options.ok() || !seedError.empty() || files.size() != 1) {
        // Only one message is shown, in this order: an option error, then a bad seed, then the
        // wrong number of files.
        err << "estimate: " << (!options.ok() ? options.error() : !seedError.empty() ? seedError : "give exactly one FILE") << "\n";
        return 2;
    }
    const auto boards = levels::readBoardsFile(files[0]);
    if (!boards) {
        err << "estimate: " << boards.error << "\n";
        return 2;
    }
    catchInterrupt();
    Progress progress("estimating", static_cast<long>(boards.value->size()), err, stderrIsTerminal());
    int status = 0;
    long done = 0;
    for (const levels::NamedBoard& board : *boards.value) {
        // Ctrl-C is looked at between boards only, so the board in hand is finished and its line
        // printed before the run stops.
        if (interrupted()) {
            progress.finish();
            err << "estimate: stopped after " << done << " boards\n";
            return 1;
        }
        // A new engine for each board keeps objects and log lines of the previous one out of the
        // estimate. The old engine is destroyed at the end of the loop body, before the next
        // constructor resets the statics.
        AuthoringEngine world(content);
        levels::buildAuthoringBoard(world.scene(), board);
        levels::SortAlgo& solver = world.scene().createObject("SortAlgo").addComponent<levels::SortAlgo>();
        // Each board gets its own seed from its place in the file: with --seed 100 the third board
        // uses 102. The choices for a board thus do not hang on how many random numbers earlier
        // boards drew, but moving a board within the file changes its seed.
        if (seed) solver.useSeed(*seed + static_cast<std::uint64_t>(done));
        // Running out of frames is what counts as a stall here; the moves made until then are
        // still in `solver.moves` and are reported.
        if (world.stepUntil([&] { return solver.done(); }, kMaxFrames)) {
            // Flushed per line, so results show up as they are found even when the output goes to
            // a pipe or a file.
            out << board.name << ": Estimated min moves=>" << solver.moves << "\n" << std::flush;
        } else {
            out << board.name << ": no estimate, the sorting stalled after " << solver.moves << " moves\n" << std::flush;
            status = 1;
        }
        // `done` is raised only after the board is handled, because the seed above needs the count
        // of boards before this one.
        progress.update(++done);
    }
    progress.finish();
    return status;
}

}  // namespace

Command estimateCommand() { return {"estimate", "the generator's greedy move-count estimate of each board", kHelp, estimate}; }

}  // namespace tools
