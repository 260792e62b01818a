// Range checks of the stored values the board reads.
#include "board/stored_values.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/services/log.h"
#include "platform/storage/pref_store.h"

namespace board {

// Only renders both numbers as text; the string form below builds the line, so whole numbers and
// floats are logged in one shape.
void logOutOfRange(platform::Log& log, const std::string& key, long long value, int used) {
    logOutOfRange(log, key, std::to_string(value), std::to_string(used));
}

void logOutOfRange(platform::Log& log, const std::string& key, const std::string& value, const std::string& used) {
    log.error("Stored value out of range=>" + key + " " + value + ", using " + used);
}

int storedInt(const platform::PrefStore& prefs, platform::Log& log, const keys::IntKey& key, int min, int max,
              std::optional<int> fallback) {
    const int value = key.get(prefs);
    if (value >= min && value <= max) return value;
    // A given fallback is used as it stands, without being held to the range. Without one, a range
    // of 0 to 10 turns 15 into 10 and -3 into 0.
    const int used = fallback ? *fallback : (value < min ? min : max);
    logOutOfRange(log, key.name(), value, used);
    return used;
}

int repairedInt(platform::PrefStore& prefs, platform::Log& log, const keys::IntKey& key, int min, int max,
                std::optional<int> fallback) {
    const int used = storedInt(prefs, log, key, min, max, fallback);
    // An absent key stays absent even when its default was replaced, and a value already in range
    // costs no write.
    if (key.exists(prefs) && key.get(prefs) != used) key.set(prefs, used);
    return used;
}

int addCount(platform::PrefStore& prefs, platform::Log& log, const keys::IntKey& key, int amount, int max) {
    const int from = storedInt(prefs, log, key, 0, max, std::clamp(key.defaultValue(), 0, max));
    // The sum is taken in long long, so it cannot overflow an int before the clamp: 999,999,990
    // plus 20 stops at a max of 1,000,000,000, and a negative amount stops at 0.
    const int value = static_cast<int>(std::clamp<long long>(static_cast<long long>(from) + amount, 0, max));
    key.set(prefs, value);
    return value;
}

float repairedFloat(platform::PrefStore& prefs, platform::Log& log, const keys::FloatKey& key) {
    const float value = key.get(prefs);
    if (std::isfinite(value)) return value;
    std::ostringstream used;
    used << key.defaultValue();
    // NaN is tested first because it fails every comparison and would otherwise be logged as
    // "-inf".
    logOutOfRange(log, key.name(), std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf", used.str());
    key.set(prefs, key.defaultValue());
    return key.defaultValue();
}

}  // namespace board
