// Whole-file reads, atomic whole-file writes and the data folder.
#include "platform/storage/files.h"

#include "platform/storage/json.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

std::optional<std::string> readTextFile(const fs::path& file, std::string* error, size_t maxBytes) {
    const auto refuse = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::error_code ec;
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) > maxBytes && !ec)
        return refuse("larger than " + byteSizeText(maxBytes));
    std::ifstream in(file, std::ios::binary);
    if (!in) return refuse("cannot be read");
    // Read in pieces rather than trusting the size on disk: a pipe or a growing file has none.
    std::string text;
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        const auto got = static_cast<size_t>(in.gcount());
        if (text.size() + got > maxBytes) return refuse("larger than " + byteSizeText(maxBytes));
        text.append(buffer, got);
    }
    if (in.bad()) return refuse("cannot be read");
    return text;
}

namespace {

bool writeAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A rename is only durable once the folder entry itself is synced.
void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeFileAtomically(const fs::path& file, std::string_view contents) {
    if (file.filename().empty()) return false;
    fs::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    std::string tmpl = (dir / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;

    // Keep the mode of the file being replaced; a new file is readable by others like any save.
    struct stat old {};
    ::fchmod(fd, ::stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

    bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(name.data(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(name.data());
        return false;
    }
    syncDirectory(dir);
    return true;
}

fs::path defaultDataDirectory() {
    return defaultDataDirectory([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    });
}

fs::path defaultDataDirectory(const EnvironmentLookup& lookup) {
    if (auto dir = lookup("WATERSORT_DATA_DIR"); dir && !dir->empty()) return fs::path(*dir);
    if (auto xdg = lookup("XDG_DATA_HOME"); xdg && !xdg->empty() && fs::path(*xdg).is_absolute())
        return fs::path(*xdg) / "watersort";
    std::optional<std::string> home = lookup("HOME");
    if (!home || home->empty()) {
        // No HOME (a service or a bare container): ask the password database.
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir && *found->pw_dir)
            home = std::string(found->pw_dir);
    }
    if (!home || home->empty()) return fs::path(".watersort");
    return fs::path(*home) / ".local" / "share" / "watersort";
}

}  // namespace platform
