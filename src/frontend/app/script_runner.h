// Headless automation: one JSON command per line drives the game frame by frame with the fixed
// step, and dumps state as one JSON line on stdout. The command list is in game_app's --help.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/signal.h"
#include "platform/services/recent_calls.h"
#include "platform/ui/pointer_driver.h"

namespace platform {
class Engine;
class FakeClock;
}  // namespace platform

namespace board {
class TubeController;
}

namespace frontend {

class OffscreenRenderer;

class ScriptRunner {
public:
    using Frame = std::function<void()>;
    // `frame` runs one fixed-step frame; `restart` builds the stored level again.
    ScriptRunner(platform::Engine& engine, platform::FakeClock& clock, Frame frame, std::function<bool()> restart,
                 std::ostream& out, std::ostream& err);
    ~ScriptRunner();

    // Every line to the end or to a quit. Bad lines (and commands that could not be carried
    // out) are reported on `err`, quoting the line, and skipped.
    void run(std::istream& in);
    // One line (numbered from 1 for messages); false after a quit.
    bool runLine(const std::string& line, int lineNumber);

    // Whether anything was reported: the run then exits 1.
    bool failed() const { return failed_; }

    // The state dump, as printed.
    nlohmann::ordered_json dump(const nlohmann::json& request);
    nlohmann::ordered_json geometryOf(const board::TubeController& tube) const;

private:
    bool command(const std::string& name, const nlohmann::json& arg, int lineNumber);
    void fail(int lineNumber, const std::string& message);
    // Empty when the dump's argument is a request it understands.
    static std::string dumpRequestProblem(const nlohmann::json& request);
    void frames(int count);
    // Prints won, lost and no-more-moves as they happen, one JSON line each.
    void listenForEvents();
    void event(const char* name);
    nlohmann::ordered_json widgets() const;
    nlohmann::ordered_json play() const;
    // No tube lifted or pouring, no routine waiting.
    bool atRest() const;

    platform::Engine& engine_;
    platform::FakeClock& clock_;
    Frame frame_;
    std::function<bool()> restart_;
    platform::PointerDriver pointer_;
    std::ostream& out_;
    std::ostream& err_;
    int logSink_ = 0;
    // A script that never dumps would otherwise keep every line of its run.
    platform::RecentCalls<std::string> logLines_{1000};
    std::string line_;  // the line being run, for messages
    bool failed_ = false;
    std::unique_ptr<OffscreenRenderer> offscreen_;
    std::vector<platform::Subscription> events_;
    std::map<std::string, int> eventCounts_;
};

}  // namespace frontend
