// The calibration graph: TSCalGraph draws data sets of 256 levels (dBm, -140 at the bottom to 0
// at the top) over the raw reading 0..255 as curves, with a zoom lens that follows the mouse, a
// box that reads out the reading and level under the mouse, and editing by dragging: with the
// left button held, the level of the reading under the mouse follows the mouse vertically.
// TDBMSet is one data set: 256 levels, a colour and a legend name.
//
// The picture lives in bitmaps: Rebuild draws what depends on the data and the size into
// BaseBitmap (and the plot Zoom times larger into ZoomBitmap), a mouse move composes the lens,
// its frame and the cursor box over a copy of it in ScreenBitmap, and Paint copies ScreenBitmap.
// After a change Rebuild runs when the picture is next painted or read, so a graph that is not
// on the screen draws nothing.
#pragma once

#include "Controls.h"
#include "SCalGraphGeometry.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TSCalGraph;
class TTimer;

// The screen's cursor numbers of the graph's crosses (resources "CROSS1" and "CROSS2"): the
// graph's own cursor, and the screen's cursor while the curve is dragged.
constexpr TCursor crGraphCross = TCursor(200);
constexpr TCursor crGraphDrag = TCursor(201);

class TDBMSet : public TObject {
    LB_CLASS(TDBMSet, TObject)
    TDBMSet() = default;
    TDBMSet(const TDBMSet&) = delete;
    TDBMSet& operator=(const TDBMSet&) = delete;

    // The graph that shows the set (it owns the set), or nullptr.
    TSCalGraph* Graph() const { return FGraph; }
    // Level of raw reading `index`, dBm; an index outside 0..255 raises an exception.
    double GetDBM(int index) const;
    void SetDBM(int index, double level);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value);

private:
    friend class TSCalGraph;
    class TTimer;
    void Changed();

    TSCalGraph* FGraph = nullptr;
    std::array<double, scalgraph::RawCount> FLevels{};
    TColor FColor = clBlack;
    std::string FName;
};

// A drag stored level Raw of Set; the handler may read it with GetDBM.
using TDBMChangedEvent = std::function<void(TSCalGraph* Graph, TDBMSet* Set, int Raw)>;

class TSCalGraph : public TCustomControl {
    LB_CLASS(TSCalGraph, TCustomControl)
    // With a windowed owner, the owner becomes the parent too.
    explicit TSCalGraph(TComponent* AOwner);
    ~TSCalGraph() override;

    // The graph owns the set from now on; sets are drawn in the order they were added.
    void AddDBMSet(TDBMSet* set);
    // Between BeginUpdate and EndUpdate changes only store; EndUpdate redraws once.
    void BeginUpdate();
    void EndUpdate();
    // The picture is rebuilt and repainted (nothing while updates are held); without a window
    // on the screen the rebuild waits until the picture is painted or read.
    void Redraw();

    TColor AxisColor() const { return FAxisColor; }
    void SetAxisColor(TColor value);
    TColor GridColor() const { return FGridColor; }
    void SetGridColor(TColor value);
    TColor LabelColor() const { return FLabelColor; }
    void SetLabelColor(TColor value);
    TColor CursorPosColor() const { return FCursorPosColor; }
    void SetCursorPosColor(TColor value);
    TColor CursorPosFontColor() const { return FCursorPosFontColor; }
    void SetCursorPosFontColor(TColor value);
    int32_t Margin() const { return FMargin; }
    void SetMargin(int32_t value);
    const std::string& LabelX() const { return FLabelX; }
    void SetLabelX(const std::string& value);
    const std::string& LabelY() const { return FLabelY; }
    void SetLabelY(const std::string& value);
    double Zoom() const { return FZoom; }
    // At least 1; a smaller value raises an exception and leaves the zoom as it was.
    void SetZoom(double value);
    void SetOnDBMChanged(TDBMChangedEvent e) { FOnDBMChanged = std::move(e); }

    // The plot area in client coordinates for the current size and data.
    TRect PlotRect();
    bool LensVisible() const { return FLens.Visible; }
    // The lens rectangle while the lens is visible.
    TRect LensRect();
    // The left button is held after a press on the plot or in the lens.
    bool Dragging() const { return FDragging; }

    void Dispatch(TMessage& m) override;

protected:
    void Paint() override;
    void Resize() override;

private:
    void SetColorProperty(TColor& field, TColor value);
    template <class T> void SetRedrawn(T& field, const T& value);
    void FontChanged();

    // Drawing into the bitmaps.
    void Rebuild();
    // Rebuilds the picture if something changed since it was drawn.
    void EnsurePicture();
    void DrawAxes(TCanvas& c, const scalgraph::TPlotScale& s, int h140);
    void DrawLegend(TCanvas& c);
    void DrawPlot(TBitmap& bitmap, const scalgraph::TGraphRect& r);
    void RedrawZoomBitmap();
    void CopyBaseToScreen();
    void ComposeScreen();
    void DrawLens(TCanvas& c);
    void DrawLensFrame(TCanvas& c);
    TRect DrawCursorBox(TCanvas& c);

    // The mouse.
    TPoint CursorClientPos();
    bool MoveLens(int x, int y);
    bool ValueAtCursor(scalgraph::TCursorValue& value);
    bool PressStartsDrag(int x, int y) const;
    void GraphMouseDown(TMouseButton button, int x, int y);
    void GraphMouseMove(int x, int y);
    void GraphMouseUp();
    void CMMouseEnter();
    void CMMouseLeave();
    void StoreDragLevel(int setIndex, int raw, double level);
    void RedrawPlotAfterEdit();
    void BeginDrag(int x);
    // Ends a drag however it ends: the screen cursor restored, the cursor clip released, the
    // capture given back. Does nothing when no drag runs.
    void EndDrag();
    void LensTimer();

    std::unique_ptr<TBitmap> FBaseBitmap, FZoomBitmap, FScreenBitmap;
    std::vector<std::unique_ptr<TDBMSet>> FSets;
    scalgraph::TGraphRect FPlotRect;
    bool FPictureStale = true;    // Rebuild is due before the picture is shown or read
    bool FUpdatesEnabled = false; // true once construction has set everything
    bool FHasParent = false;
    bool FMouseInside = false;
    scalgraph::TLens FLens;
    TTimer* FTimer = nullptr; // owned; drives LensTimer every 50 ms
    TColor FFrameGrey = clBlack;
    scalgraph::TFramePulse FPulse;
    bool FDragging = false;
    bool FCursorClipped = false;
    bool FInDragEdit = false; // OnDBMChanged runs
    int FDragRaw = -1, FDragSet = -1;
    TCursor FSavedCursor = crDefault; // the screen's cursor before a drag

    TColor FAxisColor = clYellow;
    TColor FGridColor = clGreen;
    TColor FLabelColor = clWhite;
    TColor FCursorPosColor = static_cast<TColor>(0x005000);
    TColor FCursorPosFontColor = static_cast<TColor>(0x00C000);
    int32_t FMargin = 15;
    std::string FLabelX = "RAW", FLabelY = "dBm";
    double FZoom = 2.5;
    TDBMChangedEvent FOnDBMChanged;
};
