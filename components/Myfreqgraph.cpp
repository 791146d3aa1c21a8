/*
 * TmyFreqGraph plots lines of samples against a frequency axis. It owns a TmyScrollBar whose Min,
 * Max, Position and Length hold the whole range, the visible window's start and the window's
 * width, and a TmyImage on whose canvas everything is drawn. Each TmyGraphLine gets a fixed
 * capacity from start, stop and step when it is added, so every change to these three clears all
 * lines. Changes to range, scales, legends, font or size go through GetFontSizes, which recomputes
 * FLayout and calls DrawGrid to repaint. Mouse events on the image move an XOR cursor line snapped
 * to the step and fire OnVisiTune.
 */
#include "Myfreqgraph.h"

#include "Mygraphcoords.h"
#include "Myimage.h"
#include "Myscrollbar.h"
#include "ScopeExit.h"
#include "SysUtils.h"
#include "TypInfo.h"
#include "Znfrequencytext.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

LB_IMPLEMENT_CLASS(TmyFreqGraph)
void TmyFreqGraph::Publish(TPublisher<TmyFreqGraph>& p) {
    // These are the property names form resources use. "Stop" maps to SetEnd and "Position" to
    // SetPos. Field entries name members that have no setter here.
    p.Prop("Zoom", &TmyFreqGraph::SetZoom);
    p.Field("TopLabelSpace", &TmyFreqGraph::TopLabelSpace);
    p.Prop("ScrollBarSize", &TmyFreqGraph::SetScrollBarSize);
    p.Prop("ScrollBarColor", &TmyFreqGraph::SetScrollBarColor);
    p.Prop("ScrollBarColorArrow", &TmyFreqGraph::SetScrollBarColorArrow);
    p.Prop("ScrollBarColorDisabled", &TmyFreqGraph::SetScrollBarColorDisabled);
    p.Prop("ScrollBarColorArrowDisabled", &TmyFreqGraph::SetScrollBarColorArrowDisabled);
    p.Field("ColorFreq", &TmyFreqGraph::ColorFreq);
    p.Prop("ScrollBarBevel", &TmyFreqGraph::SetSBbevelWidth);
    p.Prop("ShowAlterScale", &TmyFreqGraph::SetShowAltScale);
    p.Prop("ColorBackground", &TmyFreqGraph::SetBackColor);
    p.Prop("ColorGrid", &TmyFreqGraph::SetGridColor);
    p.Field("ColorCursor", &TmyFreqGraph::ColorCursor);
    p.Prop("ColorAxes", &TmyFreqGraph::SetAxesColor);
    p.Prop("ShowGrid", &TmyFreqGraph::SetShowGrid);
    p.Field("VisiTune", &TmyFreqGraph::VisiTune);
    p.Field("ShowTopLabel", &TmyFreqGraph::ShowTopLabel);
    p.Object("Font", &TmyFreqGraph::GetFont);
    p.Prop("Start", &TmyFreqGraph::SetStart);
    p.Prop("Stop", &TmyFreqGraph::SetEnd);
    p.Prop("Position", &TmyFreqGraph::SetPos);
    p.Prop("Step", &TmyFreqGraph::SetStep);
    p.Prop("Min", &TmyFreqGraph::SetMin);
    p.Prop("Max", &TmyFreqGraph::SetMax);
    p.Prop("AltMin", &TmyFreqGraph::SetAltMin);
    p.Prop("AltMax", &TmyFreqGraph::SetAltMax);
    p.Prop("AltColor", &TmyFreqGraph::SetAltColor);
    p.Prop("LegendX", &TmyFreqGraph::SetXlegend);
    p.Prop("LegendY", &TmyFreqGraph::SetYlegend);
    p.Field("FreqLabel", &TmyFreqGraph::FreqLabel);
    p.Prop("ShowYlegend", &TmyFreqGraph::SetShowYlegend);
    p.Field("OnVisiTune", &TmyFreqGraph::OnVisiTune);
}

TmyFreqGraph::TmyFreqGraph(TComponent* AOwner) : TWinControl(AOwner) {
    using namespace std::placeholders;
    FScrollBar = new TmyScrollBar(this);
    FScrollBar->SetParent(this);
    FScrollBar->SetOnPositionChange(std::bind(&TmyFreqGraph::FOnPosChange, this, _1));
    FPlot = new TmyImage(this);
    FPlot->SetParent(this);
    FPlot->SetOnMouseMove(std::bind(&TmyFreqGraph::FOnMouseMove, this, _1, _2, _3, _4));
    FPlot->SetOnMouseDown(std::bind(&TmyFreqGraph::FOnMouseDown, this, _1, _2, _3, _4, _5));
    FPlot->SetOnMouseUp(std::bind(&TmyFreqGraph::FOnMouseUp, this, _1, _2, _3, _4, _5));
    FPlot->SetOnLeaveOver(std::bind(&TmyFreqGraph::FOnLeaveImage, this, _1));
    GetFont()->SetColor(clYellow);
    // The bitmap must exist before SetStart, whose SetZoom reaches GetFontSizes, which resizes it.
    FLineBitmap = std::make_unique<TBitmap>();
    SetStart(88000000);
    SetEnd(108000000);
    // The view starts at the beginning of the range.
    SetPos(GetStart());
    SetZoom(1);
    FStep = 1000000;
    SetWidth(200);
    SetHeight(50);
}

TmyFreqGraph::~TmyFreqGraph() {
    ClearGraph();
}

// --- lines and samples ----------------------------------------------------------------------

TmyGraphLine* TmyFreqGraph::Line(int index) const {
    // An index out of range gives nullptr, which every line accessor checks; the getters then fall
    // back to 0, false or clBlack.
    return index >= 0 && index < GetLinesCount() ? FLines[index].get() : nullptr;
}

int TmyFreqGraph::AddGraphLine(const std::string& Name, const std::string& Units, TColor Colour,
                               bool Alternative) {
    // Without a valid capacity for the current start, end and step, no line is added. The result
    // is 0 on success, not the new index, which is GetLinesCount() - 1.
    const std::optional<int32_t> capacity = LineCapacity(GetStart(), GetEnd(), FStep);
    if (!capacity) return -1;
    try {
        auto line = std::make_unique<TmyGraphLine>(*capacity, Name, Colour);
        line->Units = Units;
        line->Alternative = Alternative;
        FLines.push_back(std::move(line));
    } catch (const std::bad_alloc&) {
        return -1;
    } catch (const std::length_error&) {
        return -1;
    }
    return 0;
}

void TmyFreqGraph::ClearGraph() {
    FLines.clear();
    DrawGrid();
}

int TmyFreqGraph::ClearGraphLine(int index) {
    TmyGraphLine* line = Line(index);
    if (!line) return -1;
    // Capacity and stored values stay; only Length goes back to 0, so nothing of the line is
    // drawn.
    line->Length = 0;
    DrawGrid();
    return 0;
}

void TmyFreqGraph::Scale(bool Alternative, double& Lo, double& Hi) const {
    Lo = Alternative ? FAltMin : FMin;
    Hi = Alternative ? FAltMax : FMax;
}

int TmyFreqGraph::ChangeSample(int index, int Index, double Value, bool Update) {
    TmyGraphLine* line = Line(index);
    if (!line) return -1;
    // StoreIndex turns the requested index into a slot; AddSample's -1 appends at Length.
    Index = StoreIndex(Index, line->Length);
    if (Index > line->Capacity) return -2;
    double lo, hi;
    Scale(line->Alternative, lo, hi);
    line->Samples[Index] = ClampToScale(Value, lo, hi);
    // Writing at Length extends the line by one; writing below it replaces a sample.
    if (Index == line->Length) ++line->Length;
    if (!Update) return 0;

    const int64_t f = GetFreq(Index);
    const int64_t p = SampleViewStart(f, ViewSpan(), GetStart(), GetEnd());
    // When the window already starts where the sample is visible, or the user is dragging the bar,
    // only a redraw is needed; otherwise moving the window brings the sample into view.
    if (p == ViewStart() || FScrollBar->Dragging())
        DrawGrid();
    else
        SetPos(p); // the position event redraws
    // The repaint wiped any old XOR cursor line, and XORing it again would draw it back, so the
    // old position is forgotten.
    FCursorX = -1;
    // The cursor jumps to the sample; the label band is cleared but not written. The forced
    // flags are restored even when OnVisiTune throws.
    const ScopeExit restore([this, visiTune = VisiTune, showTopLabel = ShowTopLabel] {
        VisiTune = visiTune;
        ShowTopLabel = showTopLabel;
    });
    VisiTune = true;
    ShowTopLabel = false;
    // CursorUpdate takes image coordinates, while GetX measures from the plot area's left edge,
    // hence + PL.
    CursorUpdate({}, GetX(f) + FLayout.PL);
    return 0;
}

int TmyFreqGraph::AddSample(int index, double Value, bool Update) {
    return ChangeSample(index, -1, Value, Update);
}

int TmyFreqGraph::SetSample(int index, int64_t Freq, double Value, bool Update) {
    const int64_t i = SampleIndexOf(Freq, GetStart(), FStep);
    // Beyond the 32-bit index range: below appends, above is beyond every capacity.
    const int at = i < 0 ? -1 : int(std::min<int64_t>(i, INT32_MAX));
    return ChangeSample(index, at, Value, Update);
}

double TmyFreqGraph::GetSample(int index, int64_t Freq) const {
    const TmyGraphLine* line = Line(index);
    const int64_t i = SampleIndexOf(Freq, GetStart(), FStep);
    // FMin - 1.0 lies below the level scale and marks "no sample": no such line, or a frequency
    // before the start or past the stored length.
    if (!line || i < 0 || i >= line->Length) return FMin - 1.0;
    return line->Samples[i];
}

double TmyFreqGraph::GetSampleIndex(int index, int64_t Index) const {
    return GetSample(index, GetFreq(Index));
}

int TmyFreqGraph::GetLinePos(int index) const {
    const TmyGraphLine* line = Line(index);
    return line ? line->Position : 0;
}

void TmyFreqGraph::SetLinePos(int index, int Value) {
    if (TmyGraphLine* line = Line(index)) line->Position = Value;
}

int TmyFreqGraph::GetLineLen(int index) const {
    const TmyGraphLine* line = Line(index);
    return line ? line->Length : 0;
}

bool TmyFreqGraph::GetShowLine(int index) const {
    const TmyGraphLine* line = Line(index);
    return line && line->Show;
}

void TmyFreqGraph::SetShowLine(int index, bool Value) {
    TmyGraphLine* line = Line(index);
    if (!line) return;
    line->Show = Value;
    DrawGrid();
}

TColor TmyFreqGraph::GetLineColor(int index) const {
    const TmyGraphLine* line = Line(index);
    return line ? line->Colour : clBlack;
}

void TmyFreqGraph::SetLineColor(int index, TColor Value) {
    TmyGraphLine* line = Line(index);
    if (!line) return;
    line->Colour = Value;
    DrawGrid();
}

// --- frequency window ----------------------------------------------------------------------

int64_t TmyFreqGraph::ViewStart() const {
    // The window's first frequency is the bar's position, so ViewStart and GetPos return the same
    // value.
    return FScrollBar->Position();
}

int64_t TmyFreqGraph::ViewSpan() const {
    // The window's width in Hz is the bar's thumb length, which SetZoom sets.
    return FScrollBar->Length();
}

int64_t TmyFreqGraph::GetStart() const {
    return FScrollBar->Min();
}

int64_t TmyFreqGraph::GetEnd() const {
    return FScrollBar->Max();
}

int64_t TmyFreqGraph::GetPos() const {
    return FScrollBar->Position();
}

void TmyFreqGraph::SetStart(int64_t v) {
    // Lines are dropped because their capacities and sample frequencies depend on the start;
    // SetZoom then refits the window to the new range.
    if (v != GetStart()) ClearGraph();
    FScrollBar->SetMin(v);
    SetZoom(FZoom);
}

void TmyFreqGraph::SetEnd(int64_t v) {
    if (v != GetEnd()) ClearGraph();
    FScrollBar->SetMax(v);
    SetZoom(FZoom);
}

void TmyFreqGraph::SetPos(int64_t v) {
    FScrollBar->SetPosX(v);
}

void TmyFreqGraph::SetStep(int64_t v) {
    // A step of 0 or less is ignored.
    if (v <= 0) return;
    if (v != FStep) ClearGraph();
    FStep = v;
    GetFontSizes();
}

void TmyFreqGraph::SetZoom(int z) {
    // Zoom is at least 1. The centre is read before the length changes, so the new window is
    // centred on the same frequency.
    z = std::max(z, 1);
    const int64_t centre = ViewCentre(ViewStart(), ViewSpan());
    FZoom = z;
    FScrollBar->SetLength(ZoomSpan(GetStart(), GetEnd(), z));
    SetPos(CentredStart(centre, ViewSpan()));
    GetFontSizes();
}

bool TmyFreqGraph::SetRange(int64_t AStart, int64_t AStop, int64_t AStep) {
    if (AStep == FStep && AStart == GetStart() && AStop == GetEnd()) return true;
    // The call fails without change on an empty or inverted range, a step of 0 or less, or fewer
    // than two steps in the range. Otherwise the stop is moved onto the step grid before the range
    // is set.
    if (AStop <= AStart || AStep <= 0) return false;
    const int64_t n = SampleIndexOf(AStop, AStart, AStep);
    if (n < 2) return false;
    AStop = GridFrequency(AStart, n, AStep);
    ClearGraph();
    FStep = AStep;
    FZoom = 1;
    FScrollBar->SetRange(AStart, AStop);
    GetFontSizes();
    return true;
}

int64_t TmyFreqGraph::GetFreq(int64_t Index) const {
    return GridFrequency(GetStart(), Index, FStep);
}

int TmyFreqGraph::GetX(int64_t Freq) const {
    // The result is an x offset within the plot area, 0 at PL.
    return GraphX(Freq, ViewStart(), ViewSpan(), FLayout.PW);
}

int TmyFreqGraph::GetY(double Value, bool Alternative) const {
    double lo, hi;
    Scale(Alternative, lo, hi);
    return GraphY(Value, lo, hi, FLayout.PT, FLayout.PH);
}

// --- setters -------------------------------------------------------------------------------

int TmyFreqGraph::GetScrollBarSize() const {
    return FScrollBar->Height();
}

void TmyFreqGraph::SetScrollBarSize(int v) {
    FScrollBar->SetHeight(v);
    // The plot gets the height the scroll bar does not use, so the layout is redone.
    StandUp();
}

TColor TmyFreqGraph::GetScrollBarColor() const {
    return FScrollBar->Color();
}
void TmyFreqGraph::SetScrollBarColor(TColor c) {
    FScrollBar->SetColor(c);
}
TColor TmyFreqGraph::GetScrollBarColorArrow() const {
    return FScrollBar->ColorArrow();
}
void TmyFreqGraph::SetScrollBarColorArrow(TColor c) {
    FScrollBar->SetArrowColor(c);
}
TColor TmyFreqGraph::GetScrollBarColorDisabled() const {
    return FScrollBar->ColorDisabled();
}
void TmyFreqGraph::SetScrollBarColorDisabled(TColor c) {
    FScrollBar->SetDisColor(c);
}
TColor TmyFreqGraph::GetScrollBarColorArrowDisabled() const {
    return FScrollBar->ColorDisabledArrow();
}
void TmyFreqGraph::SetScrollBarColorArrowDisabled(TColor c) {
    FScrollBar->SetDisArrowColor(c);
}
int TmyFreqGraph::GetSBbevelWidth() const {
    return FScrollBar->Bevel();
}
void TmyFreqGraph::SetSBbevelWidth(int v) {
    FScrollBar->SetBevel(v);
}

void TmyFreqGraph::SetShowAltScale(bool v) {
    FShowAlterScale = v;
    GetFontSizes();
}

void TmyFreqGraph::SetBackColor(TColor c) {
    FColorBackground = c;
    DrawGrid();
}

void TmyFreqGraph::SetGridColor(TColor c) {
    FColorGrid = c;
    DrawGrid();
}

void TmyFreqGraph::SetAxesColor(TColor c) {
    FColorAxes = c;
    DrawGrid();
}

void TmyFreqGraph::SetAltColor(TColor c) {
    FAltColor = c;
    DrawGrid();
}

void TmyFreqGraph::SetShowGrid(bool v) {
    if (v == FShowGrid) return;
    FShowGrid = v;
    DrawGrid();
}

TFont* TmyFreqGraph::GetFont() const {
    return FPlot->GetCanvas()->Font();
}

void TmyFreqGraph::SetFont(TFont* f) {
    GetFont()->Assign(*f);
    GetFontSizes();
}

void TmyFreqGraph::SetMin(double v) {
    // A non-finite value is ignored. If the new minimum passes the maximum, the maximum moves to
    // min + 1 so the scale keeps a positive span. FExtraLeft is reset so the left margin is grown
    // afresh for the new labels.
    if (!std::isfinite(v)) return;
    FMin = v;
    FExtraLeft = 0;
    if (FMin > FMax) FMax = FMin + 1.0;
    GetFontSizes();
}

void TmyFreqGraph::SetMax(double v) {
    if (!std::isfinite(v)) return;
    FMax = v;
    FExtraLeft = 0;
    if (FMin > FMax) FMin = FMax - 1.0;
    GetFontSizes();
}

void TmyFreqGraph::SetAltMin(double v) {
    // Same as SetMin, but for the alternative scale and its right margin.
    if (!std::isfinite(v)) return;
    FAltMin = v;
    FExtraRight = 0;
    if (FAltMin > FAltMax) FAltMax = FAltMin + 1.0;
    GetFontSizes();
}

void TmyFreqGraph::SetAltMax(double v) {
    if (!std::isfinite(v)) return;
    FAltMax = v;
    FExtraRight = 0;
    if (FAltMin > FAltMax) FAltMin = FAltMax - 1.0;
    GetFontSizes();
}

void TmyFreqGraph::SetXlegend(std::string v) {
    FLegendX = std::move(v);
    GetFontSizes();
}

void TmyFreqGraph::SetYlegend(std::string v) {
    FLegendY = std::move(v);
    GetFontSizes();
}

void TmyFreqGraph::SetShowYlegend(bool v) {
    FShowYlegend = v;
    GetFontSizes();
}

// --- layout ----------------------------------------------------------------------------------

void TmyFreqGraph::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Layout is skipped while either size is 0 and before the image exists.
    if (Width() != 0 && Height() != 0 && FPlot) StandUp();
}

void TmyFreqGraph::StandUp() {
    // The scroll bar takes the full width at the bottom, and the image fills the rest above it.
    FScrollBar->SetBounds(0, Height() - FScrollBar->Height(), Width(), FScrollBar->Height());
    FPlot->SetBounds(0, 0, Width(), FScrollBar->Top());
    GetFontSizes();
}

void TmyFreqGraph::GetFontSizes() {
    if (!FPlot || !FScrollBar) return;
    TCanvas* c = FPlot->GetCanvas();
    TGraphLayoutInput in;
    in.PlotWidth = FPlot->Width();
    in.PlotHeight = FPlot->Height();
    in.TextHeight = c->TextHeight("0123456789");
    in.Min = FMin;
    in.Max = FMax;
    in.AltMin = FAltMin;
    in.AltMax = FAltMax;
    in.ShowYlegend = FShowYlegend;
    in.ShowAlterScale = FShowAlterScale;
    in.LegendX = FLegendX;
    in.LegendY = FLegendY;
    in.ExtraLeft = FExtraLeft;
    in.ExtraRight = FExtraRight;
    in.ViewSpan = ViewSpan();
    in.Step = FStep;
    in.Stop = GetEnd();
    // If LayOutGraph fails, the old layout and picture stay as they are.
    if (!LayOutGraph(
            in, [c](const std::string& s) { return c->TextWidth(s); }, FLayout))
        return;
    FLineBitmap->SetSize(FLayout.PW, Height());
    DrawGrid();
}

// --- drawing ---------------------------------------------------------------------------------

void TmyFreqGraph::DrawGrid() {
    // Nothing is drawn until the window and the plot area both have a positive size.
    if (!FPlot || !FScrollBar || ViewSpan() <= 0 || FLayout.PH <= 0 || FLayout.PW <= 0) return;
    TCanvas* c = FPlot->GetCanvas();
    c->Brush()->SetColor(FColorBackground);
    c->FillRect(FPlot->CopyRect());
    FCursorX = -1;
    c->Pen()->SetColor(FColorAxes);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmCopy);
    const TGraphLayout& l = FLayout;
    c->Polyline({{l.PL, l.PT}, {l.PL, l.PT + l.PH}, {l.PL + l.PW, l.PT + l.PH}});

    const TColor font = c->Font()->Color();
    c->Font()->SetColor(FColorAxes);
    c->TextOut(l.PL + l.PW, FPlot->Height() - l.BM, FLegendX);
    if (FShowYlegend) c->TextOut(0, 0, FLegendY);
    c->Font()->SetColor(font);

    // A false result means DrawLevelAxis already widened the margin and relaid the graph, which
    // redrew it fully; this pass is stale and stops. The margin grows 5 px per round until the
    // labels fit or the layout fails.
    if (!DrawLevelAxis()) return;
    DrawFrequencyAxis();
    if (FShowGrid) DrawGridLines();
    if (FShowAlterScale && !DrawAlternativeAxis()) return;
    DrawGraph();
}

bool TmyFreqGraph::DrawLevelAxis() {
    TCanvas* c = FPlot->GetCanvas();
    const TGraphLayout& l = FLayout;
    for (double v : LevelTicks(FMin, FMax, l.LS, false)) {
        const int y = GetY(v, false);
        c->MoveTo(l.PL, y);
        c->LineTo(l.PL - 5, y);
        const std::string label = FormatFloat(l.LevelFormat, v);
        const int w = c->TextWidth(label);
        // A label plus its 5 px tick wider than the left margin triggers the widening.
        if (w + 5 > l.PL) {
            FExtraLeft += 5;
            GetFontSizes();
            return false;
        }
        // Labels are right-aligned 7 px left of the axis and centred on their tick.
        c->TextOut(l.PL - w - 7, y - l.TH / 2, label);
    }
    return true;
}

void TmyFreqGraph::DrawFrequencyAxis() {
    TCanvas* c = FPlot->GetCanvas();
    const TGraphLayout& l = FLayout;
    const int axis = FPlot->Height() - l.BM;
    for (int64_t f : FrequencyTicks(ViewStart(), ViewSpan(), l.FS)) {
        const int x = GetX(f);
        c->MoveTo(l.PL + x, axis);
        c->LineTo(l.PL + x, axis + 5);
        // Ticks are in Hz and labels in MHz: 98500000 becomes 98.5.
        const std::string label = FormatFloat(l.FreqFormat, double(f) * 0.000001);
        c->TextOut(FrequencyLabelLeft(x, c->TextWidth(label), l.PL, l.PW), axis + 6, label);
    }
}

void TmyFreqGraph::DrawGridLines() {
    TCanvas* c = FPlot->GetCanvas();
    const TGraphLayout& l = FLayout;
    c->Pen()->SetColor(FColorGrid);
    c->Pen()->SetStyle(psDot);
    for (int64_t f : FrequencyTicks(ViewStart(), ViewSpan(), l.FS)) {
        const int x = GetX(f);
        // A grid line at x 0 would lie on the level axis, so it is skipped.
        if (x <= 0) continue;
        c->MoveTo(l.PL + x, l.PT);
        c->LineTo(l.PL + x, l.PT + l.PH);
    }
    for (double v : LevelTicks(FMin, FMax, l.LS, true)) {
        const int y = GetY(v, false);
        c->MoveTo(l.PL + l.PW, y);
        c->LineTo(l.PL, y);
    }
}

bool TmyFreqGraph::DrawAlternativeAxis() {
    TCanvas* c = FPlot->GetCanvas();
    const TGraphLayout& l = FLayout;
    const TColor font = c->Font()->Color();
    c->Font()->SetColor(FAltColor);
    c->Pen()->SetColor(FAltColor);
    c->Pen()->SetStyle(psSolid);
    c->MoveTo(l.PL + l.PW, l.PT);
    c->LineTo(l.PL + l.PW, l.PT + l.PH);
    for (double v : LevelTicks(FAltMin, FAltMax, l.AS, false)) {
        const int y = GetY(v, true);
        c->MoveTo(l.PL + l.PW, y);
        c->LineTo(l.PL + l.PW + 5, y);
        const std::string label = FormatFloat(l.AltFormat, v);
        // A label needs its width plus 9 px inside the right margin. The font colour is restored
        // before the relayout takes over.
        if (c->TextWidth(label) + 9 > l.AM) {
            c->Font()->SetColor(font);
            FExtraRight += 5;
            GetFontSizes();
            return false;
        }
        c->TextOut(l.PL + l.PW + 7, y - l.TH / 2, label);
    }
    c->Font()->SetColor(font);
    return true;
}

void TmyFreqGraph::DrawGraph() {
    if (!FPlot || FLineBitmap->Empty()) return;
    TCanvas* plot = FPlot->GetCanvas();
    // Lines are drawn on a black bitmap and ORed onto the plot (SRCPAINT), so black pixels leave
    // the grid untouched.
    plot->SetCopyMode(cmSrcPaint);
    TCanvas* c = FLineBitmap->Canvas();
    c->Brush()->SetColor(clBlack);
    c->FillRect({0, 0, FLineBitmap->Width(), FLineBitmap->Height()});
    c->Pen()->SetStyle(psSolid);
    // The end of the window. Drawing stops after the first sample at or past it, so the line still
    // reaches the right edge.
    const int64_t viewEnd = GridFrequency(ViewStart(), 1, ViewSpan());
    for (const auto& line : FLines) {
        if (!line->Show) continue;
        c->Pen()->SetColor(line->Colour);
        // Drawing starts at the sample index of the window start, clamped at 0; a line shorter
        // than that draws nothing.
        int64_t k = std::max<int64_t>(SampleIndexOf(ViewStart(), GetStart(), FStep), 0);
        if (k >= line->Length) continue;
        // Bitmap x starts at the plot area's left, because the copy below places the bitmap at PL.
        c->MoveTo(GetX(GetFreq(k)), GetY(line->Samples[k], line->Alternative));
        for (++k; k < line->Length; ++k) {
            const int64_t f = GetFreq(k);
            c->LineTo(GetX(f), GetY(line->Samples[k], line->Alternative));
            if (f >= viewEnd) break;
        }
    }
    const int w = FLineBitmap->Width(), h = FLineBitmap->Height();
    plot->CopyRect({FLayout.PL, 0, FLayout.PL + w, h}, *c, {0, 0, w, h});
}

// --- cursor and top label ------------------------------------------------------------------

void TmyFreqGraph::SetCursorPen() {
    TPen* pen = FPlot->GetCanvas()->Pen();
    // An XOR line drawn twice at the same x restores the pixels, and that is how the old cursor is
    // erased.
    pen->SetMode(pmXor);
    pen->SetStyle(psSolid);
    pen->SetColor(ColorCursor);
}

void TmyFreqGraph::DrawCursorLine(int x) {
    TCanvas* c = FPlot->GetCanvas();
    c->MoveTo(x, FLayout.PT);
    c->LineTo(x, FLayout.PT + FLayout.PH);
}

void TmyFreqGraph::CursorUpdate(TShiftState Shift, int X) {
    const int x = X - FLayout.PL;
    // Positions outside the plot area neither move the cursor nor fire OnVisiTune.
    if (x < 0 || x >= FLayout.PW) return;
    const int64_t f = FrequencyAtX(x, ViewStart(), ViewSpan(), FLayout.PW);
    // Snapping to the step puts the cursor and the reported frequency on a sample frequency.
    const int64_t g = SnapToStep(f, FStep);
    const int cx = GetX(g) + FLayout.PL;
    if (VisiTune) {
        SetCursorPen();
        if (FCursorX != -1) DrawCursorLine(FCursorX);
        DrawCursorLine(cx);
        FCursorX = cx;
        ClearTopLabel();
        if (ShowTopLabel) DrawTopLabel(g);
    }
    // The event fires even when VisiTune is off; only the drawing depends on it.
    if (OnVisiTune) OnVisiTune(this, g, Shift);
}

void TmyFreqGraph::ClearTopLabel() {
    if (!FPlot) return;
    TCanvas* c = FPlot->GetCanvas();
    c->Brush()->SetColor(FColorBackground);
    // The whole band the texts may use: from the plot area's left (or the first text, when it
    // starts further left) to the plot's right edge.
    const int left = std::max(std::min(FLayout.PL, FLayout.PL + TopLabelSpace), 0);
    c->FillRect({left, 0, FPlot->Width(), FLayout.PT});
}

void TmyFreqGraph::DrawTopLabel(int64_t Freq) {
    TCanvas* c = FPlot->GetCanvas();
    int left = FLayout.PL + TopLabelSpace;
    // The width after the first text is split into one slot for the frequency and one per line;
    // for example, width 600, left 40 and 3 lines give 140 px each.
    const int slot = (FPlot->Width() - left) / (GetLinesCount() + 1);
    const TColor font = c->Font()->Color();
    c->Font()->SetColor(ColorFreq);
    c->TextOut(left, 0, FreqLabel + "=" + Freq2str(Freq));
    const int64_t i = SampleIndexOf(Freq, GetStart(), FStep);
    for (const auto& line : FLines) {
        left += slot;
        c->Font()->SetColor(line->Colour);
        std::string text = line->Name + "=";
        // A value is shown only when the snapped frequency's index lies within the line's stored
        // length; otherwise the text is "?".
        if (i >= 0 && i < line->Length)
            text += FormatFloat("0.####", line->Samples[i]) + " " + line->Units;
        else
            text += "?";
        c->TextOut(left, 0, text);
    }
    c->Font()->SetColor(font);
}

// --- events ----------------------------------------------------------------------------------

void TmyFreqGraph::FOnPosChange(TObject*) {
    DrawGrid();
}

void TmyFreqGraph::FOnMouseMove(TObject*, TShiftState Shift, int X, int) {
    CursorUpdate(Shift, X);
}

void TmyFreqGraph::FOnMouseDown(TObject*, TMouseButton, TShiftState Shift, int X, int) {
    CursorUpdate(Shift, X);
}

void TmyFreqGraph::FOnMouseUp(TObject*, TMouseButton, TShiftState Shift, int X, int) {
    CursorUpdate(Shift, X);
}

void TmyFreqGraph::FOnLeaveImage(TObject*) {
    // With no cursor line drawn there is nothing to erase; XORing at FCursorX again removes it.
    if (!VisiTune || FCursorX == -1) return;
    SetCursorPen();
    DrawCursorLine(FCursorX);
    ClearTopLabel();
    FCursorX = -1;
}

void Myfreqgraph::Register() {
    // The control is registered under the "ZNComponents" palette page.
    RegisterComponents("ZNComponents", {&TmyFreqGraph::StaticClass()});
}
