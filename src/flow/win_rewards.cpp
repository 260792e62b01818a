// Reading the win's rewards.
#include "flow/win_rewards.h"

namespace flow {
namespace {

// Turns the win's reward settings from JSON into a WinRewards, starting from the struct's defaults
// and overwriting only the values that are present. Two small readers check the type and range of
// one key each; readWinRewards chains them with &&, so reading stops at the first bad value and
// its message is the one returned. A failure gives back no rewards at all, not a half-read set.
bool positiveInt(const platform::Json& json, const char* key, int& out, std::string& error) {
    if (!json.contains(key)) return true;
    const platform::Json& v = json[key];
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000) {
        error = std::string(key) + ": not a whole number from 0 to 1000000";
        return false;
    }
    out = v.get<int>();
    return true;
}

// Leaves out untouched when the key is absent, so the caller's default stands. The test is written
// as !(value >= 0) so that a NaN, which compares false with everything, is refused too.
bool positiveFloat(const platform::Json& json, const char* key, float& out, std::string& error) {
    if (!json.contains(key)) return true;
    const platform::Json& v = json[key];
    if (!v.is_number() || !(v.get<double>() >= 0) || v.get<double>() > 1e6) {
        error = std::string(key) + ": not a number from 0 to 1000000";
        return false;
    }
    out = v.get<float>();
    return true;
}

}  // namespace

board::Loaded<WinRewards> readWinRewards(const platform::Json& json) {
    WinRewards rewards;
    std::string error;
    if (!json.is_object()) return board::Loaded<WinRewards>::failure("not an object");
    bool ok = positiveInt(json, "coinsPerStar", rewards.coinsPerStar, error) &&
              positiveInt(json, "bankGemsPerWin", rewards.bankGemsPerWin, error) &&
              positiveInt(json, "bankMax", rewards.bankMax, error) &&
              positiveFloat(json, "progValue", rewards.progValue, error);
    if (ok && json.contains("multiplierZones")) {
        const platform::Json& zones = json["multiplierZones"];
        // The defaults go first, or the listed zones would be appended to them. An empty list is
        // refused because WonPanel::build takes the first zone.
        rewards.multiplierZones.clear();
        ok = zones.is_array() && !zones.empty();
        for (size_t i = 0; ok && i < zones.size(); ++i) {
            ok = zones[i].is_number_integer() && zones[i].get<long long>() >= 1 && zones[i].get<long long>() <= 100;
            if (ok) rewards.multiplierZones.push_back(zones[i].get<int>());
        }
        if (!ok) error = "multiplierZones: not a list of whole numbers from 1 to 100";
    }
    if (ok && json.contains("wonCoins")) {
        const platform::Json& coins = json["wonCoins"];
        ok = coins.is_object() && positiveInt(coins, "coinsToSpawn", rewards.flyInCoins, error) &&
             positiveFloat(coins, "spawnGap", rewards.flyInGap, error) &&
             positiveFloat(coins, "circleRadius", rewards.flyInRadius, error) &&
             positiveFloat(coins, "moveSpeed", rewards.flyInSpeed, error);
        // A bad value inside has already set its own message; only a wonCoins of the wrong type
        // arrives here without one.
        if (!ok && error.empty()) error = "wonCoins: not an object";
    }
    if (!ok) return board::Loaded<WinRewards>::failure(error);
    return {std::move(rewards), {}};
}

}  // namespace flow
