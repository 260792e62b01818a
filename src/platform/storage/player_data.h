// The player's data as the game sees it: the preference store and the save files, from one file.
#pragma once

#include "platform/storage/pref_store.h"
#include "platform/storage/save_files.h"
#include "platform/storage/sqlite_database.h"

#include <filesystem>
#include <memory>

namespace platform {

class Log;

// The file's name inside the data folder (see defaultDataDirectory).
inline constexpr const char* kPlayerDataFileName = "player-data.sqlite";

struct PlayerData {
    PrefStore prefs;
    std::unique_ptr<SaveFiles> saveFiles;
    // The file in use; empty when everything lives in memory for this run.
    std::filesystem::path file;

    bool persistent() const { return !file.empty(); }
};

// Opens the file once and serves both stores from it. A damaged file is moved aside and play
// starts with empty data; when no file can be used at all, both stores live in memory (logged).
PlayerData openPlayerData(const std::filesystem::path& file, Log& log,
                          SqliteDatabase::Options options);
PlayerData openPlayerData(const std::filesystem::path& file, Log& log);

// Both stores in memory, as tests and tools use them.
PlayerData memoryPlayerData();

}  // namespace platform
