// The wheel's draw and its table: the ranges of a 50/30/20 table, 10,000 seeded draws within 1.5
// points of their shares, a zero weight never drawn, and the tables the content refuses.
#include <gtest/gtest.h>

#include <map>

#include "economy/spin_draw.h"
#include "economy/wheel_content.h"
#include "platform/services/random.h"

namespace economy::testing {
namespace {

// Checks how weights become percent ranges, how a draw lands in one of them, and how the reader
// refuses a table before it can be drawn from. The draw tests build items that differ in weight
// alone, so an index in a result is an index into the weights passed here. The reader tests wrap a
// segment list in a wheel whose other values stay the same, so a refusal can only come from the
// segments.
std::vector<SpinItem> table(std::initializer_list<float> weights) {
    std::vector<SpinItem> items;
    for (float w : weights) items.push_back({w, SpinItemName::coins, 1, "UI/Coin", ""});
    return items;
}

TEST(SpinDraw, RangesOfFiftyThirtyTwenty) {
    const SpinRanges r = spinRanges(table({50, 30, 20}));
    ASSERT_EQ(r.ranges.size(), 3u);
    EXPECT_FLOAT_EQ(r.ranges[0].minPercent, 0);
    EXPECT_FLOAT_EQ(r.ranges[0].maxPercent, 50);
    // Each range starts 0.1 above the end of the one before, and the gaps add up: 50 + 0.1 = 50.1,
    // 50.1 + 30 = 80.1, 80.1 + 0.1 = 80.2, 80.2 + 20 = 100.2. The end is one more step on, 100.3,
    // not 100.
    EXPECT_FLOAT_EQ(r.ranges[1].minPercent, 50.1f);
    EXPECT_FLOAT_EQ(r.ranges[1].maxPercent, 80.1f);
    EXPECT_FLOAT_EQ(r.ranges[2].minPercent, 80.2f);
    EXPECT_FLOAT_EQ(r.ranges[2].maxPercent, 100.2f);
    EXPECT_NEAR(r.end, 100.3f, 1e-4);
    // A zero weight has no range; a share of 1/8 = 12.5 % keeps its half.
    const SpinRanges z = spinRanges(table({0, 1, 7}));
    EXPECT_LT(z.ranges[0].maxPercent, 0);
    // The skipped item takes no 0.1 gap either: the first range with a weight still starts at 0,
    // or this would be 12.6.
    EXPECT_FLOAT_EQ(z.ranges[1].maxPercent, 12.5f);
}

TEST(SpinDraw, TenThousandSeededDrawsFallWithinOneAndAHalfPointsAndAZeroWeightNever) {
    const std::vector<SpinItem> items = table({50, 0, 30, 20});
    // The fixed seed makes the run repeatable, so a failure here means the draw or the ranges
    // changed, not bad luck.
    platform::Random random(7);
    std::map<size_t, int> counts;
    constexpr int kDraws = 10000;
    for (int i = 0; i < kDraws; ++i) {
        const std::optional<SpinDraw> d = drawSpin(items, random);
        ASSERT_TRUE(d);
        // The drawn item is an index into the full table, zero weights included, so it also picks
        // the matching range.
        const SpinRange range = spinRanges(items).ranges[d->item];
        EXPECT_GE(d->currentPercent, range.minPercent);
        EXPECT_LE(d->currentPercent, range.maxPercent);
        ++counts[d->item];
    }
    EXPECT_EQ(counts[1], 0);
    // The ranges' reachable lengths: 49.9, 30 and 20 of 99.9.
    const double expected[] = {49.9 / 99.9, 0, 30 / 99.9, 20 / 99.9};
    // With 10,000 draws 1.5 points are 150 draws, about three standard deviations for the item
    // near 50 %.
    for (size_t i : {0u, 2u, 3u})
        EXPECT_NEAR(100.0 * counts[i] / kDraws, 100.0 * expected[i], 1.5) << "item " << i;
}

TEST(SpinDraw, ATableOfZerosDrawsNothing) {
    platform::Random random(1);
    EXPECT_FALSE(drawSpin(table({0, 0}), random));
}

TEST(WheelContent, BrokenTablesAreRefusedWithTheirReason) {
    const auto wheel = [](const char* segments) {
        return platform::Json::parse(std::string(R"({"rounds": 3, "turnSeconds": 3, "pictures": 6, "segments": )") +
                                     segments + "}");
    };
    // A single zero weight is allowed as long as another segment has one; only a sum of zero is
    // refused, as the second case below shows.
    EXPECT_TRUE(readWheel(wheel(R"([{"item": "coins", "quantity": 1, "weight": 0, "sprite": "UI/Coin"},
                                    {"item": "gems", "quantity": 2, "weight": 3, "sprite": "UI/Gem"}])")));
    struct Case {
        const char* segments;
        const char* reason;
    };
    for (const Case& c : {
             // The weights still sum to 2 here, so the negative one has to be caught by itself and
             // not through the total.
             Case{R"([{"item": "coins", "quantity": 1, "weight": -1, "sprite": "UI/Coin"},
                      {"item": "gems", "quantity": 2, "weight": 3, "sprite": "UI/Gem"}])", "weight: negative"},
             Case{R"([{"item": "coins", "quantity": 1, "weight": 0, "sprite": "UI/Coin"},
                      {"item": "gems", "quantity": 2, "weight": 0, "sprite": "UI/Gem"}])", "sum to zero"},
             Case{R"([{"item": "cake", "quantity": 1, "weight": 1, "sprite": "UI/Coin"},
                      {"item": "gems", "quantity": 2, "weight": 1, "sprite": "UI/Gem"}])", "not a prize kind"},
             Case{R"([{"item": "coins", "quantity": 0, "weight": 1, "sprite": "UI/Coin"},
                      {"item": "gems", "quantity": 2, "weight": 1, "sprite": "UI/Gem"}])", "quantity"},
             Case{R"([{"item": "coins", "quantity": 1, "weight": 1, "sprite": "UI/Coin"}])", "segments"},
         }) {
        const board::Loaded<WheelContent> read = readWheel(wheel(c.segments));
        EXPECT_FALSE(read) << c.segments;
        // Only a part of the error is compared, so the text around the reason may change without
        // breaking the test.
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

}  // namespace
}  // namespace economy::testing
