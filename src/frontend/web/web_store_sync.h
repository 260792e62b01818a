// Keeps the browser's persistent storage (IndexedDB, mounted on the data folder) up to date: after
// a frame in which the player's data file changed, the folder is synced out. The preference store
// writes each commit at once, so a closed tab loses nothing committed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace frontend {

class WebStoreSync {
public:
    explicit WebStoreSync(std::filesystem::path dataFile);
    // Once a frame: cheap when nothing changed (a few stats of files in memory).
    void afterFrame();
    // Syncs started so far (for the page's own checks and the e2e test).
    int syncs() const { return syncs_; }

private:
    std::vector<std::int64_t> signature() const;

    std::filesystem::path file_;
    std::vector<std::int64_t> last_;
    int syncs_ = 0;
};

}  // namespace frontend
