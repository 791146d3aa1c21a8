// Bevelled panels: ring ownership and colours, bevel limits, aligning inside the bevel,
// repaint rules, captions and Enable4All.
#include "ControlRendering.h"
#include "ShownFormTest.h"
#include "Znglobal.h"
#include "Znpanel.h"

namespace {

// The panel colour that every expected shade is derived from.
const TColor Base = TColor(RGB(60, 110, 170));

// The colour the gradient styles give pixel (x, y) of a w x h panel with bevel b: the first
// polyline of ring i owns its left column and top row, the second its bottom row and right
// column.
TColor ExpectedGradient(TBevelStyle style, int b, int w, int h, int x, int y) {
    // The ring is the pixel's distance to the nearest edge. For example, in a 24 x 16 panel with
    // bevel 2, pixel (1, 5) gives min(1, 5, 22, 10) = 1, which is below 2 and so lies in the
    // bevel.
    const int ring = std::min({x, y, w - 1 - x, h - 1 - y});
    if (ring >= b) return Base;
    // At the two corners where rows meet columns, such as (ring, h-1-ring), x or y equals ring, so
    // the first polyline owns the corner.
    const bool first = x == ring || y == ring;
    // Inner and outer flip the sign of the bevel argument and count the step from the outside
    // (ring + 1) or from the inside (b - ring). For the pixel (1, 5) above, outer gives
    // GetColorShadow(Base, 50, 2, 1) and inner gives GetColorShadow(Base, 50, -2, 2).
    const bool inner = style == bsGradientInner;
    if (first)
        return inner ? GetColorShadow(Base, 50, -b, ring + 1)
                     : GetColorShadow(Base, 50, b, b - ring);
    return inner ? GetColorShadow(Base, 50, b, ring + 1) : GetColorShadow(Base, 50, -b, b - ring);
}

// Compares every pixel for bevels 1 to 3 in both gradient styles. Zero mismatches means no pixel
// is painted by two rings and none is left unpainted.
TEST(Panel, GradientRingsOwnTheirPixelsOnce) {
    for (TBevelStyle style : {bsGradientInner, bsGradientOuter}) {
        for (int b = 1; b <= 3; ++b) {
            TznPanel panel(nullptr);
            panel.SetBounds(0, 0, 24, 16);
            panel.SetColor(Base);
            panel.SetBevelStyle(style);
            panel.SetBevelWidth(b);
            auto bmp =
                Render(&panel, "panel_gradient" + std::to_string(style) + "_" + std::to_string(b));
            int wrong = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 24; ++x)
                    wrong += bmp->Pixel(x, y) != ExpectedGradient(style, b, 24, 16, x, y);
            EXPECT_EQ(wrong, 0) << "style " << style << " bevel " << b;
        }
    }
}

// AdjustBevel is at most half the smaller side, rounded down: 100 x 20 with 20 gives 10, and 3 x
// 50 gives 1. A bevel that fits, like 5, is kept, and a negative one gives 0 and is never stored
// as negative.
TEST(Panel, AdjustBevelIsLimitedToHalfTheSmallerSide) {
    struct TCase {
        int W, H, Bevel, Expected;
    };
    for (TCase c : {TCase{100, 20, 20, 10}, TCase{3, 50, 20, 1}, TCase{100, 50, 5, 5},
                    TCase{100, 50, -4, 0}}) {
        TznPanel panel(nullptr);
        panel.SetBounds(0, 0, c.W, c.H);
        panel.SetBevelWidth(c.Bevel);
        EXPECT_EQ(panel.AdjustBevel(), c.Expected) << c.W << "x" << c.H << " " << c.Bevel;
        EXPECT_GE(panel.BevelWidth(), 0);
    }
}

// ShadowOffset is held within 0 to 360, and PenWidth and Indent are never below 0.
TEST(Panel, ClampsItsSettings) {
    TznPanel panel(nullptr);
    panel.SetShadowOffset(500);
    EXPECT_EQ(panel.ShadowOffset(), 360);
    panel.SetShadowOffset(-1);
    EXPECT_EQ(panel.ShadowOffset(), 0);
    panel.SetPenWidth(-2);
    EXPECT_EQ(panel.PenWidth(), 0);
    panel.SetIndent(-3);
    EXPECT_EQ(panel.Indent(), 0);
}

// Alignment works inside the bevel. With 100 x 50 and bevel 5 the area is {5, 5, 95, 45}: the top
// child takes its 10 pixels from it and the client child takes the rest.
TEST(Panel, AlignedChildrenStayInsideTheBevel) {
    TznPanel panel(nullptr);
    panel.SetBounds(0, 0, 100, 50);
    panel.SetBevelWidth(5);
    auto* top = new TznPanel(&panel);
    top->SetParent(&panel);
    top->SetHeight(10);
    top->SetAlign(alTop);
    auto* client = new TznPanel(&panel);
    client->SetParent(&panel);
    client->SetAlign(alClient);
    EXPECT_EQ(top->BoundsRect(), (TRect{5, 5, 95, 15}));
    EXPECT_EQ(client->BoundsRect(), (TRect{5, 15, 95, 45}));
    // Changing the bevel realigns the children with no further call.
    panel.SetBevelWidth(2);
    EXPECT_EQ(client->BoundsRect(), (TRect{2, 12, 98, 48}));
    // At height 3 AdjustBevel gives 3 / 2 = 1, so the area starts at 1. The top child keeps its
    // height of 10 even though that exceeds the panel.
    panel.SetHeight(3); // a bevel of 1 at most
    EXPECT_EQ(top->BoundsRect(), (TRect{1, 1, 99, 11}));
}

// What the round style draws, with plain GDI calls, for a w x h panel on a parent of colour
// `parent`.
std::unique_ptr<TBitmap> DrawRoundByHand(int w, int h, int b, int pen, TColor parent) {
    // Fills with the parent colour first, so the corners outside the rounded shape show the
    // parent.
    auto bmp = std::make_unique<TBitmap>(w, h);
    HDC dc = bmp->Canvas()->Handle();
    HBRUSH back = CreateSolidBrush(ColorToRGB(parent));
    RECT all{0, 0, w, h};
    FillRect(dc, &all, back);
    DeleteObject(back);
    HBRUSH fill = CreateSolidBrush(ColorToRGB(Base));
    // Half the pen width keeps a wide pen's stroke inside the bitmap. The corner ellipse is 2b - 1
    // across.
    const int half = pen / 2;
    HPEN light = CreatePen(PS_SOLID, pen, ColorToRGB(GetColorShadow(Base, 50, 1, 1)));
    // The light frame is filled and drawn one pixel down and right. The dark outline follows with
    // a null brush, so it does not cover the fill.
    HGDIOBJ oldPen = SelectObject(dc, light), oldBrush = SelectObject(dc, fill);
    RoundRect(dc, half + 1, half + 1, w - half, h - half, 2 * b - 1, 2 * b - 1);
    HPEN dark = CreatePen(PS_SOLID, pen, ColorToRGB(GetColorShadow(Base, 50, -1, 1)));
    SelectObject(dc, dark);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, half, half, w - half - 1, h - half - 1, 2 * b - 1, 2 * b - 1);
    // The original pen and brush are selected back before the created objects are deleted, since
    // GDI objects should not be deleted while selected into a DC.
    SelectObject(dc, oldPen), SelectObject(dc, oldBrush);
    DeleteObject(light), DeleteObject(dark), DeleteObject(fill);
    return bmp;
}

TEST(Panel, RoundStyleDrawsWhatGdiDrawsForItsPenAndEllipse) {
    struct TCase {
        int Bevel, PenWidth, ExpectedPen;
    };
    // ExpectedPen is the width the panel is expected to draw with, which can be smaller than
    // PenWidth: bevel 2 with pen 3 draws with 1, and bevel 0 draws with 0.
    for (TCase c : {TCase{5, 1, 1}, TCase{2, 3, 1}, TCase{0, 3, 0}, TCase{6, 4, 4}}) {
        TForm parent(nullptr);
        // A teal parent makes the corners outside the round frame differ from Base.
        parent.SetColor(clTeal);
        TznPanel panel(nullptr);
        panel.SetParent(&parent);
        panel.SetBounds(0, 0, 40, 30);
        panel.SetColor(Base);
        panel.SetBevelWidth(c.Bevel);
        panel.SetPenWidth(c.PenWidth);
        auto got = Render(&panel, "panel_round_" + std::to_string(c.Bevel) + "_" +
                                      std::to_string(c.PenWidth));
        auto want = DrawRoundByHand(40, 30, c.Bevel, c.ExpectedPen, clTeal);
        int wrong = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                wrong += got->Pixel(x, y) != want->Pixel(x, y);
        EXPECT_EQ(wrong, 0) << "bevel " << c.Bevel << " pen " << c.PenWidth;
        panel.SetParent(nullptr);
    }
}

// The panel's own picture without a caption, then the caption drawn with DrawText as the
// panel is to draw it.
std::unique_ptr<TBitmap> CaptionByHand(TznPanel& panel, const std::string& text, UINT flags) {
    // Renders the panel with an empty caption and then restores it, so the base picture has no
    // text. The text is then drawn by hand inside the bevel and the indent.
    const std::string caption = panel.Caption();
    panel.SetCaption("");
    auto bmp = std::make_unique<TBitmap>(panel.Width(), panel.Height());
    panel.PaintTo(bmp->Canvas()->Handle(), 0, 0);
    panel.SetCaption(caption);
    const int b = panel.AdjustBevel();
    RECT r{b + panel.Indent(), b, panel.Width() - b - panel.Indent(), panel.Height() - b};
    // With no room left the bare picture is returned. For example, 90 wide with bevel 2 and indent
    // 44 gives left 46 and right 44.
    if (r.right <= r.left || r.bottom <= r.top) return bmp;
    TCanvas* c = bmp->Canvas();
    c->Font()->Assign(*panel.Font());
    c->Brush()->SetStyle(TBrushStyle::bsClear);
    // No DT_NOPREFIX is passed, so the ampersand in the caption is handled by DrawText as a prefix
    // character here too.
    DrawTextA(c->Handle(), text.c_str(), int(text.size()), &r, flags);
    return bmp;
}

TEST(Panel, CaptionIsDrawnWithTheFlagsOfItsSettings) {
    struct TCase {
        TAlignment Alignment;
        TTextLayout Layout;
        bool Abbreviate;
        int Indent;
        UINT Flags;
    };
    // Alignment maps to DT_LEFT, DT_CENTER or DT_RIGHT, Layout to DT_TOP, DT_VCENTER or DT_BOTTOM,
    // and Abbreviate adds DT_END_ELLIPSIS. Flags 0 marks the case with no room.
    const TCase cases[] = {
        {taCenter, tlCenter, false, 0, DT_SINGLELINE | DT_CENTER | DT_VCENTER},
        {taLeftJustify, tlTop, false, 4, DT_SINGLELINE | DT_LEFT | DT_TOP},
        {taRightJustify, tlBottom, true, 0, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM | DT_END_ELLIPSIS},
        {taLeftJustify, tlCenter, true, 2, DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS},
        {taCenter, tlCenter, false, 44, 0}, // no room left: nothing drawn
    };
    int n = 0;
    for (const TCase& c : cases) {
        TznPanel panel(nullptr);
        panel.SetBounds(0, 0, 90, 24);
        panel.SetBevelStyle(bsGradientOuter);
        panel.SetBevelWidth(2);
        panel.SetColor(Base);
        panel.Font()->SetName("Arial");
        panel.Font()->SetColor(clWhite);
        panel.SetCaption("A rather long &caption text");
        panel.SetAlignment(c.Alignment);
        panel.SetLayout(c.Layout);
        panel.SetAbbreviate(c.Abbreviate);
        panel.SetIndent(c.Indent);
        auto got = Render(&panel, "panel_caption_" + std::to_string(n++));
        auto want = CaptionByHand(panel, panel.Caption(), c.Flags);
        int wrong = 0, text = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 90; ++x) {
                wrong += got->Pixel(x, y) != want->Pixel(x, y);
                text += got->Pixel(x, y) == clWhite;
            }
        EXPECT_EQ(wrong, 0) << n;
        // White pixels must appear exactly when text is expected, so the no-room case must draw no
        // text at all.
        EXPECT_EQ(text > 0, c.Flags != 0) << n;
    }
}

TEST(Panel, Enable4AllCarriesEnabledDownExceptToNegativeTags) {
    TznPanel outer(nullptr);
    // Each panel is owned by outer, which frees it, but parented wherever the test places it.
    auto make = [&](TWinControl* parent, intptr_t tag) {
        auto* p = new TznPanel(&outer);
        p->SetParent(parent);
        p->SetTag(tag);
        return p;
    };
    TznPanel* inner = make(&outer, 0);
    TznPanel* innerChild = make(inner, 0);
    TznPanel* kept = make(&outer, -1);
    TznPanel* keptChild = make(kept, 0);
    TznPanel* plain = make(&outer, 0);
    plain->SetEnable4All(false);
    TznPanel* plainChild = make(plain, 0);
    // Disabling outer reaches inner and its child. A negative-tag child is skipped together with
    // its whole subtree. plain is disabled itself, but with its own Enable4All off it does not
    // pass the change on to its child.
    outer.SetEnabled(false);
    EXPECT_FALSE(inner->Enabled());
    EXPECT_FALSE(innerChild->Enabled());
    EXPECT_TRUE(kept->Enabled());
    EXPECT_TRUE(keptChild->Enabled());
    EXPECT_FALSE(plain->Enabled());
    EXPECT_TRUE(plainChild->Enabled());
    outer.SetEnabled(true);
    EXPECT_TRUE(innerChild->Enabled());
    // With Enable4All off on outer, disabling no longer reaches children that were re-enabled
    // before.
    outer.SetEnable4All(false);
    outer.SetEnabled(false);
    EXPECT_TRUE(inner->Enabled());
}

// With no parent, ParentShadow falls back to the panel's own colour. Both the round style's corner
// and the gradient's edge shade are therefore derived from Base.
TEST(Panel, WithoutAParentTheParentColourIsItsOwn) {
    TznPanel panel(nullptr);
    panel.SetBounds(0, 0, 30, 20);
    panel.SetColor(Base);
    panel.SetParentShadow(true);
    auto bmp = Render(&panel, "panel_round_no_parent");
    EXPECT_EQ(bmp->Pixel(0, 0), Base); // the corner outside the rounded frame
    panel.SetBevelStyle(bsGradientInner);
    panel.SetBevelWidth(1);
    bmp = Render(&panel, "panel_gradient_no_parent");
    EXPECT_EQ(bmp->Pixel(0, 10), GetColorShadow(Base, 50, -1, 1));
}

using PanelOnForm = TShownFormTest;

// Any move or resize must invalidate the whole client area, even a narrowing that exposes nothing
// new. ProcessMessages clears the paint from the move first.
TEST_F(PanelOnForm, MovingOrSizingRepaintsTheWholePanel) {
    auto* panel = new TznPanel(Form);
    panel->SetParent(Form);
    panel->SetBounds(10, 10, 100, 40);
    ShowForm();
    ASSERT_FALSE(PendingPaint(panel));
    panel->SetBounds(12, 10, 100, 40);
    EXPECT_TRUE(PendingPaint(panel));
    Application->ProcessMessages();
    panel->SetBounds(12, 10, 90, 40); // narrower: no new area, still repainted
    RECT r;
    GetUpdateRect(panel->Handle(), &r, FALSE);
    EXPECT_EQ(TRect::From(r), (TRect{0, 0, 90, 40}));
}

// A PenWidth change is stored in any style but queues a paint only while the style is bsRound.
TEST_F(PanelOnForm, PenWidthRepaintsOnlyTheRoundStyle) {
    auto* panel = new TznPanel(Form);
    panel->SetParent(Form);
    panel->SetBounds(10, 10, 100, 40);
    ShowForm();
    panel->SetBevelStyle(bsGradientInner);
    Application->ProcessMessages();
    ASSERT_FALSE(PendingPaint(panel));
    panel->SetPenWidth(3);
    EXPECT_FALSE(PendingPaint(panel));
    EXPECT_EQ(panel->PenWidth(), 3);
    panel->SetBevelStyle(bsRound);
    Application->ProcessMessages();
    panel->SetPenWidth(2);
    EXPECT_TRUE(PendingPaint(panel));
}

// With ParentShadow the ring shades come from the form colour: pixel (0, 10) matches
// ExpectedGradient with Base replaced by that colour. A later change of the form colour must
// invalidate the panel.
TEST_F(PanelOnForm, ParentShadowFollowsTheParentsColour) {
    Form->SetColor(TColor(RGB(200, 80, 40)));
    auto* panel = new TznPanel(Form);
    panel->SetParent(Form);
    panel->SetBounds(10, 10, 60, 30);
    panel->SetColor(Base);
    panel->SetBevelStyle(bsGradientInner);
    panel->SetBevelWidth(2);
    panel->SetParentShadow(true);
    ShowForm();
    auto bmp = Render(panel, "panel_parent_shadow");
    EXPECT_EQ(bmp->Pixel(0, 10), GetColorShadow(TColor(RGB(200, 80, 40)), 50, -2, 1));
    EXPECT_EQ(bmp->Pixel(30, 15), Base); // the inner area keeps the panel's colour
    Application->ProcessMessages();
    ASSERT_FALSE(PendingPaint(panel));
    Form->SetColor(TColor(RGB(30, 160, 60)));
    EXPECT_TRUE(PendingPaint(panel));
    bmp = Render(panel, "panel_parent_shadow_changed");
    EXPECT_EQ(bmp->Pixel(0, 10), GetColorShadow(TColor(RGB(30, 160, 60)), 50, -2, 1));
}

} // namespace
