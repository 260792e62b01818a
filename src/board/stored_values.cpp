// Range checks of the stored values the board reads.
#include "board/stored_values.h"

#include "platform/services/log.h"
#include "platform/storage/pref_store.h"

namespace board {

// Reads a stored integer, passes it on if it is in range, and otherwise logs it and answers a
// substitute; the store keeps its old value.
void logOutOfRange(platform::Log& log, const std::string& key, long long value, int used) {
    log.error("Stored value out of range=>" + key + " " + std::to_string(value) + ", using " + std::to_string(used));
}

int storedInt(const platform::PrefStore& prefs, platform::Log& log, const keys::IntKey& key, int min, int max,
              std::optional<int> fallback) {
    const int value = key.get(prefs);
    if (value >= min && value <= max) return value;
    // A given fallback is used as it stands, not checked against min and max. Without one, a range
    // of 1 to 10 turns 14 into 10 and -3 into 1.
    const int used = fallback ? *fallback : (value < min ? min : max);
    logOutOfRange(log, key.name(), value, used);
    return used;
}

}  // namespace board
