// A* with canonical tube order, an arena of packed boards and an open-addressing table.
#include "levels/exact_solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>

namespace levels {

using board::BoardContents;
using board::Pour;
using board::TubeContents;

namespace {

// A tube packed into 23 bits: count in bits 0-2, slot i in bits 3 + 5i.
using Code = std::uint32_t;

Code encode(const TubeContents& tube) {
    Code code = static_cast<Code>(tube.count);
    for (int i = 0; i < tube.count; ++i) code |= static_cast<Code>(tube.slots[i] & 31) << (3 + 5 * i);
    return code;
}

TubeContents decode(Code code) {
    TubeContents tube;
    const int count = static_cast<int>(code & 7);
    for (int i = 0; i < count; ++i) tube.push(static_cast<board::ColorNumber>((code >> (3 + 5 * i)) & 31));
    return tube;
}

int countOf(Code code) { return static_cast<int>(code & 7); }
int colorAt(Code code, int i) { return static_cast<int>((code >> (3 + 5 * i)) & 31); }
int topOf(Code code) { return countOf(code) ? colorAt(code, countOf(code) - 1) : 0; }
int runOf(Code code) {
    const int n = countOf(code);
    if (n <= 1) return n;
    const int top = colorAt(code, n - 1);
    int run = 0;
    for (int i = n - 1; i >= 0 && colorAt(code, i) == top; --i) ++run;
    return run;
}
bool completeCode(Code code) { return countOf(code) == board::kTubeCapacity && runOf(code) == board::kTubeCapacity; }

// Moves `k` portions of the top of `from` onto `to`.
void pourCodes(Code& from, Code& to, int k) {
    const int color = topOf(from);
    const int nf = countOf(from), nt = countOf(to);
    from = (from & ~Code(7)) | Code(nf - k);
    from &= (Code(1) << (3 + 5 * (nf - k))) - 1;  // clear the slots that left
    for (int i = 0; i < k; ++i) to |= Code(color) << (3 + 5 * (nt + i));
    to = (to & ~Code(7)) | Code(nt + k);
}

int boundOf(const Code* codes, int n) {
    int bound = 0;
    std::array<int, 32> bottoms{};
    for (int t = 0; t < n; ++t) {
        const int count = countOf(codes[t]);
        if (!count) continue;
        int previous = colorAt(codes[t], 0);
        ++bottoms[static_cast<size_t>(previous)];
        for (int i = 1; i < count; ++i) {
            const int color = colorAt(codes[t], i);
            if (color != previous) ++bound;
            previous = color;
        }
    }
    for (const int b : bottoms) bound += b > 1 ? b - 1 : 0;
    return bound;
}

void sortCodes(Code* codes, int n) {
    for (int i = 1; i < n; ++i) {
        const Code v = codes[i];
        int j = i - 1;
        while (j >= 0 && codes[j] > v) {
            codes[j + 1] = codes[j];
            --j;
        }
        codes[j + 1] = v;
    }
}

std::uint64_t hashCodes(const Code* codes, int n) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < n; ++i) {
        h ^= codes[i];
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    return h;
}

class Search {
public:
    Search(int tubes, int goal, SolverBudget budget)
        : n_(tubes),
          goal_(goal),
          budget_(budget),
          storable_(budget.maxBytes / (4 * static_cast<std::uint64_t>(tubes) + kBytesPerStateBesidesBoard)) {
        table_.assign(1 << 16, kEmpty);
        while (blockShift_ > 0 && (std::uint64_t(1) << blockShift_) * static_cast<std::uint64_t>(tubes) > kCodesPerBlock)
            --blockShift_;
    }

    SolverResult run(const BoardContents& start) {
        began_ = std::chrono::steady_clock::now();
        std::vector<Code> first(static_cast<size_t>(n_));
        for (int t = 0; t < n_; ++t) first[static_cast<size_t>(t)] = encode(start[static_cast<size_t>(t)]);
        sortCodes(first.data(), n_);
        const std::uint32_t root = insert(first.data(), 0, kNone).first;
        push(root, boundOf(first.data(), n_), 0);

        SolverResult result;
        std::vector<Code> child(static_cast<size_t>(n_));
        while (true) {
            std::uint32_t state;
            int g;
            if (!pop(state, g)) {
                result.status = SolverResult::Status::NoSolution;
                break;
            }
            const Code* codes = at(state);
            if (completeCount(codes) >= goal_) {
                result.status = SolverResult::Status::Solved;
                result.fewestPours = g;
                result.solution = replay(start, state);
                break;
            }
            if (states() >= budget_.maxStates || spent()) break;
            expand(state, g, child);
            if (stopped_) break;
        }
        result.states = states();
        result.seconds = elapsed();
        return result;
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    // g and parent (6), two to four table slots (16), an open entry or two (8-16).
    static constexpr std::uint64_t kBytesPerStateBesidesBoard = 38;
    // About 100 µs of work between two clock reads (a read costs some 20 ns).
    static constexpr std::uint64_t kWorkPerClockRead = 1 << 16;
    // Boards are stored in blocks of about 64 KB that never move: growing one array would copy
    // every board stored, a pause the clock could not see coming. Kept under malloc's mapping
    // threshold, so small solves reuse the heap rather than map fresh pages.
    static constexpr std::uint64_t kCodesPerBlock = 1 << 14;

    double elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
    }

    // Work is counted in tube visits, so one check covers the same time on any board size.
    // Once spent, the search stops wherever it is.
    bool spent() {
        if (stopped_) return true;
        if (states() >= storable_) return stopped_ = true;
        if (work_ < nextClockRead_) return false;
        nextClockRead_ = work_ + kWorkPerClockRead;
        return stopped_ = elapsed() > budget_.maxSeconds;
    }

    std::uint64_t states() const { return g_.size(); }
    const Code* at(std::uint32_t state) const {
        return blocks_[state >> blockShift_].get() + static_cast<size_t>(state & ((1u << blockShift_) - 1)) * n_;
    }
    void store(const Code* codes) {
        const auto index = static_cast<std::uint32_t>(g_.size());
        if ((index & ((1u << blockShift_) - 1)) == 0)
            blocks_.push_back(std::make_unique_for_overwrite<Code[]>((size_t(1) << blockShift_) * static_cast<size_t>(n_)));
        std::copy(codes, codes + n_, blocks_.back().get() + static_cast<size_t>(index & ((1u << blockShift_) - 1)) * n_);
    }

    int completeCount(const Code* codes) const {
        int complete = 0;
        for (int t = 0; t < n_; ++t) complete += completeCode(codes[t]) ? 1 : 0;
        return complete;
    }

    // Finds or adds the board; returns its index and whether it is new.
    std::pair<std::uint32_t, bool> insert(const Code* codes, int g, std::uint32_t parent) {
        if (g_.size() * 2 >= table_.size()) grow();
        const size_t mask = table_.size() - 1;
        for (size_t slot = hashCodes(codes, n_) & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t existing = table_[slot];
            if (existing == kEmpty) {
                const auto index = static_cast<std::uint32_t>(g_.size());
                store(codes);
                g_.push_back(static_cast<std::uint16_t>(g));
                parent_.push_back(parent);
                table_[slot] = index;
                return {index, true};
            }
            if (std::equal(codes, codes + n_, at(existing))) return {existing, false};
        }
    }

    // A large rehash can outlast the time budget: then the old table, still half empty, stays
    // for the inserts left and the search stops.
    void grow() {
        if (stopped_) return;
        std::vector<std::uint32_t> bigger(table_.size() * 2, kEmpty);
        const size_t mask = bigger.size() - 1;
        for (std::uint32_t index = 0; index < g_.size(); ++index) {
            work_ += static_cast<std::uint64_t>(n_);
            if (spent()) return;
            size_t slot = hashCodes(at(index), n_) & mask;
            while (bigger[slot] != kEmpty) slot = (slot + 1) & mask;
            bigger[slot] = index;
        }
        table_.swap(bigger);
    }

    void push(std::uint32_t state, int f, int g) {
        if (static_cast<size_t>(f) >= open_.size()) open_.resize(static_cast<size_t>(f) + 1);
        open_[static_cast<size_t>(f)].push_back({state, static_cast<std::uint16_t>(g)});
        lowest_ = std::min(lowest_, f);
    }

    bool pop(std::uint32_t& state, int& g) {
        for (; lowest_ < static_cast<int>(open_.size()); ++lowest_) {
            auto& bucket = open_[static_cast<size_t>(lowest_)];
            while (!bucket.empty()) {
                const Entry entry = bucket.back();
                bucket.pop_back();
                if (entry.g != g_[entry.state]) continue;  // a shorter way was found since
                state = entry.state;
                g = entry.g;
                return true;
            }
        }
        return false;
    }

    void expand(std::uint32_t state, int g, std::vector<Code>& child) {
        const Code* here = at(state);  // blocks never move, so this stays valid while storing
        for (int i = 0; i < n_; ++i) {
            work_ += static_cast<std::uint64_t>(n_);
            if (spent()) return;
            const Code from = here[i];
            const int nf = countOf(from);
            if (nf == 0 || completeCode(from)) continue;
            if (i > 0 && here[i - 1] == from) continue;  // the same tube again
            const int run = runOf(from);
            const int top = topOf(from);
            for (int j = 0; j < n_; ++j) {
                if (i == j) continue;
                const Code to = here[j];
                const int nt = countOf(to);
                if (nt == board::kTubeCapacity) continue;
                if (j > 0 && here[j - 1] == to && j - 1 != i) continue;
                if (nt == 0) {
                    if (run == nf) continue;  // a pure tube into an empty one changes nothing
                } else if (topOf(to) != top) {
                    continue;
                }
                const int k = std::min(run, board::kTubeCapacity - nt);
                std::copy(here, here + n_, child.begin());
                pourCodes(child[static_cast<size_t>(i)], child[static_cast<size_t>(j)], k);
                sortCodes(child.data(), n_);
                const auto [index, fresh] = insert(child.data(), g + 1, state);
                // Copy, sort, hash, compare and bound: a few visits of each tube.
                work_ += 4 * static_cast<std::uint64_t>(n_);
                if (!fresh) {
                    if (g_[index] <= g + 1) continue;
                    g_[index] = static_cast<std::uint16_t>(g + 1);
                    parent_[index] = state;
                }
                push(index, g + 1 + boundOf(child.data(), n_), g + 1);
                if (spent()) return;
            }
        }
    }

    // The pours, on the board as given, that walk the chain of canonical boards to `goal`.
    std::vector<Pour> replay(const BoardContents& start, std::uint32_t goal) const {
        std::vector<std::uint32_t> chain;
        for (std::uint32_t s = goal; s != kNone; s = parent_[s]) chain.push_back(s);
        std::reverse(chain.begin(), chain.end());
        BoardContents board = start;
        std::vector<Pour> pours;
        std::vector<Code> codes(static_cast<size_t>(n_));
        for (size_t step = 1; step < chain.size(); ++step) {
            const Code* wanted = at(chain[step]);
            bool found = false;
            for (int i = 0; i < n_ && !found; ++i) {
                for (int j = 0; j < n_ && !found; ++j) {
                    BoardContents next = board;
                    if (board::applyPour(next, {i, j}) == 0) continue;
                    for (int t = 0; t < n_; ++t) codes[static_cast<size_t>(t)] = encode(next[static_cast<size_t>(t)]);
                    sortCodes(codes.data(), n_);
                    if (std::equal(codes.begin(), codes.end(), wanted)) {
                        pours.push_back({i, j});
                        board = std::move(next);
                        found = true;
                    }
                }
            }
        }
        return pours;
    }

    struct Entry {
        std::uint32_t state;
        std::uint16_t g;
    };

    int n_;
    int goal_;
    SolverBudget budget_;
    std::uint64_t storable_;  // states the memory budget holds
    std::chrono::steady_clock::time_point began_;
    std::uint64_t work_ = 0;
    std::uint64_t nextClockRead_ = kWorkPerClockRead;
    bool stopped_ = false;
    int blockShift_ = 20;  // states per block: 1 << blockShift_
    std::vector<std::unique_ptr<Code[]>> blocks_;
    std::vector<std::uint16_t> g_;
    std::vector<std::uint32_t> parent_;
    std::vector<std::uint32_t> table_;
    std::vector<std::vector<Entry>> open_;
    int lowest_ = 0;
};

}  // namespace

int lowerBound(const BoardContents& board) {
    std::vector<Code> codes;
    for (const TubeContents& tube : board) codes.push_back(encode(tube));
    return boundOf(codes.data(), static_cast<int>(codes.size()));
}

SolverResult solveExactly(const BoardContents& start, int colorsToSort, SolverBudget budget) {
    if (colorsToSort <= 0) {
        std::array<bool, 256> seen{};
        for (const TubeContents& tube : start)
            for (int i = 0; i < tube.count; ++i)
                if (!seen[tube.slots[i]]) {
                    seen[tube.slots[i]] = true;
                    ++colorsToSort;
                }
    }
    Search search(static_cast<int>(start.size()), colorsToSort, budget);
    return search.run(start);
}

}  // namespace levels
