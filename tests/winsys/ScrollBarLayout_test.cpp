/*
 * Checks the scroll-bar geometry as plain arithmetic, with no host and no window. LayOutScrollBar
 * turns an area, a direction and a ScrollInfo into rectangles, and the layout it returns then
 * answers which part lies at a point or feeds ScrollPositionAt, which turns a thumb offset back
 * into a position. One test sweeps directions, lengths and ranges for rules that must hold
 * everywhere; the others pin down single bars by number and check that offsets and positions
 * survive the round trip.
 */
#include "snake/winsys/ScrollBarLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "snake/winsys/SystemMetrics.h"

namespace winsys {
namespace {

// The full span of these two holds 2^32 positions, more than an int32 can count, so a layout that
// computes the range in 32 bits overflows.
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Kept within range as SetScrollInfo keeps them.
const ScrollInfo kInfos[] = {
    {0, 239, 184, 0},
    {0, 239, 184, 56},
    {0, 319, 0, 100},
    {0, 99999, 1, 99998},
    {0, 0, 0, 0},
    {0, 9, 10, 0},
    {-50, 49, 20, -50},
    {-50, 49, 20, 30},
    {kInt32Min, kInt32Max, 1, 0},
    {kInt32Min, kInt32Max, kInt32Max, 5},
    {kInt32Min, kInt32Max, 1, kInt32Max - 1},
};

// From a window shrunk to nothing to a bar longer than any screen; short bars round the
// lengths where buttons, track and thumb run out of room.
const std::int32_t kLengths[] = {0, 1, 2, 7, 15, 16, 31, 32, 33, 39, 40, 41, 48, 200, 100000};

// A stretch along the bar's own axis, with the end exclusive as in Rect, so that one set of checks
// serves both directions.
struct Along {
    std::int32_t start;
    std::int32_t end;
};

Along AlongBar(const Rect& r, bool horizontal) {
    return horizontal ? Along{r.Left, r.Right} : Along{r.Top, r.Bottom};
}

TEST(ScrollBarLayout, PartsFollowEachOtherInsideTheBarWhateverItsLength) {
    for (const bool horizontal : {true, false}) {
        for (const std::int32_t length : kLengths) {
            for (const ScrollInfo& info : kInfos) {
                SCOPED_TRACE(::testing::Message()
                             << (horizontal ? "horizontal" : "vertical") << ", length " << length
                             << ", range " << info.min << ".." << info.max << ", page " << info.page
                             << ", position " << info.pos);
                // The bar starts at 7 and not at 0, so that a layout that drops the origin of its
                // area fails.
                const Rect area =
                    horizontal ? Rect{7, 50, 7 + length, 66} : Rect{50, 7, 66, 7 + length};
                const ScrollBarLayout layout = LayOutScrollBar(area, horizontal, info);
                const Along up = AlongBar(layout.lineUp, horizontal);
                const Along track = AlongBar(layout.track, horizontal);
                const Along down = AlongBar(layout.lineDown, horizontal);
                // Buttons share a short bar evenly and leave an odd pixel to the track: a length
                // of 7 gives 3 + 1 + 3.
                const std::int32_t button = std::min(
                    GetSystemMetrics(horizontal ? SM_CXHSCROLL : SM_CYVSCROLL), length / 2);
                EXPECT_EQ(up.start, 7);
                EXPECT_EQ(up.end - up.start, button);
                EXPECT_EQ(track.start, up.end);
                EXPECT_EQ(down.start, track.end);
                EXPECT_EQ(down.end - down.start, button);
                EXPECT_EQ(down.end, 7 + length);

                // Widened before the subtraction. A page of 0 counts as 1, so the range 0..0 has
                // one position, all of it visible, and the bar is disabled.
                const std::int64_t range = std::int64_t{info.max} - info.min + 1;
                EXPECT_EQ(layout.enabled, std::max(info.page, 1) < range);
                // An enabled bar may lack a thumb only where the track is shorter than the 8-pixel
                // minimum: with 16-pixel buttons, a length of 39 leaves 7, while 40 leaves 8,
                // which the thumb fills with no travel.
                if (layout.thumb.IsEmpty()) {
                    EXPECT_TRUE(!layout.enabled || track.end - track.start < 8);
                    continue;
                }
                const Along thumb = AlongBar(layout.thumb, horizontal);
                EXPECT_GE(thumb.end - thumb.start, 8);
                EXPECT_GE(thumb.start, track.start);
                EXPECT_LE(thumb.end, track.end);
                EXPECT_EQ(layout.travel, (track.end - track.start) - (thumb.end - thumb.start));
                if (info.pos == info.min) {
                    EXPECT_EQ(thumb.start, track.start);
                }
                // The last position is the one whose page ends at max: for -50..49 with a page of
                // 20 that is 30.
                if (std::int64_t{info.pos} == info.max - std::max(info.page, 1) + 1) {
                    EXPECT_EQ(thumb.end, track.end);
                }
            }
        }
    }
}

TEST(ScrollBarLayout, PartAtNamesEachStretchOfTheBar) {
    // 100 long: buttons 0..15 and 84..99, a 25-pixel thumb at 16 + 17 of the 43-pixel travel.
    const ScrollInfo info{0, 199, 50, 50};
    const ScrollBarLayout layout = LayOutScrollBar({0, 0, 16, 100}, false, info);
    // The track is 100 - 32 = 68 pixels and 50 of 200 positions show, so the thumb is 17 long and
    // can travel 51. Position 50 of the last one, 150, is a third of the way: 17 pixels past 16.
    ASSERT_EQ(layout.thumb, (Rect{0, 33, 16, 50}));
    // Both edge pixels of each stretch, and one pixel beyond either end of the bar.
    const struct {
        std::int32_t y;
        ScrollBarPart part;
    } cases[] = {
        {-1, ScrollBarPart::None},     {0, ScrollBarPart::LineUp},    {15, ScrollBarPart::LineUp},
        {16, ScrollBarPart::PageUp},   {32, ScrollBarPart::PageUp},   {33, ScrollBarPart::Thumb},
        {49, ScrollBarPart::Thumb},    {50, ScrollBarPart::PageDown}, {83, ScrollBarPart::PageDown},
        {84, ScrollBarPart::LineDown}, {99, ScrollBarPart::LineDown}, {100, ScrollBarPart::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(layout.PartAt({8, c.y}), c.part) << "y " << c.y;
    }
    EXPECT_EQ(layout.PartAt({16, 40}), ScrollBarPart::None) << "beside the bar";
    EXPECT_EQ(layout.PartRect(ScrollBarPart::PageUp), (Rect{0, 16, 16, 33}));
    EXPECT_EQ(layout.PartRect(ScrollBarPart::PageDown), (Rect{0, 50, 16, 84}));
}

TEST(ScrollBarLayout, ATrackWithoutAThumbHasNoPagesToPress) {
    // Enabled, but the track is only 7 pixels long; y 19 lies within it.
    const ScrollBarLayout tight = LayOutScrollBar({0, 0, 16, 39}, false, {0, 99, 10, 0});
    EXPECT_TRUE(tight.thumb.IsEmpty());
    EXPECT_EQ(tight.PartAt({8, 19}), ScrollBarPart::None);
    // The page covers the whole range, so a track with ample room still has no thumb.
    const ScrollBarLayout idle = LayOutScrollBar({0, 0, 16, 100}, false, {0, 99, 100, 0});
    EXPECT_FALSE(idle.enabled);
    EXPECT_EQ(idle.PartAt({8, 50}), ScrollBarPart::None);
}

// With more positions than pixels, the thumb dragged to any offset gives a position that draws it
// there; with more pixels than positions, the offset a position is drawn at gives it back.
TEST(ScrollBarLayout, ThumbOffsetsAndPositionsMapOntoEachOther) {
    const ScrollInfo infos[] = {
        {0, 239, 184, 0}, {0, 319, 244, 0}, {0, 99999, 10, 0},
        {-50, 49, 20, 0}, {0, 200, 150, 0}, {0, 29, 10, 0},
    };
    for (const ScrollInfo& info : infos) {
        SCOPED_TRACE(::testing::Message()
                     << "range " << info.min << ".." << info.max << ", page " << info.page);
        const ScrollBarLayout start = LayOutScrollBar({0, 0, 16, 200}, false, info);
        ASSERT_GT(start.travel, 0);
        const std::int64_t span = std::int64_t{info.max} - info.min + 1 - info.page;
        // Only the coarser side survives a round trip. For 0..239 with a page of 184 there are 56
        // steps over 40 pixels of travel, so each offset is tried; for 0..29 with a page of 10
        // there are 20 steps over 112 pixels, so each position is.
        if (span >= start.travel) {
            for (std::int32_t offset = 0; offset <= start.travel; ++offset) {
                ScrollInfo moved = info;
                moved.pos = ScrollPositionAt(start, info, offset);
                EXPECT_EQ(LayOutScrollBar({0, 0, 16, 200}, false, moved).ThumbOffset(), offset);
            }
        } else {
            for (std::int32_t pos = info.min; pos <= info.min + span; ++pos) {
                ScrollInfo at = info;
                at.pos = pos;
                const ScrollBarLayout drawn = LayOutScrollBar({0, 0, 16, 200}, false, at);
                // Passes info, not at: its pos stays the same throughout, so the answer has to
                // come from the offset.
                EXPECT_EQ(ScrollPositionAt(drawn, info, drawn.ThumbOffset()), pos);
            }
        }
        // A drag beyond either end of the track stops at the first or last position.
        EXPECT_EQ(ScrollPositionAt(start, info, -40), info.min);
        EXPECT_EQ(ScrollPositionAt(start, info, start.travel + 40), info.min + span);
    }
}

}  // namespace
}  // namespace winsys
