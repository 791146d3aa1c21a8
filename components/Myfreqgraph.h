// TmyFreqGraph: a sweep graph. Lines of level samples lie on the frequency grid Start, Start +
// Step, ... Stop; the plot (a TmyImage) shows the window of that range that the horizontal scroll
// bar holds (its Position the view start, its Length the view span) and Zoom narrows. A vertical
// XOR cursor follows the mouse, snapped to the grid, with the cursor frequency and each line's
// value in a row of texts above the plot; every mouse position over the plot is reported as a
// snapped frequency through OnVisiTune. Lines may use a second level scale on the right.
//
// Frequencies are signed 64-bit hertz; sums and products go through 128-bit intermediates, and
// results beyond the 64-bit range end at its nearest end.
#pragma once

#include "Controls.h"
#include "Mygraphaxes.h"
#include "Mygraphline.h"

#include <memory>
#include <vector>

class TmyImage;
class TmyScrollBar;

using TVisiTuneEvent = std::function<void(TObject* Sender, int64_t Freq, TShiftState Shift)>;

class TmyFreqGraph : public TWinControl {
    LB_CLASS(TmyFreqGraph, TWinControl)
    explicit TmyFreqGraph(TComponent* AOwner);
    ~TmyFreqGraph() override;

    // --- lines and samples (a line is addressed by its index in the order of AddGraphLine)
    // A line with room for every grid frequency; returns 0, or -1 (and adds nothing) when the
    // range has more steps than a 32-bit capacity holds or the samples cannot be allocated.
    int AddGraphLine(const std::string& Name, const std::string& Units, TColor Colour,
                     bool Alternative);
    void ClearGraph();
    int ClearGraphLine(int Line);
    // Stores a sample at Index (below 0 or beyond the stored ones: appended), clamped to the
    // line's scale; 0, -1 for no such line, -2 beyond the capacity. With Update the view is
    // brought to the sample and the cursor jumps there (OnVisiTune fires).
    int ChangeSample(int Line, int Index, double Value, bool Update);
    int AddSample(int Line, double Value, bool Update);
    int SetSample(int Line, int64_t Freq, double Value, bool Update);
    // The sample at Freq, or Min - 1.0 when there is none.
    double GetSample(int Line, int64_t Freq) const;
    double GetSampleIndex(int Line, int64_t Index) const;
    int GetLinesCount() const { return int(FLines.size()); }
    int GetLinePos(int Line) const;
    void SetLinePos(int Line, int Value);
    int GetLineLen(int Line) const;
    bool GetShowLine(int Line) const;
    void SetShowLine(int Line, bool Value);
    TColor GetLineColor(int Line) const;
    void SetLineColor(int Line, TColor Value);

    // --- frequency window and coordinates
    bool SetRange(int64_t AStart, int64_t AStop, int64_t AStep);
    int64_t GetFreq(int64_t Index) const;
    int GetX(int64_t Freq) const;
    int GetY(double Value, bool Alternative) const;
    void StandUp();
    void ClearTopLabel();

    // --- layout and drawing
    void GetFontSizes();
    void DrawGrid();
    void DrawGraph();

    // --- properties
    int Zoom() const { return FZoom; }
    void SetZoom(int z);
    int TopLabelSpace = 10;
    int GetScrollBarSize() const;
    void SetScrollBarSize(int v);
    TColor GetScrollBarColor() const;
    void SetScrollBarColor(TColor c);
    TColor GetScrollBarColorArrow() const;
    void SetScrollBarColorArrow(TColor c);
    TColor GetScrollBarColorDisabled() const;
    void SetScrollBarColorDisabled(TColor c);
    TColor GetScrollBarColorArrowDisabled() const;
    void SetScrollBarColorArrowDisabled(TColor c);
    TColor ColorFreq = TColor(0xFFFF00);
    int GetSBbevelWidth() const;
    void SetSBbevelWidth(int v);
    bool ShowAlterScale() const { return FShowAlterScale; }
    void SetShowAltScale(bool v);
    TColor ColorBackground() const { return FColorBackground; }
    void SetBackColor(TColor c);
    TColor ColorGrid() const { return FColorGrid; }
    void SetGridColor(TColor c);
    TColor ColorCursor = TColor(0x0000FF);
    TColor ColorAxes() const { return FColorAxes; }
    void SetAxesColor(TColor c);
    bool ShowGrid() const { return FShowGrid; }
    void SetShowGrid(bool v);
    bool VisiTune = true; // draw the cursor and the top label
    bool ShowTopLabel = false;
    // The plot canvas's font.
    TFont* GetFont() const;
    void SetFont(TFont* f);
    int64_t GetStart() const;
    void SetStart(int64_t v);
    int64_t GetEnd() const;
    void SetEnd(int64_t v);
    int64_t GetPos() const;
    void SetPos(int64_t v);
    int64_t Step() const { return FStep; }
    // Steps of 0 or less are ignored.
    void SetStep(int64_t v);
    // Level range; values that are not finite are ignored.
    double Min() const { return FMin; }
    void SetMin(double v);
    double Max() const { return FMax; }
    void SetMax(double v);
    double AltMin() const { return FAltMin; }
    void SetAltMin(double v);
    double AltMax() const { return FAltMax; }
    void SetAltMax(double v);
    TColor AltColor() const { return FAltColor; }
    void SetAltColor(TColor c);
    const std::string& LegendX() const { return FLegendX; }
    void SetXlegend(std::string v);
    const std::string& LegendY() const { return FLegendY; }
    void SetYlegend(std::string v);
    std::string FreqLabel = "Frequency";
    bool ShowYlegend() const { return FShowYlegend; }
    void SetShowYlegend(bool v);
    TVisiTuneEvent OnVisiTune;

    TmyImage* Plot() const { return FPlot; }
    TmyScrollBar* ScrollBar() const { return FScrollBar; }
    const TGraphLayout& Layout() const { return FLayout; }
    // The plot x of the cursor line, or -1 when none is shown.
    int CursorX() const { return FCursorX; }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

private:
    TmyGraphLine* Line(int index) const;
    int64_t ViewStart() const;
    int64_t ViewSpan() const;
    // The scale of a line: Min..Max, or AltMin..AltMax for an alternative line.
    void Scale(bool Alternative, double& Lo, double& Hi) const;
    void SetCursorPen();
    // The cursor line at plot x (XOR: drawn twice it is gone).
    void DrawCursorLine(int x);
    void CursorUpdate(TShiftState Shift, int X);
    void DrawTopLabel(int64_t Freq);
    // Level and alternative labels; False when a label did not fit and the layout was redone.
    bool DrawLevelAxis();
    bool DrawAlternativeAxis();
    void DrawFrequencyAxis();
    void DrawGridLines();

    void FOnPosChange(TObject* Sender);
    void FOnMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void FOnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FOnMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FOnLeaveImage(TObject* Sender);

    TmyScrollBar* FScrollBar = nullptr;
    TmyImage* FPlot = nullptr;
    std::unique_ptr<TBitmap> FLineBitmap;
    std::vector<std::unique_ptr<TmyGraphLine>> FLines;
    int FZoom = 1;
    bool FShowAlterScale = false;
    TColor FColorBackground = clBlack, FColorGrid = TColor(0x008000), FColorAxes = clWhite;
    TColor FAltColor = TColor(0x800080);
    bool FShowGrid = true, FShowYlegend = false;
    int64_t FStep = 1000000;
    double FMin = -130.0, FMax = -30.0, FAltMin = 0.0, FAltMax = 160.0;
    std::string FLegendX, FLegendY;
    TGraphLayout FLayout;
    int FExtraLeft = 0, FExtraRight = 0;
    int FCursorX = -1;
};

namespace Myfreqgraph {
void Register();
}
