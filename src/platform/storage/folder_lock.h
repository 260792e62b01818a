// One game per data folder: an advisory lock (flock) on a file inside it, held for the whole run.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// The lock file's name inside the data folder.
inline constexpr const char* kDataFolderLockName = "watersort.lock";

class FolderLock {
public:
    enum class Result {
        Held,       // ours until the object goes (or the process ends, however it ends)
        InUse,      // another process holds it
        Unavailable // no lock could be taken here (locks unsupported, or the file is refused)
    };

    // `problem` says why when the result is not Held.
    static Result acquire(const std::filesystem::path& folder, std::unique_ptr<FolderLock>& lock,
                          std::string& problem);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace platform
