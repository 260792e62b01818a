// `watersort-levels solve`: the fewest pours of every board in a file, one JSON line each.
#include <algorithm>
#include <ostream>

#include "levels/board_files.h"
#include "levels/exact_solver.h"
#include "platform/storage/json.h"
#include "tools/commands.h"
#include "tools/options.h"
#include "tools/progress.h"

namespace tools {
namespace {

// Solves each board of one file exactly and writes one JSON object per board to out. The options
// shape a single solver budget that is applied afresh to each board, and the file is read whole
// before the first solve. Each result becomes either an error object or a full one, and also
// raises the exit status, which ends as the worst case met. Progress and messages go to err, so
// out stays pure JSON lines.
constexpr const char* kHelp = R"(Usage: watersort-levels solve FILE [--max-states N] [--max-seconds S] [--max-mb M]

Finds the fewest pours that win each board of FILE under the game's rules (a pour moves
min(run on top, room) portions onto an empty tube or a matching top; a full one-colour tube is
never lifted), with one optimal solution, or proves that none exists.

FILE is a mode's preset file (content/levels/Classic.json), a level list file, or a plain board
file: {"levels": [{"name": ..., "tubes": [[bottom, ..., top], ...], "colors": optional}]}.
A plain board may use colours 1-31 (presets and level lists keep the game's 1-18); a board with a
colour past 31 is refused with an error line.

Prints one JSON line per board:
  {"name", "fewest_pours": N | null (no solution) | "unknown" (budget ran out),
   "solution": [[from, to], ...] (0-based tubes), "states", "seconds"}
  or, for a refused board, {"name", "error"}.

Options:
  --max-states N    stop a board after N distinct boards stored (default 8000000)
  --max-seconds S   stop a board after S seconds (default 60)
  --max-mb M        stop a board before its stored boards take more than M MiB (default 1024)
Exit status: 0 when every board was answered (solved or proven unsolvable), 1 when some came out
unknown or Ctrl-C stopped the run, 2 on bad usage, an unreadable file or a refused board.
)";

int solveBoards(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options(args);
    levels::SolverBudget budget;
    // The budget's own defaults serve as fallbacks, so an option not given leaves its field as it
    // was.
    budget.maxStates = static_cast<std::uint64_t>(options.number("--max-states", static_cast<double>(budget.maxStates)));
    budget.maxSeconds = options.number("--max-seconds", budget.maxSeconds);
    // Capped far above any memory so the conversion stays defined.
    const double megabytes = std::min(options.number("--max-mb", static_cast<double>(budget.maxBytes >> 20)), 1e12);
    // The default went from bytes to MiB by the shift by 20 and comes back here. At the cap, 1e12
    // MiB is about 1.05e18 bytes, which still fits 64 bits; a larger double might not, and that
    // conversion would be undefined.
    budget.maxBytes = static_cast<std::uint64_t>(megabytes * 1024 * 1024);
    if (!options.ok() || options.positional().size() != 1) {
        err << "solve: " << (options.ok() ? "give exactly one FILE" : options.error()) << "\n";
        return 2;
    }
    const auto boards = levels::readBoardsFile(options.positional()[0], board::ColourRange::AnyColour);
    if (!boards) {
        err << "solve: " << boards.error << "\n";
        return 2;
    }
    catchInterrupt();
    Progress progress("solving", static_cast<long>(boards.value->size()), err, stderrIsTerminal());
    int status = 0;
    long done = 0;
    for (const levels::NamedBoard& board : *boards.value) {
        // Boards already answered have been written and flushed, so stopping here loses none of
        // them.
        if (interrupted()) {
            progress.finish();
            err << "solve: stopped after " << done << " boards\n";
            return 1;
        }
        const levels::SolverResult result = levels::solveExactly(board.tubes, board.colorsToSort, budget);
        platform::Json line{{"name", board.name}};
        // A refused board doesn't end the run: its error goes to both streams, the status becomes
        // 2 and the next board is tried.
        if (!result.error.empty()) {
            err << "solve: " << board.name << ": " << result.error << "\n";
            line["error"] = result.error;
            out << platform::dumpJson(line) << "\n" << std::flush;
            status = 2;
            progress.update(++done);
            continue;
        }
        // Null states a proof that no solution exists, while "unknown" only says that the search
        // gave up; readers must keep the two apart.
        if (result.status == levels::SolverResult::Status::Solved)
            line["fewest_pours"] = result.fewestPours;
        else if (result.status == levels::SolverResult::Status::NoSolution)
            line["fewest_pours"] = nullptr;
        else
            line["fewest_pours"] = "unknown";
        // Created as an array explicitly, so a board without a solution prints [] and not null.
        platform::Json solution = platform::Json::array();
        for (const board::Pour& pour : result.solution) solution.push_back({pour.from, pour.to});
        line["solution"] = std::move(solution);
        line["states"] = result.states;
        line["seconds"] = result.seconds;
        // Taking the maximum keeps a 2 from an earlier refused board; an unknown result can only
        // lift 0 to 1.
        if (result.status == levels::SolverResult::Status::Unknown) status = std::max(status, 1);
        out << platform::dumpJson(line) << "\n" << std::flush;
        progress.update(++done);
    }
    return status;
}

}  // namespace

Command solveCommand() { return {"solve", "the fewest pours of each board, or a proof there is none", kHelp, solveBoards}; }

}  // namespace tools
