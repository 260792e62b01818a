// Reading the coin chest's and the gems bank's sections.
#include "economy/savings_content.h"

#include "flow/ui_manager.h"
#include "flow/win_rewards.h"
#include "platform/core/engine.h"
#include "platform/resources/resources.h"
#include "platform/services/log.h"

namespace economy {
namespace {

// A whole number from `min` to 1000000 under `key` of `section`.
bool wholeNumber(const platform::Json& section, const char* key, int min, int& out, std::string& error) {
    // On failure `out` keeps its value and `error` starts with the key, as in "stars: missing", so
    // a caller can put its section's name in front.
    if (!section.contains(key)) {
        error = std::string(key) + ": missing";
        return false;
    }
    const platform::Json& v = section[key];
    // The type is tested before the value is read, and the range is tested as long long before
    // narrowing to int. A fraction such as 2.5 or a quoted "50" is refused, not converted.
    if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > 1000000) {
        error = std::string(key) + ": not a whole number from " + std::to_string(min) + " to 1000000";
        return false;
    }
    out = v.get<int>();
    return true;
}

// The pointer leads into `economy`, so it is good only while that document lives.
const platform::Json* sectionOf(const platform::Json& economy, const char* name, std::string& error) {
    if (!economy.is_object() || !economy.contains(name) || !economy[name].is_object()) {
        error = std::string(name) + ": not an object";
        return nullptr;
    }
    return &economy[name];
}

// A picture count the panel can lay out.
constexpr int kMaxPictures = 60;

bool pictures(const platform::Json& section, int& out, std::string& error) {
    // The general check comes first, so a missing or non-whole count gets its own reason. A count
    // of 61 passes it and is already in `out` when the cap refuses it; callers must drop the value
    // on false.
    if (!wholeNumber(section, "pictures", 1, out, error)) return false;
    if (out > kMaxPictures) {
        error = "pictures: more than " + std::to_string(kMaxPictures);
        return false;
    }
    return true;
}

// Both loaders share this path: the reader is run on the rewards file, a failure is logged behind
// `line`, and the caller gets an empty optional instead of the struct's default numbers.
template <typename T>
std::optional<T> load(platform::Engine& engine, board::Loaded<T> (*reader)(const platform::Json&), const char* line) {
    const std::string file = (engine.resources().contentDir() / flow::UIManager::kRewardsFile).string();
    board::Loaded<T> loaded = board::readContentFile<T>(file, reader);
    if (!loaded) engine.log().error(line + loaded.error);
    return loaded.value;
}

}  // namespace

board::Loaded<CoinChestContent> readCoinChest(const platform::Json& economy) {
    std::string error;
    const platform::Json* section = sectionOf(economy, "coinChest", error);
    CoinChestContent chest;
    // The chain stops at the first failure, so `error` names just that key, and a null section is
    // never dereferenced. A chest without stars is refused as "coinChest.stars: missing".
    if (!section || !wholeNumber(*section, "stars", 1, chest.stars, error) ||
        !wholeNumber(*section, "coins", 1, chest.coins, error) || !pictures(*section, chest.pictures, error))
        return board::Loaded<CoinChestContent>::failure("coinChest." + error);
    return {chest, {}};
}

board::Loaded<GemsBankContent> readGemsBank(const platform::Json& economy) {
    std::string error;
    const platform::Json* section = sectionOf(economy, "gemsBank", error);
    GemsBankContent bank;
    if (!section || !wholeNumber(*section, "openAt", 1, bank.openAt, error) || !pictures(*section, bank.pictures, error))
        return board::Loaded<GemsBankContent>::failure("gemsBank." + error);
    // The cap is the one the win fills the bank up to.
    const board::Loaded<flow::WinRewards> rewards = flow::readWinRewards(economy);
    if (!rewards) return board::Loaded<GemsBankContent>::failure(rewards.error);
    bank.max = rewards.value->bankMax;
    // Equality is allowed, since a full bank then just reaches the mark: with a cap of 600, openAt
    // 600 is accepted and 601 refused.
    if (bank.openAt > bank.max)
        return board::Loaded<GemsBankContent>::failure("gemsBank.openAt: above bankMax, the bank would never open");
    return {bank, {}};
}

std::optional<CoinChestContent> loadCoinChest(platform::Engine& engine) {
    return load<CoinChestContent>(engine, readCoinChest, "Coin chest content broken=>");
}

std::optional<GemsBankContent> loadGemsBank(platform::Engine& engine) {
    return load<GemsBankContent>(engine, readGemsBank, "Gems bank content broken=>");
}

}  // namespace economy
