// A* over canonical boards: tube numbers sorted into a few words, pours as table look-ups, the
// child's order and bound updated from the two tubes a pour changes.
#include "levels/exact_solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstring>
#include <iterator>
#include <numeric>
#include <optional>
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

// Tube numbers are kept as plain arrays of `T` (one, two or four bytes, the fewest that hold
// every number of the board), sorted, zero-padded to whole words: a child is its parent's array
// with two entries moved to their new places, no packing, no sorting.
template <class T>
class Search {
    // Tube numbers are read and moved in place inside the boards' 64-bit words.
    typedef T __attribute__((__may_alias__)) Slot;

public:
    Search(const BoardContents& start, const TubeAlphabet& alphabet, int goal, SolverBudget budget)
        : start_(start),
          tubes_(alphabet),
          n_(static_cast<int>(start.size())),
          goal_(goal),
          budget_(budget),
          words_(std::max(1, static_cast<int>((start.size() * sizeof(T) + 7) / 8))),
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
        nextGiver_.resize(static_cast<std::size_t>(n_));
        nextTaker_.resize(static_cast<std::size_t>(n_));
        batch_.resize(kBatch * static_cast<std::size_t>(words_));
    }

    SolverResult run() {
        began_ = std::chrono::steady_clock::now();
        if (budget_.clock) beganAt_ = budget_.clock();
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
            board_ = slots(table_.key(state));
            if (table_.size() >= budget_.maxStates || spent()) {
                if (completeCount() < goal_) break;
            } else {
                table_.markExpanded(state);
                if (!expand(state, g) && !stopped_) continue;
                if (stopped_) break;
            }
            std::optional<std::vector<Pour>> pours = replay(state);
            if (!pours) break;  // the budget ran out while the pours were written out
            result.status = SolverResult::Status::Solved;
            result.fewestPours = g;
            result.solution = std::move(*pours);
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
        if (budget_.clock) return budget_.clock() - beganAt_;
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

    // The board's tube numbers, sorted, as a key.
    void keyOf(const BoardContents& board, std::uint64_t* key) const {
        std::vector<T> ids(static_cast<std::size_t>(words_) * 8 / sizeof(T), 0);
        for (int t = 0; t < n_; ++t) ids[static_cast<std::size_t>(t)] = static_cast<T>(tubes_.idOf(board[static_cast<std::size_t>(t)]));
        std::sort(ids.begin(), ids.begin() + n_);
        std::memcpy(key, ids.data(), static_cast<std::size_t>(words_) * 8);
    }

    static const Slot* slots(const std::uint64_t* key) { return reinterpret_cast<const Slot*>(key); }

    int completeCount() const {
        int complete = 0;
        for (int t = 0; t < n_; ++t) complete += tubes_[board_[t]].complete ? 1 : 0;
        return complete;
    }

    int excess(int color, int bottoms) const { return std::max(0, bottoms - allowed_[color]); }

    // The bound of a stored board (for the root only; children update theirs).
    int estimateOf(const std::uint64_t* key) {
        const Slot* ids = slots(key);
        int bottoms[kColors] = {};
        int bound = 0;
        for (int t = 0; t < n_; ++t) {
            const TubeAlphabet::Tube& tube = tubes_[ids[t]];
            bound += tube.changes;
            if (tube.count) ++bottoms[tube.bottom];
        }
        for (int c = 0; c < kColors; ++c) bound += excess(c, bottoms[c]);
        return useBound_ ? bound : 0;
    }

    // Sorted `ids` with the entry at `at` replaced by `value`, moved to its place; returns how far.
    int place(Slot* ids, int at, T value) const {
        const int from = at;
        while (at > 0 && ids[at - 1] > value) {
            ids[at] = ids[at - 1];
            --at;
        }
        while (at + 1 < n_ && ids[at + 1] < value) {
            ids[at] = ids[at + 1];
            ++at;
        }
        ids[at] = value;
        return at > from ? at - from : from - at;
    }

    // The children of the board in board_, `g` pours from the start; true instead when the board
    // is won (then it has none).
    bool expand(std::uint32_t state, int g) {
        // The bound's parts, and by top colour lists of the tubes that can give and of those
        // that can take, each content once: equal tubes are one tube.
        int bottoms[kColors] = {};
        int givers[kColors], takers[kColors];
        std::fill(givers, givers + kColors, -1);
        std::fill(takers, takers + kColors, -1);
        int changes = 0, over = 0, complete = 0;
        std::uint32_t giving = 0, taking = 0;  // colours on top of some giver, some taker
        const Slot* ids = board_;
        for (int t = n_ - 1; t >= 0; --t) {
            const T id = ids[t];
            const TubeAlphabet::Tube& tube = tubes_[id];
            changes += tube.changes;
            complete += tube.complete ? 1 : 0;
            if (tube.count == 0) continue;
            if (++bottoms[tube.bottom] > allowed_[tube.bottom]) ++over;
            if (t > 0 && ids[t - 1] == id) continue;
            const auto at = static_cast<std::size_t>(t);
            const std::uint32_t bit = std::uint32_t(1) << tube.top;
            if (tube.count < kTubeCapacity) {
                nextTaker_[at] = takers[tube.top];
                takers[tube.top] = t;
                taking |= bit;
            }
            if (!tube.complete) {
                nextGiver_[at] = givers[tube.top];
                givers[tube.top] = t;
                giving |= bit;
            }
        }
        if (complete >= goal_) return true;
        if (g + 1 > StateTable::kMaxPours) {
            stopped_ = true;
            return false;
        }
        work_ += static_cast<std::uint64_t>(n_);
        if (spent()) return false;
        // The empty tube sorts first: it is number 0.
        const bool anyEmpty = n_ > 0 && tubes_[ids[0]].count == 0;

        batched_ = 0;
        // Colour by colour, only where some tube can take it: on a crowded board most tubes
        // have nowhere to go.
        for (std::uint32_t colors = anyEmpty ? giving : giving & taking; colors != 0; colors &= colors - 1) {
            const int color = std::countr_zero(colors);
            for (int i = givers[color]; i >= 0; i = nextGiver_[static_cast<std::size_t>(i)]) {
                const T x = ids[i];
                const TubeAlphabet::Tube& from = tubes_[x];
                // The takers: the empty tube first, unless this is a one-colour tube that poured
                // whole into it would only swap places with it, then the list of its top colour.
                bool toEmpty = anyEmpty && from.run != from.count;
                for (int j = takers[color]; toEmpty || j >= 0;) {
                    int to = 0;
                    if (toEmpty) {
                        toEmpty = false;
                    } else {
                        to = j;
                        j = nextTaker_[static_cast<std::size_t>(j)];
                    }
                    if (to == i) {
                        // Onto its twin, when the same tube stands twice.
                        if (i + 1 == n_ || ids[i + 1] != x) continue;
                        to = i + 1;
                    }
                    const T y = ids[to];
                    const TubeAlphabet::Tube& into = tubes_[y];
                    const int k = std::min<int>(from.run, kTubeCapacity - into.count);
                    const auto x2 = static_cast<T>(from.lifted[k]);
                    const auto y2 = static_cast<T>(into.count ? into.topped[k] : tubes_.filled(color, k));
                    int bound = 0;
                    if (useBound_) {
                        const TubeAlphabet::Tube& after = tubes_[x2];
                        bound = changes - from.changes - into.changes + after.changes + tubes_[y2].changes + over;
                        // Emptied: one bottom less of its colour; filled from empty: one more.
                        if (after.count == 0 && bottoms[from.bottom] > allowed_[from.bottom]) --bound;
                        if (into.count == 0 &&
                            bottoms[color] + (after.count == 0 && from.bottom == color ? -1 : 0) >= allowed_[color])
                            ++bound;
                    }
                    std::uint64_t* key = batch_.data() + batched_ * static_cast<std::size_t>(words_);
                    const std::uint64_t* parent = table_.key(state);
                    for (int w = 0; w < words_; ++w) key[w] = parent[w];
                    Slot* child = reinterpret_cast<Slot*>(key);
                    int moved = place(child, i, x2);
                    // The taker's entry moved by at most one place; any entry equal to it will do.
                    if (child[to] != y) to = to > 0 && child[to - 1] == y ? to - 1 : to + 1;
                    moved += place(child, to, y2);
                    const std::uint64_t hash = StateTable::hash(key, words_);
                    table_.prefetch(hash);
                    children_[batched_++] = {hash, bound};
                    work_ += static_cast<std::uint64_t>(words_ + moved);
                    if (batched_ == kBatch) {
                        flush(state, g);
                        if (stopped_ || spent()) return false;
                    }
                }
            }
        }
        flush(state, g);
        return false;
    }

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

    // The pours, on the board as given, that walk the chain of canonical boards to `goal`. A pour
    // changes two tubes, so each step compares the board's tube numbers with the next board's and
    // tries pours only between the first two tubes of each number the board shows, lowest index
    // first (the pour a scan of every pair would find); a step costs the tubes once plus those
    // few pairs, however many empty tubes stand around. The clock is read once a step: empty when
    // the budget ran out on the way.
    std::optional<std::vector<Pour>> replay(std::uint32_t goal) {
        std::vector<std::uint32_t> chain;
        for (std::uint32_t s = goal; s != StateTable::kNone; s = table_.parent(s)) chain.push_back(s);
        std::reverse(chain.begin(), chain.end());
        BoardContents board = start_;
        std::vector<Pour> pours;
        std::vector<TubeAlphabet::Id> ids(static_cast<std::size_t>(n_)), sorted, wanted, gone, come;
        std::vector<int> order(static_cast<std::size_t>(n_)), candidates;
        for (std::size_t step = 1; step < chain.size(); ++step) {
            nextClockRead_ = work_;  // read on this step's check
            if (spent()) return std::nullopt;
            work_ += static_cast<std::uint64_t>(n_);
            const Slot* next = slots(table_.key(chain[step]));
            for (int t = 0; t < n_; ++t) ids[static_cast<std::size_t>(t)] = tubes_.idOf(board[static_cast<std::size_t>(t)]);
            sorted = ids;
            std::sort(sorted.begin(), sorted.end());
            wanted.assign(next, next + n_);
            gone.clear();
            come.clear();
            std::set_difference(sorted.begin(), sorted.end(), wanted.begin(), wanted.end(), std::back_inserter(gone));
            std::set_difference(wanted.begin(), wanted.end(), sorted.begin(), sorted.end(), std::back_inserter(come));
            // The first two tubes of each number, in index order.
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return ids[static_cast<std::size_t>(a)] < ids[static_cast<std::size_t>(b)];
            });
            candidates.clear();
            for (int k = 0; k < n_; ++k)
                if (k < 2 || ids[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])] !=
                                 ids[static_cast<std::size_t>(order[static_cast<std::size_t>(k - 2)])])
                    candidates.push_back(order[static_cast<std::size_t>(k)]);
            std::sort(candidates.begin(), candidates.end());
            bool found = false;
            for (std::size_t a = 0; a < candidates.size() && !found; ++a) {
                for (std::size_t b = 0; b < candidates.size() && !found; ++b) {
                    const int i = candidates[a], j = candidates[b];
                    if (i == j || board::portionsToPour(board, {i, j}) == 0) continue;
                    BoardContents pair = {board[static_cast<std::size_t>(i)], board[static_cast<std::size_t>(j)]};
                    board::applyPour(pair, {0, 1});
                    // The board after the pour is the next one when the two changed numbers
                    // account for the whole difference.
                    std::array<TubeAlphabet::Id, 2> before = {ids[static_cast<std::size_t>(i)], ids[static_cast<std::size_t>(j)]};
                    std::array<TubeAlphabet::Id, 2> after = {tubes_.idOf(pair[0]), tubes_.idOf(pair[1])};
                    std::sort(before.begin(), before.end());
                    std::sort(after.begin(), after.end());
                    std::vector<TubeAlphabet::Id> out, in;
                    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(out));
                    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(in));
                    if (out != gone || in != come) continue;
                    pours.push_back({i, j});
                    board[static_cast<std::size_t>(i)] = pair[0];
                    board[static_cast<std::size_t>(j)] = pair[1];
                    found = true;
                }
            }
            work_ += static_cast<std::uint64_t>(candidates.size() * candidates.size());
        }
        return pours;
    }

    const BoardContents& start_;
    const TubeAlphabet& tubes_;
    int n_;
    int goal_;
    SolverBudget budget_;
    int words_;                  // words of a board
    bool useBound_ = false;
    std::array<int, kColors> allowed_{};  // tubes each colour fills
    StateTable table_;
    OpenList open_;
    std::chrono::steady_clock::time_point began_;
    double beganAt_ = 0;  // on the budget's own clock, when it has one
    std::uint64_t work_ = 0;
    std::uint64_t nextClockRead_ = kWorkPerClockRead;
    bool stopped_ = false;
    const Slot* board_ = nullptr;  // the board being expanded, where it is stored
    std::vector<int> nextGiver_, nextTaker_;  // the board's next giver, taker of the same top colour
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
    if (alphabet.size() <= 0x100) return Search<std::uint8_t>(start, alphabet, colorsToSort, budget).run();
    if (alphabet.size() <= 0x10000) return Search<std::uint16_t>(start, alphabet, colorsToSort, budget).run();
    return Search<std::uint32_t>(start, alphabet, colorsToSort, budget).run();
}

}  // namespace levels
