// `watersort-levels check`: the preset checker's rules on every board of a file.
#include <ostream>

#include "board/level_manager.h"
#include "levels/authoring_board.h"
#include "levels/board_files.h"
#include "levels/level_checker.h"
#include "platform/core/scene.h"
#include "tools/authoring_engine.h"
#include "tools/commands.h"
#include "tools/options.h"

namespace tools {
namespace {

constexpr const char* kHelp = R"(Usage: watersort-levels check FILE [--content DIR]

Checks every board of FILE (a mode's preset file, a level list file or a plain board file) the
way the authoring scene's checker does: no tube may already be complete (four of one colour;
the tubes after it are not counted), every colour must be there exactly four times, and there
must be exactly two tubes more than colours. Prints the checker's lines:
  Something went wrong with Level=>NAME      once per broken rule
  Successfully Checked=>                     at the end, whatever was found
--content DIR names the game's content folder (watersort-levels --help).
Exit status: 0 no board broke a rule, 1 some did, 2 bad usage or an unreadable file.
)";

// Rebuilds each board of the file as objects in a headless scene, lets a LevelChecker component
// walk over them frame by frame, and prints what the engine logged meanwhile. The verdict comes
// from the checker's report count, not from its text.
int check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options(args);
    const std::string content = options.contentDir();
    const std::vector<std::string> files = options.positional();
    if (!options.ok() || files.size() != 1) {
        err << "check: " << (options.ok() ? "give exactly one FILE" : options.error()) << "\n";
        return 2;
    }
    std::vector<levels::NamedBoard> boards;
    std::string why;
    const auto json = board::readJsonFile(files[0], why);
    if (!json) {
        err << "check: " << why << "\n";
        return 2;
    }
    // An empty list is a list with nothing wrong in it.
    const bool empty = json->is_object() && json->contains("levels") && (*json)["levels"].is_array() && (*json)["levels"].empty();
    // For `{"levels": []}` the reader is skipped and `boards` stays empty, yet the checker below
    // still runs, so its closing line is printed as for any other file.
    if (!empty) {
        auto read = levels::readBoards(*json);
        if (!read) {
            err << "check: " << files[0] << ": " << read.error << "\n";
            return 2;
        }
        boards = std::move(*read.value);
    }

    // The engine is set up only after the file has been read, so a bad file costs no content
    // loading. It must outlive the handles and the checker reference below, which point into its
    // scene.
    AuthoringEngine world(content);
    std::vector<platform::Handle<board::LevelManager>> managers;
    for (const levels::NamedBoard& board : boards)
        managers.push_back(platform::handleTo(levels::buildAuthoringBoard(world.scene(), board)));
    levels::LevelChecker& checker = world.scene().createObject("LevelChecker").addComponent<levels::LevelChecker>();
    // The list is handed over before the first frame is stepped, so the checker never runs with a
    // half-filled one. `managers` is empty from here on.
    checker.levels = std::move(managers);
    // One frame per tube and two per board.
    long frames = 16;
    // The budget grows with the input and leaves some slack: boards of 4 and 6 tubes give 16 + 8 +
    // 10 = 34 frames.
    for (const levels::NamedBoard& board : boards) frames += static_cast<long>(board.tubes.size()) + 4;
    const bool finished = world.stepUntil([&] { return checker.done(); }, frames);
    // The lines are printed before the result is judged, so a run that hits the frame limit still
    // shows what was found up to then.
    for (const auto& line : world.takeLines()) out << line.text << "\n";
    if (!finished) {
        err << "check: the checker did not finish\n";
        return 1;
    }
    return checker.reports() > 0 ? 1 : 0;
}

}  // namespace

Command checkCommand() { return {"check", "the preset checker's rules on every board of a file", kHelp, check}; }

}  // namespace tools
