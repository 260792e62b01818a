// JSON for the engine and the game: one document type that keeps field order, and safe helpers.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Field order is kept as written; the compact text forms of the game depend on it.
using Json = nlohmann::ordered_json;

// Bounds on a text before it becomes a document: a deeper one would exhaust the stack when the
// document is copied or destroyed, a larger one the memory.
struct JsonLimits {
    size_t maxBytes = size_t{64} << 20;
    int maxDepth = 256;
};

// Parses one JSON document, in time linear in its size however many keys an object has (a
// repeated key keeps its first place and takes the last value). Never throws: bad text, or text
// beyond the limits ("larger than 64 MB", "nested deeper than 256"), yields nullopt and, when
// asked, the reason.
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr, const JsonLimits& limits = {});

// Adds a field at the end of an object without looking for the key first (a lookup walks the
// object): only for a key known to be new, as when writing out a map's own keys.
void appendField(Json& object, std::string key, Json value);

// "64 MB", "1 MB" or "1000 bytes", for messages.
std::string byteSizeText(size_t bytes);

// Writes a document as text (compact when indent < 0). Never throws: text that is not valid
// UTF-8 is written with replacement characters instead of failing.
std::string dumpJson(const Json& document, int indent = -1);

}  // namespace platform
