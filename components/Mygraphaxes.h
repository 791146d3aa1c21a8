// The sweep graph's layout pass and axes, apart from its controls: the plot area from the sizes
// of the texts, the frequency tick search, the level steps, the label formats and the tick
// lists. Texts are measured through a function the caller gives (the plot canvas's font).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using TTextWidth = std::function<int(const std::string&)>;

// What the layout pass reads.
struct TGraphLayoutInput {
    int PlotWidth = 0, PlotHeight = 0; // the plot surface (the graph minus its scroll bar)
    int TextHeight = 0;                // height of "0123456789" in the plot's font
    double Min = 0, Max = 0, AltMin = 0, AltMax = 0;
    bool ShowYlegend = false, ShowAlterScale = false;
    std::string LegendX, LegendY;
    int ExtraLeft = 0, ExtraRight = 0; // grown by 5 while a label does not fit
    int64_t ViewSpan = 0, Step = 0, Stop = 0;
};

// The layout values kept between passes.
struct TGraphLayout {
    int PL = 0, PT = 0, PW = 0, PH = 0; // plot area: left, top, width, height
    int TH = 0, BM = 0, AM = 0;         // text height, bottom margin, alternative margin
    int LegendWidth = 0;
    // Set by a complete pass only; an early stop leaves them as they were.
    int SW = 1;            // label slot width
    int64_t FS = 0;        // frequency tick step, Hz
    double LS = 0, AS = 0; // level and alternative steps (0: no ticks)
    std::string FreqFormat = "0", LevelFormat = "0", AltFormat = "0";
};

// The layout pass. Measures and the plot area are always updated; the steps and formats only
// when the pass goes on, which it does not (returns False) when there is no room (PH or PW not
// above 0), the view span is not above 0 or Step is not above 0. A text height below 1 counts
// as 1.
bool LayOutGraph(const TGraphLayoutInput& In, const TTextWidth& Width, TGraphLayout& L);

// The frequency label format for a tick step FS: "0." followed by 6 - n zeros, n the power of
// ten of FS, at most 6 (labels in MHz with the decimals FS needs).
std::string FrequencyLabelFormat(int64_t FS);

struct TFrequencyTicks {
    int64_t FS = 0;
    std::string Format;
    int SW = 1;
};

// The frequency tick step: a search from ViewSpan x 10 down by tens until the ticks reach the
// label slots that fit in PW (each 5/3 of the width of the label of Stop, at least 1 pixel),
// raised to a multiple of Step, then doubled, times 2.5 and doubled again while the slots do
// not suffice. ViewSpan, Step and PW above 0.
TFrequencyTicks FindFrequencyTicks(int64_t ViewSpan, int64_t Step, int64_t Stop, int PW,
                                   const TTextWidth& Width);

// The level step for Lo..Hi in PH pixels with text height TH: a power of ten near the height of
// a text line, doubled (at most six times) while its labels do not fit. 0 for an empty or
// non-finite range.
double LevelStep(double Lo, double Hi, int TH, int PH);

// The label format of a step: FormatFloat("0.####", step) with its digits as "0" and its
// decimal separator as ".": 8 -> "0", 10 -> "00", 2.5 -> "0.0", 0.25 -> "0.00".
std::string LevelLabelFormat(double Step);

// The levels Lo, Lo + Step, ... up to Hi, as a running sum (from Lo + Step when SkipFirst).
// Empty when Step is not positive or too small to move the sum; never more than a bounded
// number of ticks.
std::vector<double> LevelTicks(double Lo, double Hi, double Step, bool SkipFirst);

// The multiples of FS (counted from 0 Hz) from ViewStart to ViewStart + ViewSpan, both included.
// Never more than a bounded number of ticks.
std::vector<int64_t> FrequencyTicks(int64_t ViewStart, int64_t ViewSpan, int64_t FS);

// The left of a frequency label of width W centred on plot-area x; a label that would pass the
// plot area's right edge ends there instead.
int FrequencyLabelLeft(int X, int W, int PL, int PW);
