/*
 * Builds an engine with the game installed, lets a command step it frame by frame, and hoards what
 * it logs until the command takes the lines. The game's statics are reset before the install and
 * again after the scene is cleared, so engines can follow one another in one process. The seed
 * parser stands apart and touches no engine.
 */
#include "tools/authoring_engine.h"

#include <cerrno>
#include <cstdlib>

#include "assets/game_scene.h"
#include "assets/statics.h"
#include "board/board_content.h"
#include "platform/core/scene.h"
#include "platform/resources/resources.h"
#include "platform/services/clock.h"

namespace tools {

AuthoringEngine::AuthoringEngine(const std::string& contentDir) : engine_(std::make_unique<platform::Engine>()) {
    assets::resetGameStatics();
    engine_->log().setEchoToStderr(false);
    // The sink keeps `this`, so the object must stay at one address; the unique_ptr member and the
    // declared destructor leave it neither copyable nor movable.
    engine_->log().addSink([this](const platform::LogLine& line) { lines_.push_back(line); });
    engine_->useClock(std::make_unique<platform::SystemClock>());
    assets::installGame(*engine_, contentDir);
    if (const auto content = engine_->resources().load<board::BoardContent>(board::kBoardContentPath))
        layout_ = content->layout;
}

AuthoringEngine::~AuthoringEngine() {
    engine_->scene().clear();
    assets::resetGameStatics();
}

std::vector<platform::LogLine> AuthoringEngine::takeLines() { return std::exchange(lines_, {}); }

bool AuthoringEngine::stepUntil(const std::function<bool()>& done, long maxFrames) {
    for (long i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine_->step();
    }
    // The last step may have met the condition, so it is asked once more: with maxFrames 1, `done`
    // is tested before and after the single step.
    return done();
}

std::optional<std::uint64_t> parseSeed(const std::string& text, std::string& error) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtoull reports overflow through errno, which it does not clear on success, so an old value
    // must be wiped first. "12x" stops at the x and fails the end test below.
    errno = 0;
    const unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
    if (text[0] == '-' || end == text.c_str() || *end != '\0' || errno == ERANGE) {
        error = "--seed: \"" + text + "\" is not a whole number";
        return std::nullopt;
    }
    return seed;
}

}  // namespace tools
