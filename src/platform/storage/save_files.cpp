// Save files held in memory.
#include "platform/storage/save_files.h"

namespace platform {

bool MemorySaveFiles::save(std::string_view id, const Json& document) {
    auto it = documents_.find(id);
    // The text is a snapshot: later changes to the caller's document do not reach what is stored.
    if (it == documents_.end())
        documents_.emplace(std::string(id), dumpJson(document));
    else
        it->second = dumpJson(document);
    return true;
}

std::optional<Json> MemorySaveFiles::load(std::string_view id) {
    auto it = documents_.find(id);
    if (it == documents_.end()) return std::nullopt;
    // Parsed anew on each load under the default limits, so a stored text beyond them, or one that
    // is empty, gives nullopt.
    return parseJson(it->second);
}

bool MemorySaveFiles::remove(std::string_view id) {
    auto it = documents_.find(id);
    if (it != documents_.end()) documents_.erase(it);
    return true;
}

bool MemorySaveFiles::has(std::string_view id) { return documents_.find(id) != documents_.end(); }

}  // namespace platform
