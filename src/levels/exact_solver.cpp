// A* over packed canonical boards: tube numbers sorted into a few words, pours as table look-ups,
// the bound updated from the two tubes a pour changes.
#include "levels/exact_solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <utility>

#include "levels/open_list.h"
#include "levels/state_table.h"

namespace levels {

using board::BoardContents;
using board::kTubeCapacity;
using board::Pour;
using board::TubeContents;

namespace {

using Id = TubeAlphabet::Id;
constexpr int kColors = kMaxSolverColor + 1;

// Packing with the width fixed at compile time: the inner loops unroll into shifts by constants.
template <int Bits>
void packFixed(const Id* ids, std::uint64_t* key, int n, int words) {
    constexpr int kPer = 64 / Bits;
    int t = 0;
    for (int w = 0; w < words; ++w, t += kPer) {
        std::uint64_t word = 0;
        if (t + kPer <= n) {
            for (int s = 0; s < kPer; ++s) word |= static_cast<std::uint64_t>(ids[t + s]) << (s * Bits);
        } else {
            for (int s = 0; t + s < n; ++s) word |= static_cast<std::uint64_t>(ids[t + s]) << (s * Bits);
        }
        key[w] = word;
    }
}

template <int Bits>
void unpackFixed(const std::uint64_t* key, Id* ids, int n, int words) {
    constexpr int kPer = 64 / Bits;
    constexpr std::uint64_t kMask = (std::uint64_t(1) << Bits) - 1;
    int t = 0;
    for (int w = 0; w < words; ++w, t += kPer) {
        const std::uint64_t word = key[w];
        if (t + kPer <= n) {
            for (int s = 0; s < kPer; ++s) ids[t + s] = static_cast<Id>((word >> (s * Bits)) & kMask);
        } else {
            for (int s = 0; t + s < n; ++s) ids[t + s] = static_cast<Id>((word >> (s * Bits)) & kMask);
        }
    }
}

using PackFn = void (*)(const Id*, std::uint64_t*, int, int);
using UnpackFn = void (*)(const std::uint64_t*, Id*, int, int);

template <std::size_t... B>
constexpr std::array<PackFn, sizeof...(B)> packers(std::index_sequence<B...>) {
    return {packFixed<static_cast<int>(B) + 1>...};
}
template <std::size_t... B>
constexpr std::array<UnpackFn, sizeof...(B)> unpackers(std::index_sequence<B...>) {
    return {unpackFixed<static_cast<int>(B) + 1>...};
}
// Widths 1 to 32 bits: tube numbers of boards up to millions of tubes.
constexpr auto kPackers = packers(std::make_index_sequence<32>());
constexpr auto kUnpackers = unpackers(std::make_index_sequence<32>());

class Search {
public:
    Search(const BoardContents& start, const TubeAlphabet& alphabet, int goal, SolverBudget budget)
        : start_(start),
          tubes_(alphabet),
          n_(static_cast<int>(start.size())),
          goal_(goal),
          budget_(budget),
          bits_(std::max(1, static_cast<int>(std::bit_width(alphabet.size() - 1)))),
          perWord_(64 / bits_),
          words_(std::max(1, (n_ + perWord_ - 1) / perWord_)),
          pack_(kPackers[static_cast<std::size_t>(bits_) - 1]),
          unpack_(kUnpackers[static_cast<std::size_t>(bits_) - 1]),
          table_(words_, budget.maxBytes),
          open_(static_cast<std::uint32_t>(std::min<std::uint64_t>(1024, budget.maxBytes / 4096))) {
        std::array<int, kColors> portions{};
        int total = 0;
        for (const TubeContents& tube : start)
            for (int i = 0; i < tube.count; ++i) ++portions[tube.slots[i]], ++total;
        // The bound counts on every portion ending in a complete tube: each colour fills
        // portions / 4 tubes, and no fewer tubes than that may keep it at the bottom.
        useBound_ = total % kTubeCapacity == 0 && goal_ * kTubeCapacity >= total;
        for (int c = 0; c < kColors; ++c) {
            useBound_ = useBound_ && portions[c] % kTubeCapacity == 0;
            allowed_[c] = portions[c] / kTubeCapacity;
        }
        ids_.resize(static_cast<std::size_t>(n_));
        next_.resize(static_cast<std::size_t>(n_));
        rest_.resize(static_cast<std::size_t>(n_));
        child_.resize(static_cast<std::size_t>(n_));
        batch_.resize(kBatch * static_cast<std::size_t>(words_));
    }

    SolverResult run() {
        began_ = std::chrono::steady_clock::now();
        SolverResult result;
        std::vector<std::uint64_t> root(static_cast<std::size_t>(words_));
        keyOf(start_, root.data());
        const auto first = table_.insert(root.data(), StateTable::hash(root.data(), words_), 0, StateTable::kNone,
                                         [](std::uint64_t) { return false; });
        if (first.index == StateTable::kNone || !open_.push(estimateOf(root.data()), first.index, roomLeft())) {
            finish(result);
            return result;
        }
        table_.setOtherBytes(open_.bytes());
        while (true) {
            int f = 0;
            std::uint32_t state = 0;
            if (!open_.pop(f, state)) {
                result.status = SolverResult::Status::NoSolution;
                break;
            }
            if (table_.expanded(state)) continue;  // reached again by a shorter way, already expanded
            const int g = table_.pours(state);
            unpack(table_.key(state), ids_.data());
            if (table_.size() >= budget_.maxStates || spent()) {
                if (completeCount() < goal_) break;
            } else {
                table_.markExpanded(state);
                if (!expand(state, g) && !stopped_) continue;
                if (stopped_) break;
            }
            result.status = SolverResult::Status::Solved;
            result.fewestPours = g;
            result.solution = replay(state);
            break;
        }
        finish(result);
        return result;
    }

private:
    // About 100 µs of work between two clock reads (a read costs some 20 ns).
    static constexpr std::uint64_t kWorkPerClockRead = 1 << 16;
    // Children generated ahead of their inserts, so their index slots are fetched meanwhile.
    static constexpr std::size_t kBatch = 8;

    struct Child {
        std::uint64_t hash;
        int bound;
    };

    // The memory budget the open list may still take: what the stored boards leave of it.
    std::uint64_t roomLeft() const { return budget_.maxBytes > table_.bytes() ? budget_.maxBytes - table_.bytes() : 0; }

    void finish(SolverResult& result) const {
        result.states = table_.size();
        result.bytes = table_.bytes() + open_.bytes();
        result.seconds = elapsed();
    }

    double elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
    }

    // Work is counted in tube visits, so one check covers the same time on any board size.
    // Once spent, the search stops wherever it is.
    bool spent() {
        if (stopped_) return true;
        if (work_ < nextClockRead_) return false;
        nextClockRead_ = work_ + kWorkPerClockRead;
        return stopped_ = elapsed() > budget_.maxSeconds;
    }

    // The board's tube numbers, sorted and packed.
    void keyOf(const BoardContents& board, std::uint64_t* key) const {
        std::vector<Id> ids;
        for (const TubeContents& tube : board) ids.push_back(tubes_.idOf(tube));
        std::sort(ids.begin(), ids.end());
        packIds(ids.data(), key);
    }

    void unpack(const std::uint64_t* key, Id* ids) const { unpack_(key, ids, n_, words_); }

    int completeCount() const {
        int complete = 0;
        for (int t = 0; t < n_; ++t) complete += tubes_[ids_[static_cast<std::size_t>(t)]].complete ? 1 : 0;
        return complete;
    }

    int excess(int color, int bottoms) const { return std::max(0, bottoms - allowed_[color]); }

    // The bound of a packed board (for the root only; children update theirs).
    int estimateOf(const std::uint64_t* key) {
        unpack(key, ids_.data());
        int bottoms[kColors] = {};
        int bound = 0;
        for (int t = 0; t < n_; ++t) {
            const TubeAlphabet::Tube& tube = tubes_[ids_[static_cast<std::size_t>(t)]];
            bound += tube.changes;
            if (tube.count) ++bottoms[tube.bottom];
        }
        for (int c = 0; c < kColors; ++c) bound += excess(c, bottoms[c]);
        return useBound_ ? bound : 0;
    }

    // The children of the board in ids_, `g` pours from the start; true instead when the board
    // is won (then it has none).
    bool expand(std::uint32_t state, int g) {
        // The bound's parts, and the receivers by top colour in lists, each content once: equal
        // tubes are one receiver.
        int bottoms[kColors] = {};
        int head[kColors];
        std::fill(head, head + kColors, -1);
        int changes = 0, over = 0, complete = 0;
        for (int t = n_ - 1; t >= 0; --t) {
            const Id id = ids_[static_cast<std::size_t>(t)];
            const TubeAlphabet::Tube& tube = tubes_[id];
            changes += tube.changes;
            complete += tube.complete ? 1 : 0;
            if (tube.count && ++bottoms[tube.bottom] > allowed_[tube.bottom]) ++over;
            if (tube.count > 0 && tube.count < kTubeCapacity && (t == 0 || ids_[static_cast<std::size_t>(t) - 1] != id)) {
                next_[static_cast<std::size_t>(t)] = head[tube.top];
                head[tube.top] = t;
            }
        }
        if (complete >= goal_) return true;
        if (g + 1 > StateTable::kMaxPours) {
            stopped_ = true;
            return false;
        }
        // The empty tube sorts first: packed code 0 is number 0.
        const bool anyEmpty = n_ > 0 && tubes_[ids_[0]].count == 0;

        batched_ = 0;
        for (int i = 0; i < n_; ++i) {
            const Id x = ids_[static_cast<std::size_t>(i)];
            if (i > 0 && ids_[static_cast<std::size_t>(i) - 1] == x) continue;  // the same tube again
            const TubeAlphabet::Tube& from = tubes_[x];
            if (from.count == 0 || from.complete) continue;
            work_ += static_cast<std::uint64_t>(n_);
            if (spent()) return false;
            const int color = from.top;
            // The receivers: the empty tube first, unless this is a one-colour tube that poured
            // whole into it would only swap places with it, then the list of its top colour.
            bool toEmpty = anyEmpty && from.run != from.count;
            for (int j = head[color]; toEmpty || j >= 0;) {
                int to = 0;
                if (toEmpty) {
                    toEmpty = false;
                } else {
                    to = j;
                    j = next_[static_cast<std::size_t>(j)];
                }
                if (to == i) {
                    // Onto its twin, when the same tube stands twice.
                    if (i + 1 == n_ || ids_[static_cast<std::size_t>(i) + 1] != x) continue;
                    to = i + 1;
                }
                const Id y = ids_[static_cast<std::size_t>(to)];
                const TubeAlphabet::Tube& into = tubes_[y];
                const int k = std::min<int>(from.run, kTubeCapacity - into.count);
                const Id x2 = from.lifted[k];
                const Id y2 = into.count ? into.topped[k] : tubes_.filled(color, k);
                int bound = 0;
                if (useBound_) {
                    const TubeAlphabet::Tube& after = tubes_[x2];
                    bound = changes - from.changes - into.changes + after.changes + tubes_[y2].changes + over;
                    // Emptied: one bottom less of its colour; filled from empty: one more.
                    if (after.count == 0 && bottoms[from.bottom] > allowed_[from.bottom]) --bound;
                    if (into.count == 0 && bottoms[color] + (after.count == 0 && from.bottom == color ? -1 : 0) >= allowed_[color])
                        ++bound;
                }
                std::uint64_t* key = batch_.data() + batched_ * static_cast<std::size_t>(words_);
                packChild(i, to, x2, y2, key);
                const std::uint64_t hash = StateTable::hash(key, words_);
                table_.prefetch(hash);
                children_[batched_++] = {hash, bound};
                work_ += static_cast<std::uint64_t>(n_ + words_);
                if (batched_ == kBatch) {
                    flush(state, g);
                    if (stopped_ || spent()) return false;
                }
            }
        }
        flush(state, g);
        return false;
    }

    // ids_ with tube i turned into x2 and tube j into y2, sorted again, packed into `key`: the
    // untouched tubes are copied in runs around the places of the two new numbers.
    void packChild(int i, int j, Id x2, Id y2, std::uint64_t* key) {
        const Id* ids = ids_.data();
        const int a = std::min(i, j), b = std::max(i, j);
        const Id low = std::min(x2, y2), high = std::max(x2, y2);
        // The n - 2 untouched tubes, still sorted.
        Id* rest = rest_.data();
        Id* out = rest;
        for (int t = 0; t < a; ++t) *out++ = ids[t];
        for (int t = a + 1; t < b; ++t) *out++ = ids[t];
        for (int t = b + 1; t < n_; ++t) *out++ = ids[t];
        const int m = n_ - 2;
        const int atLow = static_cast<int>(std::lower_bound(rest, rest + m, low) - rest);
        const int atHigh = static_cast<int>(std::lower_bound(rest + atLow, rest + m, high) - rest);
        Id* child = child_.data();
        std::copy(rest, rest + atLow, child);
        child[atLow] = low;
        std::copy(rest + atLow, rest + atHigh, child + atLow + 1);
        child[atHigh + 1] = high;
        std::copy(rest + atHigh, rest + m, child + atHigh + 2);
        packIds(child, key);
    }

    void packIds(const Id* ids, std::uint64_t* key) const { pack_(ids, key, n_, words_); }

    void flush(std::uint32_t state, int g) {
        const auto pours = static_cast<std::uint16_t>(g + 1);
        const auto spentNow = [this](std::uint64_t work) {
            work_ += work;
            return spent();
        };
        for (std::size_t c = 0; c < batched_; ++c) table_.prefetchBoard(children_[c].hash);
        for (std::size_t c = 0; c < batched_ && !stopped_; ++c) {
            const std::uint64_t* key = batch_.data() + c * static_cast<std::size_t>(words_);
            const StateTable::Found found = table_.insert(key, children_[c].hash, pours, state, spentNow);
            if (found.index == StateTable::kNone) {
                stopped_ = true;  // the memory budget is spent
                break;
            }
            if (!found.fresh) {
                if (table_.expanded(found.index) || table_.pours(found.index) <= pours) continue;
                table_.improve(found.index, pours, state);
            }
            if (!open_.push(g + 1 + children_[c].bound, found.index, roomLeft())) stopped_ = true;
            table_.setOtherBytes(open_.bytes());
        }
        batched_ = 0;
    }

    // The pours, on the board as given, that walk the chain of canonical boards to `goal`: each
    // step tries the pours the rules allow on the real board and keeps the one whose packed
    // board is the next in the chain.
    std::vector<Pour> replay(std::uint32_t goal) {
        std::vector<std::uint32_t> chain;
        for (std::uint32_t s = goal; s != StateTable::kNone; s = table_.parent(s)) chain.push_back(s);
        std::reverse(chain.begin(), chain.end());
        BoardContents board = start_;
        std::vector<Id> placed(static_cast<std::size_t>(n_));  // tube numbers where the tubes stand
        for (int t = 0; t < n_; ++t) placed[static_cast<std::size_t>(t)] = tubes_.idOf(board[static_cast<std::size_t>(t)]);
        std::vector<Pour> pours;
        std::vector<std::uint64_t> key(static_cast<std::size_t>(words_));
        const auto sortedPlace = [this](Id id, int skip) {
            int at = static_cast<int>(std::lower_bound(ids_.begin(), ids_.end(), id) - ids_.begin());
            return at == skip ? at + 1 : at;  // equal tubes: the next one stands for the second
        };
        for (std::size_t step = 1; step < chain.size(); ++step) {
            const std::uint64_t* wanted = table_.key(chain[step]);
            ids_ = placed;
            std::sort(ids_.begin(), ids_.end());
            bool found = false;
            for (int i = 0; i < n_ && !found; ++i) {
                for (int j = 0; j < n_ && !found; ++j) {
                    const int k = board::portionsToPour(board, {i, j});
                    if (k == 0) continue;
                    const Id x = placed[static_cast<std::size_t>(i)], y = placed[static_cast<std::size_t>(j)];
                    const Id x2 = tubes_[x].lifted[k];
                    const Id y2 = tubes_[y].count ? tubes_[y].topped[k] : tubes_.filled(tubes_[x].top, k);
                    const int si = sortedPlace(x, -1);
                    packChild(si, sortedPlace(y, si), x2, y2, key.data());
                    if (!std::equal(key.begin(), key.end(), wanted)) continue;
                    pours.push_back({i, j});
                    board::applyPour(board, {i, j});
                    placed[static_cast<std::size_t>(i)] = x2;
                    placed[static_cast<std::size_t>(j)] = y2;
                    found = true;
                }
            }
        }
        return pours;
    }

    const BoardContents& start_;
    const TubeAlphabet& tubes_;
    int n_;
    int goal_;
    SolverBudget budget_;
    int bits_;     // bits of one tube number
    int perWord_;  // tube numbers in a word
    int words_;    // words of a board
    PackFn pack_;
    UnpackFn unpack_;
    bool useBound_ = false;
    std::array<int, kColors> allowed_{};  // tubes each colour fills
    StateTable table_;
    OpenList open_;
    std::chrono::steady_clock::time_point began_;
    std::uint64_t work_ = 0;
    std::uint64_t nextClockRead_ = kWorkPerClockRead;
    bool stopped_ = false;
    std::vector<Id> ids_;    // the board being expanded
    std::vector<int> next_;  // its next receiver of the same top colour
    std::vector<Id> rest_, child_;  // a child being packed: the untouched tubes, then all of it
    std::vector<std::uint64_t> batch_;
    std::array<Child, kBatch> children_{};
    std::size_t batched_ = 0;
};

}  // namespace

int lowerBound(const BoardContents& board) {
    std::array<int, 256> portions{}, bottoms{};
    int bound = 0;
    for (const TubeContents& tube : board) {
        if (!tube.count) continue;
        ++bottoms[tube.slots[0]];
        for (int i = 0; i < tube.count; ++i) ++portions[tube.slots[i]];
        for (int i = 1; i < tube.count; ++i) bound += tube.slots[i] != tube.slots[i - 1] ? 1 : 0;
    }
    for (std::size_t c = 0; c < bottoms.size(); ++c)
        bound += std::max(0, bottoms[c] - std::max(1, portions[c] / kTubeCapacity));
    return bound;
}

SolverResult solveExactly(const BoardContents& start, int colorsToSort, SolverBudget budget) {
    const TubeAlphabet alphabet(start);
    if (!alphabet.error().empty()) {
        SolverResult refused;
        refused.error = alphabet.error();
        return refused;
    }
    if (colorsToSort <= 0) {
        std::array<bool, 256> seen{};
        for (const TubeContents& tube : start)
            for (int i = 0; i < tube.count; ++i)
                if (!seen[tube.slots[i]]) {
                    seen[tube.slots[i]] = true;
                    ++colorsToSort;
                }
    }
    Search search(start, alphabet, colorsToSort, budget);
    return search.run();
}

}  // namespace levels
