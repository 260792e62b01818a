// The stored values the board reads, each kept to the range the board can build from: a value
// out of range is logged ("Stored value out of range=>" + key, value and what is used instead)
// and replaced, never used.
#pragma once

#include <optional>
#include <string>

#include "board/player_keys.h"

namespace platform {
class Log;
}  // namespace platform

namespace board {

// The key's value (its usual default when absent) if it lies in [min, max]; otherwise
// `fallback`, or the nearer bound when there is none.
int storedInt(const platform::PrefStore& prefs, platform::Log& log, const keys::IntKey& key, int min, int max,
              std::optional<int> fallback = std::nullopt);

// The log line of a replaced value.
void logOutOfRange(platform::Log& log, const std::string& key, long long value, int used);

}  // namespace board
