// Whole-file reads, atomic whole-file writes and where the player's data lives.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The content files and boards the game reads are far smaller; a bigger file is refused unread.
inline constexpr size_t kMaxTextFileBytes = size_t{64} << 20;

// The whole file as bytes, or nullopt when it cannot be read or holds more than maxBytes;
// `error`, when given, then says which ("cannot be read", "larger than 64 MB").
std::optional<std::string> readTextFile(const std::filesystem::path& file, std::string* error = nullptr,
                                        size_t maxBytes = kMaxTextFileBytes);

// Replaces the file's contents all at once: writes a temporary file beside it, syncs it, renames
// it over the target and syncs the folder. On failure the old file is untouched, no temporary is
// left behind, and false is returned. The folder must exist.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents);

// Looks up an environment variable; nullopt when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The player's data folder: $WATERSORT_DATA_DIR, else $XDG_DATA_HOME/watersort, else
// ~/.local/share/watersort. Empty or (for XDG_DATA_HOME) relative values are ignored. Not created.
std::filesystem::path defaultDataDirectory();
std::filesystem::path defaultDataDirectory(const EnvironmentLookup& lookup);

}  // namespace platform
