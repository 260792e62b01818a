// The data folder's lock: flock goes with the process, so a killed game never leaves it stuck.
#include "platform/storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

FolderLock::Result FolderLock::acquire(const std::filesystem::path& folder, std::unique_ptr<FolderLock>& lock,
                                       std::string& problem) {
    const std::filesystem::path file = folder / kDataFolderLockName;
    // Close-on-exec matters: a child program inheriting the descriptor would keep the lock alive
    // after the game ended.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = "cannot open " + file.string() + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    int rc;
    do {
        // Without LOCK_NB the call would wait for the other holder instead of failing with
        // EWOULDBLOCK.
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            problem = "another watersort is running on the data folder " + folder.string();
            return Result::InUse;
        }
        problem = "cannot lock " + file.string() + ": " + std::strerror(error);
        return Result::Unavailable;
    }
    // The object now owns the descriptor; on the failing paths `lock` is left as it was.
    lock.reset(new FolderLock(fd));
    return Result::Held;
}

// Closing the descriptor releases the lock; the file itself stays in the folder.
FolderLock::~FolderLock() { ::close(fd_); }

}  // namespace platform
