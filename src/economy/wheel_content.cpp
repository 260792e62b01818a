// Reading the wheel's file.
#include "economy/wheel_content.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/resources/resources.h"
#include "platform/services/log.h"

namespace economy {
namespace {

// Turns the wheel's JSON into a WheelContent, checking field by field and stopping at the first
// bad one with a text that names it. loadWheel passes readWheel to the shared file reader, logs
// the error of a failed read and returns the optional value. The wheel is filled in a local and
// handed over only after the last check, so a failure carries a reason and no half-read table.
constexpr size_t kMaxSegments = 16;

// The spelling must match exactly, case included; an unknown name gives nullopt, which readWheel
// turns into a refusal.
std::optional<SpinItemName> kindOf(const std::string& name) {
    static const std::pair<const char*, SpinItemName> kinds[] = {
        {"gems", SpinItemName::gems},   {"coins", SpinItemName::coins}, {"undoMoves", SpinItemName::undoMoves},
        {"xtraTubes", SpinItemName::xtraTubes}, {"hints", SpinItemName::hints}, {"skips", SpinItemName::skips},
        {"spins", SpinItemName::spins}};
    for (const auto& [text, kind] : kinds)
        if (name == text) return kind;
    return std::nullopt;
}

// Both limits are included, and out is written only on success. A number with a decimal point,
// such as 3.0, is refused because it is not stored as an integer.
bool wholeIn(const platform::Json& object, const char* key, int min, int max, int& out) {
    if (!object.contains(key) || !object[key].is_number_integer()) return false;
    // Read wide first, so that a value too large for int meets the limits before it is narrowed.
    const long long v = object[key].get<long long>();
    if (v < min || v > max) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

board::Loaded<WheelContent> readWheel(const platform::Json& json) {
    using Result = board::Loaded<WheelContent>;
    if (!json.is_object()) return Result::failure("not an object");
    WheelContent wheel;
    if (!wholeIn(json, "rounds", 1, 20, wheel.rounds)) return Result::failure("rounds: not a whole number from 1 to 20");
    // The order of the tests matters: the key is known to exist, and to hold a number, before its
    // value is read.
    if (!json.contains("turnSeconds") || !json["turnSeconds"].is_number() || !(json["turnSeconds"].get<double>() > 0) ||
        json["turnSeconds"].get<double>() > 30)
        return Result::failure("turnSeconds: not a number above 0 and at most 30");
    wheel.rotaionTime = json["turnSeconds"].get<float>();
    if (!wholeIn(json, "pictures", 1, 20, wheel.pictures)) return Result::failure("pictures: not a whole number from 1 to 20");
    if (!json.contains("segments") || !json["segments"].is_array() || json["segments"].size() < 2 ||
        json["segments"].size() > kMaxSegments)
        return Result::failure("segments: not a list of 2 to " + std::to_string(kMaxSegments));
    double total = 0;
    for (const platform::Json& s : json["segments"]) {
        // Every earlier pass stored one segment or returned, so the size is this segment's index;
        // the third one is reported as segments[2].
        const std::string at = "segments[" + std::to_string(wheel.spinItems.size()) + "].";
        if (!s.is_object()) return Result::failure(at + ": not an object");
        SpinItem item;
        const std::optional<SpinItemName> kind =
            s.contains("item") && s["item"].is_string() ? kindOf(s["item"].get<std::string>()) : std::nullopt;
        if (!kind) return Result::failure(at + "item: not a prize kind");
        item.itemName = *kind;
        if (!wholeIn(s, "quantity", 1, 1000000, item.quantity)) return Result::failure(at + "quantity: not a whole number from 1 to 1000000");
        if (!s.contains("weight") || !s["weight"].is_number() || !std::isfinite(s["weight"].get<double>()))
            return Result::failure(at + "weight: not a number");
        if (s["weight"].get<double>() < 0) return Result::failure(at + "weight: negative");
        if (s["weight"].get<double>() > 1e6) return Result::failure(at + "weight: above 1000000");
        item.percentage = s["weight"].get<float>();
        // Adds the stored float and not the JSON double, so a weight too tiny for a float counts
        // as the zero it has become.
        total += item.percentage;
        if (!s.contains("sprite") || !s["sprite"].is_string()) return Result::failure(at + "sprite: not a text");
        item.itemSp = s["sprite"].get<std::string>();
        // The colour is optional; without it the text stays empty.
        if (s.contains("color")) {
            if (!s["color"].is_string()) return Result::failure(at + "color: not a text");
            item.color = s["color"].get<std::string>();
        }
        wheel.spinItems.push_back(std::move(item));
    }
    // Single zeros are fine: weights 0, 5 and 5 sum to 10 and pass.
    if (!(total > 0)) return Result::failure("segments: the weights sum to zero, nothing could be drawn");
    return {std::move(wheel), {}};
}

std::optional<WheelContent> loadWheel(platform::Engine& engine) {
    const std::string file = (engine.resources().contentDir() / kWheelFile).string();
    board::Loaded<WheelContent> loaded = board::readContentFile<WheelContent>(file, readWheel);
    if (!loaded) engine.log().error("Wheel content broken=>" + loaded.error);
    return loaded.value;
}

}  // namespace economy
