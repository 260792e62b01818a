// The game as a program: the command line, the engine with the player's data and the real or
// headless services, the game's content and scene, and the frame loop in a window or driven by a
// script without one.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/log.h"

namespace platform {
class Engine;
}
#include "platform/storage/files.h"

namespace frontend {

struct AppOptions {
    std::filesystem::path dataDir;
    std::string contentDir;
    bool headless = false;
    // A file, or "-" for standard input; empty for none.
    std::string script;
    bool help = false;
    // In a window, ordinary events go to stderr too, not only warnings and errors.
    bool verbose = false;
    // Plays on when the data folder's lock cannot be taken at all (the player's own risk).
    bool noLock = false;
};

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitDataDir = 2;
inline constexpr int kExitNoWindow = 3;
// Another game process is running on the same data folder, or its lock cannot be taken.
inline constexpr int kExitDataInUse = 4;

// nullopt, with the reason in `error`, for a command line that cannot be run.
std::optional<AppOptions> parseOptions(const std::vector<std::string>& args, const platform::EnvironmentLookup& env,
                                       std::string& error);
std::string usageText();
// The lowest log level echoed to stderr: a window is quiet unless verbose; a script run shows all.
platform::LogLevel stderrThreshold(const AppOptions& options);

// The data folder, made when missing; false with the reason on `err`.
bool prepareDataDir(const std::filesystem::path& dir, std::ostream& err);
// Content, scene, and the first board.
void startGame(platform::Engine& engine, const std::string& contentDir);
// The web page's game (frontend/web/web_app.cpp): starts the browser's frame loop, which owns
// the engine, and returns at once; the exit code of a start that failed.
int runWebGame(const AppOptions& options, std::ostream& err);

// Runs the game to the end; returns the exit code.
int runGame(const AppOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace frontend
