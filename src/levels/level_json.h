// The level list of the authoring scene: read from its file when it starts, written back on
// request.
#pragma once

#include <filesystem>
#include <string>

#include "levels/level_list.h"
#include "platform/core/component.h"

namespace levels {

// Where the authoring project keeps its level lists, in the given content folder.
std::string defaultLevelListPath(const std::filesystem::path& contentDir);

class LevelJson : public platform::Behaviour {
public:
    Levels levels;        // the list to write
    Levels loadedLevels;  // the list read

    // Empty until set or started; a list that starts without one takes the engine's content folder's.
    const std::string& filePath() const { return filePath_; }
    // The authoring scene's setting; not changed while the scene runs.
    void setFilePath(std::string path) { filePath_ = std::move(path); }

    // False, with a log line naming the file and the problem, when it cannot be read or parsed;
    // `loadedLevels` is then left as it was.
    bool LoadJson();
    // Replaces the file at once (written beside it, then renamed); false with a log line on failure.
    bool SaveJson();

    // Frame hooks.
    void start() override;

private:
    std::string filePath_;
};

}  // namespace levels
