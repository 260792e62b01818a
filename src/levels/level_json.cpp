/*
 * Reads a level list from a file into `loadedLevels` at start and writes `levels` to the same path
 * when asked. The two lists are separate, so loading does not change what a later save writes.
 */
#include "levels/level_json.h"

#include "platform/core/engine.h"
#include "platform/resources/resources.h"
#include "platform/services/log.h"
#include "platform/storage/files.h"

namespace levels {

std::string defaultLevelListPath(const std::filesystem::path& contentDir) {
    return (contentDir / "levels" / "Level_101_200.json").string();
}

void LevelJson::start() {
    if (filePath_.empty()) filePath_ = defaultLevelListPath(engine().resources().contentDir());
    LoadJson();
}

bool LevelJson::LoadJson() {
    std::string why;
    const auto text = platform::readTextFile(filePath_, &why);
    if (!text) {
        engine().log().error(filePath_ + ": " + why);
        return false;
    }
    auto read = readLevelsText(*text);
    if (!read) {
        engine().log().error(filePath_ + ": " + read.error);
        return false;
    }
    // Reached only after both reading and parsing succeeded, so a bad file never replaces the list
    // with part of another.
    loadedLevels = std::move(*read.value);
    return true;
}

bool LevelJson::SaveJson() {
    if (!platform::writeFileAtomically(filePath_, levelsToText(levels))) {
        engine().log().error(filePath_ + ": cannot be written");
        return false;
    }
    return true;
}

}  // namespace levels
