// PNG files from 8-bit RGBA pixels, with no library: stored (uncompressed) deflate blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

// Rows top first, four bytes a pixel (R, G, B, A). False when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace frontend
