// The seeded source: repeatable sequences and the bounds of both range mappings.
#include "platform/services/random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace platform {
namespace {

std::vector<std::uint64_t> draw(Random& r, int n) {
    std::vector<std::uint64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.next());
    return out;
}

TEST(Random, SameSeedSameSequenceOnEveryPlatform) {
    // Pinned outputs: any change to seeding or stepping breaks saved expectations elsewhere.
    Random r(0);
    EXPECT_EQ(draw(r, 3), (std::vector<std::uint64_t>{0x99ec5f36cb75f2b4ULL, 0xbf6e1f784956452aULL,
                                                       0x1a5f849d4933e6e0ULL}));
    Random a(42);
    Random b(42);
    const auto first = draw(a, 100);
    EXPECT_EQ(first, draw(b, 100));
    Random fork = a;
    EXPECT_EQ(draw(a, 10), draw(fork, 10));
    a.seed(42);
    EXPECT_EQ(draw(a, 100), first);
    Random other(43);
    EXPECT_NE(draw(other, 100), first);
}

TEST(Random, IntRangeStaysBelowMaxAndCoversEveryValue) {
    struct Case {
        int min, max;
    };
    for (const Case c : {Case{0, 5}, Case{-3, 2}, Case{7, 8}, Case{0, 18}}) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        Random r(7);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
    }
    Random r(1);
    for (int i = 0; i < 1000; ++i) {
        const int v = r.range(INT_MIN, INT_MAX);  // the span needs more than 32 bits
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, IntRangeIsEvenlySpread) {
    // Seeded, so the counts are fixed; the tolerance is wide enough for any sound generator.
    Random r(11);
    int counts[3] = {};
    for (int i = 0; i < 30000; ++i) ++counts[r.range(0, 3)];
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);
}

TEST(Random, EmptyOrReversedRangesGiveMin) {
    Random r(3);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, -2), 5);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(r.range(2.5f, 1.0f), 2.5f);
    EXPECT_EQ(r.range(1.0f, NAN), 1.0f);
    EXPECT_EQ(r.range(0.0f, INFINITY), 0.0f);
}

TEST(Random, FloatRangeStaysInsideAndReachesBothEnds) {
    Random r(5);
    for (int i = 0; i < 10000; ++i) {
        const float v = r.range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
        const float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // The extreme raw values map onto the bounds themselves, for narrow and huge ranges.
    struct Case {
        float min, max;
    };
    for (const Case c : {Case{0.0f, 1.0f}, Case{0.1f, 0.7f}, Case{-3.0f, 1e-7f},
                         Case{-FLT_MAX, FLT_MAX}, Case{1e-38f, 1e38f}}) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        EXPECT_EQ(floatInRange(0, c.min, c.max), c.min);
        EXPECT_EQ(floatInRange(~0ULL, c.min, c.max), c.max);
        const float mid = floatInRange(1ULL << 63, c.min, c.max);
        EXPECT_GT(mid, c.min);
        EXPECT_LT(mid, c.max);
    }
}

}  // namespace
}  // namespace platform
