// Preference rows: kind code plus value (ints as integers, floats as their exact bits, text and
// int lists as bytes).
#include "platform/storage/sqlite_pref_backend.h"

#include "platform/services/log.h"

#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cstring>

namespace platform {

namespace {

// Stored in the file: never renumber.
enum StoredKind : int { kInt = 1, kFloat = 2, kString = 3, kIntList = 4 };

// Read and write go through these codes, so the numeric values of PrefKind never reach the file
// and can change without spoiling stored rows.
StoredKind storedKind(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int: return kInt;
        case PrefKind::Float: return kFloat;
        case PrefKind::String: return kString;
        case PrefKind::IntList: return kIntList;
    }
    return kInt;
}

// Little-endian 32-bit entries, so the file reads the same on any machine.
std::string encodeList(const std::vector<int>& values) {
    // Sized up front at four bytes per entry; an empty list gives an empty string.
    std::string bytes(values.size() * 4, '\0');
    for (size_t i = 0; i < values.size(); ++i) {
        auto u = static_cast<std::uint32_t>(values[i]);
        // Lowest byte first: 258 (0x00000102) becomes 02 01 00 00, and -1 becomes four ff bytes.
        // The cast to unsigned above keeps the shift free of sign effects.
        for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<char>((u >> (8 * b)) & 0xff);
    }
    return bytes;
}

// Reverses encodeList. A size that is not a multiple of 4 would silently lose its tail, so read()
// checks that first. With size 0 the pointer is not touched, which matters because SQLite returns
// null for an empty blob.
std::vector<int> decodeList(const unsigned char* bytes, size_t size) {
    std::vector<int> values(size / 4);
    for (size_t i = 0; i < values.size(); ++i) {
        std::uint32_t u = 0;
        // The bytes must be unsigned: a signed 0xff would widen to all ones and overwrite the
        // higher bytes of the entry.
        for (int b = 0; b < 4; ++b) u |= static_cast<std::uint32_t>(bytes[i * 4 + b]) << (8 * b);
        values[i] = static_cast<int>(u);
    }
    return values;
}

std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

}  // namespace

// The pointer must not be null, since preparing the statements dereferences it. They use the
// member because the parameter has already been moved from. On a known key the upsert replaces
// kind and value together, so a key can change its kind without leaving a stale code.
SqlitePrefBackend::SqlitePrefBackend(std::shared_ptr<SqliteDatabase> db)
    : db_(std::move(db)),
      select_(*db_, "SELECT kind, value FROM prefs WHERE key = ?1"),
      upsert_(*db_,
              "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
      erase_(*db_, "DELETE FROM prefs WHERE key = ?1"),
      clear_(*db_, "DELETE FROM prefs") {}

// A key with no row gives nullopt quietly; a failed step or an unusable value gives nullopt after
// an error line.
std::optional<PrefValue> SqlitePrefBackend::read(std::string_view key) {
    // A SELECT left standing on its row keeps a read transaction open, so the guard ends it on
    // every return path.
    SqliteStatement::ResetOnExit reset{select_};
    if (!select_.bindText(1, key)) return std::nullopt;
    int rc = select_.step();
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        db_->log().error("prefs: cannot read " + quoted(key) + " from " + db_->file().string() +
                         ": " + db_->lastErrorText());
        return std::nullopt;
    }
    sqlite3_stmt* s = select_.get();
    const int kind = sqlite3_column_int(s, 0);
    const int type = sqlite3_column_type(s, 1);
    std::optional<PrefValue> value;
    // Kind code and storage class must agree. SQLite would otherwise convert quietly, for example
    // reading the text "abc" as the integer 0.
    if (kind == kInt && type == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(s, 1);
        // A number such as 2147483648 leaves the value empty instead of being cut down to a wrong
        // int.
        if (v >= INT_MIN && v <= INT_MAX) value = static_cast<int>(v);
    } else if (kind == kFloat && type == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(s, 1);
        // The integer is the float's bit pattern, not its rounded value: 1065353216 (0x3F800000)
        // reads back as 1.0f.
        if (v >= 0 && v <= UINT32_MAX) value = std::bit_cast<float>(static_cast<std::uint32_t>(v));
    } else if (kind == kString && (type == SQLITE_BLOB || type == SQLITE_TEXT)) {
        // The pointer is fetched before the size, because fetching it may convert the value and
        // change its length. The text is copied into a string before the guard resets the row.
        const void* bytes = sqlite3_column_blob(s, 1);
        const int size = sqlite3_column_bytes(s, 1);
        value = std::string(bytes ? static_cast<const char*>(bytes) : "", static_cast<size_t>(size));
    } else if (kind == kIntList && type == SQLITE_BLOB) {
        const void* bytes = sqlite3_column_blob(s, 1);
        const int size = sqlite3_column_bytes(s, 1);
        // Six bytes cannot be whole entries and end in the error below; zero bytes are a valid
        // empty list, not an absent one.
        if (size % 4 == 0)
            value = decodeList(static_cast<const unsigned char*>(bytes), static_cast<size_t>(size));
    }
    if (!value)
        db_->log().error("prefs: " + quoted(key) + " in " + db_->file().string() +
                         " holds a value that cannot be read; it reads as absent");
    return value;
}

// Expects a statement that is already bound and leaves the reset to the caller's guard, so the
// error text is read before that reset. These statements return no rows, so SQLITE_DONE is the one
// success.
bool SqlitePrefBackend::run(SqliteStatement& statement, std::string_view what) {
    int rc = statement.step();
    if (rc == SQLITE_DONE) return true;
    db_->log().error("prefs: cannot " + std::string(what) + " in " + db_->file().string() + ": " +
                     db_->lastErrorText());
    return false;
}

bool SqlitePrefBackend::write(std::string_view key, const PrefValue& value) {
    if (db_->readOnly()) return false;  // said once, when the file was opened
    SqliteStatement::ResetOnExit reset{upsert_};
    bool bound = upsert_.bindText(1, key) && upsert_.bindInt64(2, storedKind(kindOf(value)));
    if (bound) {
        if (auto* i = std::get_if<int>(&value)) {
            bound = upsert_.bindInt64(3, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            // Going through an unsigned type keeps the stored number non-negative, as read()
            // demands: -1.0f (0xBF800000) is stored as 3212836864.
            bound = upsert_.bindInt64(3, std::bit_cast<std::uint32_t>(*f));
        } else if (auto* text = std::get_if<std::string>(&value)) {
            bound = upsert_.bindBlob(3, *text);
        } else {
            bound = upsert_.bindBlob(3, encodeList(std::get<std::vector<int>>(value)));
        }
    }
    if (!bound) {
        db_->log().error("prefs: cannot store " + quoted(key) + " in " + db_->file().string() +
                         ": " + db_->lastErrorText());
        return false;
    }
    return run(upsert_, "store " + quoted(key));
}

// Deleting a key that has no row also returns true, because a DELETE that matches nothing still
// ends in SQLITE_DONE.
bool SqlitePrefBackend::erase(std::string_view key) {
    if (db_->readOnly()) return false;
    SqliteStatement::ResetOnExit reset{erase_};
    if (!erase_.bindText(1, key)) {
        db_->log().error("prefs: cannot delete " + quoted(key) + " in " + db_->file().string() +
                         ": " + db_->lastErrorText());
        return false;
    }
    return run(erase_, "delete " + quoted(key));
}

bool SqlitePrefBackend::clear() {
    if (db_->readOnly()) return false;
    SqliteStatement::ResetOnExit reset{clear_};
    return run(clear_, "delete all keys");
}

}  // namespace platform
