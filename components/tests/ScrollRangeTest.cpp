/*
 * Tests TScrollRange, a 64-bit model of Min, Max, Position and Length whose setters clamp their
 * input and return whether the thumb's layout changed. They also test the free functions
 * PlaceThumb, which turns the range into a thumb's pixel start and size, and DragDelta, which
 * turns pixels moved into positions. Each case begins from the default range: 0..100, Length 20,
 * Position 0. After each change ExpectInvariants checks the range's rules in unsigned arithmetic,
 * so spans wider than INT64_MAX can be checked without overflow.
 */
#include "Myscrollrange.h"

#include <gtest/gtest.h>

namespace {

// Expected values, in the order ExpectRange checks them.
struct Range {
    int64_t min, max, position, length;
};

void ExpectRange(const TScrollRange& r, Range e, const char* what) {
    EXPECT_EQ(r.Min(), e.min) << what;
    EXPECT_EQ(r.Max(), e.max) << what;
    EXPECT_EQ(r.Position(), e.position) << what;
    EXPECT_EQ(r.Length(), e.length) << what;
}

// The invariants every setter keeps.
void ExpectInvariants(const TScrollRange& r) {
    // Max - Min is taken as uint64_t so the full span fits; INT64_MIN..INT64_MAX gives 2^64 - 1.
    // The last check requires Position - Min + Length to stay within that span, so the visible
    // window ends at or before Max.
    EXPECT_LE(r.Min(), r.Max());
    EXPECT_GE(r.Length(), 0);
    EXPECT_LE(static_cast<uint64_t>(r.Length()),
              static_cast<uint64_t>(r.Max()) - static_cast<uint64_t>(r.Min()));
    EXPECT_GE(r.Position(), r.Min());
    EXPECT_LE(static_cast<uint64_t>(r.Position()) - static_cast<uint64_t>(r.Min()) +
                  static_cast<uint64_t>(r.Length()),
              static_cast<uint64_t>(r.Max()) - static_cast<uint64_t>(r.Min()));
}

// Raising Min above Max pulls Max up with it and leaves Length 0. A Length of 1000 is cut to the
// span of 100, which hides the thumb. Position 95 clamps to Max - Length = 80. Position -5 clamps
// to 0, where it already is, so the setter returns false. INT64_MAX as a delta saturates at 80
// rather than wrapping.
TEST(ScrollRange, SettersOnTheDefaultRange) {
    enum Op { Min, Max, Length, Pos, Delta };
    struct Case {
        const char* what;
        Op op;
        int64_t v;
        bool layout;
        Range after;
        bool hidden;
    } cases[] = {
        {"min 150", Min, 150, true, {150, 150, 150, 0}, true},
        {"max -10", Max, -10, true, {-10, -10, -10, 0}, true},
        {"same min", Min, 0, false, {0, 100, 0, 20}, false},
        {"same max", Max, 100, false, {0, 100, 0, 20}, false},
        {"new max, position stays", Max, 200, true, {0, 200, 0, 20}, false},
        {"min 10", Min, 10, true, {10, 100, 10, 20}, false},
        {"length -5", Length, -5, true, {0, 100, 0, 0}, false},
        {"length 1000", Length, 1000, true, {0, 100, 0, 100}, true},
        {"length 20", Length, 20, false, {0, 100, 0, 20}, false},
        {"position 50", Pos, 50, true, {0, 100, 50, 20}, false},
        {"position 95", Pos, 95, true, {0, 100, 80, 20}, false},
        {"position -5", Pos, -5, false, {0, 100, 0, 20}, false},
        {"delta 3", Delta, 3, true, {0, 100, 3, 20}, false},
        {"delta huge", Delta, INT64_MAX, true, {0, 100, 80, 20}, false},
        {"delta -huge", Delta, INT64_MIN, false, {0, 100, 0, 20}, false},
    };
    for (const Case& c : cases) {
        // A fresh default range for every case.
        TScrollRange r;
        bool layout = false;
        switch (c.op) {
        case Min:
            layout = r.SetMin(c.v);
            break;
        case Max:
            layout = r.SetMax(c.v);
            break;
        case Length:
            layout = r.SetLength(c.v);
            break;
        case Pos:
            layout = r.SetPos(c.v);
            break;
        case Delta:
            layout = r.SetDelta(c.v);
            break;
        }
        EXPECT_EQ(layout, c.layout) << c.what;
        ExpectRange(r, c.after, c.what);
        EXPECT_EQ(r.ThumbHidden(), c.hidden) << c.what;
        ExpectInvariants(r);
    }
}

// After Max 90, position 80 plus Length 20 would pass Max, so Position moves back to 70. After Max
// 10, Max - Length would be -10, below Min, so Position becomes 0 and Length shrinks to the span.
TEST(ScrollRange, SetMaxBelowPositionMovesThePositionBack) {
    TScrollRange r;
    r.SetPos(80);
    EXPECT_TRUE(r.SetMax(90));
    ExpectRange(r, {0, 90, 70, 20}, "max 90");
    EXPECT_TRUE(r.SetMax(10)); // position would fall below Min: the whole range becomes visible
    ExpectRange(r, {0, 10, 0, 10}, "max 10");
    EXPECT_TRUE(r.ThumbHidden());
}

// A refused range leaves every value as it was. An accepted range gets a Length equal to its whole
// span, and a span of 0 (7..7) also hides the thumb.
TEST(ScrollRange, SetRange) {
    TScrollRange r;
    EXPECT_FALSE(r.SetRange(10, 5));
    ExpectRange(r, {0, 100, 0, 20}, "refused");
    EXPECT_TRUE(r.SetRange(0, 50));
    ExpectRange(r, {0, 50, 0, 50}, "0..50");
    EXPECT_TRUE(r.ThumbHidden());
    EXPECT_TRUE(r.SetRange(7, 7));
    EXPECT_TRUE(r.ThumbHidden());
}

// SetPos(INT64_MAX) clamps to INT64_MAX - INT64_MAX = 0, the present Position, so it returns
// false. A delta of INT64_MIN from 0 lands exactly on Min.
TEST(ScrollRange, ExtremeRangesKeepTheInvariants) {
    TScrollRange r;
    EXPECT_TRUE(r.SetMax(INT64_MAX));
    EXPECT_TRUE(r.SetMin(INT64_MIN));
    ExpectInvariants(r);
    EXPECT_TRUE(r.SetLength(INT64_MAX));
    ExpectInvariants(r);
    EXPECT_FALSE(r.SetPos(INT64_MAX)); // clamped to Max - Length = 0, where it is
    EXPECT_EQ(r.Position(), 0);
    ExpectInvariants(r);
    EXPECT_TRUE(r.SetDelta(INT64_MIN));
    EXPECT_EQ(r.Position(), INT64_MIN);
    EXPECT_FALSE(r.ThumbHidden());
    EXPECT_TRUE(r.SetMax(INT64_MIN + 5));
    ExpectInvariants(r);
    EXPECT_TRUE(r.SetRange(INT64_MIN, INT64_MAX));
    EXPECT_EQ(r.Length(), INT64_MAX); // saturated: the span does not fit a signed length
    ExpectInvariants(r);
}

// Start is origin + free x (Position - Min) / span, and Size reaches the pixel of Position +
// Length. For example 17 + 166 x 80 / 100 = 149 and 183 - 149 = 34. Size is raised to minSize and
// the start pulled back so the thumb ends by `end`, which gives 10 - 12 = -2 in the last case.
TEST(ScrollRange, ThumbPlacement) {
    struct Case {
        const char* what;
        int64_t max, position, length;
        int free, origin, end, minSize;
        TThumbSpan span;
    } cases[] = {
        // 200 x 20 horizontal, Bevel 3: arrows 14 wide at 3 and 183, T = 166.
        {"default bar", 100, 0, 20, 166, 17, 183, 6, {17, 33}},
        {"default bar at the end", 100, 80, 20, 166, 17, 183, 6, {149, 34}},
        // 15 x 154 vertical, Bevel 1: arrows 13 high at 1 and 140, T = 126.
        {"application bar", 100, 0, 20, 126, 14, 140, 12, {14, 25}},
        {"application bar, 21 rows", 21, 0, 1, 126, 14, 140, 12, {14, 12}},
        {"minimum size kept off the forward arrow", 21, 20, 1, 126, 14, 140, 12, {128, 12}},
        {"negative free length", 100, 50, 20, -10, 14, 10, 12, {-2, 12}},
    };
    for (const Case& c : cases) {
        TScrollRange r;
        r.SetMax(c.max);
        r.SetLength(c.length);
        r.SetPos(c.position);
        TThumbSpan s = PlaceThumb(r, c.free, c.origin, c.end, c.minSize);
        EXPECT_EQ(s.Start, c.span.Start) << c.what;
        EXPECT_EQ(s.Size, c.span.Size) << c.what;
    }
}

// Length 2^62 is a quarter of the span 2^64 - 1. Position clamps to Max - Length, 3 x 2^62 - 1
// units above Min, and the product with 400, about 2^70, must be carried without overflow. The end
// reaches pixel 400, so Size is 400 - 299 = 101.
TEST(ScrollRange, ThumbPlacementOnTheWidestRange) {
    TScrollRange r;
    r.SetRange(INT64_MIN, INT64_MAX);
    r.SetLength(INT64_MAX / 2 + 1); // a quarter of the range, exactly
    r.SetPos(INT64_MAX);            // the last quarter
    TThumbSpan s = PlaceThumb(r, 400, 0, 400, 6);
    EXPECT_EQ(s.Start, 299); // 400 x (3 x 2^62 - 1) / (2^64 - 1), truncated
    EXPECT_EQ(s.Size, 101);
}

// The delta is pixels x (span - Length) / free pixels: 10 x 80 / 133 = 6. No free pixels gives 0.
// A 2^64 - 1 span saturates at INT64_MAX or INT64_MIN.
TEST(ScrollRange, DragDelta) {
    TScrollRange r; // 0..100, Length 20: 80 positions over the free pixels
    EXPECT_EQ(DragDelta(r, 10, 133), 6);
    EXPECT_EQ(DragDelta(r, -10, 133), -6); // truncated toward zero
    EXPECT_EQ(DragDelta(r, 1, 0), 0);
    EXPECT_EQ(DragDelta(r, 1, -5), 0);
    r.SetRange(INT64_MIN, INT64_MAX);
    r.SetLength(0);
    EXPECT_EQ(DragDelta(r, 1000, 1), INT64_MAX);
    EXPECT_EQ(DragDelta(r, -1000, 1), INT64_MIN);
}

} // namespace
