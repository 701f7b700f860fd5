/*
 * Checks NumberToText and TextToNumber. Decimals beyond the requested count are dropped, not
 * rounded, and the sign is kept. Values past the 32-bit range, up to the largest double, are
 * written with all their integer digits. Reading accepts only digits with at most one point, and
 * anything else reads as 0.
 */
#include <gtest/gtest.h>

#include "core/length.h"

namespace {

struct NUMBER_CASE {
    double value;
    int decimals;
    const char* text;
};

class NumberToTextCases : public testing::TestWithParam<NUMBER_CASE> {};

TEST_P(NumberToTextCases, TruncatesNeverRounds)
{
    EXPECT_EQ(NumberToText(GetParam().value, GetParam().decimals), GetParam().text);
}

// Truncation traced: 1.999 with 2 decimals keeps "1.99" and drops the last 9; 123.456789 with 4
// keeps "123.4567", where rounding would give 123.4568.
INSTANTIATE_TEST_SUITE_P(Examples, NumberToTextCases,
                         testing::Values(NUMBER_CASE{1.999, 2, "1.99"}, NUMBER_CASE{5.21, 2, "5.21"},
                                         NUMBER_CASE{1500, 0, "1500"}, NUMBER_CASE{6000, 4, "6000.0000"},
                                         NUMBER_CASE{0, 0, "0"}, NUMBER_CASE{0.5, 1, "0.5"},
                                         NUMBER_CASE{123.456789, 4, "123.4567"},
                                         NUMBER_CASE{-1.25, 2, "-1.25"}, NUMBER_CASE{-1500, 0, "-1500"},
                                         NUMBER_CASE{1e12, 0, "1000000000000"},
                                         // Beyond 32 bits: once written as 2147483647.77.
                                         NUMBER_CASE{12884901888.0, 2, "12884901888.00"},
                                         NUMBER_CASE{2147483648.5, 1, "2147483648.5"}));

TEST(NumberToText, TheLargestNumbersAreWrittenWhole)
{
    // The largest double has 309 integer digits, so only the leading digits and the two zero
    // decimals are compared.
    const std::string text = NumberToText(1.7976931348623157e308, 2);
    EXPECT_EQ(text.substr(0, 7), "1797693");
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
    EXPECT_EQ(NumberToText(-1.7976931348623157e308, 1).substr(0, 3), "-17");
}

TEST(TextToNumber, ReadsUnsignedDecimalTextOnly)
{
    EXPECT_DOUBLE_EQ(TextToNumber("6000.0000"), 6000);
    EXPECT_DOUBLE_EQ(TextToNumber("12."), 12);
    EXPECT_DOUBLE_EQ(TextToNumber(".25"), 0.25);
    // Empty text and unreadable text both give 0, so a 0 result does not tell which it was.
    EXPECT_DOUBLE_EQ(TextToNumber(""), 0);
    for (const char* unreadable : {"1.2.3", "-1", "+1", "1e3", "1,5", " 1", "1 ", "abc"}) {
        EXPECT_EQ(TextToNumber(unreadable), 0) << unreadable;
    }
}

}  // namespace
