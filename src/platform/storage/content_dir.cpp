/*
 * Picks the game's content folder from a list of candidates and reports which one won. The short
 * findContentDir feeds the real environment and executable path to the longer one, which takes
 * both as arguments and so also runs on made-up values. Only the installed candidate is checked on
 * disk.
 */
#include "platform/storage/content_dir.h"

#include <cstdlib>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

fs::path sourceContentDir() { return fs::path(WATERSORT_SOURCE_CONTENT_DIR); }

// Pure path arithmetic, with no disk access: /usr/bin/game gives /usr/share/watersort.
fs::path installedContentDir(const fs::path& exePath) {
    // The relative path from bin/ to share/watersort, as the install rules lay them out.
    return (exePath.parent_path() / WATERSORT_INSTALLED_CONTENT_FROM_BIN).lexically_normal();
}

ContentDir findContentDir(const std::optional<std::string>& flag, const EnvironmentLookup& env,
                          const fs::path& exePath) {
    if (flag && !flag->empty()) return {fs::path(*flag), ContentSource::Flag};
    if (auto fromEnv = env("WATERSORT_CONTENT_DIR"); fromEnv && !fromEnv->empty())
        return {fs::path(*fromEnv), ContentSource::Environment};
    if (!exePath.empty()) {
        const fs::path installed = installedContentDir(exePath);
        std::error_code ec;
        // With the error code, a failed check reads as false instead of throwing, and the search
        // goes on.
        if (fs::is_directory(installed, ec)) return {installed, ContentSource::Installed};
    }
    return {sourceContentDir(), ContentSource::SourceTree};
}

ContentDir findContentDir(const std::optional<std::string>& flag) {
    return findContentDir(flag, processEnvironment(), currentExecutable());
}

fs::path currentExecutable() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // An empty path makes findContentDir skip the installed folder.
    return ec ? fs::path() : self;
}

EnvironmentLookup processEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
}

}  // namespace platform
