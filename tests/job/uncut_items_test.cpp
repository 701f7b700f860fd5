#include <gtest/gtest.h>

#include "core/language.h"
#include "job/order.h"
#include "job/uncut_items.h"

namespace {

// A type with 6000 mm new bars and two 8000 mm stock bars; pieces of 18897.6 (62 feet
// typed for 62 inches), 7000 (stock bars only) and 1500 (any bar).
TEST(UncutItems, EveryUncutItemIsNamedWithItsReason)
{
    STOCK stock;
    stock.defaultLength = 6000;
    stock.bars = {BAR{8000, 2}, BAR{9000, 0}};
    EXPECT_EQ(LongestUsableBar(stock), 8000);

    TOB_RESULT result;
    result.items = {ITEM_TO_BE_CUT{18897.6, 1, {{"W1", 1}}}, ITEM_TO_BE_CUT{8000, 1, {{kNoIdentifier, 1}}},
                    ITEM_TO_BE_CUT{7000, 3, {{"A", 2}, {"B", 1}}}, ITEM_TO_BE_CUT{1500, 4, {{"C", 4}}}};
    // The two stock bars carry a 7000 piece and the 8000 piece; 1500 pieces fill new bars,
    // but one was never placed.
    result.layouts = {OPTIMIZED_RESULT{8000, 7000, 1, {0, 0, 1, 0}}, OPTIMIZED_RESULT{8000, 8000, 1, {0, 1, 0, 0}},
                      OPTIMIZED_RESULT{6000, 4500, 1, {0, 0, 0, 3}}};
    const std::vector<UNCUT_ITEM> uncut = UncutItems(result, stock);
    ASSERT_EQ(uncut.size(), 3u);
    EXPECT_EQ(uncut[0].length, 18897.6);
    EXPECT_EQ(uncut[0].count, 1);
    EXPECT_EQ(uncut[0].identifiers, std::vector<std::string>{"W1"});
    EXPECT_EQ(uncut[0].reason, UncutReason::LongerThanEveryBar);
    EXPECT_EQ(uncut[1].length, 7000);
    EXPECT_EQ(uncut[1].count, 2);
    EXPECT_EQ(uncut[1].identifiers, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(uncut[1].reason, UncutReason::StockRanOut);
    EXPECT_EQ(uncut[2].count, 1);
    EXPECT_EQ(uncut[2].reason, UncutReason::NotPlaced);

    EXPECT_EQ(UncutItemText(uncut[0], 0, 1), "1 x 18897.6 mm W1 - longer than every usable bar");
    EXPECT_EQ(UncutItemText(uncut[1], 16, 0), "2 x 22' 11 9/16\" ft/in A B - the stock ran out");
    Language = 1;
    EXPECT_EQ(UncutItemText(uncut[2], 0, 0), "1 x 1500 mm C - neplasata de optimizator");
    Language = 0;
}

TEST(UncutItems, APlanThatCutsEverythingLeavesNothing)
{
    STOCK stock;
    stock.defaultLength = 6000;
    TOB_RESULT result;
    result.items = {ITEM_TO_BE_CUT{6000, 2, {{"X", 2}}}};
    result.layouts = {OPTIMIZED_RESULT{6000, 6000, 2, {1}}};
    EXPECT_TRUE(UncutItems(result, stock).empty());
}

}  // namespace
