// Resource cache and loader lookup.
#include "platform/resources/resources.h"

#include "platform/services/log.h"

namespace platform {

// Serves assets from a cache keyed by path alone, so a path already cached under one type is
// refused for another. On a miss the longest matching prefix of the right type loads it, the
// earlier registration winning a tie. Failures are logged and not cached, so a later request tries
// again.
std::shared_ptr<const void> Resources::loadErased(std::string_view path, std::type_index type) {
    if (auto it = cache_.find(path); it != cache_.end()) {
        if (it->second.type == type) return it->second.asset;
        log_.error("Resource has another type=>" + std::string(path));
        return nullptr;
    }
    const LoaderEntry* best = nullptr;
    for (const auto& l : loaders_)
        if (l.type == type && path.starts_with(l.prefix) && (!best || l.prefix.size() > best->prefix.size()))
            best = &l;
    std::shared_ptr<const void> asset;
    if (best) {
        try {
            asset = best->load(path);
        } catch (const std::exception& e) {
            log_.error("Asset load exception=>" + std::string(e.what()));
            return nullptr;
        }
    }
    if (!asset) {
        log_.error("Resource not found=>" + std::string(path));
        return nullptr;
    }
    cache_.emplace(std::string(path), Entry{type, asset});
    return asset;
}

int Resources::releaseUnused() {
    ++releaseRequests_;
    int released = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of one means the cache is the sole owner, so erasing the entry frees the asset.
        if (it->second.asset.use_count() == 1) {
            it = cache_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

}  // namespace platform
