// The counters' maps to and from JSON, refusing a document of another shape.
#include "data/count_maps.h"

#include <cstdint>
#include <limits>

namespace data {
namespace {

void setWhy(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

// The type of the output picks the overload, so a map of flags takes only true and false; the
// number 1 or the text "true" is refused, not converted.
bool readValue(const platform::Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool readValue(const platform::Json& value, int& out) {
    if (!value.is_number_integer()) return false;
    // Unsigned values above the int range are refused too.
    if (value.is_number_unsigned()) {
        // nlohmann keeps a parsed non-negative integer as unsigned, so ordinary counts take this
        // path. The range test has to come before the cast: 2147483647 passes, while 2147483648 is
        // refused instead of turning into a negative count.
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(number);
        return true;
    }
    // Only integers stored as signed get here, which after a parse means the negative ones; they
    // are accepted down to -2147483648.
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(number);
    return true;
}

// All or nothing: the first value of the wrong kind drops the entries read so far, so a caller
// never gets half a map. An empty object is valid and gives an empty map.
template <typename Value>
std::optional<OrderedCounts<Value>> readFlat(const platform::Json& document, const char* kind,
                                                                  std::string* why) {
    if (!document.is_object()) {
        setWhy(why, std::string("not an object but ") + document.type_name());
        return std::nullopt;
    }
    OrderedCounts<Value> counts;
    for (const auto& [key, value] : document.items()) {
        Value read{};
        if (!readValue(value, read)) {
            setWhy(why, "\"" + key + "\" is not " + kind + " but " + platform::dumpJson(value));
            return std::nullopt;
        }
        // A parsed document's keys are unique.
        counts.append(key, read);
    }
    return counts;
}

}  // namespace

platform::Json toJson(const PeopleCounts& counts) {
    // Starts as an object, not the default null, so that an empty map is written as {} and can be
    // read back.
    platform::Json object = platform::Json::object();
    for (const auto& [key, value] : counts) platform::appendField(object, key, value);
    return object;
}

platform::Json toJson(const NumberCounts& counts) {
    platform::Json object = platform::Json::object();
    for (const auto& [key, value] : counts) platform::appendField(object, key, value);
    return object;
}

platform::Json toJson(const LabelCounts& counts) {
    platform::Json object = platform::Json::object();
    for (const auto& [key, labels] : counts) platform::appendField(object, key, toJson(labels));
    return object;
}

std::optional<PeopleCounts> readPeopleCounts(const platform::Json& document, std::string* why) {
    return readFlat<bool>(document, "true or false", why);
}

std::optional<NumberCounts> readNumberCounts(const platform::Json& document, std::string* why) {
    return readFlat<int>(document, "a whole number", why);
}

std::optional<LabelCounts> readLabelCounts(const platform::Json& document, std::string* why) {
    if (!document.is_object()) {
        setWhy(why, std::string("not an object but ") + document.type_name());
        return std::nullopt;
    }
    LabelCounts counts;
    for (const auto& [key, labels] : document.items()) {
        std::string inner;
        // The inner reason is kept apart so that the outer key can go in front of it: {"a": 5} is
        // refused with "a": not an object but number. One bad inner map refuses the whole
        // document.
        auto read = readNumberCounts(labels, &inner);
        if (!read) {
            setWhy(why, "\"" + key + "\": " + inner);
            return std::nullopt;
        }
        counts.append(key, std::move(*read));
    }
    return counts;
}

}  // namespace data
