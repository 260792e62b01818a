// Preference values kept in the player-data file, one row per key, each write committed at once.
#pragma once

#include "platform/storage/pref_store.h"
#include "platform/storage/sqlite_database.h"

#include <memory>

namespace platform {

class SqlitePrefBackend final : public PrefBackend {
public:
    explicit SqlitePrefBackend(std::shared_ptr<SqliteDatabase> db);

    std::optional<PrefValue> read(std::string_view key) override;
    bool write(std::string_view key, const PrefValue& value) override;
    bool erase(std::string_view key) override;
    bool clear() override;
    bool begin() override { return !db_->readOnly() && db_->begin(); }
    bool commit() override { return db_->commit(); }
    void rollback() override { db_->rollback(); }

private:
    bool run(SqliteStatement& statement, std::string_view what);

    std::shared_ptr<SqliteDatabase> db_;  // declared first: the statements go before the file
    SqliteStatement select_;
    SqliteStatement upsert_;
    SqliteStatement erase_;
    SqliteStatement clear_;
};

}  // namespace platform
