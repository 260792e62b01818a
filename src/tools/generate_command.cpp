// `watersort-levels generate`: new boards from the level generator on a headless authoring scene.
#include <ostream>

#include "board/level_manager.h"
#include "levels/authoring_board.h"
#include "levels/level_list.h"
#include "levels/level_maker.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/storage/files.h"
#include "tools/authoring_engine.h"
#include "tools/commands.h"
#include "tools/options.h"
#include "tools/progress.h"

namespace tools {
namespace {

constexpr const char* kHelp = R"(Usage: watersort-levels generate --colors N [--tubes N] [--moves N] [--seed S]
                                [--count K] [--out FILE] [--name-from N]

Builds boards the way the authoring scene's generator does: N full one-colour tubes (distinct
colours 1-18) and empty ones, scrambled portion by portion (three from each filled tube, then
--moves random moves, then balancing until exactly two tubes are empty), with the minimum-moves
figure set to 5-7 plus ceil(moves done / 1.5).

Options:
  --colors N     colours on a board, 1-18 (required)
  --tubes N      tubes on a board, at least colors + 2 (default colors + 2)
  --moves N      random moves of the second scramble phase (default 30)
  --seed S       repeatable output; the clock otherwise
  --count K      how many boards (default 1)
  --name-from N  number of the first board's name, "Level NNN" (default 1)
  --out FILE     write the boards as a level list file (compact JSON, replaced at once);
                 without it the list goes to standard output
  --content DIR  the game's content folder (watersort-levels --help)
Prints one line per board it made (to standard error when the list goes to standard output).
Exit status: 0 done, 1 a scramble did not finish or Ctrl-C stopped the run, 2 bad usage or a file
that cannot be written.
)";

// Frames a scramble may take before it is given up; real ones take a few hundred.
constexpr long kMaxFrames = 2'000'000;

// Drives one LevelMaker component through all the boards: it makes a board, scrambles it over many
// frames, and the result is copied into a record. The records are collected in memory and turned
// into text once, after the last board.
int generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options(args);
    const int colors = static_cast<int>(options.number("--colors", 0));
    // The default rests on --colors, which must be read first: `--colors 5` alone gives 7 tubes.
    const int tubes = static_cast<int>(options.number("--tubes", colors + 2));
    const int moves = static_cast<int>(options.number("--moves", 30));
    const long count = static_cast<long>(options.number("--count", 1));
    const int nameFrom = static_cast<int>(options.number("--name-from", 1));
    const std::string outFile = options.text("--out", "");
    const std::string content = options.contentDir();
    std::string seedError;
    const std::optional<std::uint64_t> seed = parseSeed(options.text("--seed", ""), seedError);
    // Asked for last, since it marks as unknown every "--x" that has not been read by now. A new
    // option has to be read above this line.
    const bool extra = !options.positional().empty();
    if (!options.ok() || !seedError.empty() || extra) {
        err << "generate: " << (!options.ok() ? options.error() : !seedError.empty() ? seedError : "takes no FILE") << "\n";
        return 2;
    }
    // This also catches a missing --colors, whose fallback of 0 is out of range. The two extra
    // tubes match the two empty ones the scramble has to end with.
    if (colors < 1 || colors > 18 || tubes < colors + 2 || count < 1) {
        err << "generate: give --colors 1-18, --tubes at least colors + 2 and --count at least 1\n";
        return 2;
    }

    AuthoringEngine world(content);
    levels::LevelMaker& maker = world.scene().createObject("LevelMaker").addComponent<levels::LevelMaker>();
    // The maker is configured before the first engine step, because that step is what makes the
    // first board.
    maker.lvlFormatPreset = world.layout();
    maker.colorsToSort = colors;
    maker.tubes = tubes;
    maker.minMoveToSort = moves;
    maker.lvlName = nameFrom;
    // The seed is set once for the whole run, not per board. Without --seed the maker is left to
    // its own source of randomness.
    if (seed) maker.useSeed(*seed);

    // Without --out the level list itself goes to standard output, so the per-board lines move to
    // standard error and the output stays plain JSON that can be piped on.
    std::ostream& report = outFile.empty() ? err : out;
    catchInterrupt();
    // The progress display is also off when the report lines go to standard error, where the two
    // would mix.
    Progress progress("generating", count, err, stderrIsTerminal() && !outFile.empty());
    levels::Levels made;
    for (long k = 0; k < count; ++k) {
        // Checked before each board. Since nothing is written until the loop is over, stopping
        // here drops the boards already made.
        if (interrupted()) {
            progress.finish();
            err << "generate: stopped after " << k << " boards; nothing written\n";
            return 1;
        }
        // Set before the board is made, as the name is part of it: with --name-from 10 the third
        // board (k = 2) gets number 12.
        maker.lvlName = nameFrom + static_cast<int>(k);
        // The first board comes from the component's first frame, so a plain step is enough. Later
        // boards must be asked for, and then get up to 600 frames until there is a level with
        // tubes in it.
        if (k == 0)
            world.engine().step();
        else {
            maker.ReGenerateLvl();
            world.stepUntil([&] { return maker.generatedLevel() && !maker.myTubes.empty(); }, 600);
        }
        // Serves both branches above. The log was kept off the terminal, so its lines are passed
        // on here to show why no board came out.
        if (!maker.generatedLevel()) {
            for (const auto& line : world.takeLines()) err << "generate: " << line.text << "\n";
            err << "generate: no board was made\n";
            return 2;
        }
        // The scramble only starts here and runs over the following frames, so the board must not
        // be recorded until isDisordering() turns false.
        maker.StartDisorder();
        if (!world.stepUntil([&] { return !maker.isDisordering(); }, kMaxFrames)) {
            err << "generate: the scramble of " << maker.generatedLevel()->gameObject().name() << " did not finish\n";
            return 1;
        }
        const board::LevelManager& level = *maker.generatedLevel();
        // The record is a separate value taken from the finished board, so it stays usable when
        // the next pass has the maker generate again.
        levels::LevelManage record = levels::recordOf(level);
        // Printed before the record is moved into the list, after which its name and tubes could
        // no longer be read.
        report << record.lvlName << ": " << record.tubeControls.size() << " tubes, " << colors << " colours, "
               << maker.movesDone << " scramble moves, minMoveToSort " << record.minMoveToSort << "\n";
        made.levels.push_back(std::move(record));
        progress.update(k + 1);
    }
    progress.finish();
    const std::string text = levels::levelsToText(made);
    if (outFile.empty()) {
        out << text << "\n";
        return 0;
    }
    // The file is replaced in one go at the very end, so an earlier failure or Ctrl-C leaves an
    // existing file as it was.
    if (!platform::writeFileAtomically(outFile, text)) {
        err << "generate: " << outFile << ": cannot be written\n";
        return 2;
    }
    report << "wrote " << made.levels.size() << " boards to " << outFile << "\n";
    return 0;
}

}  // namespace

Command generateCommand() { return {"generate", "new scrambled boards from the level generator", kHelp, generate}; }

}  // namespace tools
