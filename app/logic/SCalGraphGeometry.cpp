/*
 * Turns client and text sizes into the plot rectangle and maps 255 raw steps and 140 dB onto it.
 * MoveLens and RefitLens work on a TLens the caller keeps, and both finish in FitAroundSquare.
 * That function derives Lens, Frame and ZoomSource from Square, so Square is the only lens
 * position carried from one call to the next. ValueAtCursor reads the lens those calls produced.
 * CursorBoxRect, DragColumn and TFramePulse each compute on their own.
 */
#include "SCalGraphGeometry.h"

#include <algorithm>
#include <cmath>

namespace scalgraph {

namespace {

// 20 pixels, half of the 40-pixel square.
constexpr int HalfSquare = LensSquare / 2;

int Trunc(double v) {
    return static_cast<int>(std::trunc(v));
}

// The square's span on one axis for mouse coordinate v between the plot edges lo and hi.
void PlaceSpan(int v, int lo, int hi, int& from, int& to) {
    // The span is always LensSquare wide. With a plot of 100..300, v = 200 gives 180..220, while v
    // = 110 is only 10 from lo and gives 100..140.
    if (std::min(v - lo, hi - v) >= HalfSquare)
        from = v - HalfSquare, to = v + HalfSquare;
    else if (v - lo < hi - v)
        from = lo, to = lo + LensSquare;
    else
        from = hi - LensSquare, to = hi;
}

// How far v lies outside lo..hi (negative before lo, positive after hi).
int Overshoot(int v, int lo, int hi) {
    if (v < lo) return v - lo;
    if (v > hi) return v - hi;
    return 0;
}

// Lens, frame and zoom source of a visible lens around its square.
void FitAroundSquare(TLens& lens, const TGraphRect& plot, double zoom, int zoomWidth,
                     int zoomHeight) {
    const TGraphRect& s = lens.Square;
    // h is the magnified side and d is its overhang on each side. With zoom 2, h = 80 and d = 20,
    // so a square spanning 100..140 gives a lens spanning 80..160.
    const int h = Trunc(LensSquare * zoom);
    const int d = (h - LensSquare) / 2;
    lens.Lens = {s.Left - d, s.Top - d, s.Right + d, s.Top - d + h};
    // The 255 and the 140 cancel, so sx and sy are zoomed-bitmap pixels per plot pixel. With a
    // plot 200 wide and a 400-wide bitmap, sx = 2, and a square 20 px into the plot starts 40 px
    // into the bitmap.
    const double sx = (zoomWidth / 255.0) / ((plot.Right - plot.Left) / 255.0);
    const double sy = (zoomHeight / 140.0) / ((plot.Bottom - plot.Top) / 140.0);
    lens.ZoomSource = {Trunc((s.Left - plot.Left) * sx), Trunc((s.Top - plot.Top) * sy),
                       Trunc((s.Right - plot.Left) * sx), Trunc((s.Bottom - plot.Top) * sy)};
    // The frame lies one pixel outside the lens at left and top and two pixels outside at right
    // and bottom.
    lens.Frame = {lens.Lens.Left - 1, lens.Lens.Top - 1, lens.Lens.Right + 2, lens.Lens.Bottom + 2};
    lens.Visible = true;
}

bool SquareInside(const TGraphRect& s, const TGraphRect& plot) {
    // Testing the two opposite corners against the closed rectangle puts the whole square inside
    // it.
    return plot.ContainsClosed(s.Left, s.Top) && plot.ContainsClosed(s.Right, s.Bottom);
}

} // namespace

TGraphRect PlotRectFor(int clientWidth, int clientHeight, int margin, const TPlotTextSizes& t) {
    TGraphRect r;
    // Leaves room for the wider of the Y label and "-140", plus 7 px, beside the margin.
    r.Left = std::max(t.WY, t.W140) + margin + 7;
    r.Top = margin + t.HY + t.H140 / 2 + 3;
    r.Right = clientWidth - margin - std::max(t.NameW, t.WX + 3) - 3;
    r.Bottom = clientHeight - margin - t.H256 - 7;
    return r;
}

bool PlotUsable(const TGraphRect& plot) {
    return plot.Right > plot.Left && plot.Bottom > plot.Top;
}

bool LensFits(const TGraphRect& plot) {
    return plot.Right - plot.Left >= LensSquare && plot.Bottom - plot.Top >= LensSquare;
}

TPlotScale::TPlotScale(const TGraphRect& area)
    : Area(area), PX((area.Right - area.Left) / 255.0), PY((area.Bottom - area.Top) / 140.0) {}

int TPlotScale::RawLineX(int n) const {
    return Trunc(Area.Left + n * PX);
}

int TPlotScale::LevelRowY(int dbDown) const {
    // dbDown 0 gives Bottom - 140 * PY, which is Top; dbDown 140 gives Bottom.
    return Trunc(Area.Bottom - (LevelSpan - dbDown) * PY);
}

int TPlotScale::RawLabelX(int n, int textWidth) const {
    return Trunc(Area.Left + n * PX - textWidth / 2);
}

int TPlotScale::LevelLabelY(int dbDown, int textHeight) const {
    return Trunc(Area.Bottom - (LevelSpan - dbDown) * PY - textHeight / 2);
}

int TPlotScale::CurveX(int raw) const {
    // With PX = 2, raw 0 sits at Left and raw 1 at Left + 3.
    return raw == 0 ? Area.Left : Trunc(Area.Left + raw * PX + PX / 2);
}

int TPlotScale::CurveY(double level) const {
    // Kept within the plot: levels beyond -140 dBm on the bottom edge, NaN on the top one.
    if (std::isnan(level)) return LevelRowY(0);
    // -73.9 truncates to 73 dB down; -150 is limited to 140, the bottom row.
    return LevelRowY(int(std::min(std::fabs(std::trunc(-level)), double(LevelSpan))));
}

bool MoveLens(TLens& lens, int x, int y, const TGraphRect& plot, double zoom, int zoomWidth,
              int zoomHeight) {
    // A plot smaller than the square hides the lens whatever the mouse does.
    if (!LensFits(plot)) {
        lens.Visible = false;
        return false;
    }
    if (lens.Visible) {
        // Inside the lens, edges included, nothing moves and nothing is refitted.
        if (lens.Lens.ContainsClosed(x, y)) return true;
        // The square shifts by exactly how far the mouse passed the lens edge: with the lens right
        // edge at 160 and x = 165, dx = 5.
        const int dx = Overshoot(x, lens.Lens.Left, lens.Lens.Right);
        const int dy = Overshoot(y, lens.Lens.Top, lens.Lens.Bottom);
        const TGraphRect& s = lens.Square;
        const TGraphRect moved{s.Left + dx, s.Top + dy, s.Right + dx, s.Bottom + dy};
        // A square pushed past the plot is not clamped; the lens is hidden instead.
        if (!SquareInside(moved, plot)) {
            lens.Visible = false;
            return false;
        }
        lens.Square = moved;
    } else {
        // A hidden lens appears only for a mouse over the plot, edges included.
        if (!plot.ContainsClosed(x, y)) return false;
        TGraphRect s;
        PlaceSpan(x, plot.Left, plot.Right, s.Left, s.Right);
        PlaceSpan(y, plot.Top, plot.Bottom, s.Top, s.Bottom);
        lens.Square = s;
    }
    FitAroundSquare(lens, plot, zoom, zoomWidth, zoomHeight);
    return true;
}

void RefitLens(TLens& lens, const TGraphRect& plot, double zoom, int zoomWidth, int zoomHeight) {
    if (!lens.Visible) return;
    // A plot that shrank can leave the old square outside it, and then the lens is hidden rather
    // than moved.
    if (!LensFits(plot) || !SquareInside(lens.Square, plot)) {
        lens.Visible = false;
        return;
    }
    FitAroundSquare(lens, plot, zoom, zoomWidth, zoomHeight);
}

double TCursorValue::Level() const {
    // Tenths 735 gives -73.5.
    return Tenths == 0 ? 0.0 : -(Tenths * 0.1);
}

TCursorValue ValueAtCursor(const TLens& lens, int x, int y, int zoomWidth, int zoomHeight) {
    if (!lens.Visible || zoomWidth <= 0 || zoomHeight <= 0) return {};
    const double pxz = zoomWidth / 255.0;
    const double pyz = zoomHeight / 140.0;
    // The position in the zoomed bitmap divided by zoomed pixels per step, plus half a step, so
    // truncation rounds to nearest: with pxz = 4 and position 10, 2.5 + 0.5 gives 3.
    const double raw = (pxz / 2 + lens.ZoomSource.Left + (x - lens.Lens.Left)) / pxz;
    // Zoomed rows times 10 over pixels per dB gives tenths; adding 0.5 makes the truncation round
    // to nearest.
    const double tenths = (y - lens.Lens.Top + lens.ZoomSource.Top) * 10 / pyz + 0.5;
    // Clamped while still doubles: at the lens's far edges (and with the mouse outside it) the
    // arithmetic reaches past the 256 readings and the 140 dB.
    return {Trunc(std::clamp(raw, 0.0, RawCount - 1.0)),
            Trunc(std::clamp(tenths, 0.0, double(MaxTenths)))};
}

TGraphRect CursorBoxRect(int x, int y, int width, int lineHeight, int clientWidth,
                         int clientHeight) {
    // Starts 5 px right of and below the mouse, two lines high plus 2 px.
    TGraphRect r{x + 5, y + 5, x + 5 + width, y + 5 + 2 * lineHeight + 2};
    // Each axis flips on its own: past the bottom the box moves above the mouse, and past the
    // right edge it moves to the left.
    if (clientHeight < r.Bottom) {
        r.Bottom = y - 5;
        r.Top = r.Bottom - 2 * lineHeight - 2;
    }
    if (clientWidth < r.Right) {
        r.Right = x - 5;
        r.Left = r.Right - width;
    }
    return r;
}

TGraphRect DragColumn(int x, const TGraphRect& plot, double zoom) {
    // The lens's overhang: zoom 2 gives (80 - 40) / 2 = 20 px above and below the plot.
    const int a = Trunc((LensSquare * zoom - LensSquare) * 0.5);
    return {x, plot.Top - a, x + 1, plot.Bottom + a};
}

int TFramePulse::Tick() {
    // The direction turns only past the ends. Phase climbs 0, 6, ..., 102; at 102 the step turns
    // to -6, and at 0 or below it turns back to 6.
    if (Phase > 100) Step = -6;
    if (Phase <= 0) Step = 6;
    const int grey = Phase + 150;
    Phase += Step;
    return grey;
}

} // namespace scalgraph
