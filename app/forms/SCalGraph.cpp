/*
 * Draws one curve of levels against raw readings for each TDBMSet added to the graph, and lets the
 * operator drag the first set's curve with the mouse. Three bitmaps share the work. The base
 * bitmap holds the axes, labels, legend and plot. The zoom bitmap holds the plot scaled by FZoom.
 * The screen bitmap is the base plus the lens, its frame and the cursor box, and Paint copies it
 * to the window. Redraw only marks the picture stale and repaints, so Rebuild runs at the next
 * Paint or geometry read. A drag clips the cursor, writes levels through StoreDragLevel and ends
 * through EndDrag on mouse-up, leave, cancel-mode and window messages, or from the timer.
 */
#include "SCalGraph.h"

#include "Cursors.h"
#include "ScopeExit.h"
#include "Screen.h"
#include "SysUtils.h"
#include "Timer.h"
#include "TypInfo.h"

#include <algorithm>
#include <cmath>

using namespace scalgraph;

namespace {

constexpr int LensTimerInterval = 50;
const TColor CursorBoxPen = clGreen;

TRect ToRect(const TGraphRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

// The right and bottom edges of a lens rectangle belong to it: one more for the copy.
TRect Inclusive(const TGraphRect& r) {
    return {r.Left, r.Top, r.Right + 1, r.Bottom + 1};
}

// Valid indexes are 0 to RawCount-1. An index outside that range throws instead of reaching the
// level array.
void CheckIndex(int index) {
    if (index < 0 || index >= RawCount)
        throw Exception("DBM index out of range (" + IntToStr(index) + ")");
}

} // namespace

// --- TDBMSet -------------------------------------------------------------------------------

LB_IMPLEMENT_CLASS(TDBMSet)
void TDBMSet::Publish(TPublisher<TDBMSet>&) {}

double TDBMSet::GetDBM(int index) const {
    CheckIndex(index);
    return FLevels[size_t(index)];
}

void TDBMSet::SetDBM(int index, double level) {
    CheckIndex(index);
    // An unchanged value returns early, so it neither redraws nor notifies.
    if (FLevels[size_t(index)] == level) return;
    FLevels[size_t(index)] = level;
    Changed();
}

void TDBMSet::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Changed();
}

void TDBMSet::SetName(const std::string& value) {
    if (value == FName) return;
    FName = value;
    Changed();
}

void TDBMSet::Changed() {
    // A set that was never added to a graph only stores the value.
    if (FGraph) FGraph->Redraw();
}

// --- TSCalGraph: construction and properties -------------------------------------------------

LB_IMPLEMENT_CLASS(TSCalGraph)
void TSCalGraph::Publish(TPublisher<TSCalGraph>& p) {
    p.Prop("AxisColor", &TSCalGraph::SetAxisColor);
    p.Prop("GridColor", &TSCalGraph::SetGridColor);
    p.Prop("LabelColor", &TSCalGraph::SetLabelColor);
    p.Prop("CursorPosColor", &TSCalGraph::SetCursorPosColor);
    p.Prop("CursorPosFontColor", &TSCalGraph::SetCursorPosFontColor);
    p.Prop("Margin", &TSCalGraph::SetMargin);
    p.Prop("LabelX", &TSCalGraph::SetLabelX);
    p.Prop("LabelY", &TSCalGraph::SetLabelY);
    p.Prop("Zoom", &TSCalGraph::SetZoom);
    p.Prop("OnDBMChanged", &TSCalGraph::SetOnDBMChanged);
}

// The default size is 500 by 280. Mouse handlers forward to GraphMouseDown, GraphMouseMove and
// GraphMouseUp. The timer is owned by the control and drives the pulsing lens frame and the drag
// watchdog every LensTimerInterval ms.
TSCalGraph::TSCalGraph(TComponent* AOwner)
    : TCustomControl(AOwner), FBaseBitmap(std::make_unique<TBitmap>()),
      FZoomBitmap(std::make_unique<TBitmap>()), FScreenBitmap(std::make_unique<TBitmap>()) {
    // The left button captures the mouse, so that a lost capture ends a drag (CM_CANCELMODE).
    FControlStyle.Include(csCaptureMouse).Include(csOpaque);
    SetBounds(Left(), Top(), 500, 280);
    Font()->SetName("Arial");
    Font()->SetSize(8);
    Font()->SetColor(clYellow);
    SetColor(clBlack);
    SetOnMouseDown([this](TObject*, TMouseButton button, TShiftState, int x, int y) {
        GraphMouseDown(button, x, y);
    });
    SetOnMouseMove([this](TObject*, TShiftState, int x, int y) { GraphMouseMove(x, y); });
    SetOnMouseUp([this](TObject*, TMouseButton, TShiftState, int, int) { GraphMouseUp(); });
    // Installed again by every graph made, as the program's cursors of their numbers.
    const HINSTANCE program = GetModuleHandleA(nullptr);
    Screen->SetCursors(crGraphCross, LoadCursorA(program, "CROSS1"));
    Screen->SetCursors(crGraphDrag, LoadCursorA(program, "CROSS2"));
    SetCursor(crGraphCross);
    // Updates are enabled before SetParent, so a redraw set off by parenting is not swallowed.
    FUpdatesEnabled = true;
    if (auto* owner = dynamic_cast<TWinControl*>(AOwner)) {
        SetParent(owner);
        FHasParent = true;
    }
    FTimer = new TTimer(this);
    FTimer->SetOnTimer([this](TObject*) { LensTimer(); });
    FTimer->SetInterval(LensTimerInterval);
    FTimer->SetEnabled(true);
}

TSCalGraph::~TSCalGraph() {
    // A graph destroyed mid-drag must release the cursor clip and restore the screen cursor.
    EndDrag();
}

void TSCalGraph::AddDBMSet(TDBMSet* set) {
    if (!set) throw Exception("No DBM set given");
    // A set can belong to one graph only, because its Changed redraws through FGraph.
    if (set->FGraph) throw Exception("The DBM set belongs to a graph already");
    set->FGraph = this;
    FSets.emplace_back(set);
    Redraw();
}

void TSCalGraph::BeginUpdate() {
    // There is no nesting count: one EndUpdate re-enables updates after any number of BeginUpdate
    // calls.
    FUpdatesEnabled = false;
}

void TSCalGraph::EndUpdate() {
    // Only a call that actually re-enables updates redraws, so a batch of property changes costs
    // one rebuild.
    if (FUpdatesEnabled) return;
    FUpdatesEnabled = true;
    Redraw();
}

// The picture is drawn again when it is next painted or read: a graph that is not on the
// screen draws nothing.
void TSCalGraph::Redraw() {
    if (!FUpdatesEnabled) return;
    FPictureStale = true;
    Repaint();
}

void TSCalGraph::EnsurePicture() {
    if (!FPictureStale) return;
    FPictureStale = false;
    Rebuild();
}

// Shared by the property setters: an equal value returns early, and only a real change marks the
// picture stale.
template <class T> void TSCalGraph::SetRedrawn(T& field, const T& value) {
    if (value == field) return;
    field = value;
    Redraw();
}

void TSCalGraph::SetColorProperty(TColor& field, TColor value) {
    SetRedrawn(field, value);
}

void TSCalGraph::SetAxisColor(TColor value) {
    SetColorProperty(FAxisColor, value);
}
void TSCalGraph::SetGridColor(TColor value) {
    SetColorProperty(FGridColor, value);
}
void TSCalGraph::SetLabelColor(TColor value) {
    SetColorProperty(FLabelColor, value);
}
void TSCalGraph::SetCursorPosColor(TColor value) {
    SetColorProperty(FCursorPosColor, value);
}
void TSCalGraph::SetCursorPosFontColor(TColor value) {
    SetColorProperty(FCursorPosFontColor, value);
}
void TSCalGraph::SetMargin(int32_t value) {
    SetRedrawn(FMargin, value);
}
void TSCalGraph::SetLabelX(const std::string& value) {
    SetRedrawn(FLabelX, value);
}
void TSCalGraph::SetLabelY(const std::string& value) {
    SetRedrawn(FLabelY, value);
}

void TSCalGraph::SetZoom(double value) {
    // The equality test comes first, so setting the current zoom never throws. The test !(value >=
    // 1) is also false for NaN, which is why it is written that way. For example, 0.5 throws and 2
    // doubles the zoomed plot.
    if (value == FZoom) return;
    // NaN and infinity would size the zoomed plot from nonsense.
    if (!(value >= 1) || !std::isfinite(value))
        throw Exception("Value of Zoom must be greater or equal than 1");
    FZoom = value;
    Redraw();
}

void TSCalGraph::FontChanged() {
    // Text is measured on the bitmaps' canvases, so each of them and the control's canvas must
    // carry the current font.
    for (TBitmap* b : {FBaseBitmap.get(), FZoomBitmap.get(), FScreenBitmap.get()})
        b->Canvas()->Font()->Assign(*Font());
    Canvas()->Font()->Assign(*Font());
}

TRect TSCalGraph::PlotRect() {
    // Rebuilding first makes the returned geometry match the current size, fonts and zoom.
    EnsurePicture();
    return ToRect(FPlotRect);
}

TRect TSCalGraph::LensRect() {
    EnsurePicture();
    // A hidden lens gives an empty rectangle.
    return FLens.Visible ? ToRect(FLens.Lens) : TRect{};
}

// --- drawing -------------------------------------------------------------------------------

void TSCalGraph::Rebuild() {
    const std::string xl = "[" + FLabelX + "]", yl = "[" + FLabelY + "]";
    const int width = ClientWidth(), height = ClientHeight();
    FBaseBitmap->SetSize(width, height);
    FScreenBitmap->SetSize(width, height);
    TCanvas& c = *FBaseBitmap->Canvas();
    c.Font()->Assign(*Font());

    // Text extents feed PlotRectFor, so the margins around the plot leave room for the widest
    // level label ("-140"), the axis labels and the longest set name.
    TPlotTextSizes t;
    t.W140 = c.TextWidth("-140");
    t.H140 = c.TextHeight("-140");
    t.H256 = c.TextHeight("256");
    t.WX = c.TextWidth(xl);
    t.WY = c.TextWidth(yl);
    t.HY = c.TextHeight(yl);
    for (const auto& set : FSets)
        t.NameW = std::max(t.NameW, c.TextWidth(set->FName));
    FPlotRect = PlotRectFor(width, height, FMargin, t);

    c.Brush()->SetColor(Color());
    c.FillRect({0, 0, width, height});
    // Below a pixel of plot there is nothing to scale: no axes, plot, zoom or lens.
    const bool usable = PlotUsable(FPlotRect);
    if (usable) DrawAxes(c, TPlotScale(FPlotRect), t.H140);
    c.Font()->SetColor(FLabelColor);
    c.TextOut(FPlotRect.Left - t.WY - 7, FMargin, yl);
    c.TextOut(FPlotRect.Right + 3, FPlotRect.Bottom + 7, xl);
    DrawLegend(c);
    if (usable) DrawPlot(*FBaseBitmap, FPlotRect);
    // The order matters: the screen copy needs the finished base, and RefitLens needs the zoom
    // bitmap's new size before the lens is drawn from it.
    CopyBaseToScreen();
    RedrawZoomBitmap();
    RefitLens(FLens, FPlotRect, FZoom, FZoomBitmap->Width(), FZoomBitmap->Height());
    TCanvas& screen = *FScreenBitmap->Canvas();
    DrawLens(screen);
    DrawLensFrame(screen);
    DrawCursorBox(screen);
}

void TSCalGraph::DrawAxes(TCanvas& c, const TPlotScale& s, int h140) {
    const TGraphRect& r = s.Area;
    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetColor(FAxisColor);
    // The vertical axis runs one pixel left of the plot and the horizontal axis one pixel below
    // it, so they never overlap curve pixels.
    c.MoveTo(r.Left - 1, s.LevelRowY(0));
    c.LineTo(r.Left - 1, r.Bottom + 1);
    c.LineTo(s.RawLineX(255), r.Bottom + 1);
    // Raw ticks are labelled every 20 from 0 to 240. The axis itself runs on to raw 255.
    for (int n = 0; n <= 240; n += 20) {
        const int x = s.RawLineX(n);
        c.MoveTo(x, r.Bottom + 1);
        c.LineTo(x, r.Bottom + 4);
        const std::string text = IntToStr(n);
        c.TextOut(s.RawLabelX(n, c.TextWidth(text)), r.Bottom + 7, text);
    }
    // n goes from -LevelSpan up to 0 in steps of 10. The row is placed by its distance -n, and the
    // label shows n with its sign.
    for (int n = -LevelSpan; n <= 0; n += 10) {
        const int y = s.LevelRowY(-n);
        c.MoveTo(r.Left - 1, y);
        c.LineTo(r.Left - 4, y);
        const std::string text = IntToStr(n);
        c.TextOut(r.Left - c.TextWidth(text) - 7, s.LevelLabelY(-n, h140), text);
    }
}

void TSCalGraph::DrawLegend(TCanvas& c) {
    int nameH = 0;
    // Each legend row is as tall as the tallest name plus 3 pixels. With a 13-pixel name, rows
    // start at Top, Top+16 and Top+32.
    for (const auto& set : FSets)
        nameH = std::max(nameH, c.TextHeight(set->FName));
    for (size_t i = 0; i < FSets.size(); ++i) {
        const TDBMSet& set = *FSets[i];
        c.Font()->SetColor(set.FColor);
        c.TextOut(ClientWidth() - FMargin - c.TextWidth(set.FName),
                  FPlotRect.Top + int(i) * (nameH + 3), set.FName);
    }
}

void TSCalGraph::DrawPlot(TBitmap& bitmap, const TGraphRect& r) {
    const TPlotScale s(r);
    TCanvas& c = *bitmap.Canvas();
    // The last column and row belong to the plot too: a drag redraw must not leave the old
    // curve's pixels there.
    c.Brush()->SetColor(Color());
    c.FillRect({r.Left, r.Top, r.Right + 1, r.Bottom + 1});
    c.Pen()->SetStyle(psDot);
    c.Pen()->SetColor(FGridColor);
    auto vertical = [&](int n) {
        const int x = s.RawLineX(n);
        c.MoveTo(x, s.LevelRowY(0));
        c.LineTo(x, r.Bottom);
    };
    // Dotted grid lines share the axes' tick positions: every 20 raw plus raw 255, and every 10
    // dB.
    for (int n = 0; n <= 240; n += 20)
        vertical(n);
    vertical(255);
    for (int k = 0; k <= LevelSpan; k += 10) {
        const int y = s.LevelRowY(k);
        c.MoveTo(r.Left, y);
        c.LineTo(s.RawLineX(255), y);
    }
    c.Pen()->SetStyle(psSolid);
    std::vector<TPoint> curve(RawCount);
    // Each set becomes one polyline of RawCount points. Later sets are drawn over earlier ones.
    for (const auto& set : FSets) {
        for (int j = 0; j < RawCount; ++j)
            curve[size_t(j)] = {s.CurveX(j), s.CurveY(set->FLevels[size_t(j)])};
        c.Pen()->SetColor(set->FColor);
        c.Polyline(curve);
    }
}

void TSCalGraph::RedrawZoomBitmap() {
    // When there is no usable plot, the zoom bitmap shrinks to nothing and the lens functions see
    // a zero size.
    if (!PlotUsable(FPlotRect)) {
        FZoomBitmap->SetSize(0, 0);
        return;
    }
    // Sizes are truncated. A 200 by 100 plot at zoom 2.5 gives a 500 by 250 bitmap, drawn into {0,
    // 0, 499, 249} because DrawPlot fills one past Right and Bottom.
    const int w = int(std::trunc((FPlotRect.Right - FPlotRect.Left) * FZoom));
    const int h = int(std::trunc((FPlotRect.Bottom - FPlotRect.Top) * FZoom));
    FZoomBitmap->SetSize(w, h);
    DrawPlot(*FZoomBitmap, {0, 0, w - 1, h - 1});
}

void TSCalGraph::CopyBaseToScreen() {
    const TRect all{0, 0, FBaseBitmap->Width(), FBaseBitmap->Height()};
    FScreenBitmap->Canvas()->CopyRect(all, *FBaseBitmap->Canvas(), all);
}

// This rebuilds the screen bitmap from the base without touching the base or zoom pictures. Mouse
// moves and drags use it.
void TSCalGraph::ComposeScreen() {
    CopyBaseToScreen();
    TCanvas& screen = *FScreenBitmap->Canvas();
    DrawLens(screen);
    DrawLensFrame(screen);
    DrawCursorBox(screen);
}

void TSCalGraph::DrawLens(TCanvas& c) {
    if (!FLens.Visible) return;
    c.CopyRect(Inclusive(FLens.Lens), *FZoomBitmap->Canvas(), Inclusive(FLens.ZoomSource));
}

void TSCalGraph::DrawLensFrame(TCanvas& c) {
    if (!FLens.Visible) return;
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(FFrameGrey);
    c.FrameRect(ToRect(FLens.Frame));
}

// It returns the box it drew, or an empty rectangle when the lens is hidden, so LensTimer knows
// which area to copy to the window.
TRect TSCalGraph::DrawCursorBox(TCanvas& c) {
    TCursorValue v;
    if (!ValueAtCursor(v)) return {};
    const TPoint p = CursorClientPos();
    const std::string t1 = FormatFloat("0.0", -v.Tenths, 1) + " " + FLabelY;
    const std::string t2 = IntToStr(v.Raw) + " " + FLabelX;
    const TPoint e1 = c.TextExtent(t1), e2 = c.TextExtent(t2);
    const int hh = std::max(e1.Y, e2.Y);
    const TRect box = ToRect(
        CursorBoxRect(p.X, p.Y, std::max(e1.X, e2.X) + 6, hh, ClientWidth(), ClientHeight()));
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(FCursorPosColor);
    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetColor(CursorBoxPen);
    c.RoundRect(box, hh / 2, hh / 2);
    c.Font()->SetColor(FCursorPosFontColor);
    c.TextOut(box.Right - e1.X - 3, box.Top + 1, t1);
    c.TextOut(box.Right - e2.X - 3, box.Top + hh + 1, t2);
    return box;
}

// The whole client area comes from the screen bitmap, which is why WM_ERASEBKGND is refused in
// Dispatch.
void TSCalGraph::Paint() {
    EnsurePicture();
    const TRect r = ClientRect();
    Canvas()->CopyRect(r, *FScreenBitmap->Canvas(), r);
}

void TSCalGraph::Resize() {
    inherited::Resize();
    // Only a parented graph marks itself stale. The resize's own repaint then triggers the
    // rebuild.
    if (FHasParent) FPictureStale = true;
}

// --- the mouse -----------------------------------------------------------------------------

TPoint TSCalGraph::CursorClientPos() {
    const TPoint screen = CursorPos();
    // Without a window handle the VCL conversion is used; otherwise the API converts directly
    // against the handle.
    if (!HandleAllocated()) return ScreenToClient(screen);
    POINT p{screen.X, screen.Y};
    ::ScreenToClient(Handle(), &p);
    return {int(p.x), int(p.y)};
}

bool TSCalGraph::MoveLens(int x, int y) {
    return scalgraph::MoveLens(FLens, x, y, FPlotRect, FZoom, FZoomBitmap->Width(),
                               FZoomBitmap->Height());
}

bool TSCalGraph::ValueAtCursor(TCursorValue& value) {
    if (!FLens.Visible) return false;
    const TPoint p = CursorClientPos();
    value = scalgraph::ValueAtCursor(FLens, p.X, p.Y, FZoomBitmap->Width(), FZoomBitmap->Height());
    return true;
}

// The level is written straight into FLevels, bypassing SetDBM, so no full Rebuild follows. The
// caller redraws only the plot and zoom bitmaps.
void TSCalGraph::StoreDragLevel(int setIndex, int raw, double level) {
    TDBMSet* set = FSets[size_t(setIndex)].get();
    set->FLevels[size_t(raw)] = level;
    if (!FOnDBMChanged) return;
    // Mouse messages that the handler lets through (processing pending messages) must not edit
    // again while this edit is being reported.
    const FlagScope editing(FInDragEdit);
    FOnDBMChanged(this, set, raw);
}

void TSCalGraph::RedrawPlotAfterEdit() {
    // The axes, labels and legend in the base bitmap stay as they are; only the plot area and zoom
    // copy are redrawn.
    if (PlotUsable(FPlotRect)) DrawPlot(*FBaseBitmap, FPlotRect);
    RedrawZoomBitmap();
}

void TSCalGraph::BeginDrag(int x) {
    // The screen cursor is saved so that EndDrag can restore it.
    FSavedCursor = Screen->Cursor();
    Screen->SetCursor(crGraphDrag);
    FDragging = true;
    // Without a handle the drag still runs, but the cursor is not confined.
    if (!HandleAllocated()) return;
    // The column from DragColumn is converted to desktop coordinates for the clip.
    const TGraphRect column = DragColumn(x, FPlotRect, FZoom);
    POINT corners[2] = {{column.Left, column.Top}, {column.Right, column.Bottom}};
    MapWindowPoints(Handle(), HWND_DESKTOP, corners, 2);
    ClipCursorTo({corners[0].x, corners[0].y, corners[1].x, corners[1].y});
    FCursorClipped = true;
}

void TSCalGraph::EndDrag() {
    if (!FDragging) return;
    FDragging = false;
    // Resetting the raw and set to -1 stops any later move from editing until a new press picks a
    // point.
    FDragRaw = FDragSet = -1;
    if (FCursorClipped) {
        FCursorClipped = false;
        FreeCursorClip();
    }
    // With the screen's cursor back to crDefault the next mouse move shows the graph's own.
    Screen->SetCursor(FSavedCursor);
    // Capture is released here too, because EndDrag also runs for leaves and cancel messages, not
    // just mouse-up.
    if (MouseCapture()) SetMouseCapture(false);
}

// A press on the plot, or anywhere the lens shows: the lens shows the readings and levels
// nearest the plot's edges (raw 255 among them) only where it overhangs the plot.
bool TSCalGraph::PressStartsDrag(int x, int y) const {
    if (FLens.Visible && FLens.Lens.ContainsClosed(x, y)) return true;
    return PlotUsable(FPlotRect) && FPlotRect.ContainsClosed(x, y);
}

void TSCalGraph::GraphMouseDown(TMouseButton button, int x, int y) {
    // A second press during a drag, or a press with any other button, is ignored.
    if (button != mbLeft || FDragging) return;
    EnsurePicture();
    if (!PressStartsDrag(x, y)) return;
    BeginDrag(x);
    TCursorValue v;
    // With no sets, or no lens under the cursor, the drag still starts but FDragRaw stays -1, so
    // moves only move the lens.
    if (FSets.empty() || !ValueAtCursor(v)) return;
    FDragRaw = v.Raw;
    // Drags always edit the first set.
    FDragSet = 0;
    StoreDragLevel(FDragSet, FDragRaw, v.Level());
    RedrawPlotAfterEdit();
    ComposeScreen();
    Repaint();
}

void TSCalGraph::GraphMouseMove(int x, int y) {
    // A move reported while OnDBMChanged is running for the previous edit is dropped, so the
    // handler never sees an edit nested inside its own.
    if (!FMouseInside || FInDragEdit) return;
    EnsurePicture();
    if (MoveLens(x, y)) {
        TCursorValue v;
        if (FDragging && FDragRaw >= 0 && ValueAtCursor(v)) {
            StoreDragLevel(FDragSet, FDragRaw, v.Level());
            RedrawPlotAfterEdit();
        }
        ComposeScreen();
    } else {
        // When the lens cannot be placed, the screen is reset to the bare base picture.
        CopyBaseToScreen();
    }
    Repaint();
}

void TSCalGraph::GraphMouseUp() {
    EndDrag();
}

void TSCalGraph::CMMouseEnter() {
    FMouseInside = true;
    const TPoint p = CursorClientPos();
    // The move is replayed at the current position, so the lens appears on entry without waiting
    // for the next mouse move.
    GraphMouseMove(p.X, p.Y);
}

void TSCalGraph::CMMouseLeave() {
    FLens.Visible = false;
    FMouseInside = false;
    EnsurePicture();
    CopyBaseToScreen();
    EndDrag();
    Repaint();
}

void TSCalGraph::LensTimer() {
    // A drag whose window was hidden or lost the mouse (without a message reaching this control,
    // for example when a parent was hidden) ends here: the mouse is never left confined.
    if (FDragging && (!Showing() || GetCapture() != Handle())) EndDrag();
    // The pulse advances even while the lens is hidden.
    const int grey = FPulse.Tick();
    if (!FLens.Visible) return;
    EnsurePicture();
    FFrameGrey = static_cast<TColor>(RGB(grey, grey, grey));
    TCanvas& screen = *FScreenBitmap->Canvas();
    DrawLensFrame(screen);
    const TRect box = DrawCursorBox(screen);
    if (!HandleAllocated()) return;
    const TRect f = ToRect(FLens.Frame);
    // Only the union of the lens frame and the cursor box is copied to the window, not the whole
    // client area.
    const TRect r = box.IsEmpty()
                        ? f
                        : TRect{std::min(f.Left, box.Left), std::min(f.Top, box.Top),
                                std::max(f.Right, box.Right), std::max(f.Bottom, box.Bottom)};
    Canvas()->CopyRect(r, screen, r);
}

// --- messages ------------------------------------------------------------------------------

void TSCalGraph::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_ERASEBKGND:
        m.Result = 1;
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // Only notifications about this control itself (LParam 0 or this) change the lens state.
        // Every notification is still passed on.
        if (m.LParam == 0 || m.LParam == reinterpret_cast<LPARAM>(this)) {
            if (m.Msg == CM_MOUSEENTER)
                CMMouseEnter();
            else
                CMMouseLeave();
        }
        return inherited::Dispatch(m);
    case CM_COLORCHANGED:
        // The inherited handler runs first so that Color() already returns the new colour when the
        // picture is rebuilt.
        inherited::Dispatch(m);
        return Redraw();
    case CM_FONTCHANGED:
        FontChanged();
        break;
    // However the drag loses the mouse, it ends.
    case CM_CANCELMODE:
    case WM_CANCELMODE:
    case WM_KILLFOCUS:
    case WM_DESTROY:
        EndDrag();
        break;
    case WM_SHOWWINDOW:
        if (!m.WParam) EndDrag();
        break;
    case CM_VISIBLECHANGED:
        if (!Visible()) EndDrag();
        break;
    }
    inherited::Dispatch(m);
}
