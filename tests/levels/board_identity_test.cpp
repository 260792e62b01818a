// The identity key against a brute-force look over every tube order and colour renaming on small
// boards, and on boards the size of shipped levels.
#include "levels/board_identity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "support/board_dealer.h"

namespace levels {
namespace {

using board::BoardContents;
using board::testing::contentsOf;
using board::testing::dealTubes;
using board::testing::Tubes;

// The board with colour c renamed to rename[c] and tube i moved to where order says.
Tubes renamed(const Tubes& tubes, const std::vector<int>& rename, const std::vector<size_t>& order) {
    Tubes out(tubes.size());
    for (size_t i = 0; i < tubes.size(); ++i)
        for (const int color : tubes[order[i]]) out[i].push_back(rename[static_cast<size_t>(color)]);
    return out;
}

// A random renaming onto colours of the eighteen and a random tube order.
Tubes disguised(const Tubes& tubes, std::mt19937& rng) {
    std::vector<int> colors(19);
    std::iota(colors.begin(), colors.end(), 0);
    std::shuffle(colors.begin() + 1, colors.end(), rng);
    std::vector<size_t> order(tubes.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    return renamed(tubes, colors, order);
}

// Whether some tube order and colour renaming turns a into b, trying them all.
bool sameByBruteForce(const Tubes& a, const Tubes& b, int colors) {
    if (a.size() != b.size()) return false;
    std::vector<int> rename(static_cast<size_t>(colors) + 1);
    std::iota(rename.begin(), rename.end(), 0);
    Tubes sortedB = b;
    std::sort(sortedB.begin(), sortedB.end());
    do {
        std::vector<size_t> order(a.size());
        std::iota(order.begin(), order.end(), 0);
        Tubes c = renamed(a, rename, order);
        std::sort(c.begin(), c.end());
        if (c == sortedB) return true;
    } while (std::next_permutation(rename.begin() + 1, rename.end()));
    return false;
}

// Each tube's portions renumbered by first appearance within it, sorted: blind to colour names
// and tube order.
std::vector<std::vector<int>> patterns(const Tubes& tubes) {
    std::vector<std::vector<int>> all;
    for (const auto& tube : tubes) {
        std::vector<int> own(19, 0), pattern;
        int next = 1;
        for (const int color : tube) {
            int& number = own[static_cast<size_t>(color)];
            if (number == 0) number = next++;
            pattern.push_back(number);
        }
        all.push_back(pattern);
    }
    std::sort(all.begin(), all.end());
    return all;
}

TEST(BoardIdentity, RenamedAndReorderedCopiesShareTheKeyAndNearMissesDoNot) {
    struct Case {
        const char* what;
        Tubes board;
        Tubes copy;
        bool same;
    } cases[] = {
        {"colours renamed", {{1, 2, 1, 2}, {2, 1, 2, 1}, {}, {}}, {{5, 9, 5, 9}, {9, 5, 9, 5}, {}, {}}, true},
        {"tubes moved", {{1, 2, 3, 1}, {3, 2, 2, 1}, {3, 1, 2, 3}, {}, {}}, {{}, {3, 1, 2, 3}, {}, {1, 2, 3, 1}, {3, 2, 2, 1}}, true},
        {"both", {{1, 2, 3, 1}, {3, 2, 2, 1}, {3, 1, 2, 3}, {}, {}}, {{7, 4, 8, 7}, {}, {8, 7, 4, 8}, {8, 4, 4, 7}, {}}, true},
        {"one portion swapped between tubes", {{1, 2, 3, 1}, {3, 2, 2, 1}, {3, 1, 2, 3}, {}, {}},
         {{1, 2, 3, 1}, {3, 2, 2, 3}, {1, 1, 2, 3}, {}, {}}, false},
        {"one portion moved to an empty tube", {{1, 2, 1, 2}, {2, 1, 2, 1}, {}, {}}, {{1, 2, 1}, {2, 1, 2, 1}, {2}, {}}, false},
        {"two colours trade names", {{1, 2, 2, 2}, {2, 1, 1, 1}, {}}, {{2, 1, 1, 1}, {1, 2, 2, 2}, {}}, true},
        {"alike parts apart", {{1, 2, 1, 2}, {2, 1, 2, 1}, {3, 4, 3, 4}, {4, 3, 4, 3}, {5, 5, 6, 6}, {6, 6, 5, 5}},
         {{9, 9, 1, 1}, {4, 3, 4, 3}, {8, 2, 8, 2}, {1, 1, 9, 9}, {2, 8, 2, 8}, {3, 4, 3, 4}}, true},
        {"alike parts, one part changed", {{1, 2, 1, 2}, {2, 1, 2, 1}, {3, 4, 3, 4}, {4, 3, 4, 3}, {5, 5, 6, 6}, {6, 6, 5, 5}},
         {{9, 9, 1, 1}, {4, 3, 4, 3}, {8, 2, 8, 2}, {1, 1, 9, 9}, {2, 8, 2, 8}, {4, 3, 4, 3}}, false},
        {"a tube upside down", {{1, 2, 2, 2}, {1, 1, 1, 2}, {}}, {{2, 2, 2, 1}, {1, 1, 1, 2}, {}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(boardIdentityKey(contentsOf(c.board)) == boardIdentityKey(contentsOf(c.copy)), c.same);
    }
}

TEST(BoardIdentity, AgreesWithTryingEveryOrderAndRenamingOnSmallBoards) {
    std::mt19937 rng(11);
    int same = 0, different = 0;
    for (int round = 0; round < 400; ++round) {
        const int colors = 2 + round % 3;
        const Tubes board = dealTubes(rng, colors, 1 + round % 2);
        Tubes other = disguised(board, rng);
        // Half the time one portion trades places with another: sometimes that is still the same
        // board (swapping within a colour or into a lookalike), mostly not.
        if (round % 2) {
            std::vector<std::pair<size_t, size_t>> places;
            for (size_t t = 0; t < other.size(); ++t)
                for (size_t p = 0; p < other[t].size(); ++p) places.push_back({t, p});
            const auto a = places[rng() % places.size()], b = places[rng() % places.size()];
            std::swap(other[a.first][a.second], other[b.first][b.second]);
        }
        Tubes plain = other;
        std::vector<int> back(19, 0);
        int next = 1;
        for (auto& tube : plain)
            for (int& color : tube) {
                int& number = back[static_cast<size_t>(color)];
                if (number == 0) number = next++;
                color = number;
            }
        const bool expected = sameByBruteForce(board, plain, colors);
        (expected ? same : different)++;
        EXPECT_EQ(boardIdentityKey(contentsOf(board)) == boardIdentityKey(contentsOf(other)), expected)
            << board::describe(contentsOf(board)) << " vs " << board::describe(contentsOf(other));
    }
    EXPECT_GT(same, 200);
    EXPECT_GT(different, 100);
}

TEST(BoardIdentity, LevelSizedBoardsKeepTheirKeyUnderDisguiseAndLoseItToOneSwap) {
    std::mt19937 rng(5);
    int nearMisses = 0;
    for (int round = 0; round < 120; ++round) {
        const Tubes board = dealTubes(rng, 3 + round % 16);
        const std::string key = boardIdentityKey(contentsOf(board));
        EXPECT_EQ(boardIdentityKey(contentsOf(disguised(board, rng))), key);
        // The two lowest portions of the first tube trade places: when that changes the tubes'
        // own patterns of repeats, no renaming or reordering gives the board back.
        Tubes near = board;
        std::swap(near[0][0], near[0][1]);
        if (patterns(near) == patterns(board)) continue;
        EXPECT_NE(boardIdentityKey(contentsOf(near)), key) << board::describe(contentsOf(board));
        ++nearMisses;
    }
    EXPECT_GT(nearMisses, 30);
    // Nine alike parts of two tubes each: without keying the parts apart the search would try
    // their orders against each other, 18 x 16 x ... x 2 of them.
    Tubes pairs;
    for (int i = 0; i < 9; ++i) {
        pairs.push_back({2 * i + 1, 2 * i + 2, 2 * i + 1, 2 * i + 2});
        pairs.push_back({2 * i + 2, 2 * i + 1, 2 * i + 2, 2 * i + 1});
    }
    EXPECT_EQ(boardIdentityKey(contentsOf(disguised(pairs, rng))), boardIdentityKey(contentsOf(pairs)));
    // The key reads as the renumbered board.
    EXPECT_EQ(describeIdentityKey(boardIdentityKey(contentsOf({{7, 3, 7}, {}, {3, 3, 7}}))), "[[],[1,1,2],[2,1,2]]");
}

}  // namespace
}  // namespace levels
