// `watersort-levels list`: any board file in the level list file's compact form.
#include <algorithm>
#include <ostream>

#include "board/content_files.h"
#include "levels/board_files.h"
#include "levels/level_list.h"
#include "platform/storage/files.h"
#include "tools/commands.h"
#include "tools/options.h"

namespace tools {
namespace {

constexpr const char* kHelp = R"(Usage: watersort-levels list FILE [--out FILE]

Writes the boards of FILE (a mode's preset file, a level list file or a plain board file) as a
level list file: {"levels":[{"lvlName","colorsToSort","minMoveToSort","minTimeToSort",
"tubeControls":[{"filledColor","colorNames","haveKey"}]}]}, compact, keys in that order.
A preset's name, colour count, minimum moves and time carry over, and its key goes to the first
filled tube; plain boards get the list's defaults (3 moves, 15 seconds).

Options:
  --out FILE   write there (replaced at once); standard output otherwise
Exit status: 0 done, 2 bad usage, an unreadable file or one that cannot be written.
)";

// Copies each preset field by field and keeps the order of levels and tubes. A preset has one key
// flag for the whole board while the list has one per tube, so the flag has to be given to a tube.
levels::Levels fromPresets(const board::PresetBook& book) {
    levels::Levels list;
    for (const board::ColorWaterLevel& preset : book.levels) {
        levels::LevelManage level;
        level.lvlName = preset.name;
        level.colorsToSort = preset.tubesToSort;
        level.minMoveToSort = preset.minMovesToSort;
        level.minTimeToSort = preset.minTimeToSort;
        // Acts as a key still to be handed out. With an empty tube followed by two filled ones,
        // the second tube takes it and clears the flag, so the third gets none. If all tubes are
        // empty, no tube gets it.
        bool key = preset.haveKey;
        for (const board::WaterName& tube : preset.tubes) {
            levels::TubeControl control;
            for (const int c : tube.waterNames) control.colorNames.push_back(static_cast<board::ColorNames>(c));
            // Taken from the colours just copied, so the count and the list of names cannot
            // disagree.
            control.filledColor = static_cast<int>(control.colorNames.size());
            control.haveKey = key && control.filledColor > 0;
            if (control.haveKey) key = false;
            level.tubeControls.push_back(std::move(control));
        }
        list.levels.push_back(std::move(level));
    }
    return list;
}

// Only the name, the colours and the colour count are set here; the minimum moves and time keep
// the values a new LevelManage starts with, and no tube is given a key.
levels::Levels fromBoards(const std::vector<levels::NamedBoard>& boards) {
    levels::Levels list;
    for (const levels::NamedBoard& board : boards) {
        levels::LevelManage level;
        level.lvlName = board.name;
        // The distinct colours of this board, needed when it does not state its own count. A
        // linear search is enough for the few colours a board has.
        std::vector<int> seen;
        for (const board::TubeContents& tube : board.tubes) {
            levels::TubeControl control;
            // Only the first `count` slots are read; the rest of the array is not part of the
            // tube's contents.
            for (int i = 0; i < tube.count; ++i) {
                const int c = tube.slots[static_cast<size_t>(i)];
                control.colorNames.push_back(static_cast<board::ColorNames>(c));
                if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
            }
            control.filledColor = tube.count;
            level.tubeControls.push_back(std::move(control));
        }
        // A positive count stated by the board wins. Otherwise the colours are counted: tubes
        // holding 1, 1, 2 and 2, 3 give 3. A board with no portions gets 0.
        level.colorsToSort = board.colorsToSort > 0 ? board.colorsToSort : static_cast<int>(seen.size());
        list.levels.push_back(std::move(level));
    }
    return list;
}

// Reads the file once as JSON, picks the converter that suits its shape, and writes both kinds
// through the same levelsToText call.
int list(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options(args);
    const std::string outFile = options.text("--out", "");
    const std::vector<std::string> files = options.positional();
    if (!options.ok() || files.size() != 1) {
        err << "list: " << (options.ok() ? "give exactly one FILE" : options.error()) << "\n";
        return 2;
    }
    std::string why;
    const auto json = board::readJsonFile(files[0], why);
    if (!json) {
        err << "list: " << why << "\n";
        return 2;
    }
    levels::Levels list;
    // A "mode" key marks a preset file. It is read as a preset book and not through readBoards, so
    // that the key, minimum moves and time are at hand for fromPresets; fromBoards carries none of
    // these over.
    if (json->is_object() && json->contains("mode")) {
        const auto book = board::readPresetBook(*json);
        if (!book) {
            err << "list: " << files[0] << ": " << book.error << "\n";
            return 2;
        }
        list = fromPresets(*book.value);
    } else {
        const auto boards = levels::readBoards(*json);
        if (!boards) {
            err << "list: " << files[0] << ": " << boards.error << "\n";
            return 2;
        }
        list = fromBoards(*boards.value);
    }
    const std::string text = levels::levelsToText(list);
    if (outFile.empty()) {
        // The line break is for standard output only; a file gets the compact text exactly as
        // levelsToText made it.
        out << text << "\n";
        return 0;
    }
    if (!platform::writeFileAtomically(outFile, text)) {
        err << "list: " << outFile << ": cannot be written\n";
        return 2;
    }
    return 0;
}

}  // namespace

Command listCommand() { return {"list", "any board file as a level list file", kHelp, list}; }

}  // namespace tools
