// Data folder to IndexedDB after every change (the page mounts it and loads it before main).
#include "frontend/web/web_store_sync.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <utility>

namespace frontend {
namespace {

// One sync at a time: a change during a sync is synced after it ends.
EM_JS(void, webSyncOut, (), {
    if (Module.watersortSyncing) { Module.watersortSyncAgain = true; return; }
    Module.watersortSyncing = true;
    const run = function() {
        FS.syncfs(false, function(error) {
            if (error) console.error("watersort: progress not saved to the browser's storage: " + error);
            if (Module.watersortSyncAgain) { Module.watersortSyncAgain = false; run(); return; }
            Module.watersortSyncing = false;
            Module.watersortSynced = (Module.watersortSynced || 0) + 1;
        });
    };
    run();
});

}  // namespace

WebStoreSync::WebStoreSync(std::filesystem::path dataFile) : file_(std::move(dataFile)), last_(signature()) {}

std::vector<std::int64_t> WebStoreSync::signature() const {
    std::vector<std::int64_t> sig;
    // SQLite's companions carry a commit before it reaches the file itself.
    for (const char* suffix : {"", "-wal", "-journal"}) {
        struct stat info{};
        const std::string path = file_.string() + suffix;
        if (stat(path.c_str(), &info) != 0) {
            sig.insert(sig.end(), {-1, -1, -1});
            continue;
        }
        sig.insert(sig.end(), {static_cast<std::int64_t>(info.st_size), static_cast<std::int64_t>(info.st_mtim.tv_sec),
                               static_cast<std::int64_t>(info.st_mtim.tv_nsec)});
    }
    return sig;
}

void WebStoreSync::afterFrame() {
    std::vector<std::int64_t> now = signature();
    if (now == last_) return;
    last_ = std::move(now);
    ++syncs_;
    webSyncOut();
}

}  // namespace frontend
