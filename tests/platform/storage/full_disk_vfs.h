// A SQLite file layer over the real one whose writes fail with SQLITE_FULL, and whose shared
// memory cannot grow, while `full` is set: a full disk without filling one. One chosen read can
// fail with an I/O error too. Installed as the
// default for the object's lifetime.
#pragma once

#include <sqlite3.h>

namespace platform::testing {

// Puts a copy of the default VFS in its place, so connections opened without naming a VFS pass
// through open. That wraps each real file and hands SQLite a method table which forwards to it,
// with xRead, xWrite and xShmMap consulting the static switches first. SQLite calls plain function
// pointers, so switches, counter and tables are one shared static state. Only one object may live
// at a time: a second would find vfs_ as the default and open would call itself.
class FullDisk {
public:
    FullDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "watersort-full-disk";
        // SQLite allocates this many bytes per file, so the block must hold a File and then the
        // real VFS's own file structure.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &open;
        // The copied link belongs to the real VFS's place in SQLite's list; registering sets a new
        // one.
        vfs_.pNext = nullptr;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // The switches are static, so they are reset here or they would reach the next test in the
    // process.
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        full = false;
        failRead = reads = 0;
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Read at each call, so it can change while files are open.
    static inline bool full = false;
    // The read numbered `failRead` (counted in `reads` from 0, over every file) fails with an
    // I/O error, as one bad moment of a flaky disk would; 0 fails none.
    static inline long failRead = 0;
    // Counted up before the comparison: from 0 with `failRead` 2, the first read passes, the
    // second fails and the third passes again.
    static inline long reads = 0;

private:
    // base must stay first, since SQLite's sqlite3_file pointer is cast back to File.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        // Null methods tell SQLite there is nothing to close, which holds if the real open sets
        // none.
        file->base.pMethods = nullptr;
        int rc = real_->xOpen(real_, name, file->real, flags, outFlags);
        // Tests the methods and not rc, because a failed open that set methods still gets an
        // xClose.
        if (file->real->pMethods) {
            // Copying keeps iVersion, which tells SQLite which of the later methods exist.
            methods_ = *file->real->pMethods;
            methods_.xClose = [](sqlite3_file* x) { return inner(x)->pMethods->xClose(inner(x)); };
            methods_.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) {
                if (++reads == failRead) return SQLITE_IOERR_READ;
                return inner(x)->pMethods->xRead(inner(x), b, n, o);
            };
            methods_.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) {
                return full ? SQLITE_FULL : inner(x)->pMethods->xWrite(inner(x), b, n, o);
            };
            methods_.xTruncate = [](sqlite3_file* x, sqlite3_int64 n) {
                return inner(x)->pMethods->xTruncate(inner(x), n);
            };
            methods_.xSync = [](sqlite3_file* x, int flags) { return inner(x)->pMethods->xSync(inner(x), flags); };
            methods_.xFileSize = [](sqlite3_file* x, sqlite3_int64* n) {
                return inner(x)->pMethods->xFileSize(inner(x), n);
            };
            methods_.xLock = [](sqlite3_file* x, int l) { return inner(x)->pMethods->xLock(inner(x), l); };
            methods_.xUnlock = [](sqlite3_file* x, int l) { return inner(x)->pMethods->xUnlock(inner(x), l); };
            methods_.xCheckReservedLock = [](sqlite3_file* x, int* r) {
                return inner(x)->pMethods->xCheckReservedLock(inner(x), r);
            };
            methods_.xFileControl = [](sqlite3_file* x, int op, void* a) {
                return inner(x)->pMethods->xFileControl(inner(x), op, a);
            };
            methods_.xSectorSize = [](sqlite3_file* x) { return inner(x)->pMethods->xSectorSize(inner(x)); };
            methods_.xDeviceCharacteristics = [](sqlite3_file* x) {
                return inner(x)->pMethods->xDeviceCharacteristics(inner(x));
            };
            methods_.xShmMap = [](sqlite3_file* x, int pg, int sz, int ext, void volatile** p) {
                // Only growth is refused; mapping regions that already exist still reaches the
                // real file.
                if (full && ext) return SQLITE_IOERR_SHMSIZE;
                return inner(x)->pMethods->xShmMap(inner(x), pg, sz, ext, p);
            };
            methods_.xShmLock = [](sqlite3_file* x, int o, int n, int flags) {
                return inner(x)->pMethods->xShmLock(inner(x), o, n, flags);
            };
            methods_.xShmBarrier = [](sqlite3_file* x) { inner(x)->pMethods->xShmBarrier(inner(x)); };
            methods_.xShmUnmap = [](sqlite3_file* x, int d) { return inner(x)->pMethods->xShmUnmap(inner(x), d); };
            methods_.xFetch = [](sqlite3_file* x, sqlite3_int64 o, int n, void** p) {
                return inner(x)->pMethods->xFetch(inner(x), o, n, p);
            };
            methods_.xUnfetch = [](sqlite3_file* x, sqlite3_int64 o, void* p) {
                return inner(x)->pMethods->xUnfetch(inner(x), o, p);
            };
            file->base.pMethods = &methods_;
        }
        return rc;
    }

    static inline sqlite3_vfs* real_ = nullptr;
    // SQLite keeps the pointer it is given, so this needs static storage.
    static inline sqlite3_vfs vfs_{};
    static inline sqlite3_io_methods methods_{};
};

}  // namespace platform::testing
