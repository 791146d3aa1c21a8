// Grids drawn by the class library: TCustomGrid (columns and rows, fixed rows and columns,
// the current cell or row, the top row, keyboard and mouse), TDrawGrid (cells drawn by
// OnDrawCell) and TStringGrid (a text and an object per cell). No scroll bars are shown: the
// program scrolls through TopRow.
#pragma once

#include "Controls.h"
#include "GridGeometry.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

enum TGridOption {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goThumbTracking,
};
LB_ENUM_NAMES(TGridOption, "goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine",
              "goRangeSelect", "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving",
              "goColMoving", "goEditing", "goTabs", "goRowSelect", "goAlwaysShowEditor",
              "goThumbTracking")
using TGridOptions = TSet<TGridOption>;

enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateItem>;

// Accepted from form resources; the grid never shows scroll bars.
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
LB_ENUM_NAMES(TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth")

// Cells from Left, Top to Right, Bottom inclusive.
struct TGridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

using TDrawCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

class TCustomGrid : public TCustomControl {
    LB_CLASS(TCustomGrid, TCustomControl)
    explicit TCustomGrid(TComponent* AOwner);

    int ColCount() const { return int(FCols.Extents.size()); }
    void SetColCount(int value);
    int RowCount() const { return int(FRows.Extents.size()); }
    void SetRowCount(int value);
    int FixedCols() const { return FCols.Fixed; }
    void SetFixedCols(int value);
    int FixedRows() const { return FRows.Fixed; }
    void SetFixedRows(int value);
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int value);
    int ColWidths(int col) const { return FCols.Extents.at(size_t(col)); }
    void SetColWidths(int col, int value);
    int GridLineWidth() const { return FCols.LineWidth; }
    void SetGridLineWidth(int value);
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value) { FScrollBars = value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor value);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool value) { FDefaultDrawing = value; }

    // The current cell (with goRowSelect: its row is the selected one).
    int Col() const { return FCol; }
    void SetCol(int value) { FocusCell(value, FRow); }
    int Row() const { return FRow; }
    void SetRow(int value) { FocusCell(FCol, value); }
    TGridRect Selection() const;
    // The first scrolled row shown below the fixed ones.
    int TopRow() const { return FRows.First; }
    void SetTopRow(int value);
    int LeftCol() const { return FCols.First; }
    int VisibleRowCount() const;

    // The cell under client point (x, y); -1, -1 outside the cells.
    void MouseToCell(int x, int y, int& ACol, int& ARow) const;
    // The cell's rectangle without its lines; empty when it is not shown.
    TRect CellRect(int ACol, int ARow) const;
    void InvalidateCell(int ACol, int ARow);
    void InvalidateRow(int ARow);

    void SetOnDrawCell(TDrawCellEvent e) { FOnDrawCell = std::move(e); }
    void SetOnSelectCell(TSelectCellEvent e) { FOnSelectCell = std::move(e); }
    void SetOnTopLeftChanged(TNotifyEvent e) { FOnTopLeftChanged = std::move(e); }

    void Dispatch(TMessage& m) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    // Draws one cell (the default drawing has filled it); TStringGrid writes its text.
    virtual void DrawCell(int ACol, int ARow, TRect rect, TGridDrawState state);
    virtual bool SelectCell(int ACol, int ARow);
    virtual void TopLeftChanged();
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    // Grows the per-cell storage of a derived grid when the counts change.
    virtual void SizeChanged() {}

private:
    void FocusCell(int col, int row);
    void ClampPosition();
    void ScrollIntoView(int row);
    TGridDrawState CellState(int col, int row) const;
    void DrawLines(const TRect& cell, int col, int row);
    void Changed();

    TGridAxis FCols, FRows;
    int FDefaultColWidth = 64, FDefaultRowHeight = 24;
    int FCol = 1, FRow = 1;
    TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    TScrollStyle FScrollBars = ssBoth;
    TBorderStyle FBorderStyle = bsSingle;
    TColor FFixedColor = clBtnFace;
    bool FDefaultDrawing = true;
    TDrawCellEvent FOnDrawCell;
    TSelectCellEvent FOnSelectCell;
    TNotifyEvent FOnTopLeftChanged;
};

class TDrawGrid : public TCustomGrid {
    LB_CLASS(TDrawGrid, TCustomGrid)
    using TCustomGrid::TCustomGrid;
};

class TStringGrid : public TDrawGrid {
    LB_CLASS(TStringGrid, TDrawGrid)
    using TDrawGrid::TDrawGrid;
    // The text of a cell ("" when never set); setting it redraws the cell.
    std::string Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const std::string& value);
    // An object of the program's kept with a cell (not owned), or nullptr.
    TObject* Objects(int ACol, int ARow) const;
    void SetObjects(int ACol, int ARow, TObject* value);

protected:
    void DrawCell(int ACol, int ARow, TRect rect, TGridDrawState state) override;
    void SizeChanged() override;

private:
    std::map<std::pair<int, int>, std::string> FCells;
    std::map<std::pair<int, int>, TObject*> FObjects;
};
