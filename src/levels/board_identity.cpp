// The identity key: the least renumbered tube order, searched within tubes that look alike.
#include "levels/board_identity.h"

#include <algorithm>
#include <array>
#include <map>

namespace levels {

using board::BoardContents;
using board::TubeContents;

namespace {

// A tube as the key compares it: its class, its portion count, its four slots renumbered.
using Block = std::array<int, 2 + board::kTubeCapacity>;

// Each signature's rank among the distinct ones: depends on the signatures only, never on the
// colour numbers or the tube order they came from.
template <class Signature>
std::vector<int> ranks(const std::vector<Signature>& signatures, int& distinct) {
    std::vector<Signature> sorted = signatures;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    distinct = static_cast<int>(sorted.size());
    std::vector<int> rank;
    for (const Signature& s : signatures)
        rank.push_back(static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), s) - sorted.begin()));
    return rank;
}

// Tube classes no renaming or reordering can change: first the portion count and the tube's own
// pattern of repeats, then, round by round, which classes of places each colour of the tube fills.
std::vector<int> tubeClasses(const BoardContents& board) {
    const size_t n = board.size();
    std::vector<std::vector<int>> start(n);
    for (size_t t = 0; t < n; ++t) {
        const TubeContents& tube = board[t];
        std::array<int, 256> own{};
        int next = 1;
        start[t].push_back(tube.count);
        for (int i = 0; i < tube.count; ++i) {
            const int color = tube.slots[static_cast<size_t>(i)];
            if (color != 0 && own[static_cast<size_t>(color)] == 0) own[static_cast<size_t>(color)] = next++;
            start[t].push_back(color == 0 ? 0 : own[static_cast<size_t>(color)]);
        }
    }
    int classes = 0;
    std::vector<int> cls = ranks(start, classes);
    // Each round keeps the old class first, so it can only split classes; n rounds always settle.
    for (size_t round = 0; round < n; ++round) {
        std::map<int, std::vector<std::pair<int, int>>> spread;
        for (size_t t = 0; t < n; ++t)
            for (int i = 0; i < board[t].count; ++i)
                if (const int color = board[t].slots[static_cast<size_t>(i)]; color != 0) spread[color].push_back({cls[t], i});
        std::vector<int> colors;
        std::vector<std::vector<std::pair<int, int>>> places;
        for (auto& [color, where] : spread) {
            std::sort(where.begin(), where.end());
            colors.push_back(color);
            places.push_back(where);
        }
        int colorClasses = 0;
        const std::vector<int> colorRank = ranks(places, colorClasses);
        std::array<int, 256> colorClass{};
        for (size_t c = 0; c < colors.size(); ++c) colorClass[static_cast<size_t>(colors[c])] = colorRank[c] + 1;
        std::vector<std::vector<int>> refined(n);
        for (size_t t = 0; t < n; ++t) {
            refined[t].push_back(cls[t]);
            for (int i = 0; i < board[t].count; ++i) refined[t].push_back(colorClass[board[t].slots[static_cast<size_t>(i)]]);
        }
        int split = 0;
        std::vector<int> next = ranks(refined, split);
        if (split == classes) break;
        cls = std::move(next);
        classes = split;
    }
    return cls;
}

// Steps of the search before it settles for the least order found so far. Shipped and dealt
// boards take about one a tube, boards built round a cycle of colours a few hundred; the bound
// only keeps a made-up board from stalling the tools, and a board cut short can only miss a
// repeat, never share a key with a board that is not its own.
constexpr long kMaxSteps = 2'000'000;

class LeastOrder {
public:
    explicit LeastOrder(const BoardContents& board)
        : board_(board), classes_(tubeClasses(board)), used_(board.size(), false) {}

    std::vector<Block> run() {
        search(0);
        return best_;
    }

private:
    // The tube's block under the numbering so far; colours new to it take the next numbers.
    Block blockOf(size_t t, std::array<int, 256>& label, int& next) const {
        const TubeContents& tube = board_[t];
        Block block{};
        block[0] = classes_[t];
        block[1] = tube.count;
        for (int i = 0; i < tube.count; ++i) {
            const int color = tube.slots[static_cast<size_t>(i)];
            if (color != 0 && label[static_cast<size_t>(color)] == 0) label[static_cast<size_t>(color)] = next++;
            block[static_cast<size_t>(2 + i)] = color == 0 ? 0 : label[static_cast<size_t>(color)];
        }
        return block;
    }

    // The least order starts with the least block; only tubes giving that block are tried there.
    void search(size_t depth) {
        if (++steps_ > kMaxSteps && !best_.empty()) return;
        if (depth == board_.size()) {
            if (best_.empty() || current_ < best_) best_ = current_;
            return;
        }
        Block least{};
        std::vector<size_t> ties;
        for (size_t t = 0; t < board_.size(); ++t) {
            if (used_[t]) continue;
            std::array<int, 256> label = label_;
            int next = next_;
            const Block block = blockOf(t, label, next);
            if (ties.empty() || block < least) {
                least = block;
                ties = {t};
            } else if (block == least) {
                ties.push_back(t);
            }
        }
        current_.push_back(least);
        const bool beaten = !best_.empty() && std::lexicographical_compare(best_.begin(), best_.begin() + static_cast<long>(depth) + 1,
                                                                            current_.begin(), current_.end());
        if (!beaten) {
            std::vector<TubeContents> tried;
            for (const size_t t : ties) {
                // Two tubes alike trade places without changing the board: one of them is enough.
                if (std::find(tried.begin(), tried.end(), board_[t]) != tried.end()) continue;
                tried.push_back(board_[t]);
                const std::array<int, 256> label = label_;
                const int next = next_;
                blockOf(t, label_, next_);
                used_[t] = true;
                search(depth + 1);
                used_[t] = false;
                label_ = label;
                next_ = next;
            }
        }
        current_.pop_back();
    }

    const BoardContents& board_;
    std::vector<int> classes_;
    std::vector<bool> used_;
    std::array<int, 256> label_{};
    int next_ = 1;
    std::vector<Block> current_;
    std::vector<Block> best_;
    long steps_ = 0;
};

// Tubes that share a colour, directly or through others, in one group each (an empty tube alone).
std::vector<BoardContents> connectedParts(const BoardContents& board) {
    std::vector<size_t> parent(board.size());
    for (size_t t = 0; t < board.size(); ++t) parent[t] = t;
    const auto root = [&](size_t t) {
        while (parent[t] != t) t = parent[t] = parent[parent[t]];
        return t;
    };
    std::array<size_t, 256> firstTube;
    firstTube.fill(board.size());
    for (size_t t = 0; t < board.size(); ++t)
        for (int i = 0; i < board[t].count; ++i) {
            const int color = board[t].slots[static_cast<size_t>(i)];
            if (color == 0) continue;
            size_t& first = firstTube[static_cast<size_t>(color)];
            if (first == board.size()) first = t;
            else parent[root(t)] = root(first);
        }
    std::map<size_t, BoardContents> parts;
    for (size_t t = 0; t < board.size(); ++t) parts[root(t)].push_back(board[t]);
    std::vector<BoardContents> out;
    for (auto& [rootTube, part] : parts) out.push_back(std::move(part));
    return out;
}

}  // namespace

// Parts that share no colour are keyed apart and put together in the order of their keys: the
// search then never tries the orders of alike parts against each other, which grow as a
// factorial (nine alike pairs of tubes would take 18 x 16 x ... x 2 tries).
std::string boardIdentityKey(const BoardContents& board) {
    std::vector<std::string> parts;
    for (const BoardContents& part : connectedParts(board)) {
        std::string key;
        for (const Block& block : LeastOrder(part).run())
            for (size_t i = 1; i < block.size(); ++i) key.push_back(static_cast<char>(block[i]));
        parts.push_back(std::move(key));
    }
    std::sort(parts.begin(), parts.end());
    // Each part's colours numbered on from the last part's.
    std::string key;
    int offset = 0;
    for (const std::string& part : parts) {
        int highest = 0;
        for (size_t i = 0; i < part.size(); ++i) {
            const int value = static_cast<unsigned char>(part[i]);
            const bool slot = i % (1 + board::kTubeCapacity) != 0;
            key.push_back(static_cast<char>(slot && value != 0 ? value + offset : value));
            if (slot) highest = std::max(highest, value);
        }
        offset += highest;
    }
    return key;
}

std::string describeIdentityKey(const std::string& key) {
    constexpr size_t kTube = 1 + board::kTubeCapacity;
    std::string text = "[";
    for (size_t t = 0; t + kTube <= key.size(); t += kTube) {
        if (t > 0) text += ",";
        text += "[";
        const int count = static_cast<unsigned char>(key[t]);
        for (int i = 0; i < count && i < board::kTubeCapacity; ++i)
            text += (i > 0 ? "," : "") + std::to_string(static_cast<unsigned char>(key[t + 1 + static_cast<size_t>(i)]));
        text += "]";
    }
    return text + "]";
}

}  // namespace levels
