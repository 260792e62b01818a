// Resources by path ("LevelPresets/Classic/Level 007", "Sprites/Star"): loaders registered by path
// prefix produce shared, cached assets; releaseUnused drops what nobody holds any more.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

class Log;

class Resources {
public:
    template <typename T>
    using Loader = std::function<std::shared_ptr<const T>(std::string_view path)>;

    explicit Resources(Log& log) : log_(log) {}

    // The longest matching prefix whose loader makes a T answers a load.
    template <typename T>
    void addLoader(std::string prefix, Loader<T> loader);

    // Cached after the first load. nullptr, with one log line, when nothing can load the path.
    template <typename T>
    std::shared_ptr<const T> load(std::string_view path);

    bool cached(std::string_view path) const { return cache_.find(path) != cache_.end(); }
    int cachedCount() const { return static_cast<int>(cache_.size()); }

    // Drops the cached assets only the cache still holds; returns how many went.
    int releaseUnused();
    // How many times releaseUnused was asked for (the game asks after big scene changes).
    int releaseRequests() const { return releaseRequests_; }

    // The content folder the game was installed from, for content read as files (panel
    // layouts); empty until then.
    void setContentDir(std::filesystem::path dir) { contentDir_ = std::move(dir); }
    const std::filesystem::path& contentDir() const { return contentDir_; }

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<const void> asset;
    };
    struct LoaderEntry {
        std::string prefix;
        std::type_index type;
        std::function<std::shared_ptr<const void>(std::string_view)> load;
    };
    std::shared_ptr<const void> loadErased(std::string_view path, std::type_index type);

    Log& log_;
    std::vector<LoaderEntry> loaders_;
    std::map<std::string, Entry, std::less<>> cache_;
    int releaseRequests_ = 0;
    std::filesystem::path contentDir_;
};

template <typename T>
void Resources::addLoader(std::string prefix, Loader<T> loader) {
    loaders_.push_back({std::move(prefix), typeid(T),
                        [loader = std::move(loader)](std::string_view path) -> std::shared_ptr<const void> {
                            return loader(path);
                        }});
}

template <typename T>
std::shared_ptr<const T> Resources::load(std::string_view path) {
    return std::static_pointer_cast<const T>(loadErased(path, typeid(T)));
}

}  // namespace platform
