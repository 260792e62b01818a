// `watersort-levels build`: deals, proves and picks every shipped level, then writes the mode
// files and the mode records.
#include <atomic>
#include <csignal>
#include <ostream>
#include <set>
#include <string>

#include "board/content_files.h"
#include "levels/level_pipeline.h"
#include "platform/storage/files.h"
#include "platform/storage/json.h"
#include "tools/commands.h"
#include "tools/options.h"
#include "tools/progress.h"

namespace tools {
namespace {

constexpr const char* kHelp = R"(Usage: watersort-levels build [--content DIR] [--seed S] [--classic N] [--timed N]
                              [--hard N] [--candidates K] [--late-candidates L] [--threads T]

Builds the shipped levels: for each level makes K boards (L by the end of the mode) of the colours
and empty tubes the difficulty curve asks for (four portions a colour, no tube complete; two empty
tubes dealt at random, three on a few breathers, one made backwards from the sorted board),
proves each board's fewest pours with the exact solver, measures its difficulty along optimal
play, and keeps one by the measure (beats every tenth level the hardest, breathers every fifth the
easiest, the rest a rank that rises through the mode); no board is kept twice, up to colour
renaming and tube order, across the modes. Writes DIR/levels/Classic.json, Timed.json and
Hard.json with each level's proven minimum, limits, difficulty and stored optimal solution, and
sets totalLvls in DIR/modes.json. The same seed gives the same files on any machine (every budget
counts states, not seconds). Each file is written whole (a temporary file, then a rename), so
Ctrl-C never leaves half a file; a mode that was not finished is not written.

Defaults: --content as `watersort-levels --help` says, --seed 20261223, 1500 Classic, 750 Timed,
750 Hard, 4 candidates rising to 12, one thread per core.
)";

// One mode per line, as the file is kept by hand.
bool writeModes(const std::string& path, const platform::Json& json, std::ostream& err) {
    // The text is assembled by hand because only the outer layout is spread over lines; each entry
    // is dumped whole. With three modes the first two lines end in a comma and the third does not.
    std::string text = "{\n  \"modes\": [\n";
    const platform::Json& modes = json["modes"];
    for (size_t i = 0; i < modes.size(); ++i)
        text += "    " + platform::dumpJson(modes[i]) + (i + 1 < modes.size() ? ",\n" : "\n");
    text += "  ]\n}\n";
    if (platform::writeFileAtomically(path, text)) return true;
    err << "build: cannot write " << path << "\n";
    return false;
}

// One level per line keeps the files readable and their diffs small.
std::string bookText(const board::PresetBook& book) {
    // Same layout as the modes file, with the mode's name in front. A book without levels still
    // gives valid JSON, an empty list with a line break inside.
    std::string text = "{\n  \"mode\": " + platform::dumpJson(book.mode) + ",\n  \"levels\": [\n";
    for (size_t i = 0; i < book.levels.size(); ++i)
        text += "    " + platform::dumpJson(board::presetToJson(book.levels[i])) + (i + 1 < book.levels.size() ? ",\n" : "\n");
    return text + "  ]\n}\n";
}

// Settles all options and reads modes.json first, then builds one mode after another, writing each
// mode's file as soon as it is complete. The new totals are gathered in memory and reach
// modes.json in one write at the end. Returns 0 when everything is written, 1 after Ctrl-C in a
// build that failed, 2 otherwise.
int build(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options(args);
    const std::string content = options.contentDir();
    levels::PipelineOptions pipeline;
    // Each fallback is the value the PipelineOptions already holds, so an option left out changes
    // nothing.
    pipeline.seed = static_cast<std::uint64_t>(options.number("--seed", static_cast<double>(pipeline.seed)));
    pipeline.candidates = static_cast<int>(options.number("--candidates", pipeline.candidates));
    pipeline.lateCandidates = static_cast<int>(options.number("--late-candidates", pipeline.lateCandidates));
    // 0 stands for no choice by the user, the case the help text describes as one thread per core.
    pipeline.threads = static_cast<int>(options.number("--threads", 0));
    // The colours peak (14) at Classic 1,000, Timed 420 and Hard 640, then climb on to 16, 15 and
    // 16 at the last level, so the good player's wins keep falling to the end; Timed climbs
    // sooner, Hard starts at 4 colours and goes further, so the two modes never share a shape
    // sequence.
    std::vector<levels::ModePlan> plans{
        {"Classic", static_cast<int>(options.number("--classic", 1500)), 1000, 14, 2, 16, 0.12, 0},
        {"Timed", static_cast<int>(options.number("--timed", 750)), 420, 14, 3, 15, 0.08, 3},
        {"Hard", static_cast<int>(options.number("--hard", 750)), 640, 14, 4, 16, 0.12, 7},
    };
    // This call must stay below every named option read above, the plans' counts included: it
    // reports any "--x" that nobody has taken yet as unknown.
    const std::vector<std::string> rest = options.positional();
    if (!options.ok() || !rest.empty() || pipeline.candidates < 1) {
        err << "build: " << (options.ok() ? "unexpected argument" : options.error()) << "\n";
        return 2;
    }
    std::string why;
    const auto modesFile = content + "/modes.json";
    // The file is read before any board is dealt, so a missing or malformed modes.json ends the
    // command at once and not after a long build.
    auto modes = board::readJsonFile(modesFile, why);
    if (!modes || !modes->contains("modes")) {
        err << "build: " << (modes ? modesFile + ": no \"modes\" list" : why) << "\n";
        return 2;
    }
    catchInterrupt();
    // Being static, the flag is usable in the lambda without capture and outlives every buildMode
    // call that is given its address.
    static std::atomic<bool> stop{false};
    // One set serves all the plans, so a board shipped in Classic is barred from Timed and Hard
    // too. That makes the order of the plans part of the result: moving or skipping a mode can
    // change which boards the later ones keep.
    std::set<std::string> used;  // boards shipped so far, in every mode
    for (const levels::ModePlan& plan : plans) {
        // A count of 0, as in `--timed 0`, leaves that mode's file and its totalLvls entry as they
        // were.
        if (plan.levels < 1) continue;
        Progress progress(plan.mode, plan.levels, err, stderrIsTerminal());
        const auto book = levels::buildMode(plan, pipeline, [&](int done) {
            // The progress callback is also where Ctrl-C is noticed: it turns the interrupt into
            // the stop flag that buildMode was handed.
            if (interrupted()) stop = true;
            progress.update(done);
        }, &stop, &used);
        // The progress display is closed before anything else is printed, on success and failure
        // alike, so messages do not land in the middle of it.
        progress.finish();
        if (!book) {
            err << "build: " << plan.mode << ": " << book.error << "\n";
            // Ctrl-C gives 1 and any other failure 2. Files of modes finished earlier in the loop
            // stay on disk.
            return interrupted() ? 1 : 2;
        }
        const std::string file = board::presetBookPath(content, plan.mode);
        if (!platform::writeFileAtomically(file, bookText(*book.value))) {
            err << "build: cannot write " << file << "\n";
            return 2;
        }
        // Entries are matched by name, not position, so the list in modes.json may have its own
        // order and hold further modes. An entry without a name reads as an empty string and
        // matches no plan.
        for (auto& mode : (*modes)["modes"])
            if (mode.value("name", std::string()) == plan.mode) mode["totalLvls"] = plan.levels;
        out << plan.mode << ": " << plan.levels << " levels written to " << file << "\n";
    }
    // Reached only when no mode failed, so an unfinished run does not touch modes.json.
    return writeModes(modesFile, *modes, err) ? 0 : 2;
}

}  // namespace

Command buildCommand() { return {"build", "deal, prove and pick every shipped level", kHelp, build}; }

}  // namespace tools
