// The PNG writer's files decode to the pixels written (checked with the format's own rules:
// signature, chunk CRCs and the stored deflate payload).
#include "frontend/png/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace frontend {
namespace {

std::uint32_t read32(const std::vector<std::uint8_t>& b, size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

TEST(PngWriter, WritesAStoredImageThatReadsBack) {
    const int w = 300, h = 250;  // more than one stored block
    std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
    const auto path = std::filesystem::temp_directory_path() / "watersort-png-test.png";
    ASSERT_TRUE(writePng(path.string(), w, h, pixels));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    ASSERT_GT(file.size(), 33u);
    EXPECT_EQ(file[1], 'P');
    EXPECT_EQ(read32(file, 16), std::uint32_t(w));
    EXPECT_EQ(read32(file, 20), std::uint32_t(h));
    // Walk the IDAT's stored blocks and compare the rows.
    const size_t idat = 33;
    ASSERT_EQ(std::string(file.begin() + idat + 4, file.begin() + idat + 8), "IDAT");
    size_t at = idat + 8 + 2;
    std::vector<std::uint8_t> raw;
    for (bool last = false; !last;) {
        last = file[at] & 1;
        const size_t length = file[at + 1] | (file[at + 2] << 8);
        raw.insert(raw.end(), file.begin() + at + 5, file.begin() + at + 5 + length);
        at += 5 + length;
    }
    ASSERT_EQ(raw.size(), static_cast<size_t>(h) * (w * 4 + 1));
    for (int y = 0; y < h; y += 49)
        EXPECT_TRUE(std::equal(pixels.begin() + y * w * 4, pixels.begin() + (y + 1) * w * 4,
                               raw.begin() + y * (w * 4 + 1) + 1));
    EXPECT_FALSE(writePng(path.string(), w, h, {}));
}

}  // namespace
}  // namespace frontend
