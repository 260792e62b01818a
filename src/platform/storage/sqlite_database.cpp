// Opening the player-data file: checks, moving a damaged file aside, the layout; statements.
#include "platform/storage/sqlite_database.h"

#include "platform/services/log.h"
#include "platform/storage/files.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Marks the file as ours in its header ("WSrt"), so a stranger's database is never mistaken for it.
constexpr int kApplicationId = 0x57537274;
// Must equal the user_version that kCreateSchema writes. The assertion below ties just the
// application id, so a change here needs the same change in that text.
constexpr int kSchemaVersion = 1;

// Fixed text; IF NOT EXISTS lets two game processes starting at once both succeed.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS save_files("
    "  id TEXT PRIMARY KEY NOT NULL, document TEXT NOT NULL) WITHOUT ROWID;"
    "PRAGMA application_id = 1465086580;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1465086580);

// One table and its columns in declaration order; checkLayout compares the whole list, so a
// reordered or extra column counts as a mismatch.
struct TableLayout {
    const char* name;
    std::vector<std::string> columns;
};

const std::vector<TableLayout>& expectedTables() {
    static const std::vector<TableLayout> tables = {
        {"prefs", {"key", "kind", "value"}},
        {"save_files", {"id", "document"}},
    };
    return tables;
}

// What an attempt to open the file found.
enum class Verdict {
    Ok,
    Damaged,   // the contents are bad: move the file aside and start anew
    Unusable,  // it cannot be used now (locked, no space, no access): leave it for the next run
    Newer,     // written by a newer version of the game: never touch it
};

struct Attempt {
    sqlite3* db = nullptr;
    Verdict verdict = Verdict::Ok;
    std::string problem;
    // The verdict may come from a failing read rather than from the contents.
    bool maybeTransient = false;
    // Our tables were made in it: it held none before.
    bool created = false;
};

// Opens before a file counts as damaged: a single failed read of a flaky disk must not move a
// good profile aside.
constexpr int kOpenTries = 3;
constexpr auto kRetryPause = std::chrono::milliseconds(50);

// Log lines stay single lines; the check's report can be long and spread over many.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    // 157 bytes plus the three dots make 160, the longest text that passes uncut.
    if (text.size() > 160) text = text.substr(0, 157) + "...";
    return text;
}

// The low byte is the primary code: the extended code 267 masks to 11, SQLITE_CORRUPT. Anything
// not listed counts as Unusable, so that a lock or a full disk does not get a good file moved
// aside.
Verdict classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return Verdict::Damaged;
        default:
            return Verdict::Unusable;
    }
}

// SQLite keeps just the message of the latest call on a connection, so this has to run before
// another call or the close. Without a connection the code's general text is used.
std::string errorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (text.empty()) text = sqlite3_errstr(rc);
    // SQLITE_IOERR_SHMSIZE is an extended code whose low byte is the general I/O error, so it has
    // to be compared whole.
    if ((rc & 0xff) == SQLITE_FULL || rc == SQLITE_IOERR_SHMSIZE) text = "disk full (" + text + ")";
    return text;
}

Attempt fail(sqlite3* db, int rc, std::string what) {
    Attempt attempt;
    attempt.verdict = classify(rc);
    attempt.problem = std::move(what) + ": " + errorText(db, rc);
    attempt.maybeTransient = (rc & 0xff) == SQLITE_IOERR;
    sqlite3_close_v2(db);
    return attempt;
}

// For contents that SQLite could read but that are wrong for us, so there is no error code to
// classify. Closes db as well.
Attempt damaged(sqlite3* db, std::string what) {
    sqlite3_close_v2(db);
    Attempt attempt;
    attempt.verdict = Verdict::Damaged;
    attempt.problem = std::move(what);
    return attempt;
}

// Runs a fixed one-row query; the first column as text, or the error code.
struct RowResult {
    int rc = SQLITE_OK;
    std::optional<std::string> text;
};

// Three outcomes: a row gives its text (a NULL column gives an empty one), no row gives SQLITE_OK
// without text, and a failure gives its code. Callers check rc first, then text.
RowResult queryText(sqlite3* db, const char* sql, std::string_view bound = {}) {
    RowResult result;
    sqlite3_stmt* stmt = nullptr;
    result.rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (result.rc != SQLITE_OK) return result;
    if (!bound.empty())
        sqlite3_bind_text(stmt, 1, bound.data(), static_cast<int>(bound.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        // Copied here because SQLite's buffer goes away when the statement is finalized.
        result.text = text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
        result.rc = SQLITE_OK;
    } else {
        result.rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    sqlite3_finalize(stmt);
    return result;
}

// The column names of a table, in order; empty when the table is missing.
std::vector<std::string> columnsOf(sqlite3* db, const char* table, int* rc) {
    std::vector<std::string> columns;
    sqlite3_stmt* stmt = nullptr;
    *rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1) ORDER BY cid", -1, &stmt,
                             nullptr);
    if (*rc != SQLITE_OK) return columns;
    sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
    int step;
    // The last step tells a complete list from one cut short by an error; without it a failed read
    // would look like a table with fewer columns.
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW)
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    *rc = step == SQLITE_DONE ? SQLITE_OK : step;
    sqlite3_finalize(stmt);
    return columns;
}

// Worded to follow the file's name in the log line that open writes.
std::string newerProblem(long version) {
    return "was written by a newer version of the game (layout version " + std::to_string(version) + ", ours is " +
           std::to_string(kSchemaVersion) + "); it is left untouched and this run plays on defaults";
}

// A read-only connection to the main file alone (immutable: no -wal or -shm is read or created,
// nothing is written); nullptr when it cannot be opened.
sqlite3* openImmutable(const fs::path& file) {
    std::string uri = "file:";
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    if (ec) return nullptr;
    for (unsigned char c : absolute.string()) {
        // Characters with a meaning in a URI, and bytes outside printable ASCII, are
        // percent-encoded. A space (0x20) has the high half 2 and the low half 0, giving "%20"; a
        // raw '?' would start the parameters too early.
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c > 0x7e) {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    uri += "?immutable=1";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) return db;
    // A failed open can still hand back a connection, which has to be closed too.
    sqlite3_close_v2(db);
    return nullptr;
}

// The layout version of an existing file, read without writing anything; nullopt when it
// cannot be read that way.
std::optional<long> peekVersion(const fs::path& file) {
    sqlite3* db = openImmutable(file);
    std::optional<long> version;
    if (db) {
        // Sees the main file alone. A version still waiting in the -wal is missed here, which is
        // why checkLayout tests for a newer one again.
        RowResult row = queryText(db, "PRAGMA user_version");
        if (row.rc == SQLITE_OK && row.text) version = std::strtol(row.text->c_str(), nullptr, 10);
    }
    sqlite3_close_v2(db);
    return version;
}

// Creates our tables in a new file, or checks that an existing file is laid out as we expect.
Attempt checkLayout(sqlite3* db) {
    RowResult appId = queryText(db, "PRAGMA application_id");
    if (appId.rc != SQLITE_OK) return fail(db, appId.rc, "cannot read its header");
    RowResult version = queryText(db, "PRAGMA user_version");
    if (version.rc != SQLITE_OK) return fail(db, version.rc, "cannot read its header");
    RowResult tables = queryText(db, "SELECT count(*) FROM sqlite_schema");
    if (tables.rc != SQLITE_OK) return fail(db, tables.rc, "cannot read its tables");

    const long id = std::strtol(appId.text.value_or("0").c_str(), nullptr, 10);
    const long ver = std::strtol(version.text.value_or("0").c_str(), nullptr, 10);
    if (id != 0 && id != kApplicationId)
        return damaged(db, "is a database of another program (application id " +
                               std::to_string(id) + ")");
    bool created = false;
    if (ver == 0) {
        created = true;
        if (tables.text.value_or("0") != "0")
            return damaged(db, "is a database of another program (it has tables but no layout version)");
        int rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            std::string problem = "cannot create its tables: " + errorText(db, rc);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            Attempt attempt;
            attempt.verdict = classify(rc);
            attempt.problem = std::move(problem);
            sqlite3_close_v2(db);
            return attempt;
        }
    } else if (ver > kSchemaVersion) {
        sqlite3_close_v2(db);
        Attempt attempt;
        attempt.verdict = Verdict::Newer;
        attempt.problem = newerProblem(ver);
        return attempt;
    } else if (ver != kSchemaVersion) {
        return damaged(db, "has an unknown layout version " + std::to_string(ver));
    }
    for (const TableLayout& table : expectedTables()) {
        int rc = SQLITE_OK;
        std::vector<std::string> columns = columnsOf(db, table.name, &rc);
        if (rc != SQLITE_OK) return fail(db, rc, std::string("cannot read table ") + table.name);
        if (columns != table.columns)
            return damaged(db, std::string("has an unexpected layout (table ") + table.name + ")");
    }
    Attempt ok;
    ok.db = db;
    ok.created = created;
    return ok;
}

// Opens, checks and sets up one connection. The order matters: the contents are checked before the
// layout, and the layout before the journal mode, because switching to WAL writes to the file and
// must not touch one that is foreign or newer.
Attempt tryOpen(const fs::path& file, const SqliteDatabase::Options& options, Log& log) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(db, rc, "cannot be opened");
    // From here on result codes carry their detail, which errorText needs to recognize
    // SQLITE_IOERR_SHMSIZE.
    sqlite3_extended_result_codes(db, 1);
    // Set before the first query, so a lock held by another process is waited for instead of
    // failing at once.
    sqlite3_busy_timeout(db, options.busyTimeoutMs);

    RowResult check = queryText(db, "PRAGMA quick_check");
    if (check.rc != SQLITE_OK) return fail(db, check.rc, "cannot be read");
    // Damage can show up as an error code above or as a report in the row. A missing row compares
    // unequal to "ok" and counts as damage too.
    if (check.text != "ok")
        return damaged(db, "failed the quick check (" + oneLine(check.text.value_or("no answer")) + ")");

    Attempt layout = checkLayout(db);
    if (layout.verdict != Verdict::Ok) return layout;

    RowResult mode = queryText(db, "PRAGMA journal_mode = WAL");
    if (mode.rc != SQLITE_OK) return fail(db, mode.rc, "cannot switch to WAL");
    // SQLite answers with the mode now in force, so a refused switch is seen in the text and not
    // as an error. Play goes on in the old mode, with a warning.
    if (mode.text != "wal")
        log.warning("player data: " + file.string() + " stays in journal mode " +
                 mode.text.value_or("?") + " (WAL is not available here)");
    // In WAL mode the lower NORMAL level could lose the latest commits on a power cut; FULL syncs
    // the log at each commit.
    rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(db, rc, "cannot turn on full syncs");
    // SQLite may fall back to a read-only connection when the system denies writing and still
    // report success, so this has to be asked.
    if (sqlite3_db_readonly(db, "main") == 1)
        log.error("player data: " + file.string() +
                  " is read-only; changes made in this run will not be kept");
    return layout;
}

// Appends to the name itself: "a.sqlite" with "-wal" gives "a.sqlite-wal", where the / operator
// would name a child of a folder.
fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

// Renames the file (and its companions) to the first free "<name>.corrupt-N".
std::optional<fs::path> moveAside(const fs::path& file, std::string* error) {
    std::error_code ec;
    fs::path target;
    for (int n = 1;; ++n) {
        target = withSuffix(file, ".corrupt-" + std::to_string(n));
        // Looks at the link and not its target, so a dangling link also counts as a taken name.
        if (!fs::exists(fs::symlink_status(target, ec))) break;
        if (n > 100000) {
            *error = "no free name to move it to";
            return std::nullopt;
        }
    }
    fs::rename(file, target, ec);
    if (ec) {
        *error = ec.message();
        return std::nullopt;
    }
    // A leftover journal or WAL must not be replayed into the new file, so they go too.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        // SQLite finds companions by name, so "a.sqlite-wal" becomes "a.sqlite.corrupt-1-wal" and
        // stays with the database it belongs to.
        fs::path from = withSuffix(file, companion);
        if (fs::exists(fs::symlink_status(from, ec)))
            fs::rename(from, withSuffix(target, companion), ec);
        // One that cannot be renamed is deleted, since leaving it beside the new file would be
        // worse than losing it.
        if (ec) fs::remove(from, ec);
    }
    return target;
}

// A -wal or -shm this process cannot write (left by a read-only run) would make every write fail
// later; it gets write permission, or is replaced by a writable copy of the same bytes. False,
// with the reason, when neither works.
bool makeCompanionsWritable(const fs::path& file, Log& log, std::string* problem) {
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path path = withSuffix(file, companion);
        std::error_code ec;
        if (!fs::is_regular_file(fs::symlink_status(path, ec)) || ::access(path.c_str(), W_OK) == 0) continue;
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && ::chmod(path.c_str(), (info.st_mode & 0777) | S_IWUSR) == 0 &&
            ::access(path.c_str(), W_OK) == 0) {
            log.warning("player data: " + path.string() + " was read-only; made it writable");
            continue;
        }
        std::optional<std::string> bytes = readTextFile(path);
        // The copy is ours, but it takes the old file's mode: it is made writable, or every
        // later start would find it read-only again.
        const auto ownWritable = [&] {
            struct stat copy {};
            return ::stat(path.c_str(), &copy) == 0 && ::chmod(path.c_str(), (copy.st_mode & 0777) | S_IWUSR) == 0;
        };
        if (!bytes || !writeFileAtomically(path, *bytes) || !ownWritable() || ::access(path.c_str(), W_OK) != 0) {
            *problem = path.string() + " is read-only and cannot be replaced";
            return false;
        }
        log.warning("player data: " + path.string() + " was read-only; replaced it with a writable copy");
    }
    return true;
}

}  // namespace

std::shared_ptr<SqliteDatabase> SqliteDatabase::open(const fs::path& file, Log& log,
                                                     Options options) {
    const std::string name = file.string();
    auto inMemory = [&](const std::string& why) {
        log.error("player data: " + name + " " + why + "; keeping data in memory for this run");
        return std::shared_ptr<SqliteDatabase>();
    };
    auto wrap = [&](sqlite3* db) {
        return std::shared_ptr<SqliteDatabase>(new SqliteDatabase(db, file, log));
    };

    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) return inMemory("cannot be created (folder: " + ec.message() + ")");
    fs::file_status status = fs::status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) return inMemory("is not a regular file");

    std::uintmax_t sizeBefore = 0;
    if (fs::exists(status)) {
        if (std::optional<long> version = peekVersion(file); version && *version > kSchemaVersion)
            return inMemory(newerProblem(*version));
        std::uintmax_t size = fs::file_size(file, ec);
        if (!ec) sizeBefore = size;
        std::uintmax_t walSize = fs::file_size(withSuffix(file, "-wal"), ec);
        if (ec) walSize = 0;
        if (size == 0 && walSize == 0)
            log.error("player data: " + name + " is empty (0 bytes); it holds no progress, so play starts with empty data");
    }

    // Unusable for now but readable: play on the progress it holds rather than on an empty one.
    auto readOnly = [&](const std::string& why) {
        std::error_code sizeError;
        sqlite3* snapshot = fs::file_size(file, sizeError) > 0 && !sizeError ? openImmutable(file) : nullptr;
        if (!snapshot || queryText(snapshot, "PRAGMA application_id").text != std::to_string(kApplicationId) ||
            queryText(snapshot, "SELECT count(*) FROM prefs").rc != SQLITE_OK) {
            sqlite3_close_v2(snapshot);
            return inMemory(why);
        }
        log.error("player data: " + name + " " + why + "; playing on the progress it holds, read-only: changes made " +
                  "in this run will not be kept");
        std::shared_ptr<SqliteDatabase> db = wrap(snapshot);
        db->readOnly_ = true;
        return db;
    };

    std::string companionProblem;
    if (!makeCompanionsWritable(file, log, &companionProblem))
        return readOnly(companionProblem + " (left by a read-only run?)");

    // Damage is what every try finds; an I/O error may pass, so it is tried again too.
    Attempt first = tryOpen(file, options, log);
    const std::string firstProblem = first.problem;
    for (int tries = 1; tries < kOpenTries && (first.verdict == Verdict::Damaged || first.maybeTransient); ++tries) {
        std::this_thread::sleep_for(kRetryPause);
        first = tryOpen(file, options, log);
        if (first.verdict == Verdict::Ok)
            log.warning("player data: " + name + " " + firstProblem + " at first; it read well when tried again");
    }
    if (first.verdict == Verdict::Ok) {
        // Too short to be a database, SQLite takes it for an empty one and writes over it.
        if (first.created && sizeBefore > 0)
            log.error("player data: " + name + " held only " + std::to_string(sizeBefore) +
                      (sizeBefore == 1 ? " byte" : " bytes") +
                      " and no tables; it holds no progress, so play starts with empty data");
        return wrap(first.db);
    }
    if (first.verdict == Verdict::Newer) return inMemory(first.problem);
    if (first.verdict == Verdict::Unusable) return readOnly(first.problem);

    std::string moveError;
    std::optional<fs::path> moved = moveAside(file, &moveError);
    if (!moved) return inMemory(first.problem + ", and it cannot be moved aside: " + moveError);
    log.error("player data: " + name + " " + first.problem + "; moved it to " + moved->string() +
              " and started with empty data");

    Attempt second = tryOpen(file, options, log);
    if (second.verdict == Verdict::Ok) return wrap(second.db);
    return inMemory("(new file) " + second.problem);
}

SqliteDatabase::SqliteDatabase(sqlite3* db, fs::path file, Log& log)
    : db_(db), file_(std::move(file)), log_(log) {
    // Text that is not a number gives 0, which beforeWrite takes as switched off.
    if (const char* kill = std::getenv("WATERSORT_KILL_AT_WRITE")) killAtWrite_ = std::strtol(kill, nullptr, 10);
}

// The v2 form waits for statements not yet finalized, so one that is destroyed after this object
// does not use a freed connection.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

std::string SqliteDatabase::lastError() const { return sqlite3_errmsg(db_); }

std::string SqliteDatabase::lastErrorText() const {
    // Masked because the connection reports extended codes; the low byte identifies a full disk
    // whatever the detail.
    if ((sqlite3_extended_errcode(db_) & 0xff) == SQLITE_FULL) return "disk full (" + lastError() + ")";
    return lastError();
}

// Ends the process just before the chosen write: with 3, two writes go through and the third does
// not happen. SIGKILL cannot be caught, so no destructor or rollback runs and the file is left as
// a crash would leave it.
void SqliteDatabase::beforeWrite() {
    if (killAtWrite_ > 0 && ++writes_ == killAtWrite_) std::raise(SIGKILL);
}

bool SqliteDatabase::begin() {
    // IMMEDIATE takes the write lock now, so a conflict with another process shows up here and not
    // at a write halfway through.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    log_.error("player data: cannot start a transaction in " + file_.string() + ": " + lastErrorText());
    return false;
}

bool SqliteDatabase::commit() {
    // The COMMIT counts as a write of its own, so the process can also be stopped after the last
    // statement but before anything is committed.
    beforeWrite();
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    log_.error("player data: cannot commit writes that belong together in " + file_.string() + ": " +
               lastErrorText() + "; none of them is kept in the file");
    // A COMMIT that fails, on a lock for example, can leave the transaction open, and the next
    // BEGIN would then fail. It comes after the log line because it would replace the error text.
    rollback();
    return false;
}

void SqliteDatabase::rollback() {
    // A failed statement may already have ended the transaction.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Keeps a pointer to db, which must outlive this object's use. A failure is logged and leaves
// stmt_ null; the bind methods then return false and step returns SQLITE_MISUSE, so callers see it
// without an exception.
SqliteStatement::SqliteStatement(SqliteDatabase& db, const char* sql) : db_(&db) {
    if (sqlite3_prepare_v3(db.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) !=
        SQLITE_OK) {
        db.log().error(std::string("player data: cannot prepare a statement: ") + db.lastError());
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

bool SqliteStatement::bindText(int index, std::string_view text) {
    if (!stmt_) return false;
    // A null pointer would bind NULL; an empty key must stay an empty text.
    const char* data = text.data() ? text.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view may end before the step.
    return sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

bool SqliteStatement::bindBlob(int index, std::string_view bytes) {
    if (!stmt_) return false;
    // A null pointer would bind NULL, so an empty value is bound as an empty blob explicitly.
    if (bytes.empty()) return sqlite3_bind_zeroblob(stmt_, index, 0) == SQLITE_OK;
    return sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

bool SqliteStatement::bindInt64(int index, std::int64_t value) {
    if (!stmt_) return false;
    return sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK;
}

int SqliteStatement::step() {
    if (!stmt_) return SQLITE_MISUSE;
    // Reads are not counted, so the write number given to beforeWrite does not shift with the
    // number of lookups.
    if (!sqlite3_stmt_readonly(stmt_)) db_->beforeWrite();
    return sqlite3_step(stmt_);
}

void SqliteStatement::reset() {
    if (!stmt_) return;
    // The code returned here repeats the failure of the last step, which its caller already got,
    // so it is ignored.
    sqlite3_reset(stmt_);
    // A reset alone keeps the old parameters, and one left unbound next time would silently reuse
    // its previous value.
    sqlite3_clear_bindings(stmt_);
}

}  // namespace platform
