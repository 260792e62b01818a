// Where the game's content folder is, for the game and the authoring tools alike.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/storage/files.h"

namespace platform {

enum class ContentSource { Flag, Environment, Installed, SourceTree };

struct ContentDir {
    std::filesystem::path path;
    ContentSource source = ContentSource::SourceTree;
};

// The first of: `flag` (--content), $WATERSORT_CONTENT_DIR, the share/watersort folder of the
// prefix the program at `exePath` is installed in (<prefix>/bin/<program>), and the source tree
// this build was made from. An empty flag or variable counts as absent. The flag and the variable
// are taken as given (the caller reports a folder that is not there); the installed folder only
// when it exists, so a program run from its build folder falls through to the source tree.
ContentDir findContentDir(const std::optional<std::string>& flag, const EnvironmentLookup& env,
                          const std::filesystem::path& exePath);

// The lookup for this process: its environment and /proc/self/exe.
ContentDir findContentDir(const std::optional<std::string>& flag);

// The running program's own file, symbolic links resolved; empty when it cannot be read.
std::filesystem::path currentExecutable();

// The process environment as an EnvironmentLookup.
EnvironmentLookup processEnvironment();

// The source tree's content folder, compiled in: the developers' last fallback.
std::filesystem::path sourceContentDir();

// The installed content folder of the program at `exePath`: <prefix>/share/watersort.
std::filesystem::path installedContentDir(const std::filesystem::path& exePath);

}  // namespace platform
