// Loaders of the board's content files.
#include "board/board_content.h"

#include <memory>

#include "board/themes.h"
#include "platform/resources/resources.h"
#include "platform/services/log.h"

namespace board {
namespace {

// Registers the loaders for the board's content, its themes and its level presets. Each one hands
// back an asset even when its file is unusable and puts the reason in an error text, so a caller
// has to look at that and not only for null. A preset goes through two loaders: its path gives a
// mode and a name, the mode's book is loaded through the same Resources, and the name is looked up
// in it.
struct BookAsset {
    Loaded<PresetBook> book;
};

}  // namespace

void registerBoardContent(platform::Resources& resources, const std::string& contentDir, platform::Log& log) {
    resources.addLoader<BoardContent>(kBoardContentPath, [contentDir](std::string_view) {
        auto content = std::make_shared<BoardContent>();
        auto layout = readContentFile<LevelPoseFormatSO>(contentDir + "/layout.json", readLayoutTable);
        auto modes = readContentFile<std::vector<Modes>>(contentDir + "/modes.json", readModes);
        auto look = readContentFile<BoardLook>(contentDir + "/board.json", readBoardLook);
        // Each file is taken on its own, so one that fails leaves its part at the default while
        // the others are still filled in.
        if (layout) content->layout = std::move(*layout.value);
        if (modes) content->modes = std::move(*modes.value);
        if (look) content->look = std::move(*look.value);
        // Only the first problem is kept, in the order layout, modes, look. If layout and modes
        // both fail, the error is the layout's.
        content->error = !layout ? layout.error : !modes ? modes.error : look.error;
        return std::shared_ptr<const BoardContent>(std::move(content));
    });
    platform::Log* logTo = &log;
    resources.addLoader<ThemeTable>(kThemesPath, [contentDir, logTo](std::string_view) {
        auto table = std::make_shared<ThemeTable>();
        auto read = readContentFile<std::vector<ThemeLook>>(contentDir + "/themes.json", readThemes);
        if (read) {
            table->looks = std::move(*read.value);
        } else {
            // The board can still be drawn from the built-in looks, so the table is filled either
            // way and the error tells that they were a fallback.
            table->looks = builtInThemes().looks;
            table->error = read.error;
            logTo->error("Themes unusable, drawing the built-in ones=>" + read.error);
        }
        return std::shared_ptr<const ThemeTable>(std::move(table));
    });
    // One file per mode, read once and shared by its presets.
    resources.addLoader<BookAsset>("LevelPresetBooks/", [contentDir](std::string_view path) {
        const std::string mode(path.substr(std::string_view("LevelPresetBooks/").size()));
        auto asset = std::make_shared<BookAsset>();
        asset->book = readContentFile<PresetBook>(presetBookPath(contentDir, mode), readPresetBook);
        return std::shared_ptr<const BookAsset>(std::move(asset));
    });
    // The preset loader calls back into the Resources it is registered with, so it captures a
    // pointer that must be valid whenever it runs.
    platform::Resources* shared = &resources;
    resources.addLoader<PresetAsset>("LevelPresets/", [shared](std::string_view path) {
        auto asset = std::make_shared<PresetAsset>();
        const std::string_view rest = path.substr(std::string_view("LevelPresets/").size());
        const size_t slash = rest.find('/');
        // The mode becomes part of a file name, so any ".." is refused along with a path that has
        // no slash to end the mode.
        if (slash == std::string_view::npos || rest.find("..") != std::string_view::npos) {
            asset->error = std::string(path) + ": not a preset name";
            return std::shared_ptr<const PresetAsset>(std::move(asset));
        }
        // The first slash splits the rest: "LevelPresets/easy/12" gives mode "easy" and name "12",
        // and any further slash stays in the name.
        const std::string mode(rest.substr(0, slash));
        const std::string name(rest.substr(slash + 1));
        const auto book = shared->load<BookAsset>("LevelPresetBooks/" + mode);
        if (!book || !book->book) {
            // Two cases share this branch: a book that was loaded but could not be read passes on
            // its own error, and no book at all gets a message naming the mode.
            asset->error = book ? book->book.error : "no presets for mode " + mode;
        } else if (const ColorWaterLevel* level = book->book.value->find(name)) {
            asset->preset = *level;
            asset->book = book;
        } else {
            asset->error = std::string(path) + ": no such preset";
        }
        return std::shared_ptr<const PresetAsset>(std::move(asset));
    });
}

}  // namespace board
