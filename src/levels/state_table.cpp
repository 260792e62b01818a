// The block store and index of the solver's boards.
#include "levels/state_table.h"

#include <algorithm>
#include <bit>

namespace levels {

namespace {

// Blocks of about 64 KB: under malloc's mapping threshold, so small solves reuse the heap.
constexpr std::uint64_t kBlockBytes = 1 << 16;

}  // namespace

StateTable::StateTable(int words, std::uint64_t maxBytes) : words_(words), maxBytes_(maxBytes) {
    const std::uint64_t perBoard = static_cast<std::uint64_t>(words) * 8 + sizeof(std::uint32_t) + sizeof(std::uint16_t);
    // A block is at most an eighth of the budget, so a small budget still stores boards.
    const std::uint64_t blockBytes = std::max<std::uint64_t>(perBoard, std::min(kBlockBytes, maxBytes / 8));
    while ((std::uint64_t(2) << blockShift_) * perBoard <= blockBytes && blockShift_ < 20) ++blockShift_;
    blockMask_ = (1u << blockShift_) - 1;
    blockBytes_ = perBoard << blockShift_;
    // The index bits cover every board the budget could hold; the rest of each slot is a tag.
    const std::uint64_t most = maxBytes / perBoard + 2;
    indexBits_ = std::min(32, static_cast<int>(std::bit_width(most)));
    tagBits_ = 32 - indexBits_;
    indexMask_ = indexBits_ == 32 ? 0xFFFFFFFFu : (1u << indexBits_) - 1;
    // The index starts small enough for the smallest budgets to hold it.
    slots_.assign(maxBytes >= 1024 ? 16 : 2, 0);
}

bool StateTable::addBlock() {
    if (otherBytes_ + bytes() + blockBytes_ > maxBytes_) return false;
    auto block = std::make_unique<Block>();
    const std::size_t boards = std::size_t(1) << blockShift_;
    block->keys = std::make_unique_for_overwrite<std::uint64_t[]>(boards * static_cast<std::size_t>(words_));
    block->parents = std::make_unique_for_overwrite<std::uint32_t[]>(boards);
    block->pours = std::make_unique_for_overwrite<std::uint16_t[]>(boards);
    blocks_.push_back(std::move(block));
    return true;
}

}  // namespace levels
