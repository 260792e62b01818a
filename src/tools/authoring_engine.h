// A headless engine for the authoring commands: the game's content and prefabs installed, the
// real clock, the log kept off the terminal (its lines are handed to the command instead).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/level_records.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"

namespace tools {

class AuthoringEngine {
public:
    explicit AuthoringEngine(const std::string& contentDir);
    ~AuthoringEngine();

    platform::Engine& engine() { return *engine_; }
    platform::Scene& scene() { return engine_->scene(); }
    const board::LevelPoseFormatSO& layout() const { return layout_; }
    // Lines logged since the last call.
    std::vector<platform::LogLine> takeLines();
    // Frames until `done` holds; false after `maxFrames`.
    bool stepUntil(const std::function<bool()>& done, long maxFrames);

private:
    std::unique_ptr<platform::Engine> engine_;
    board::LevelPoseFormatSO layout_;
    std::vector<platform::LogLine> lines_;
};

// "--seed S": a whole number; nullopt when absent, with `error` set when malformed.
std::optional<std::uint64_t> parseSeed(const std::string& text, std::string& error);

}  // namespace tools
