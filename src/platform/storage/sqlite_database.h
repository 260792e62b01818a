// The one SQLite file that holds the player's data: opening it safely, its layout, statements.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Log;

class SqliteDatabase {
public:
    struct Options {
        // How long a write waits for another process holding the file (a second game window).
        int busyTimeoutMs = 2000;
    };

    // Opens or creates the file (and its folder) in WAL mode with full syncs, so a committed write
    // survives a crash or power loss. A file that is not a database, fails the quick check or has
    // a layout that is not ours is moved aside to "<name>.corrupt-N" (with its -wal, -shm and
    // -journal), one error line names it, and a new empty file takes its place. A file that
    // cannot be opened for other reasons (locked, no space, no access) is left alone for the next
    // run, and read-only (readOnly()) when its main file can still be read. A file of a newer
    // version is not touched at all. Returns nullptr, after logging, when no file can be used;
    // callers then keep data in memory. Never throws.
    static std::shared_ptr<SqliteDatabase> open(const std::filesystem::path& file, Log& log,
                                                Options options);
    static std::shared_ptr<SqliteDatabase> open(const std::filesystem::path& file, Log& log) {
        return open(file, log, Options{});
    }

    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    sqlite3* handle() const { return db_; }
    const std::filesystem::path& file() const { return file_; }
    Log& log() const { return log_; }
    // A file that could not be opened for writing but could be read: its values serve this run,
    // and nothing is ever written to it.
    bool readOnly() const { return readOnly_; }
    // The last error of this connection, for log lines.
    std::string lastError() const;
    // The last error with "disk full" said plainly when that is the cause.
    std::string lastErrorText() const;

    // One transaction around several writes. Each returns false after logging.
    bool begin();
    bool commit();
    void rollback();

    // Test hook: with WATERSORT_KILL_AT_WRITE=N in the environment, the process kills itself
    // (SIGKILL) just before its Nth write (a statement that changes the file, or a commit).
    void beforeWrite();

private:
    SqliteDatabase(sqlite3* db, std::filesystem::path file, Log& log);

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    Log& log_;
    bool readOnly_ = false;
    long killAtWrite_ = 0;
    long writes_ = 0;
};

// A prepared statement with fixed SQL; values only ever go in through bindings.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool valid() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

    // Bindings count from 1. Each returns false on failure.
    bool bindText(int index, std::string_view text);
    bool bindBlob(int index, std::string_view bytes);
    bool bindInt64(int index, std::int64_t value);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Ready for the next use: resets and drops the bindings.
    void reset();

    // Resets the statement when leaving the scope, whatever path is taken.
    struct ResetOnExit {
        SqliteStatement& statement;
        ~ResetOnExit() { statement.reset(); }
    };

private:
    sqlite3_stmt* stmt_ = nullptr;
    SqliteDatabase* db_ = nullptr;
};

}  // namespace platform
