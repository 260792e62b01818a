// The preference store: a read cache over a backend, and the in-memory backend.
#include "platform/storage/pref_store.h"

namespace platform {

std::optional<PrefValue> MemoryPrefBackend::read(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryPrefBackend::write(std::string_view key, const PrefValue& value) {
    auto it = values_.find(key);
    // The map compares keys transparently, so a std::string is built only when the key is new.
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    return true;
}

bool MemoryPrefBackend::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    return true;
}

bool MemoryPrefBackend::clear() {
    values_.clear();
    return true;
}

PrefStore::PrefStore() : PrefStore(std::make_unique<MemoryPrefBackend>()) {}

PrefStore::PrefStore(std::unique_ptr<PrefBackend> backend) : backend_(std::move(backend)) {
    // From here on backend_ is non-null, which lets the other methods call it without a check.
    if (!backend_) backend_ = std::make_unique<MemoryPrefBackend>();
}

// Asks the backend at most once per key, since a miss is cached as nullopt too. The returned
// pointer lives in the cache: adding other keys leaves it valid, but changing this key or calling
// deleteAll does not.
const PrefValue* PrefStore::lookup(std::string_view key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        std::optional<PrefValue> value;
        // After deleteAll the backend may still hold old values if its clear failed, so an
        // uncached key counts as absent without asking.
        if (!allCached_) value = backend_->read(key);
        it = cache_.emplace(std::string(key), std::move(value)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// The cache takes the new value whatever the backend answers; the result reports the backend
// alone.
bool PrefStore::store(std::string_view key, PrefValue value) {
    bool committed = held() ? false : backend_->write(key, value);
    // Marks the whole transaction as failed, so later writes are held back and the outermost
    // commit rolls back. Outside a transaction a failure affects just this write.
    if (!committed && depth_ > 0) failed_ = true;
    auto it = cache_.find(key);
    if (it == cache_.end())
        cache_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    return committed;
}

int PrefStore::getInt(std::string_view key, int defaultValue) const {
    const PrefValue* value = lookup(key);
    // No conversion between kinds: an int read of a key that holds 2.0f gives the default.
    const int* found = value ? std::get_if<int>(value) : nullptr;
    return found ? *found : defaultValue;
}

float PrefStore::getFloat(std::string_view key, float defaultValue) const {
    const PrefValue* value = lookup(key);
    const float* found = value ? std::get_if<float>(value) : nullptr;
    return found ? *found : defaultValue;
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) const {
    const PrefValue* value = lookup(key);
    const std::string* found = value ? std::get_if<std::string>(value) : nullptr;
    return found ? *found : std::string(defaultValue);
}

std::vector<int> PrefStore::getIntList(std::string_view key,
                                       const std::vector<int>& defaultValue) const {
    const PrefValue* value = lookup(key);
    const std::vector<int>* found = value ? std::get_if<std::vector<int>>(value) : nullptr;
    return found ? *found : defaultValue;
}

bool PrefStore::setInt(std::string_view key, int value) { return store(key, value); }
bool PrefStore::setFloat(std::string_view key, float value) { return store(key, value); }
bool PrefStore::setString(std::string_view key, std::string_view value) {
    return store(key, std::string(value));
}
bool PrefStore::setIntList(std::string_view key, const std::vector<int>& values) {
    return store(key, values);
}

// True for a value of any kind, so a typed getter can still return its default for a key that
// exists.
bool PrefStore::hasKey(std::string_view key) const { return lookup(key) != nullptr; }

bool PrefStore::deleteKey(std::string_view key) {
    bool committed = held() ? false : backend_->erase(key);
    if (!committed && depth_ > 0) failed_ = true;
    auto it = cache_.find(key);
    // Absence is cached rather than the entry dropped; otherwise the next read would bring the old
    // value back from a backend that failed to erase it.
    if (it == cache_.end())
        cache_.emplace(std::string(key), std::nullopt);
    else
        it->second.reset();
    return committed;
}

bool PrefStore::deleteAll() {
    bool committed = held() ? false : backend_->clear();
    if (!committed && depth_ > 0) failed_ = true;
    cache_.clear();
    allCached_ = true;
    return committed;
}

PrefStore::Transaction::Transaction(PrefStore& store) : store_(store) {
    // Only the outermost guard talks to the backend. With two nested guards the depth goes 0, 1,
    // 2; the inner commit brings it to 1 and merely reports, the outer one brings it to 0 and
    // decides.
    if (store_.depth_++ == 0) {
        store_.failed_ = false;
        store_.begun_ = store_.backend_->begin();
        // With no transaction open in the backend, a write would be committed on its own, so all
        // of them are held in the cache instead.
        if (!store_.begun_) store_.failed_ = true;
    }
}

PrefStore::Transaction::~Transaction() { commit(); }

bool PrefStore::Transaction::commit() {
    // Makes a second call harmless, as when the destructor runs after an explicit commit; the
    // depth must drop once per guard.
    if (done_) return !store_.failed_;
    done_ = true;
    if (--store_.depth_ > 0) return !store_.failed_;
    // The backend never started a transaction, so there is nothing to commit or roll back.
    if (!store_.begun_) return false;
    store_.begun_ = false;
    if (store_.failed_) {
        store_.backend_->rollback();
        return false;
    }
    return store_.backend_->commit();
}

}  // namespace platform

