// Reading the boxes' content.
#include "economy/box_content.h"

#include <algorithm>
#include <set>

#include "flow/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/resources/resources.h"
#include "platform/services/log.h"

namespace economy {
namespace {

// Also the ceiling for keysPerVisit and topUps, so a visit can't start with more keys than the
// panel could ever have boxes.
constexpr int kMaxBoxes = 9;
// Skin numbers run from 1 to this one, in both boxes' skin lists.
constexpr int kLastSkin = 36;

// An absent key succeeds and leaves `out` alone, so the default in the content struct stands. The
// value is compared as a long long before it is narrowed to int, so 5000000000 is refused instead
// of wrapping into range. A number written as 3.0 is refused too: it parses as floating point.
bool wholeNumber(const platform::Json& json, const char* key, int min, int max, int& out, std::string& error) {
    if (!json.contains(key)) return true;
    const platform::Json& v = json[key];
    if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max) {
        error = std::string(key) + ": not a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        return false;
    }
    out = v.get<int>();
    return true;
}

// The same contract as wholeNumber for fractional values, with both bounds included; a whole
// number such as 2 is accepted. The tests are negated comparisons, so a value that compares false
// with everything (NaN) fails as well.
bool number(const platform::Json& json, const char* key, double min, double max, double& out, std::string& error) {
    if (!json.contains(key)) return true;
    const platform::Json& v = json[key];
    if (!v.is_number() || !(v.get<double>() >= min) || !(v.get<double>() <= max)) {
        error = std::string(key) + ": not a number from " + std::to_string(min) + " to " + std::to_string(max);
        return false;
    }
    out = v.get<double>();
    return true;
}

// Unlike the single values, a list has no default: an absent key, an empty list or one bad entry
// is an error. After a failure `out` may hold the entries before the bad one, so a caller must
// drop it, as the readers here do by returning a failure.
bool wholeNumbers(const platform::Json& json, const char* key, int min, int max, std::vector<int>& out,
                  std::string& error) {
    const platform::Json* v = json.contains(key) ? &json[key] : nullptr;
    bool ok = v && v->is_array() && !v->empty();
    out.clear();
    for (size_t i = 0; ok && i < v->size(); ++i) {
        const platform::Json& n = (*v)[i];
        ok = n.is_number_integer() && n.get<long long>() >= min && n.get<long long>() <= max;
        if (ok) out.push_back(n.get<int>());
    }
    if (!ok)
        error = std::string(key) + ": not a list of whole numbers from " + std::to_string(min) + " to " +
                std::to_string(max);
    return ok;
}

// Skins given as prizes: each one once, so a draw among the locked ones never repeats one.
bool distinctSkins(const char* key, const std::vector<int>& skins, std::string& error) {
    // A set keeps one of each, so {3, 5, 3} shrinks from 3 entries to 2 and is refused.
    if (std::set<int>(skins.begin(), skins.end()).size() == skins.size()) return true;
    error = std::string(key) + ": a skin is listed twice";
    return false;
}

// section() writes this ending and load() looks for it to tell an absent section from a broken
// one, so both must use the same text.
constexpr const char* kMissing = ": missing";

// The pointer returned points into `economy` and is good only as long as that document lives. A
// document that is not an object at all is reported as a missing section.
const platform::Json* section(const platform::Json& economy, const char* name, std::string& error) {
    if (!economy.is_object() || !economy.contains(name)) {
        error = std::string(name) + kMissing;
        return nullptr;
    }
    if (!economy[name].is_object()) {
        error = std::string(name) + ": not an object";
        return nullptr;
    }
    return &economy[name];
}

// The reader does the checking; this adds the file path, the log line and the turn from a failure
// to nullopt. Only an error ending in, for example, "giftBoxes: missing" becomes a warning. A
// missing list inside the section reads "giftBoxes.prices: not a list..." and stays an error.
template <typename T>
std::optional<T> load(platform::Engine& engine, board::Loaded<T> (*reader)(const platform::Json&),
                      const char* refusal, const char* section) {
    const std::string file = (engine.resources().contentDir() / flow::UIManager::kRewardsFile).string();
    board::Loaded<T> loaded = board::readContentFile<T>(file, reader);
    if (loaded) return std::move(loaded.value);
    // Content without the section leaves the feature out on purpose; a broken one is a fault.
    if (loaded.error.ends_with(std::string(section) + kMissing))
        engine.log().warning(std::string(refusal) + loaded.error);
    else
        engine.log().error(std::string(refusal) + loaded.error);
    return std::nullopt;
}

}  // namespace

board::Loaded<GiftBoxContent> readGiftBoxes(const platform::Json& economy) {
    using Result = board::Loaded<GiftBoxContent>;
    std::string error;
    const platform::Json* json = section(economy, "giftBoxes", error);
    if (!json) return Result::failure(error);
    GiftBoxContent boxes;
    // The chain stops at the first failure, so `error` names the first bad key, and distinctSkins
    // only sees a list that was read in full.
    const bool ok = wholeNumber(*json, "boxes", 1, kMaxBoxes, boxes.boxes, error) &&
                    wholeNumbers(*json, "prices", 0, 1000000, boxes.prices, error) &&
                    wholeNumber(*json, "topRewardPercent", 0, 100, boxes.topRewardPercent, error) &&
                    wholeNumber(*json, "topRewardCoins", 0, 1000000, boxes.topRewardCoins, error) &&
                    wholeNumbers(*json, "topRewardSkins", 1, kLastSkin, boxes.topRewardSkins, error) &&
                    distinctSkins("topRewardSkins", boxes.topRewardSkins, error) &&
                    wholeNumber(*json, "keysPerVisit", 1, kMaxBoxes, boxes.keysPerVisit, error) &&
                    wholeNumber(*json, "topUps", 0, kMaxBoxes, boxes.topUps, error) &&
                    number(*json, "continueDelay", 0, 60, boxes.continueDelay, error) &&
                    wholeNumber(*json, "coinsToSpawn", 1, 100, boxes.coinsToSpawn, error);
    if (!ok) return Result::failure("giftBoxes." + error);
    // Each box is dealt a price of its own: fewer prices than boxes would leave one without.
    if (boxes.prices.size() < static_cast<size_t>(boxes.boxes))
        return Result::failure("giftBoxes.prices: fewer prices than boxes");
    return {std::move(boxes), {}};
}

board::Loaded<ProgressionBoxContent> readProgressionBox(const platform::Json& economy) {
    using Result = board::Loaded<ProgressionBoxContent>;
    std::string error;
    const platform::Json* json = section(economy, "progressionBox", error);
    if (!json) return Result::failure(error);
    ProgressionBoxContent box;
    // number() writes a double, so the float field goes through a local one. It starts from the
    // field's default, which comes back unchanged when the key is absent.
    double step = box.laterProgValue;
    // The lower bound of 0.001 keeps out a step of zero or less, which would never fill the box.
    const bool ok = wholeNumbers(*json, "skins", 1, kLastSkin, box.skins, error) &&
                    distinctSkins("skins", box.skins, error) && number(*json, "laterProgValue", 0.001, 1, step, error);
    if (!ok) return Result::failure("progressionBox." + error);
    box.laterProgValue = static_cast<float>(step);
    return {std::move(box), {}};
}

std::optional<GiftBoxContent> loadGiftBoxes(platform::Engine& engine) {
    return load(engine, readGiftBoxes, "Gift boxes refused, not offered=>", "giftBoxes");
}

std::optional<ProgressionBoxContent> loadProgressionBox(platform::Engine& engine) {
    return load(engine, readProgressionBox, "Progression box refused, not offered=>", "progressionBox");
}

}  // namespace economy
