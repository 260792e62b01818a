// The preference store the game reads and writes: typed values under text keys, over a backend.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform {

static_assert(sizeof(int) == 4, "stored ints are 32-bit");

// The kinds a key can hold. A key keeps the kind of its last write.
enum class PrefKind { Int, Float, String, IntList };
using PrefValue = std::variant<int, float, std::string, std::vector<int>>;

inline PrefKind kindOf(const PrefValue& value) { return static_cast<PrefKind>(value.index()); }

// Where values live. Implementations report failures themselves (they know why) and return false.
class PrefBackend {
public:
    virtual ~PrefBackend() = default;
    // nullopt when the key is absent or its stored value cannot be read.
    virtual std::optional<PrefValue> read(std::string_view key) = 0;
    // True once the value is committed.
    virtual bool write(std::string_view key, const PrefValue& value) = 0;
    virtual bool erase(std::string_view key) = 0;
    virtual bool clear() = 0;
    // Writes between begin and commit reach the file together or not at all. A failed commit
    // leaves none of them (logged); rollback drops them.
    virtual bool begin() { return true; }
    virtual bool commit() { return true; }
    virtual void rollback() {}
};

class MemoryPrefBackend final : public PrefBackend {
public:
    std::optional<PrefValue> read(std::string_view key) override;
    bool write(std::string_view key, const PrefValue& value) override;
    bool erase(std::string_view key) override;
    bool clear() override;

private:
    std::map<std::string, PrefValue, std::less<>> values_;
};

// Reads are served from a cache (the game reads keys every frame); every write goes straight to
// the backend. When the backend fails, the cache keeps the new value so play goes on.
// A read of an absent key, or of a key holding another kind, yields the read's default.
class PrefStore {
public:
    PrefStore();  // in memory
    explicit PrefStore(std::unique_ptr<PrefBackend> backend);

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    std::vector<int> getIntList(std::string_view key, const std::vector<int>& defaultValue = {}) const;

    // Each returns true when the backend committed the write.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);
    bool setIntList(std::string_view key, const std::vector<int>& values);

    bool hasKey(std::string_view key) const;
    bool deleteKey(std::string_view key);
    bool deleteAll();

    // Writes that belong together: every write made inside `writes` is committed at once, or
    // none is (then the backend logs why and the cache keeps the new values so play goes on).
    // Nested use joins the outer transaction. Returns true when the backend committed.
    template <typename Writes>
    bool transaction(Writes&& writes) {
        Transaction guard(*this);
        writes();
        return guard.commit();
    }

    // The scoped form: commits on commit(), or when leaving the scope; the outermost one decides.
    class Transaction {
    public:
        explicit Transaction(PrefStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // True when the writes so far are committed (or will be, by the outer transaction).
        bool commit();

    private:
        PrefStore& store_;
        bool done_ = false;
    };

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // nullptr when absent.
    const PrefValue* lookup(std::string_view key) const;
    bool store(std::string_view key, PrefValue value);
    // Inside a transaction that has failed, writes stay in the cache: a failed statement may have
    // ended the backend's transaction, and a later write must not reach the file on its own.
    bool held() const { return depth_ > 0 && failed_; }

    std::unique_ptr<PrefBackend> backend_;
    // nullopt entries remember keys known to be absent.
    mutable std::unordered_map<std::string, std::optional<PrefValue>, KeyHash, std::equal_to<>> cache_;
    // After deleteAll nothing uncached can exist, even if the backend failed to clear.
    bool allCached_ = false;
    // Open transactions, and whether a write inside them failed.
    int depth_ = 0;
    bool begun_ = false;
    bool failed_ = false;
};

}  // namespace platform
