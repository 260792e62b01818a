// The shape shared by the fuzz targets of the content readers: text to a document, the document
// to one reader. A reader must never throw nor crash; its answer is thrown away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/storage/json.h"

namespace fuzz {

inline std::optional<platform::Json> documentOf(const std::uint8_t* data, std::size_t size) {
    return platform::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
}

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
