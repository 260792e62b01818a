// The shipped content with one file replaced by a fixture (or by text, or removed), in a directory
// of its own for the test's life.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace assets::testing {

class ContentCopy {
public:
    // `target` relative to the content directory, `fixture` to tests/assets/fixtures; none: as shipped.
    explicit ContentCopy(const std::string& target = "", const std::string& fixture = "") {
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() / ("watersort-assets-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::copy(WATERSORT_CONTENT_DIR, dir_, fs::copy_options::recursive);
        if (!target.empty())
            fs::copy_file(fs::path(WATERSORT_ASSET_FIXTURES_DIR) / fixture, dir_ / target,
                          fs::copy_options::overwrite_existing);
    }
    ~ContentCopy() { std::filesystem::remove_all(dir_); }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;
    std::string dir() const { return dir_.string(); }
    // `target` relative to the content directory.
    void write(const std::string& target, const std::string& text) const {
        std::ofstream(dir_ / target, std::ios::trunc) << text;
    }
    void remove(const std::string& target) const { std::filesystem::remove(dir_ / target); }

private:
    std::filesystem::path dir_;
};

}  // namespace assets::testing
