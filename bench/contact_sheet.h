// The contact sheets' page (theme_sheet, skin_sheet): frames shrunk into a grid of cells on white,
// written as one PNG.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/png/png_writer.h"
#include "frontend/sdl/offscreen.h"

namespace bench {

class ContactSheet {
public:
    // `count` cells of frames `width` x `height`, each shown `shrink` times smaller, `columns` a row.
    ContactSheet(int width, int height, int shrink, int columns, int count)
        : shrink_(shrink), columns_(columns), cellW_(width / shrink), cellH_(height / shrink) {
        const int rows = (count + columns - 1) / columns;
        sheetW_ = columns * cellW_ + (columns + 1) * kGap;
        sheetH_ = rows * cellH_ + (rows + 1) * kGap;
        pixels_.assign(static_cast<size_t>(sheetW_) * sheetH_ * 4, 255);
    }

    // Cell `index` (row by row from 0) shows `image` from (x, y), the cell's size times the shrink.
    void place(int index, const frontend::Image& image, int x = 0, int y = 0) {
        const int x0 = kGap + (index % columns_) * (cellW_ + kGap), y0 = kGap + (index / columns_) * (cellH_ + kGap);
        // Each sheet pixel is the mean of the block it stands for.
        for (int cy = 0; cy < cellH_; ++cy)
            for (int cx = 0; cx < cellW_; ++cx)
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < shrink_; ++dy)
                        for (int dx = 0; dx < shrink_; ++dx)
                            sum += image.at(x + cx * shrink_ + dx, y + cy * shrink_ + dy)[c];
                    pixels_[(static_cast<size_t>(y0 + cy) * sheetW_ + x0 + cx) * 4 + c] =
                        static_cast<std::uint8_t>(sum / (shrink_ * shrink_));
                }
    }

    bool write(const std::string& path) const {
        if (frontend::writePng(path, sheetW_, sheetH_, pixels_)) return true;
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return false;
    }

private:
    static constexpr int kGap = 6;
    int shrink_, columns_, cellW_, cellH_, sheetW_ = 0, sheetH_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace bench
