// Reading the game's own screenshots back: its PNG files hold one zlib stream of stored blocks,
// so the rows come straight out without a decoder library.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace e2e {

// Turns a PNG screenshot into RGBA bytes, top row first, that tests can probe by coordinate.
// readScreenshot walks the chunks, joins the IDAT data, unwraps its stored blocks and drops each
// row's filter byte; at() then looks up one pixel. A missing or too short file gives a 0 by 0
// image, for which at() answers {-1, -1, -1}.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::array<int, 3> at(double x, double y) const {
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        if (ix < 0 || iy < 0 || ix >= width || iy >= height) return {-1, -1, -1};
        // Four bytes per pixel, row by row: in a 10 wide image (3, 2) starts at byte (2 * 10 + 3)
        // * 4 = 92.
        const size_t i = (static_cast<size_t>(iy) * width + ix) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

inline Pixels readScreenshot(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    Pixels image;
    const auto read32 = [&](size_t at) {
        return (std::uint32_t(file[at]) << 24) | (std::uint32_t(file[at + 1]) << 16) | (std::uint32_t(file[at + 2]) << 8) |
               file[at + 3];
    };
    // 45 bytes is the 8-byte signature, a 25-byte IHDR chunk and an empty 12-byte IEND.
    if (file.size() < 45) return image;
    std::vector<std::uint8_t> idat;
    for (size_t at = 8; at + 12 <= file.size();) {
        const size_t length = read32(at);
        const std::string type(file.begin() + static_cast<long>(at) + 4, file.begin() + static_cast<long>(at) + 8);
        if (type == "IHDR") {
            image.width = static_cast<int>(read32(at + 8));
            image.height = static_cast<int>(read32(at + 12));
        } else if (type == "IDAT") {
            idat.insert(idat.end(), file.begin() + static_cast<long>(at) + 8, file.begin() + static_cast<long>(at + 8 + length));
        }
        at += 12 + length;
    }
    std::vector<std::uint8_t> raw;
    // Starts past the 2-byte zlib header; each block has a flag byte, a little-endian length and
    // its complement.
    for (size_t at = 2; at + 5 <= idat.size();) {
        const bool last = idat[at] & 1;
        const size_t length = idat[at + 1] | (idat[at + 2] << 8);
        raw.insert(raw.end(), idat.begin() + static_cast<long>(at) + 5, idat.begin() + static_cast<long>(at + 5 + length));
        at += 5 + length;
        if (last) break;
    }
    const size_t stride = static_cast<size_t>(image.width) * 4 + 1;
    // Returns a new Pixels, since image already carries the size from IHDR but has no bytes behind
    // it.
    if (raw.size() < stride * image.height) return {};
    for (int y = 0; y < image.height; ++y)
        image.rgba.insert(image.rgba.end(), raw.begin() + static_cast<long>(y * stride + 1),
                          raw.begin() + static_cast<long>((y + 1) * stride));
    return image;
}

}  // namespace e2e
