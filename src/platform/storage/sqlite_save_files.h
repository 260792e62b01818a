// Save files kept in the player-data file, in their own table beside the prefs.
#pragma once

#include "platform/storage/save_files.h"
#include "platform/storage/sqlite_database.h"

#include <memory>

namespace platform {

class SqliteSaveFiles final : public SaveFiles {
public:
    explicit SqliteSaveFiles(std::shared_ptr<SqliteDatabase> db);

    bool save(std::string_view id, const Json& document) override;
    std::optional<Json> load(std::string_view id) override;
    bool remove(std::string_view id) override;
    bool has(std::string_view id) override;

private:
    void logFailure(std::string_view what, std::string_view id);

    std::shared_ptr<SqliteDatabase> db_;  // declared first: the statements go before the file
    SqliteStatement select_;
    SqliteStatement exists_;
    SqliteStatement upsert_;
    SqliteStatement erase_;
};

}  // namespace platform
