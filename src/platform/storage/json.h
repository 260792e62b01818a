// JSON for the engine and the game: one document type that keeps field order, and safe helpers.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Field order is kept as written; the compact text forms of the game depend on it.
using Json = nlohmann::ordered_json;

// Parses one JSON document. Never throws: bad text yields nullopt and, when asked, the reason.
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr);

// Writes a document as text (compact when indent < 0). Never throws: text that is not valid
// UTF-8 is written with replacement characters instead of failing.
std::string dumpJson(const Json& document, int indent = -1);

}  // namespace platform
