/*
 * Tests that TBrush, TFont and TPen share GDI handles. Objects with equal attributes get one
 * handle, and a handle stays alive while any user holds it. Handles with no user left are kept for
 * reuse, up to GdiCache::kSpareHandles of them, and stock objects are not deleted. GetObjectType
 * and GetObject ask the system whether a handle still exists and what it holds; GetObjectType
 * returns 0 once a handle is deleted.
 */
#include "GdiCache.h"
#include "Graphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(GdiCache, ObjectsWithTheSameAttributesShareOneHandle) {
    TBrush a, b;
    a.SetColor(TColor(0x123456));
    b.SetColor(TColor(0x123456));
    EXPECT_EQ(a.Handle(), b.Handle());
    b.SetColor(TColor(0x654321));
    EXPECT_NE(a.Handle(), b.Handle());
}

TEST(GdiCache, AHandleGivenBackIsHandedOutAgainForTheSameAttributes) {
    HGDIOBJ first;
    {
        TFont font;
        font.SetName("Arial");
        font.SetHeight(-13);
        first = font.Handle();
    }
    // The font's only user is gone, yet the handle still exists.
    EXPECT_EQ(OBJ_FONT, GetObjectType(first)) << "kept for reuse";
    TFont again;
    again.SetName("Arial");
    again.SetHeight(-13);
    EXPECT_EQ(first, again.Handle());
}

TEST(GdiCache, ASharedHandleOutlivesOneOfItsUsers) {
    auto a = std::make_unique<TPen>(), b = std::make_unique<TPen>();
    a->SetColor(TColor(0x010203));
    b->SetColor(TColor(0x010203));
    HGDIOBJ shared = a->Handle();
    ASSERT_EQ(shared, b->Handle());
    a.reset();
    EXPECT_EQ(OBJ_PEN, GetObjectType(shared));
    LOGPEN lp{};
    ASSERT_NE(0, GetObject(shared, sizeof lp, &lp));
    // TColor 0x010203 has the same layout as a COLORREF, so it reads back as red 3, green 2, blue
    // 1. The surviving handle still holds the pen's attributes.
    EXPECT_EQ(RGB(3, 2, 1), lp.lopnColor);
}

TEST(GdiCache, OnlyTheMostRecentlyReleasedUnusedHandlesAreKept) {
    // All made first, then all given back: no handle is made (and a freed value reused) while
    // the oldest are deleted.
    std::vector<std::unique_ptr<TBrush>> brushes;
    std::vector<HGDIOBJ> released;
    // Each brush gets its own colour and so its own handle; there are ten more handles than the
    // cache keeps.
    for (int i = 0; i < int(GdiCache::kSpareHandles) + 10; ++i) {
        brushes.push_back(std::make_unique<TBrush>());
        brushes.back()->SetColor(TColor(0x400000 + i));
        released.push_back(brushes.back()->Handle());
    }
    brushes.clear();
    // The first ten released are deleted; the newest are kept.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(0u, GetObjectType(released[i])) << i;
    EXPECT_EQ(OBJ_BRUSH, GetObjectType(released.back()));
}

TEST(GdiCache, StockObjectsAreNotTheCachesToDelete) {
    TBrush clear;
    clear.SetStyle(TBrushStyle::bsClear);
    HGDIOBJ stock = clear.Handle();
    EXPECT_EQ(GetStockObject(NULL_BRUSH), stock);
    clear.SetColor(clWhite); // gives the stock brush back
    // The stock brush must still be valid after the brush stops using it.
    EXPECT_EQ(OBJ_BRUSH, GetObjectType(stock));
}

} // namespace
