/*
 * Checks the drawing functions against a slow model that decides pixel by pixel what a surface
 * should hold. Prepare sets up a surface filled with a guard colour and a context on it, the
 * function under test draws, and Expected builds the same picture from a rule in context
 * coordinates; SamePixels then compares the two. Tables of targets, rectangles and points are
 * crossed with each other, with coordinates at both ends of the 32-bit range. The model computes
 * in 64 bits, so it does not overflow where the drawing code might. Further tests cover copies
 * within one surface, ownership of pixels and child contexts.
 */
#include "snake/winsys/Drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "snake/winsys/DeviceContext.h"
#include "snake/winsys/Surface.h"

namespace winsys {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Three different colours, so that an untouched pixel, a pen pixel and a brush pixel can be told
// apart.
constexpr Pixel kGuard = 0xABCDEF;
constexpr Pixel kPen = 0x00FF00;
constexpr Pixel kBrush = 0x000080;

// Where a drawing goes. `origin` and `clip` are the context's; a missing clip is the default
// one, which follows the surface. The larger surfaces hold a small drawing area inside a guard
// of untouched pixels.
struct Target {
    // Goes into the trace of a failure, which is how a row of the table is recognised.
    const char* name;
    std::int32_t width;
    std::int32_t height;
    Point origin;
    std::optional<Rect> clip;
};

// The guarded window's clip, 9 to 16 by 7 to 12, is again 7 by 5, the size of the small surfaces,
// so the same rectangles meet the same edges there. Origins at kMin and kMax make a plain 32-bit
// sum of origin and coordinate overflow.
const Target kTargets[] = {
    {"whole small surface", 7, 5, {0, 0}, std::nullopt},
    {"window inside a guard", 30, 24, {9, 7}, Rect{9, 7, 16, 12}},
    {"clip wider than the surface", 7, 5, {-3, 2}, Rect{-100, -100, 100, 100}},
    {"clip cut by the surface edge", 9, 6, {4, 3}, Rect{4, 3, 20, 20}},
    {"origin at the top end", 7, 5, {kMax, kMax}, std::nullopt},
    {"origin at the bottom end", 7, 5, {kMin, kMin}, std::nullopt},
    {"origin far off, clip at the extremes", 7, 5, {kMin, kMax}, Rect{kMin, kMin, kMax, kMax}},
    {"inverted clip", 7, 5, {0, 0}, Rect{5, 4, 1, 1}},
    {"empty surface", 0, 0, {0, 0}, std::nullopt},
};

// In context coordinates. The table holds rectangles inside, across and beyond the edges, inverted
// and empty ones, and ones whose width does not fit in 32 bits: kMax - kMin is 4294967295.
const Rect kRects[] = {
    {0, 0, 7, 5},
    {1, 1, 5, 4},
    {0, 0, 1, 1},
    {0, 0, 2, 2},
    {2, 1, 5, 4},
    {-5, -5, 3, 3},
    {5, 3, 50, 50},
    {-100, -100, -50, -50},
    {100, 100, 200, 200},
    {5, 4, 2, 1},  // inverted
    {3, 3, 3, 8},  // no width
    {3, 3, 8, 3},  // no height
    {kMin, kMin, kMax, kMax},
    {kMax, kMax, kMin, kMin},
    {kMax - 1, 0, kMax, 5},
    {kMin, 2, kMin + 1, 4},
    {2, kMin, 5, kMax},
    {kMin, kMin, 3, 2},
    {4, 2, kMax, kMax},
    {kMax, kMax, kMax, kMax},
    {-9, -7, -8, -6},  // lands inside the guarded window's surface, outside its clip
};

struct Setup {
    Surface surface;
    DeviceContext dc;
};

// `surface` must not move after the context points at it.
void Prepare(const Target& target, Surface& surface, DeviceContext& dc) {
    // Reset comes first, so the context is built on a surface that already has its size and its
    // guard pixels.
    surface.Reset(target.width, target.height, kGuard);
    // A missing clip is written as the full range, which is also what Writable assumes for it.
    dc = target.clip ? DeviceContext(surface, target.origin, *target.clip)
                     : DeviceContext(surface, target.origin, Rect{kMin, kMin, kMax, kMax});
}

// Whether the context may write the surface pixel (sx, sy), and its position in the context.
bool Writable(const Target& target, std::int64_t sx, std::int64_t sy) {
    const Rect clip = target.clip.value_or(Rect{kMin, kMin, kMax, kMax});
    // Half-open on both axes, so the inverted clip admits no pixel. The surface's own bounds are
    // not tested here; Expected asks about pixels on the surface alone.
    return sx >= clip.Left && sx < clip.Right && sy >= clip.Top && sy < clip.Bottom;
}

::testing::AssertionResult SamePixels(const Surface& actual, const Surface& expected) {
    // Walks the expected size and stops at the first difference. Both surfaces must have the same
    // size; the sizes themselves are not compared.
    for (std::int32_t y = 0; y < expected.Height(); ++y) {
        for (std::int32_t x = 0; x < expected.Width(); ++x) {
            if (actual.At(x, y) != expected.At(x, y)) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is 0x" << std::hex << actual.At(x, y)
                       << ", expected 0x" << expected.At(x, y);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The expected picture, from a rule that says what the context pixel (x, y) becomes.
template <class Rule>
Surface Expected(const Target& target, Rule rule) {
    // Starts as guard throughout; a rule that returns nothing leaves the guard in place.
    Surface expected(target.width, target.height, kGuard);
    for (std::int32_t sy = 0; sy < target.height; ++sy) {
        for (std::int32_t sx = 0; sx < target.width; ++sx) {
            if (Writable(target, sx, sy)) {
                // From surface to context coordinates, in 64 bits: with the origin at kMin,
                // surface column 0 is context column 2147483648, one more than a 32-bit integer
                // can hold.
                const std::optional<Pixel> p =
                    rule(std::int64_t{sx} - target.origin.X, std::int64_t{sy} - target.origin.Y);
                if (p) {
                    expected.Row(sy)[sx] = *p;
                }
            }
        }
    }
    return expected;
}

// Takes 64-bit coordinates because the rules are asked about positions beyond the range of a Rect.
// An inverted or empty rectangle contains nothing.
bool Inside(const Rect& r, std::int64_t x, std::int64_t y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

std::string Describe(const Rect& r) {
    return "rect " + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " +
           std::to_string(r.Right) + ", " + std::to_string(r.Bottom);
}

TEST(FillRect, PaintsTheLeftColumnAndTopRowButNotTheRightColumnAndBottomRow) {
    Surface surface(5, 4, kGuard);
    FillRect(DeviceContext(surface), Rect{1, 1, 4, 3}, kBrush);
    for (std::int32_t y = 0; y < 4; ++y) {
        for (std::int32_t x = 0; x < 5; ++x) {
            // The rectangle {1, 1, 4, 3} covers columns 1 to 3 and rows 1 to 2; column 4 and row 3
            // stay guard.
            const bool painted = x >= 1 && x <= 3 && y >= 1 && y <= 2;
            EXPECT_EQ(surface.At(x, y), painted ? kBrush : kGuard) << x << ", " << y;
        }
    }
}

TEST(FillRect, IsClippedForEveryTargetAndRectangle) {
    for (const Target& target : kTargets) {
        for (const Rect& rect : kRects) {
            SCOPED_TRACE(std::string(target.name) + ", " + Describe(rect));
            Surface surface;
            DeviceContext dc;
            Prepare(target, surface, dc);
            FillRect(dc, rect, kBrush);
            // The rule knows nothing of clipping, which Expected applies on its own; so a fault in
            // the clipping cannot hide in both pictures.
            const Surface expected = Expected(target, [&](std::int64_t x, std::int64_t y) {
                return Inside(rect, x, y) ? std::optional<Pixel>(kBrush) : std::nullopt;
            });
            EXPECT_TRUE(SamePixels(surface, expected));
        }
    }
}

// With no surface there is no picture to compare: the writing calls just have to return, and
// reading gives no pixel.
TEST(FillRect, OnAContextWithoutSurfaceDoesNothing) {
    FillRect(DeviceContext(), Rect{kMin, kMin, kMax, kMax}, kBrush);
    Rectangle(DeviceContext(), Rect{kMin, kMin, kMax, kMax}, kPen, kBrush);
    SetPixel(DeviceContext(), 0, 0, kPen);
    EXPECT_EQ(GetPixel(DeviceContext(), 0, 0), std::nullopt);
    Surface source(2, 2, kPen);
    BitBlt(DeviceContext(), Point{0, 0}, source);
}

// Expected picture of a figure as rows of characters: '.' untouched, 'P' pen, 'B' brush.
Surface Picture(const std::vector<std::string>& rows) {
    // The width comes from the first row, so there must be at least one row and they must be
    // equally long.
    Surface s(static_cast<std::int32_t>(rows[0].size()), static_cast<std::int32_t>(rows.size()),
              kGuard);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            s.Row(static_cast<std::int32_t>(y))[x] = c == 'P' ? kPen : c == 'B' ? kBrush : kGuard;
        }
    }
    return s;
}

TEST(Rectangle, PaintsTheOuterRingWithThePenAndTheInsideWithTheBrush) {
    struct Case {
        Rect rect;
        std::vector<std::string> picture;
    };
    // A side of one or two pixels is ring from edge to edge and leaves no room for the brush; at 3
    // by 3 a single brush pixel appears in the middle.
    const Case cases[] = {
        {{1, 1, 6, 5}, {".......", ".PPPPP.", ".PBBBP.", ".PBBBP.", ".PPPPP.", "......."}},
        {{0, 0, 1, 1}, {"P..", "...", "..."}},
        {{0, 0, 2, 2}, {"PP.", "PP.", "..."}},
        {{0, 0, 3, 3}, {"PPP", "PBP", "PPP"}},
        {{0, 0, 3, 1}, {"PPP", "...", "..."}},
        {{1, 0, 2, 3}, {".P.", ".P.", ".P."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.rect));
        const Surface expected = Picture(c.picture);
        Surface surface(expected.Width(), expected.Height(), kGuard);
        Rectangle(DeviceContext(surface), c.rect, kPen, kBrush);
        EXPECT_TRUE(SamePixels(surface, expected));
    }
}

TEST(Rectangle, WithoutPenOrBrushLeavesThatPartAlone) {
    Surface surface(5, 4, kGuard);
    // Without a pen the ring is still left out: the brush fills the inner 3 by 2 pixels, not the
    // whole 5 by 4.
    Rectangle(DeviceContext(surface), Rect{0, 0, 5, 4}, std::nullopt, kBrush);
    EXPECT_TRUE(SamePixels(surface, Picture({".....", ".BBB.", ".BBB.", "....."})));
    surface.Reset(5, 4, kGuard);
    Rectangle(DeviceContext(surface), Rect{0, 0, 5, 4}, kPen, std::nullopt);
    EXPECT_TRUE(SamePixels(surface, Picture({"PPPPP", "P...P", "P...P", "PPPPP"})));
}

TEST(Rectangle, IsClippedForEveryTargetRectangleAndPen) {
    struct Style {
        std::optional<Pixel> pen;
        std::optional<Pixel> brush;
        std::int32_t width;
    };
    // Widths of 0 and kMin count as 1, while kMax turns the whole rectangle into ring and leaves
    // the brush nothing.
    const Style styles[] = {
        {kPen, kBrush, 1},    {kPen, kBrush, 2}, {kPen, std::nullopt, 1}, {std::nullopt, kBrush, 1},
        {kPen, kBrush, kMax}, {kPen, kBrush, 0}, {kPen, kBrush, kMin},
    };
    for (const Target& target : kTargets) {
        for (const Rect& rect : kRects) {
            for (const Style& style : styles) {
                SCOPED_TRACE(std::string(target.name) + ", " + Describe(rect) + ", pen width " +
                             std::to_string(style.width));
                Surface surface;
                DeviceContext dc;
                Prepare(target, surface, dc);
                Rectangle(dc, rect, style.pen, style.brush, style.width);
                // Kept in 64 bits, since adding a width of kMax to a side near kMax would overflow
                // 32.
                const std::int64_t w = std::max(style.width, 1);
                const Surface expected = Expected(target, [&](std::int64_t x, std::int64_t y) {
                    if (!Inside(rect, x, y)) {
                        return std::optional<Pixel>();
                    }
                    // For {0, 0, 7, 5} and width 2 the ring is columns 0, 1, 5 and 6 and rows 0,
                    // 1, 3 and 4, which leaves the brush columns 2 to 4 of row 2.
                    const bool ring = x < rect.Left + w || x >= rect.Right - w ||
                                      y < rect.Top + w || y >= rect.Bottom - w;
                    return ring ? style.pen : style.brush;
                });
                EXPECT_TRUE(SamePixels(surface, expected));
            }
        }
    }
}

TEST(SetRect, StoresTheFourSidesAsGiven) {
    Rect r;
    // The right side is smaller than the left on purpose: the sides must not be sorted or
    // adjusted.
    SetRect(r, 5, kMax, kMin, -1);
    EXPECT_EQ(r, (Rect{5, kMax, kMin, -1}));
}

TEST(Pixels, AreWrittenAndReadOnlyInsideTheClip) {
    // In the guarded window, whose origin is (9, 7), the point (-9, -7) lands on surface pixel (0,
    // 0), outside the clip, and (-10, -8) lands off the surface.
    const Point points[] = {{0, 0},       {6, 4},       {3, 2},       {-1, 0},  {7, 0},   {0, 5},
                            {kMin, kMin}, {kMax, kMax}, {kMin, kMax}, {-9, -7}, {-10, -8}};
    for (const Target& target : kTargets) {
        for (const Point& p : points) {
            SCOPED_TRACE(std::string(target.name) + ", point " + std::to_string(p.X) + ", " +
                         std::to_string(p.Y));
            Surface surface;
            DeviceContext dc;
            Prepare(target, surface, dc);
            SetPixel(dc, p.X, p.Y, kPen);
            bool visible = false;
            const Surface expected = Expected(target, [&](std::int64_t x, std::int64_t y) {
                if (x == p.X && y == p.Y) {
                    // Set while Expected runs, so the picture must be built before `visible` is
                    // used for GetPixel below.
                    visible = true;
                    return std::optional<Pixel>(kPen);
                }
                return std::optional<Pixel>();
            });
            EXPECT_TRUE(SamePixels(surface, expected));
            // Reading obeys the clip as well: a pixel that exists on the surface but lies outside
            // the clip gives nothing.
            EXPECT_EQ(GetPixel(dc, p.X, p.Y), visible ? std::optional<Pixel>(kPen) : std::nullopt);
        }
    }
}

// A picture whose pixels tell where they came from: red is the column plus one and green the row
// plus one, so (2, 1) is 0x030201. Sides must stay below 256 for the channels to remain apart.
Surface Numbered(std::int32_t width, std::int32_t height) {
    Surface s(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            s.Row(y)[x] = static_cast<Pixel>(0x010000 * (x + 1) + 0x000100 * (y + 1) + 0x01);
        }
    }
    return s;
}

TEST(BitBlt, CopiesTheExistingPartOfTheSourceClippedToTheContext) {
    const Surface source = Numbered(6, 4);
    // Some parts reach outside the 6 by 4 source, one is inverted and one lies wholly beyond it;
    // just what the source really has may be copied.
    const Rect parts[] = {{0, 0, 6, 4},
                          {1, 1, 4, 3},
                          {-3, -3, 2, 2},
                          {4, 2, 100, 100},
                          {kMin, kMin, kMax, kMax},
                          {5, 3, 1, 1},
                          {kMax - 1, kMax - 1, kMax, kMax}};
    const Point points[] = {{0, 0},       {-2, 1}, {5, 3},      {kMax, 0},
                            {kMin, kMin}, {3, -1}, {kMax, kMax}};
    for (const Target& target : kTargets) {
        for (const Rect& part : parts) {
            for (const Point& to : points) {
                SCOPED_TRACE(std::string(target.name) + ", part " + Describe(part) + ", to " +
                             std::to_string(to.X) + ", " + std::to_string(to.Y));
                Surface surface;
                DeviceContext dc;
                Prepare(target, surface, dc);
                BitBlt(dc, to, source, part);
                const Surface expected = Expected(target, [&](std::int64_t x, std::int64_t y) {
                    // The mapping runs backwards, from the destination to the source. The part's
                    // own corner belongs at `to`, even when it lies outside the source: for part
                    // {-3, -3, 2, 2} to (0, 0), source pixel (0, 0) lands at (3, 3), and what
                    // would come from negative positions stays untouched.
                    const std::int64_t sx = x - to.X + part.Left;
                    const std::int64_t sy = y - to.Y + part.Top;
                    if (Inside(part, sx, sy) && sx >= 0 && sx < source.Width() && sy >= 0 &&
                        sy < source.Height()) {
                        return std::optional<Pixel>(source.At(static_cast<std::int32_t>(sx),
                                                              static_cast<std::int32_t>(sy)));
                    }
                    return std::optional<Pixel>();
                });
                EXPECT_TRUE(SamePixels(surface, expected));
            }
        }
    }
}

// The source is the surface itself, or a view on its memory, as the window system has of the
// memory a host lends.
TEST(BitBlt, WithinOneSurfaceCopiesAsIfFromAnUntouchedCopy) {
    for (const bool throughView : {false, true}) {
        // Shifts in both directions on both axes, because an overlapping copy that runs the wrong
        // way reads pixels it has already overwritten. The part, columns 2 to 5 and rows 2 to 3,
        // stays on the 8 by 6 surface at shifts up to 2, so clipping plays no role.
        for (std::int32_t dy = -2; dy <= 2; ++dy) {
            for (std::int32_t dx = -2; dx <= 2; ++dx) {
                SCOPED_TRACE("shift " + std::to_string(dx) + ", " + std::to_string(dy) +
                             (throughView ? ", through a view" : ""));
                Surface surface = Numbered(8, 6);
                const Surface original = surface;
                // A second Surface object on the same pixels: an overlap found by comparing the
                // objects' addresses would be missed here.
                const Surface view = Surface::View(surface.Pixels().data(), 8, 6);
                const Rect part{2, 2, 6, 4};
                BitBlt(DeviceContext(surface), Point{part.Left + dx, part.Top + dy},
                       throughView ? view : surface, part);
                Surface expected = original;
                for (std::int32_t y = part.Top; y < part.Bottom; ++y) {
                    for (std::int32_t x = part.Left; x < part.Right; ++x) {
                        // Read from the untouched original, so the order of these loops does not
                        // matter.
                        expected.Row(y + dy)[x + dx] = original.At(x, y);
                    }
                }
                EXPECT_TRUE(SamePixels(surface, expected));
            }
        }
    }
}

// A copy of a surface that owns its pixels owns a copy of them; a copy of a view, moved or not,
// still writes the memory viewed.
TEST(Surface, CopiesOwnTheirPixelsAndViewsShareTheMemoryViewed) {
    Surface owner(3, 2, 1);
    Surface copy = owner;
    copy.Row(0)[0] = 2;
    EXPECT_EQ(owner.At(0, 0), 1u);
    EXPECT_TRUE(copy.OwnsPixels());

    Surface view = Surface::View(owner.Pixels().data(), 3, 2);
    EXPECT_FALSE(view.OwnsPixels());
    Surface viewCopy = view;
    Surface moved = std::move(viewCopy);
    // The view was copied and then moved, and the write must still reach the owner's memory: row
    // 1, column 2 is the last of its 3 by 2 pixels.
    moved.Row(1)[2] = 7;
    EXPECT_EQ(owner.At(2, 1), 7u);
    EXPECT_EQ(view.At(2, 1), 7u);

    Surface movedOwner = std::move(copy);
    EXPECT_EQ(movedOwner.At(0, 0), 2u);
    EXPECT_TRUE(movedOwner.OwnsPixels());
    // Assigns to an object that was moved from, which must make it a full owner again.
    copy = movedOwner;
    movedOwner.Row(0)[1] = 9;
    // Still the 1 that the first surface was filled with: the 9 went into the other owner's
    // pixels.
    EXPECT_EQ(copy.At(1, 0), 1u);
    // Without memory a view is empty, whatever size it was given.
    EXPECT_TRUE(Surface::View(nullptr, 4, 4).IsEmpty());
}

TEST(BitBlt, WholeSourceLandsAtThePoint) {
    const Surface source = Numbered(2, 2);
    Surface surface(4, 3, kGuard);
    // With no part given the whole source is meant: 2 by 2 pixels at (1, 1) end at (2, 2), so the
    // surface's first and last corners keep the guard.
    BitBlt(DeviceContext(surface), Point{1, 1}, source);
    EXPECT_EQ(surface.At(1, 1), source.At(0, 0));
    EXPECT_EQ(surface.At(2, 2), source.At(1, 1));
    EXPECT_EQ(surface.At(0, 0), kGuard);
    EXPECT_EQ(surface.At(3, 2), kGuard);
}

// Each child is tested twice, by filling all it may write and by setting one probe pixel, since
// the clip and the origin can go wrong separately.
TEST(DeviceContext, ChildMovesTheOriginAndNarrowsTheClip) {
    using Make = DeviceContext (*)(Surface&);
    const Make whole = [](Surface& s) { return DeviceContext(s); };
    struct Case {
        const char* name;
        Make make;
        Rect area;
        Rect written;  // in surface coordinates, when the child fills everything it may
        Point probe;   // in the child's coordinates
        std::optional<Point> landing;  // where the probe lands on the surface, if it shows
    };
    const Case cases[] = {
        {"inside the parent", whole, {3, 2, 8, 6}, {3, 2, 8, 6}, {0, 0}, Point{3, 2}},
        {"cut by the parent's clip",
         [](Surface& s) {
             // The area {0, 0, 5, 5} moves by the origin to {2, 1, 7, 6}, and the parent's clip
             // {4, 3, 9, 7} cuts that to {4, 3, 7, 6}. The probe (2, 2) lands at (4, 3), the first
             // pixel still visible.
             return DeviceContext(s, Point{2, 1}, Rect{4, 3, 9, 7});
         },
         {0, 0, 5, 5},
         {4, 3, 7, 6},
         {2, 2},
         Point{4, 3}},
        {"past the surface",
         [](Surface& s) {
             // The negative origin takes the area's corner (10, 8) to (5, 3); its far end is cut
             // by the 12 by 10 surface.
             return DeviceContext(s, Point{-5, -5}, Rect{kMin, kMin, kMax, kMax});
         },
         {10, 8, 100, 100},
         {5, 3, 12, 10},
         {0, 0},
         Point{5, 3}},
        {"origin pushed past the top end",
         [](Surface& s) {
             // The child's origin would be kMax + 4, which a 32-bit sum wraps to a negative
             // number. Summed exactly, the probe at kMin comes out at surface column 3, but it
             // lies left of the area and must not show.
             return DeviceContext(s, Point{kMax - 1, 0}, Rect{kMin, kMin, kMax, kMax});
         },
         {5, 0, 10, 5},
         {0, 0, 0, 0},
         {kMin, 0},
         std::nullopt},
        {"origin pushed past the bottom end",
         [](Surface& s) {
             // The child's left edge would be kMin - 4, and its right edge comes to kMin + 1 +
             // kMax, which is 0: the area ends where the surface begins.
             return DeviceContext(s, Point{kMin + 1, kMin}, Rect{kMin, kMin, kMax, kMax});
         },
         {-5, kMax, kMax, kMax},
         {0, 0, 0, 0},
         {kMax, kMax},
         std::nullopt},
        {"inverted area", whole, {6, 5, 2, 2}, {0, 0, 0, 0}, {0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(12, 10, kGuard);
        const DeviceContext child = c.make(surface).Child(c.area);
        // The largest rectangle there is, so that the child's clip alone decides what gets
        // painted.
        FillRect(child, Rect{kMin, kMin, kMax, kMax}, kBrush);
        Surface expected(12, 10, kGuard);
        FillRect(DeviceContext(expected), c.written, kBrush);
        EXPECT_TRUE(SamePixels(surface, expected));

        // The same surface is reset instead of replaced, because the child refers to it.
        surface.Reset(12, 10, kGuard);
        SetPixel(child, c.probe.X, c.probe.Y, kPen);
        expected.Reset(12, 10, kGuard);
        if (c.landing) {
            expected.Row(c.landing->Y)[c.landing->X] = kPen;
        }
        EXPECT_TRUE(SamePixels(surface, expected));
    }
}

TEST(DeviceContext, DefaultClipFollowsTheSurfaceWhenItGrows) {
    Surface surface(2, 2, kGuard);
    // Made while the surface is 2 by 2. Pixel (4, 3) exists after the Reset alone, so a clip fixed
    // at construction would leave it unpainted.
    const DeviceContext dc(surface);
    surface.Reset(5, 4, kGuard);
    FillRect(dc, Rect{0, 0, 100, 100}, kBrush);
    EXPECT_EQ(surface.At(4, 3), kBrush);
}

}  // namespace
}  // namespace winsys
