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

// The largest value a stored counter keeps: far past any play, and with room left to add to.
inline constexpr int kMaxCount = 1'000'000'000;

// The key's value (its usual default when absent) if it lies in [min, max]; otherwise
// `fallback`, or the nearer bound when there is none.
int storedInt(const platform::PrefStore& prefs, platform::Log& log, const keys::IntKey& key, int min, int max,
              std::optional<int> fallback = std::nullopt);

// As storedInt, and a replaced value is stored back, so that every later reader sees the same.
int repairedInt(platform::PrefStore& prefs, platform::Log& log, const keys::IntKey& key, int min, int max,
                std::optional<int> fallback = std::nullopt);

// Adds `amount` to a stored count kept in [0, max]: a stored value outside it is logged and
// counted from the key's default instead; the sum stops at the bounds. Returns the new value.
int addCount(platform::PrefStore& prefs, platform::Log& log, const keys::IntKey& key, int amount,
             int max = kMaxCount);

// The key's value, or its default (stored back, logged) when the stored one is not finite.
float repairedFloat(platform::PrefStore& prefs, platform::Log& log, const keys::FloatKey& key);

// The log line of a replaced value.
void logOutOfRange(platform::Log& log, const std::string& key, long long value, int used);
void logOutOfRange(platform::Log& log, const std::string& key, const std::string& value, const std::string& used);

}  // namespace board
