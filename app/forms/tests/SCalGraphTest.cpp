// The calibration graph under Wine: data sets and their errors, the picture read back through
// the bitmap path (axes, grid, curve, legend, lens frame, cursor box), a drag driven by mouse
// messages with the system cursor placed where the messages say, and every way a drag ends
// releasing the cursor clip. Rendered pictures are saved in rendered/ of the build folder.
#include "SCalGraph.h"
#include "ControlRendering.h"
#include "MessagePump.h"
#include "Screen.h"
#include "ShownFormTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using scalgraph::TGraphRect;
using scalgraph::TPlotScale;

namespace {

const TColor Lime = clLime;
const TColor BoxFill = static_cast<TColor>(0x005000), BoxText = static_cast<TColor>(0x00C000);

// A compressing receiver curve: 0.47 dB per raw step at the bottom, flattening towards the top.
double RealisticLevel(int raw) {
    return std::round((-140 + 130 * std::pow(raw / 255.0, 0.8)) * 10) / 10;
}

TGraphRect Geometry(const TRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

// The rows of column x that have colour c, top to bottom.
std::vector<int> RowsOf(const TBitmap& bmp, int x, TColor c) {
    std::vector<int> rows;
    for (int y = 0; y < bmp.Height(); ++y)
        if (bmp.Pixel(x, y) == c) rows.push_back(y);
    return rows;
}

bool AnyPixel(const TBitmap& bmp, const TRect& r, TColor c) {
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (bmp.Pixel(x, y) == c) return true;
    return false;
}

RECT ClipNow() {
    RECT r{};
    GetClipCursor(&r);
    return r;
}

RECT WholeScreen() {
    return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
            GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
            GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

bool Unclipped() {
    const RECT c = ClipNow(), s = WholeScreen();
    return EqualRect(&c, &s);
}

struct SCalGraph : TShownFormTest {
    TSCalGraph* Graph = nullptr;
    TDBMSet* Set = nullptr;
    struct Change {
        TDBMSet* set;
        int raw;
        double level;
    };
    std::vector<Change> Changes;

    void SetUp() override {
        TShownFormTest::SetUp();
        Form->SetBounds(40, 40, 500, 280);
        Graph = new TSCalGraph(Form);
        Set = new TDBMSet;
        Set->SetColor(Lime);
        Set->SetName("7.000 MHz");
        Graph->AddDBMSet(Set);
        Graph->SetOnDBMChanged([this](TSCalGraph* g, TDBMSet* s, int raw) {
            EXPECT_EQ(g, Graph);
            Changes.push_back({s, raw, s->GetDBM(raw)});
        });
    }
    void TearDown() override {
        ClipCursor(nullptr);
        TShownFormTest::TearDown();
    }
    void Fill(double level) {
        Graph->BeginUpdate();
        for (int raw = 0; raw < 256; ++raw)
            Set->SetDBM(raw, level);
        Graph->EndUpdate();
    }
    TPlotScale Scale() const { return TPlotScale(Geometry(Graph->PlotRect())); }
    // Puts the system cursor on the graph's client point and sends the message there, as the
    // system would for a real mouse.
    void Mouse(UINT msg, int x, int y, WPARAM keys = 0) {
        POINT p{x, y};
        ClientToScreen(Graph->Handle(), &p);
        PlaceCursor(p);
        SendMessageA(Graph->Handle(), msg, keys, MAKELPARAM(x, y));
    }
    void Pump(int ms) {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < DWORD(ms)) {
            Application->ProcessMessages();
            Sleep(5);
        }
    }
    std::unique_ptr<TBitmap> Picture(const std::string& name) { return Render(Graph, name); }
    // The screen column to which a drag pressed at client x confines the mouse: the plot's
    // height and the 2.5-times lens's overhang of 30 pixels above and below it.
    RECT ConfinedColumn(int x) {
        const TRect p = Graph->PlotRect();
        POINT origin{0, 0};
        ClientToScreen(Graph->Handle(), &origin);
        return {origin.x + x, origin.y + p.Top - 30, origin.x + x + 1, origin.y + p.Bottom + 30};
    }
    // Moves to (x, y) with the lens centred there and presses the left button. (A lens that
    // a shown window's first mouse move placed elsewhere is first moved off the plot.)
    void PressAt(int x, int y) { PressAt({x, y}, {x, y}); }
    // Opens the lens at `lensAt`, moves within it to `press` and presses the left button there.
    void PressAt(TPoint lensAt, TPoint press) {
        Mouse(WM_MOUSEMOVE, 0, 0);
        Mouse(WM_MOUSEMOVE, lensAt.X, lensAt.Y);
        Mouse(WM_MOUSEMOVE, press.X, press.Y);
        Mouse(WM_LBUTTONDOWN, press.X, press.Y, MK_LBUTTON);
    }
};

// --- data sets and properties -----------------------------------------------------------

TEST_F(SCalGraph, StartsWithTheInitialProperties) {
    auto* fresh = new TSCalGraph(Form);
    EXPECT_EQ(fresh->Parent(), Form);
    EXPECT_EQ(fresh->Width(), 500);
    EXPECT_EQ(fresh->Height(), 280);
    EXPECT_EQ(fresh->Color(), clBlack);
    EXPECT_EQ(fresh->AxisColor(), clYellow);
    EXPECT_EQ(fresh->GridColor(), clGreen);
    EXPECT_EQ(fresh->LabelColor(), clWhite);
    EXPECT_EQ(fresh->CursorPosColor(), 0x005000);
    EXPECT_EQ(fresh->CursorPosFontColor(), 0x00C000);
    EXPECT_EQ(fresh->Margin(), 15);
    EXPECT_EQ(fresh->LabelX(), "RAW");
    EXPECT_EQ(fresh->LabelY(), "dBm");
    EXPECT_EQ(fresh->Zoom(), 2.5);
    EXPECT_EQ(fresh->Font()->Name(), "Arial");
    EXPECT_EQ(fresh->Font()->Color(), clYellow);
    // Without a windowed owner the graph has no parent.
    TSCalGraph* orphan = new TSCalGraph(nullptr);
    EXPECT_EQ(orphan->Parent(), nullptr);
    orphan->Free();
}

TEST_F(SCalGraph, LevelIndexAndZoomAreChecked) {
    TDBMSet set;
    EXPECT_EQ(set.GetDBM(255), 0.0);
    for (int index : {-1, 256, 1000}) {
        try {
            set.SetDBM(index, -50);
            ADD_FAILURE() << index;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "DBM index out of range (" + std::to_string(index) + ")");
        }
        EXPECT_THROW(set.GetDBM(index), Exception);
    }
    for (double zoom : {0.99, 0.0, -2.0, std::nan("")}) {
        try {
            Graph->SetZoom(zoom);
            ADD_FAILURE() << zoom;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Value of Zoom must be greater or equal than 1");
        }
        EXPECT_EQ(Graph->Zoom(), 2.5);
    }
    Graph->SetZoom(1);
    EXPECT_EQ(Graph->Zoom(), 1.0);
    // A set has one graph.
    auto* other = new TSCalGraph(Form);
    EXPECT_THROW(other->AddDBMSet(Set), Exception);
}

// --- the picture ------------------------------------------------------------------------

TEST_F(SCalGraph, DrawsAxesGridTitlesLegendAndCurve) {
    for (int raw = 0; raw < 256; ++raw)
        Set->SetDBM(raw, RealisticLevel(raw));
    auto bmp = Picture("scalgraph_curve");
    const TRect p = Graph->PlotRect();
    const TPlotScale s = Scale();
    // Axes one pixel outside the plot, in the axis colour.
    EXPECT_EQ(bmp->Pixel(p.Left - 1, (p.Top + p.Bottom) / 2), clYellow);
    EXPECT_EQ(bmp->Pixel((p.Left + p.Right) / 2, p.Bottom + 1), clYellow);
    // Raw ticks under the axis at 0, 20, ... 240, none at 255.
    EXPECT_EQ(bmp->Pixel(s.RawLineX(120), p.Bottom + 3), clYellow);
    EXPECT_EQ(bmp->Pixel(s.RawLineX(255), p.Bottom + 3), clBlack);
    // The curve in the set's colour at every reading.
    // (The last reading is the end of the line, whose own pixel a line leaves out.)
    for (int raw : {1, 60, 128, 200, 254}) {
        const std::vector<int> rows = RowsOf(*bmp, s.CurveX(raw), Lime);
        ASSERT_FALSE(rows.empty()) << raw;
        EXPECT_LE(rows.front(), s.CurveY(RealisticLevel(raw))) << raw;
        EXPECT_GE(rows.back(), s.CurveY(RealisticLevel(raw))) << raw;
    }
    // Dotted green grid inside the plot, black between its lines.
    EXPECT_TRUE(AnyPixel(*bmp, {s.RawLineX(100), p.Top, s.RawLineX(100) + 1, p.Bottom}, clGreen));
    EXPECT_EQ(bmp->Pixel(s.RawLineX(10), s.LevelRowY(5)), clBlack);
    // Titles in white above the dBm axis and right of the raw axis; the legend in lime right
    // of the plot, its first row at the plot's top.
    EXPECT_TRUE(AnyPixel(*bmp, {0, 15, p.Left, p.Top - 8}, clWhite));
    EXPECT_TRUE(AnyPixel(*bmp, {p.Right + 3, p.Bottom + 7, 500, 280}, clWhite));
    EXPECT_TRUE(AnyPixel(*bmp, {p.Right, p.Top, 500 - 15, p.Top + 14}, Lime));
    EXPECT_FALSE(AnyPixel(*bmp, {p.Right + 1, 0, 500, p.Top}, Lime));
}

TEST_F(SCalGraph, LegendRowsAreSpacedByTheTallestNamePlusThree) {
    auto* second = new TDBMSet;
    second->SetColor(clRed);
    second->SetName("7.100 MHz");
    Graph->AddDBMSet(second);
    auto bmp = Picture("scalgraph_legend");
    const TRect p = Graph->PlotRect();
    // The first row with the colour right of the plot (where the curves never reach).
    auto topRow = [&](TColor c) {
        for (int y = 0; y < p.Bottom; ++y)
            if (AnyPixel(*bmp, {p.Right + 3, y, 500, y + 1}, c)) return y;
        return -1;
    };
    TBitmap measure(1, 1);
    measure.Canvas()->Font()->Assign(*Graph->Font());
    const int nameH = measure.Canvas()->TextHeight("7.000 MHz");
    // Both names begin with the same glyph: their first pixels lie one row pitch apart.
    ASSERT_GE(topRow(Lime), p.Top);
    EXPECT_EQ(topRow(clRed) - topRow(Lime), nameH + 3);
}

TEST_F(SCalGraph, LevelsAreDrawnInWholeDb) {
    const TRect p = Graph->PlotRect();
    const int x = Scale().CurveX(128);
    auto rowAt = [&](double level) {
        Fill(level);
        const std::vector<int> rows = RowsOf(*Picture("scalgraph_level"), x, Lime);
        return rows.size() == 1 ? rows[0] : -1;
    };
    const int row739 = rowAt(-73.9);
    EXPECT_EQ(rowAt(-73.0), row739);
    EXPECT_GT(rowAt(-74.0), row739);
    EXPECT_EQ(rowAt(0.0), p.Top);
    EXPECT_EQ(rowAt(-140.0), p.Bottom);
}

TEST_F(SCalGraph, UpdatesHeldUntilEndUpdate) {
    Fill(-100);
    const int x = Scale().CurveX(128);
    const std::vector<int> before = RowsOf(*Picture("scalgraph_update"), x, Lime);
    Graph->BeginUpdate();
    Set->SetDBM(128, -20);
    Set->SetColor(clRed);
    EXPECT_EQ(RowsOf(*Picture("scalgraph_update"), x, Lime), before);
    Graph->EndUpdate();
    auto after = Picture("scalgraph_update");
    EXPECT_TRUE(RowsOf(*after, x, Lime).empty());
    EXPECT_EQ(RowsOf(*after, x, clRed).front(), Scale().CurveY(-20));
}

// --- lens, cursor box, cursors ----------------------------------------------------------

TEST_F(SCalGraph, LensFollowsTheMouseWithItsFrameAndCursorBox) {
    for (int raw = 0; raw < 256; ++raw)
        Set->SetDBM(raw, RealisticLevel(raw));
    ShowForm();
    const TRect p = Graph->PlotRect();
    // Outside the plot: no lens.
    Mouse(WM_MOUSEMOVE, 5, 5);
    EXPECT_FALSE(Graph->LensVisible());
    const int x = (p.Left + p.Right) / 2, y = (p.Top + p.Bottom) / 2;
    Mouse(WM_MOUSEMOVE, x, y);
    ASSERT_TRUE(Graph->LensVisible());
    const TRect lens = Graph->LensRect();
    EXPECT_EQ(lens.Width(), 100);
    EXPECT_EQ(lens.Height(), 100);
    EXPECT_EQ(lens.Left + 50, x);
    // Moving inside the lens leaves it where it is.
    Mouse(WM_MOUSEMOVE, x + 30, y - 30);
    EXPECT_EQ(Graph->LensRect(), lens);
    // The frame pulses in grey once the timer has run.
    Pump(150);
    auto bmp = Picture("scalgraph_lens");
    const TColor frame = bmp->Pixel(lens.Left - 1, lens.Top + 10);
    const int grey = frame & 0xFF;
    EXPECT_EQ(int(frame), grey * 0x010101);
    EXPECT_GE(grey, 150);
    EXPECT_LE(grey, 252);
    // The cursor box below right of the mouse, filled and edged in green.
    EXPECT_EQ(bmp->Pixel(x + 30 + 12, y - 30 + 10), BoxFill);
    EXPECT_TRUE(AnyPixel(*bmp, {x + 35, y - 25, x + 120, y + 10}, BoxText));
    // New data redraws the picture with the lens where it was.
    Set->SetDBM(10, -20);
    EXPECT_TRUE(Graph->LensVisible());
    EXPECT_EQ(Graph->LensRect(), lens);
    EXPECT_EQ(Picture("scalgraph_lens")->Pixel(x + 30 + 12, y - 30 + 10), BoxFill);
    // Leaving the control hides lens and box.
    SendMessageA(Graph->Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(Graph->LensVisible());
    auto gone = Picture("scalgraph_nolens");
    EXPECT_NE(gone->Pixel(lens.Left - 1, lens.Top + 10), frame);
    EXPECT_NE(gone->Pixel(x + 30 + 12, y - 30 + 10), BoxFill);
}

TEST_F(SCalGraph, ShowsItsOwnCrossCursors) {
    const HINSTANCE program = GetModuleHandleA(nullptr);
    HCURSOR cross1 = LoadCursorA(program, "CROSS1"), cross2 = LoadCursorA(program, "CROSS2");
    ASSERT_NE(cross1, nullptr);
    ASSERT_NE(cross2, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cross1, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 15u);
    EXPECT_EQ(info.yHotspot, 15u);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    // Installed as the screen's cursors 200 and 201; the graph's own cursor is 200.
    EXPECT_EQ(Screen->Cursors(crGraphCross), cross1);
    EXPECT_EQ(Screen->Cursors(crGraphDrag), cross2);
    EXPECT_EQ(Graph->Cursor(), crGraphCross);
    ShowForm();
    const auto setCursor = [&] {
        SendMessageA(Graph->Handle(), WM_SETCURSOR, WPARAM(Graph->Handle()),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    };
    setCursor();
    EXPECT_EQ(GetCursor(), cross1);
    const TRect p = Graph->PlotRect();
    PressAt(p.Left + 50, p.Top + 50);
    EXPECT_EQ(Screen->Cursor(), crGraphDrag);
    EXPECT_EQ(GetCursor(), cross2);
    setCursor();
    EXPECT_EQ(GetCursor(), cross2) << "the drag's cursor stays while the mouse moves";
    Mouse(WM_LBUTTONUP, p.Left + 50, p.Top + 50);
    EXPECT_EQ(Screen->Cursor(), crDefault) << "the screen's cursor from before the drag";
    EXPECT_NE(GetCursor(), cross2);
    setCursor();
    EXPECT_EQ(GetCursor(), cross1);
}

TEST_F(SCalGraph, EveryGraphMadeInstallsItsCursorsAgain) {
    Screen->SetCursors(crGraphCross, LoadCursorA(nullptr, IDC_HAND));
    auto* another = new TSCalGraph(Form);
    EXPECT_EQ(Screen->Cursors(crGraphCross), LoadCursorA(GetModuleHandleA(nullptr), "CROSS1"));
    another->Free();
}

// --- dragging ---------------------------------------------------------------------------

TEST_F(SCalGraph, DragSetsTheLevelUnderTheMouse) {
    Fill(-100);
    ShowForm();
    const TRect p = Graph->PlotRect();
    const TPlotScale s = Scale();
    const int x = s.CurveX(128), y = s.LevelRowY(50); // -50 dBm
    PressAt(x, y);
    ASSERT_TRUE(Graph->Dragging());
    ASSERT_EQ(Changes.size(), 1u);
    const int raw = Changes[0].raw;
    EXPECT_NEAR(raw, 128, 1);
    EXPECT_EQ(Changes[0].set, Set);
    EXPECT_NEAR(Changes[0].level, -50, 0.5);
    EXPECT_EQ(Set->GetDBM(raw), Changes[0].level);
    // The mouse is confined to its column over the plot and the lens's overhang.
    const RECT column = ConfinedColumn(x);
    const RECT clip = ClipNow();
    EXPECT_TRUE(EqualRect(&clip, &column));

    // Up by 20 pixels: the same reading follows, 20 / 2.5 pixels per dB higher.
    Mouse(WM_MOUSEMOVE, x, y - 20, MK_LBUTTON);
    ASSERT_EQ(Changes.size(), 2u);
    EXPECT_EQ(Changes[1].raw, raw);
    EXPECT_NEAR(Changes[1].level - Changes[0].level, 20 / (2.5 * s.PY), 0.5);
    // To the top of the confined column: the lens cannot follow past the plot, the level stays
    // within the table.
    for (int ty = y - 20; ty >= p.Top - 30; ty -= 10)
        Mouse(WM_MOUSEMOVE, x, ty, MK_LBUTTON);
    for (const Change& c : Changes) {
        EXPECT_EQ(c.raw, raw);
        EXPECT_GE(c.level, -140);
        EXPECT_LE(c.level, 0);
    }
    const double top = Set->GetDBM(raw);
    EXPECT_GT(top, -20);
    Mouse(WM_LBUTTONUP, x, p.Top);
    EXPECT_FALSE(Graph->Dragging());
    EXPECT_TRUE(Unclipped());
    // After the release moving the mouse edits nothing.
    Mouse(WM_MOUSEMOVE, x, y);
    EXPECT_EQ(Set->GetDBM(raw), top);
    // Every other reading kept its level; the curve shows the new one (the lens gone).
    for (int r = 0; r < 256; ++r)
        if (r != raw) {
            ASSERT_EQ(Set->GetDBM(r), -100) << r;
        }
    SendMessageA(Graph->Handle(), WM_MOUSELEAVE, 0, 0);
    auto bmp = Picture("scalgraph_dragged");
    const std::vector<int> rows = RowsOf(*bmp, s.CurveX(raw), Lime);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), s.CurveY(top));
    EXPECT_TRUE(RowsOf(*bmp, s.CurveX(raw + 3), Lime) == std::vector<int>{s.CurveY(-100)});
}

// The lens pushed against a plot edge overhangs it by 30 pixels; the readings and levels nearest
// that edge (the last raw readings at the right) it shows only in the overhang.
TEST_F(SCalGraph, PressInTheLensOverhangEditsTheReadingItShows) {
    ShowForm();
    const TRect p = Graph->PlotRect();
    const TPlotScale s = Scale();
    const int midX = (p.Left + p.Right) / 2, midY = (p.Top + p.Bottom) / 2;
    struct Case {
        const char* where;
        TPoint lensAt, press;
    };
    const Case cases[] = {
        {"right", {p.Right - 5, midY}, {p.Right + 25, midY}},
        {"left", {p.Left + 5, midY}, {p.Left - 25, midY}},
        {"top", {midX, p.Top + 5}, {midX, p.Top - 25}},
        {"bottom", {midX, p.Bottom - 5}, {midX, p.Bottom + 25}},
        {"bottom right", {p.Right - 5, p.Bottom - 5}, {p.Right + 25, p.Bottom + 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Fill(-100);
        Changes.clear();
        PressAt(c.lensAt, c.press);
        ASSERT_TRUE(Graph->LensVisible());
        const TRect lens = Graph->LensRect();
        ASSERT_FALSE(Geometry(p).ContainsClosed(c.press.X, c.press.Y));
        ASSERT_TRUE(Geometry(lens).ContainsClosed(c.press.X, c.press.Y));
        ASSERT_TRUE(Graph->Dragging());
        ASSERT_EQ(Changes.size(), 1u) << "the press edits the reading under it";
        // The lens shows the plot around its centre 2.5 times larger.
        const double cx = (lens.Left + lens.Right) / 2.0, cy = (lens.Top + lens.Bottom) / 2.0;
        const double plotX = cx + (c.press.X - cx) / 2.5, plotY = cy + (c.press.Y - cy) / 2.5;
        const int raw = Changes[0].raw;
        EXPECT_NEAR(raw, (plotX - p.Left) / s.PX, 1);
        EXPECT_NEAR(Changes[0].level, -(plotY - p.Top) / s.PY, 1);
        EXPECT_EQ(Changes[0].set, Set);
        EXPECT_EQ(Set->GetDBM(raw), Changes[0].level);
        const RECT column = ConfinedColumn(c.press.X), clip = ClipNow();
        EXPECT_TRUE(EqualRect(&clip, &column)) << "confined to the column of the press";

        // Ten pixels towards the plot's middle, in the column: the same reading follows.
        const int dy = c.press.Y < midY ? 10 : -10;
        Mouse(WM_MOUSEMOVE, c.press.X, c.press.Y + dy, MK_LBUTTON);
        ASSERT_EQ(Changes.size(), 2u);
        EXPECT_EQ(Changes[1].raw, raw);
        EXPECT_NEAR(Changes[1].level - Changes[0].level, -dy / (2.5 * s.PY), 0.5);
        Mouse(WM_LBUTTONUP, c.press.X, c.press.Y + dy);
        EXPECT_TRUE(Unclipped());
        // The curve shows the new level (the lens gone).
        SendMessageA(Graph->Handle(), WM_MOUSELEAVE, 0, 0);
        const std::vector<int> rows = RowsOf(*Picture("scalgraph_overhang"), s.CurveX(raw), Lime);
        EXPECT_NE(std::find(rows.begin(), rows.end(), s.CurveY(Changes[1].level)), rows.end());
    }
}

TEST_F(SCalGraph, PressesThatEditNothing) {
    Fill(-100);
    ShowForm();
    const TRect p = Graph->PlotRect();
    // Outside the plot with no lens shown: ignored, the mouse stays free.
    PressAt(p.Left - 5, p.Top + 20);
    EXPECT_FALSE(Graph->LensVisible());
    EXPECT_FALSE(Graph->Dragging());
    EXPECT_TRUE(Unclipped());
    Mouse(WM_LBUTTONUP, p.Left - 5, p.Top + 20);
    // The right button does nothing.
    Mouse(WM_MOUSEMOVE, p.Left + 60, p.Top + 60);
    Mouse(WM_RBUTTONDOWN, p.Left + 60, p.Top + 60, MK_RBUTTON);
    EXPECT_FALSE(Graph->Dragging());
    Mouse(WM_RBUTTONUP, p.Left + 60, p.Top + 60);
    EXPECT_TRUE(Changes.empty());
    for (int r = 0; r < 256; ++r)
        ASSERT_EQ(Set->GetDBM(r), -100) << r;
}

TEST_F(SCalGraph, EveryEndOfADragReleasesTheMouse) {
    enum How { CaptureTaken, CancelMode, FocusLost, ControlHidden, ParentHidden, Destroyed };
    for (How how : {CaptureTaken, CancelMode, FocusLost, ControlHidden, ParentHidden, Destroyed}) {
        Graph->Free();
        Graph = new TSCalGraph(Form);
        ShowForm();
        const TRect p = Graph->PlotRect();
        PressAt(p.Left + 40, p.Top + 40);
        ASSERT_TRUE(Graph->Dragging()) << how;
        ASSERT_FALSE(Unclipped()) << how;
        switch (how) {
        case CaptureTaken:
            SetCapture(Form->Handle());
            ReleaseCapture();
            break;
        case CancelMode:
            SendMessageA(Graph->Handle(), WM_CANCELMODE, 0, 0);
            break;
        case FocusLost:
            SendMessageA(Graph->Handle(), WM_KILLFOCUS, WPARAM(Form->Handle()), 0);
            break;
        case ControlHidden:
            Graph->Hide();
            break;
        case ParentHidden:
            Form->Hide();
            Pump(150); // the lens timer notices
            break;
        case Destroyed:
            Graph->Free();
            Graph = new TSCalGraph(Form);
            break;
        }
        EXPECT_TRUE(Unclipped()) << how;
        EXPECT_FALSE(Graph->Dragging()) << how;
        EXPECT_NE(GetCapture(), Graph->HandleAllocated() ? Graph->Handle() : HWND(1)) << how;
        Graph->Show();
    }
}

TEST_F(SCalGraph, HandlerProcessingMessagesDoesNotReenterTheDrag) {
    Fill(-100);
    ShowForm();
    const TPlotScale s = Scale();
    const int x = s.CurveX(100), y = s.LevelRowY(60);
    int nested = 0;
    Graph->SetOnDBMChanged([&](TSCalGraph*, TDBMSet*, int) {
        ++nested;
        // A move arriving while the edit is reported, as message processing would deliver it.
        SendMessageA(Graph->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y - 40));
        Application->ProcessMessages();
    });
    PressAt(x, y);
    EXPECT_EQ(nested, 1);
    Mouse(WM_LBUTTONUP, x, y);
    EXPECT_TRUE(Unclipped());
}

TEST_F(SCalGraph, TinySizesSkipPlotZoomAndLens) {
    ShowForm();
    for (TPoint size : {TPoint{0, 0}, TPoint{30, 20}, TPoint{120, 90}, TPoint{150, 100}}) {
        Graph->SetBounds(0, 0, size.X, size.Y);
        Graph->SetZoom(Graph->Zoom() == 2.5 ? 3.0 : 2.5);
        auto bmp = std::make_unique<TBitmap>(std::max(size.X, 1), std::max(size.Y, 1));
        Graph->PaintTo(bmp->Canvas()->Handle(), 0, 0);
        const TRect p = Graph->PlotRect();
        Mouse(WM_MOUSEMOVE, p.Left + 1, p.Top + 1);
        EXPECT_FALSE(Graph->LensVisible()) << size.X << " x " << size.Y;
        PressAt(p.Left + 1, p.Top + 1);
        Mouse(WM_LBUTTONUP, p.Left + 1, p.Top + 1);
        EXPECT_TRUE(Unclipped());
        Pump(60);
    }
    EXPECT_TRUE(Changes.empty());
    // Back to a usable size the plot is drawn again.
    Graph->SetBounds(0, 0, 500, 280);
    Fill(-70);
    EXPECT_FALSE(RowsOf(*Picture("scalgraph_regrown"), Scale().CurveX(10), Lime).empty());
}

} // namespace
