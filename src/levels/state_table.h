// The solver's boards: each a fixed number of 64-bit words, found again through an
// open-addressing index, with the pours that reached it and the board it came from.
//
// Boards are stored in blocks that never move (growing one array would copy every board, a pause
// the solver's clock could not see coming); the index is a power-of-two array of 32-bit slots,
// each the board's number with a few bits of its hash, so most misses never touch a board.
// Nothing is allocated past the memory budget: a board that would not fit is refused instead.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace levels {

class StateTable {
public:
    // `words`: 64-bit words per board.
    StateTable(int words, std::uint64_t maxBytes);

    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    // g is kept in 15 bits; the top bit marks a board already expanded.
    static constexpr std::uint16_t kMaxPours = 0x7FFF;

    // Inline: it runs once for every child a board has.
    static std::uint64_t hash(const std::uint64_t* key, int words) {
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(words);
        for (int w = 0; w < words; ++w) {
            h = (h ^ key[w]) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 29;
        }
        h *= 0x94D049BB133111EBull;
        return h ^ (h >> 32);
    }

    struct Found {
        std::uint32_t index = kNone;  // kNone: refused, the memory budget is spent
        bool fresh = false;
    };
    // Finds the board or stores it with `pours` and `parent`. `spent(work)` is asked while the
    // index grows, which visits every board, with the words hashed since it was last asked: when
    // it answers true the growth is left for later.
    template <class Spent>
    Found insert(const std::uint64_t* key, std::uint64_t hash, std::uint16_t pours, std::uint32_t parent, Spent&& spent);

    // Brings the index's slot for `hash` into the cache ahead of its insert.
    void prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }
    // Then the board that slot names, when its tag matches: a board met again is compared there.
    void prefetchBoard(std::uint64_t hash) const {
        const std::uint32_t value = slots_[hash & (slots_.size() - 1)];
        if (value != 0 && (value & ~indexMask_) == tagOf(hash)) __builtin_prefetch(key((value & indexMask_) - 1));
    }

    // Memory the caller holds beside the table, counted against the same budget.
    void setOtherBytes(std::uint64_t bytes) { otherBytes_ = bytes; }

    std::uint64_t size() const { return size_; }
    // Bytes held now: the blocks, the index.
    std::uint64_t bytes() const { return blockBytes_ * blocks_.size() + slots_.size() * sizeof(std::uint32_t); }

    const std::uint64_t* key(std::uint32_t index) const {
        return blocks_[index >> blockShift_]->keys.get() + static_cast<std::size_t>(index & blockMask_) * words_;
    }
    std::uint16_t pours(std::uint32_t index) const { return gOf(index) & kMaxPours; }
    bool expanded(std::uint32_t index) const { return (gOf(index) & ~kMaxPours) != 0; }
    void markExpanded(std::uint32_t index) { gOf(index) |= static_cast<std::uint16_t>(~kMaxPours); }
    std::uint32_t parent(std::uint32_t index) const { return blocks_[index >> blockShift_]->parents[index & blockMask_]; }
    void improve(std::uint32_t index, std::uint16_t pours, std::uint32_t parent) {
        gOf(index) = pours;
        blocks_[index >> blockShift_]->parents[index & blockMask_] = parent;
    }

private:
    struct Block {
        std::unique_ptr<std::uint64_t[]> keys;
        std::unique_ptr<std::uint32_t[]> parents;
        std::unique_ptr<std::uint16_t[]> pours;
    };

    std::uint16_t& gOf(std::uint32_t index) const { return blocks_[index >> blockShift_]->pours[index & blockMask_]; }
    bool addBlock();
    template <class Spent>
    bool grow(Spent&& spent);
    std::uint32_t tagOf(std::uint64_t hash) const {
        return tagBits_ ? static_cast<std::uint32_t>(hash >> (64 - tagBits_)) << indexBits_ : 0;
    }

    int words_;
    std::uint64_t maxBytes_;
    int blockShift_ = 0;
    std::uint32_t blockMask_ = 0;
    std::uint64_t blockBytes_ = 0;
    int indexBits_ = 32;
    int tagBits_ = 0;
    std::uint32_t indexMask_ = 0xFFFFFFFFu;
    std::uint64_t size_ = 0;
    std::uint64_t otherBytes_ = 0;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<std::uint32_t> slots_;  // 0: empty
};

template <class Spent>
StateTable::Found StateTable::insert(const std::uint64_t* key, std::uint64_t hash, std::uint16_t pours,
                                     std::uint32_t parent, Spent&& spent) {
    // Grown at seven tenths full: linear probing stays short, the tags keep misses off the boards.
    if ((size_ + 1) * 10 > slots_.size() * 7 && !grow(spent) && (size_ + 1) * 20 > slots_.size() * 19)
        return {};
    const std::size_t mask = slots_.size() - 1;
    const std::uint32_t tag = tagOf(hash);
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t value = slots_[slot];
        if (value == 0) {
            if (size_ >= indexMask_ - 1 || ((size_ & blockMask_) == 0 && !addBlock())) return {};
            const auto index = static_cast<std::uint32_t>(size_++);
            Block& block = *blocks_.back();
            const std::size_t at = index & blockMask_;
            std::copy(key, key + words_, block.keys.get() + at * static_cast<std::size_t>(words_));
            block.parents[at] = parent;
            block.pours[at] = pours;
            slots_[slot] = tag | (index + 1);
            return {index, true};
        }
        if ((value & ~indexMask_) != tag) continue;
        const std::uint32_t index = (value & indexMask_) - 1;
        const std::uint64_t* stored = this->key(index);
        bool same = true;
        for (int w = 0; w < words_ && same; ++w) same = stored[w] == key[w];
        if (same) return {index, false};
    }
}

template <class Spent>
bool StateTable::grow(Spent&& spent) {
    const std::size_t bigger = slots_.size() * 2;
    // The old index lives on while the new one fills.
    if (otherBytes_ + bytes() + bigger * sizeof(std::uint32_t) > maxBytes_) return false;
    std::vector<std::uint32_t> next(bigger, 0);
    const std::size_t mask = bigger - 1;
    for (std::uint32_t index = 0; index < size_; ++index) {
        // `spent` is told the work since its last call: 256 boards of `words_` words each.
        if ((index & 255) == 0 && spent(static_cast<std::uint64_t>(words_) * 256)) return false;
        const std::uint64_t h = hash(key(index), words_);
        std::size_t slot = h & mask;
        while (next[slot] != 0) slot = (slot + 1) & mask;
        next[slot] = tagOf(h) | (index + 1);
    }
    slots_.swap(next);
    return true;
}

}  // namespace levels
