// The stored values the board reads, each kept to the range the board can build from: a value
// out of range is logged ("Stored value out of range=>" + key, value and what is used instead)
// and replaced, never used.
#pragma once

#include <optional>
#include <string>

namespace platform {
class Log;
class PrefStore;
}  // namespace platform

namespace board {

// The int under `key` (`defaultValue` when absent) if it lies in [min, max]; otherwise
// `fallback`, or the nearer bound when there is none.
int storedInt(const platform::PrefStore& prefs, platform::Log& log, const std::string& key, int defaultValue, int min,
              int max, std::optional<int> fallback = std::nullopt);

// The log line of a replaced value.
void logOutOfRange(platform::Log& log, const std::string& key, long long value, int used);

}  // namespace board
