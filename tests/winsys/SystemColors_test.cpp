/*
 * Checks the colours GetSysColor returns for four known indexes, and that an index it does not
 * know, negative or very large, gives black instead of an error.
 */
#include "snake/winsys/SystemColors.h"

#include <gtest/gtest.h>

#include <limits>

namespace winsys {
namespace {

TEST(GetSysColor, GivesTheSchemesColours) {
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xF0F0F0u);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0x000000u);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0xFFFFFFu);
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), 0x000000u);
}

TEST(GetSysColor, UnknownIndexGivesBlack) {
    for (std::int32_t index : {-1, 22, 255, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()}) {
        // Streaming the index names the failing one.
        EXPECT_EQ(GetSysColor(index), 0u) << index;
    }
}

}  // namespace
}  // namespace winsys
