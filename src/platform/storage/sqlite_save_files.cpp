// Save files as JSON text rows, each save committed at once.
#include "platform/storage/sqlite_save_files.h"

#include "platform/services/log.h"

#include <sqlite3.h>

namespace platform {

// Keeps each save document as one text row under its id, using four statements that are prepared
// once and reused. Each operation binds the id, steps its statement and relies on a ResetOnExit
// guard to make it ready for the next call. Saving replaces the row of a known id, and loading
// parses the text back. The database pointer must not be null, since preparing the statements
// dereferences it.
SqliteSaveFiles::SqliteSaveFiles(std::shared_ptr<SqliteDatabase> db)
    : db_(std::move(db)),
      select_(*db_, "SELECT document FROM save_files WHERE id = ?1"),
      exists_(*db_, "SELECT 1 FROM save_files WHERE id = ?1"),
      upsert_(*db_,
              "INSERT INTO save_files(id, document) VALUES(?1, ?2) "
              "ON CONFLICT(id) DO UPDATE SET document = excluded.document"),
      erase_(*db_, "DELETE FROM save_files WHERE id = ?1") {}

// Reports the connection's latest error, so call it right after the failing step, before other
// work on the connection can replace that error.
void SqliteSaveFiles::logFailure(std::string_view what, std::string_view id) {
    db_->log().error("save files: cannot " + std::string(what) + " \"" + std::string(id) +
                     "\" in " + db_->file().string() + ": " + db_->lastErrorText());
}

bool SqliteSaveFiles::save(std::string_view id, const Json& document) {
    SqliteStatement::ResetOnExit reset{upsert_};
    const std::string text = dumpJson(document);
    if (!upsert_.bindText(1, id) || !upsert_.bindText(2, text) || upsert_.step() != SQLITE_DONE) {
        logFailure("save", id);
        return false;
    }
    return true;
}

std::optional<Json> SqliteSaveFiles::load(std::string_view id) {
    SqliteStatement::ResetOnExit reset{select_};
    // SQLITE_MISUSE marks a failed bind here, so it is logged as a failure and not mistaken for a
    // missing row.
    int rc = select_.bindText(1, id) ? select_.step() : SQLITE_MISUSE;
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        logFailure("load", id);
        return std::nullopt;
    }
    const void* bytes = sqlite3_column_blob(select_.get(), 0);
    const int size = sqlite3_column_bytes(select_.get(), 0);
    // This view points into SQLite's row memory, which lasts only until the statement is stepped
    // or reset, so parsing has to happen before the guard runs.
    std::string_view text(bytes ? static_cast<const char*>(bytes) : "", static_cast<size_t>(size));
    std::string error;
    std::optional<Json> document = parseJson(text, &error);
    if (!document)
        db_->log().error("save files: \"" + std::string(id) + "\" in " + db_->file().string() +
                         " is not valid JSON (" + error + "); it reads as absent");
    return document;
}

// Removing an id that has no row counts as success.
bool SqliteSaveFiles::remove(std::string_view id) {
    SqliteStatement::ResetOnExit reset{erase_};
    if (!erase_.bindText(1, id) || erase_.step() != SQLITE_DONE) {
        logFailure("remove", id);
        return false;
    }
    return true;
}

// Tests only for the row: a save with broken JSON is present here although load() returns nothing
// for it.
bool SqliteSaveFiles::has(std::string_view id) {
    SqliteStatement::ResetOnExit reset{exists_};
    int rc = exists_.bindText(1, id) ? exists_.step() : SQLITE_MISUSE;
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) logFailure("look up", id);
    return false;
}

}  // namespace platform
