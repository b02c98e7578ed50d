#include <gtest/gtest.h>

#include "snake/board/RandomBelow.h"
#include "support/board/ProcessState.h"

// Each test starts with the seed of a fresh process, 0.
using RandomBelowTest = testing_support::FreshProcessTest;

TEST_F(RandomBelowTest, FirstDrawsOfARunFollowTheGenerator) {
    EXPECT_EQ(RandomBelow(32), 0);  // seed 1
    EXPECT_EQ(RandomBelow(20), 0);  // seed 134775814
    // seed 134775814 * 134775813 + 1 mod 2^32 = 3698175007; 3698175007 * 32 / 2^32 = 27
    EXPECT_EQ(RandomBelow(32), 27);
}

TEST_F(RandomBelowTest, ResultsStayBelowTheRangeAndRangesBelowOneLeaveTheSeed) {
    EXPECT_EQ(RandomBelow(0), 0);
    EXPECT_EQ(RandomBelow(-5), 0);
    EXPECT_EQ(RandomBelow(32), 0);  // still the first draw of the run
    for (int I = 0; I < 10000; ++I) {
        const std::int32_t Value = RandomBelow(7);
        ASSERT_GE(Value, 0);
        ASSERT_LT(Value, 7);
    }
    EXPECT_EQ(RandomBelow(1), 0);
}
