// The calibration graph's arithmetic, apart from its window: where the plot lies in the client
// area, how raw readings and levels map to pixels, the zoom lens that follows the mouse, the
// value under the mouse, the cursor box, the column a drag is confined to and the pulse of the
// lens frame. Coordinates are client pixels; "trunc" cuts toward zero.
#pragma once

namespace scalgraph {

constexpr int RawCount = 256;   // raw readings 0..255
constexpr int LevelSpan = 140;  // dB from the bottom of the plot (-140 dBm) to its top (0 dBm)
constexpr int LensSquare = 40;  // side of the plot square the lens magnifies
constexpr int MaxTenths = 1400; // -140.0 dBm in tenths of a dB below 0 dBm

struct TGraphRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    // Edges included, as the plot and the lens are tested.
    bool ContainsClosed(int x, int y) const {
        return x >= Left && x <= Right && y >= Top && y <= Bottom;
    }
    bool operator==(const TGraphRect&) const = default;
};

// Text sizes the layout leaves room for, measured in the control's font.
struct TPlotTextSizes {
    int W140 = 0, H140 = 0; // "-140", the widest and tallest dBm tick label
    int H256 = 0;           // "256", the height of the raw tick labels
    int WX = 0;             // "[" + LabelX + "]"
    int WY = 0, HY = 0;     // "[" + LabelY + "]"
    int NameW = 0;          // the widest legend name (0 without sets)
};

// The plot area inside a client area of the given size.
TGraphRect PlotRectFor(int clientWidth, int clientHeight, int margin, const TPlotTextSizes& t);

// A plot with room for at least one pixel each way: below that nothing is scaled, zoomed or
// magnified (no empty bitmaps, no division by zero).
bool PlotUsable(const TGraphRect& plot);
// The lens's 40 x 40 square fits into the plot.
bool LensFits(const TGraphRect& plot);

// Pixels per raw step and per dB of a plot rectangle, and the places of grid lines, ticks and
// curve points on it.
struct TPlotScale {
    TGraphRect Area;
    double PX = 0, PY = 0;
    explicit TPlotScale(const TGraphRect& area);
    // trunc(left + n x px): grid line and tick of raw reading n.
    int RawLineX(int n) const;
    // The pixel row dbDown dB below 0 dBm (0..140).
    int LevelRowY(int dbDown) const;
    // Tick labels: the raw label centred under its tick, the dBm label centred on its row.
    int RawLabelX(int n, int textWidth) const;
    int LevelLabelY(int dbDown, int textHeight) const;
    // The curve's point of raw reading `raw`: the first at the left edge, the others in the
    // middle of their step.
    int CurveX(int raw) const;
    // The curve's row of a level, in whole dB cut toward 0 dBm (-73.9 and -73.0 share a row);
    // levels outside -140..0 are drawn on the plot's edge.
    int CurveY(double level) const;
};

// The zoom lens: a 40 x 40 Square of the plot, shown Zoom times larger in Lens, which is centred
// on it; Frame surrounds the lens; ZoomSource is the square's part of the zoomed plot bitmap.
struct TLens {
    bool Visible = false;
    TGraphRect Square, Lens, Frame, ZoomSource;
};

// Places the lens for mouse position (x, y) over `plot`, whose zoomed copy is zoomWidth x
// zoomHeight pixels. A visible lens stays while the mouse is inside it and is dragged along when
// the mouse leaves it, until its square would leave the plot, where it is hidden. A hidden lens
// appears when the mouse is over the plot, its square centred on the mouse or pushed against the
// nearer plot edge. Returns whether the lens is visible afterwards.
bool MoveLens(TLens& lens, int x, int y, const TGraphRect& plot, double zoom, int zoomWidth,
              int zoomHeight);

// Recomputes lens, frame and zoom source around the square after the plot or the zoom changed;
// hides the lens when its square no longer lies inside the plot.
void RefitLens(TLens& lens, const TGraphRect& plot, double zoom, int zoomWidth, int zoomHeight);

// The raw reading and the level (in tenths of a dB below 0 dBm) under the mouse at (x, y) in a
// visible lens, clamped to the 256 readings and to -140..0 dBm.
struct TCursorValue {
    int Raw = 0;
    int Tenths = 0;
    double Level() const; // dBm, 0.1 dB steps, 0.0 (never -0.0) at the top
    bool operator==(const TCursorValue&) const = default;
};
TCursorValue ValueAtCursor(const TLens& lens, int x, int y, int zoomWidth, int zoomHeight);

// The rounded box beside the mouse at (x, y) for text width `width` (margins included) and line
// height `lineHeight`: below right of the mouse, or above or left of it where the client area
// ends.
TGraphRect CursorBoxRect(int x, int y, int width, int lineHeight, int clientWidth,
                         int clientHeight);

// The one-pixel column (client coordinates) to which a drag that began at x confines the mouse:
// the plot's height and the lens's overhang above and below it.
TGraphRect DragColumn(int x, const TGraphRect& plot, double zoom);

// The lens frame's grey pulse: one tick of the 50 ms timer returns the grey level to draw and
// advances the phase (150 to 252 and back in steps of 6, 34 ticks a cycle).
struct TFramePulse {
    int Phase = 0, Step = 1;
    int Tick();
};

} // namespace scalgraph
