// The solver's boards waiting to be expanded, by estimated length: one stack per length, kept in
// chunks taken from a shared pool, so a stack that empties gives its memory back to the others.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace levels {

class OpenList {
public:
    // `chunkEntries`: board numbers per chunk.
    explicit OpenList(std::uint32_t chunkEntries) : chunkEntries_(std::max<std::uint32_t>(chunkEntries, 4)) {}

    // False when a new chunk would pass `maxBytes` (the caller's memory budget for the list).
    bool push(int estimate, std::uint32_t board, std::uint64_t maxBytes) {
        if (static_cast<std::size_t>(estimate) >= stacks_.size()) stacks_.resize(static_cast<std::size_t>(estimate) + 1);
        Stack& stack = stacks_[static_cast<std::size_t>(estimate)];
        if (stack.chunks.empty() || stack.top == chunkEntries_) {
            if (free_.empty()) {
                if (bytes() + chunkEntries_ * sizeof(std::uint32_t) > maxBytes) return false;
                pool_.push_back(std::make_unique_for_overwrite<std::uint32_t[]>(chunkEntries_));
                free_.push_back(pool_.back().get());
            }
            stack.chunks.push_back(free_.back());
            free_.pop_back();
            stack.top = 0;
        }
        stack.chunks.back()[stack.top++] = board;
        lowest_ = std::min(lowest_, estimate);
        return true;
    }

    // The latest board of the lowest estimate; false when none is left.
    bool pop(int& estimate, std::uint32_t& board) {
        for (; lowest_ < static_cast<int>(stacks_.size()); ++lowest_) {
            Stack& stack = stacks_[static_cast<std::size_t>(lowest_)];
            if (stack.chunks.empty()) continue;
            board = stack.chunks.back()[--stack.top];
            if (stack.top == 0) {
                free_.push_back(stack.chunks.back());
                stack.chunks.pop_back();
                stack.top = stack.chunks.empty() ? 0 : chunkEntries_;
            }
            estimate = lowest_;
            return true;
        }
        return false;
    }

    std::uint64_t bytes() const { return pool_.size() * chunkEntries_ * sizeof(std::uint32_t); }

private:
    struct Stack {
        std::vector<std::uint32_t*> chunks;
        std::uint32_t top = 0;  // entries used in the last chunk
    };
    std::uint32_t chunkEntries_;
    std::vector<std::unique_ptr<std::uint32_t[]>> pool_;
    std::vector<std::uint32_t*> free_;
    std::vector<Stack> stacks_;
    int lowest_ = 0;
};

}  // namespace levels
