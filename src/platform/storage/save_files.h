// Save files: one JSON document stored under a text identifier.
#pragma once

#include "platform/storage/json.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SaveFiles {
public:
    virtual ~SaveFiles() = default;
    // True once the document is committed; it replaces any document under the same id.
    virtual bool save(std::string_view id, const Json& document) = 0;
    // nullopt when nothing is stored under id, or what is stored does not parse (logged).
    virtual std::optional<Json> load(std::string_view id) = 0;
    // False only when the store could not be changed; removing a missing id succeeds.
    virtual bool remove(std::string_view id) = 0;
    virtual bool has(std::string_view id) = 0;
};

// Keeps documents as text, like the file does, so both give back the same values.
class MemorySaveFiles final : public SaveFiles {
public:
    bool save(std::string_view id, const Json& document) override;
    std::optional<Json> load(std::string_view id) override;
    bool remove(std::string_view id) override;
    bool has(std::string_view id) override;

private:
    std::map<std::string, std::string, std::less<>> documents_;
};

}  // namespace platform
