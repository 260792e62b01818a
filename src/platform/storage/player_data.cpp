// Building the player's stores over one file, or in memory when the file cannot be used.
#include "platform/storage/player_data.h"

#include "platform/storage/sqlite_pref_backend.h"
#include "platform/storage/sqlite_save_files.h"

namespace platform {

PlayerData openPlayerData(const std::filesystem::path& file, Log& log,
                          SqliteDatabase::Options options) {
    std::shared_ptr<SqliteDatabase> db = SqliteDatabase::open(file, log, options);
    if (!db) return memoryPlayerData();
    // Read-only: the prefs read from the file, everything new stays in memory.
    if (db->readOnly())
        return PlayerData{PrefStore(std::make_unique<SqlitePrefBackend>(db)), std::make_unique<MemorySaveFiles>(), {}};
    PlayerData data{PrefStore(std::make_unique<SqlitePrefBackend>(db)),
                    std::make_unique<SqliteSaveFiles>(db), file};
    return data;
}

PlayerData openPlayerData(const std::filesystem::path& file, Log& log) {
    return openPlayerData(file, log, SqliteDatabase::Options{});
}

PlayerData memoryPlayerData() {
    return PlayerData{PrefStore(), std::make_unique<MemorySaveFiles>(), {}};
}

}  // namespace platform
