/*
 * TCustomGrid keeps a column axis and a row axis for the geometry functions, plus the current cell
 * (FCol, FRow) and the top row FRows.First; columns always show from the first scrolled column,
 * since ClampPosition resets FCols.First. Setters change an axis and then call Changed, which
 * reclamps the position and repaints. Keyboard and mouse go through FocusCell, which asks
 * OnSelectCell, repaints the old and new current cell and scrolls. Paint walks the cells in the
 * clip region, drawing lines and background before the virtual DrawCell; TStringGrid keeps text
 * and object pointers in maps keyed by (column, row).
 */
#include "Grids.h"

#include "TypInfo.h"

#include <algorithm>

LB_IMPLEMENT_CLASS(TCustomGrid)
void TCustomGrid::Publish(TPublisher<TCustomGrid>& p) {
    // Registers each published property name with the setter that form reading calls.
    p.Prop("ColCount", &TCustomGrid::SetColCount);
    p.Prop("RowCount", &TCustomGrid::SetRowCount);
    p.Prop("FixedCols", &TCustomGrid::SetFixedCols);
    p.Prop("FixedRows", &TCustomGrid::SetFixedRows);
    p.Prop("DefaultColWidth", &TCustomGrid::SetDefaultColWidth);
    p.Prop("DefaultRowHeight", &TCustomGrid::SetDefaultRowHeight);
    p.Prop("DefaultDrawing", &TCustomGrid::SetDefaultDrawing);
    p.Prop("FixedColor", &TCustomGrid::SetFixedColor);
    p.Prop("GridLineWidth", &TCustomGrid::SetGridLineWidth);
    p.Prop("Options", &TCustomGrid::SetOptions);
    p.Prop("ScrollBars", &TCustomGrid::SetScrollBars);
    p.Prop("BorderStyle", &TCustomGrid::SetBorderStyle);
    p.Prop("OnDrawCell", &TCustomGrid::SetOnDrawCell);
    p.Prop("OnSelectCell", &TCustomGrid::SetOnSelectCell);
    p.Prop("OnTopLeftChanged", &TCustomGrid::SetOnTopLeftChanged);
    using KeySetter = void (TCustomGrid::*)(TKeyEvent);
    // The casts pick the setter overload taking TKeyEvent (or TKeyPressEvent below).
    p.Prop("OnKeyDown", static_cast<KeySetter>(&TCustomGrid::SetOnKeyDown));
    p.Prop("OnKeyUp", static_cast<KeySetter>(&TCustomGrid::SetOnKeyUp));
    p.Prop("OnKeyPress",
           static_cast<void (TCustomGrid::*)(TKeyPressEvent)>(&TCustomGrid::SetOnKeyPress));
}

LB_IMPLEMENT_CLASS(TDrawGrid)
void TDrawGrid::Publish(TPublisher<TDrawGrid>&) {}

LB_IMPLEMENT_CLASS(TStringGrid)
void TStringGrid::Publish(TPublisher<TStringGrid>&) {}

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
    // A new grid has 5 x 5 cells, the first row and column fixed, and scrolling starts right after
    // them.
    FCols.Extents.assign(5, FDefaultColWidth);
    FRows.Extents.assign(5, FDefaultRowHeight);
    FCols.Fixed = FRows.Fixed = 1;
    FCols.First = FRows.First = 1;
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetBounds(0, 0, 320, 120);
}

void TCustomGrid::CreateParams(TCreateParams& p) {
    TCustomControl::CreateParams(p);
    if (FBorderStyle == bsSingle) p.Style |= WS_BORDER;
}

void TCustomGrid::Changed() {
    ClampPosition();
    Invalidate();
}

void TCustomGrid::SetColCount(int value) {
    value = std::max(value, 1);
    if (value == ColCount()) return;
    // Existing widths are kept and added columns get the default; at least one column stays
    // unfixed, and SizeChanged runs before Changed so TStringGrid drops cells outside the new
    // count first.
    FCols.Extents.resize(size_t(value), FDefaultColWidth);
    if (FCols.Fixed >= value) FCols.Fixed = value - 1;
    SizeChanged();
    Changed();
}

void TCustomGrid::SetRowCount(int value) {
    value = std::max(value, 1);
    if (value == RowCount()) return;
    FRows.Extents.resize(size_t(value), FDefaultRowHeight);
    if (FRows.Fixed >= value) FRows.Fixed = value - 1;
    SizeChanged();
    Changed();
}

// New fixed counts start the current cell and the top row over at the first scrolled cell.
void TCustomGrid::SetFixedCols(int value) {
    // The upper bound keeps at least one scrolled column, which the clamps in ClampPosition rely
    // on.
    FCols.Fixed = FCol = std::clamp(value, 0, ColCount() - 1);
    Changed();
}

void TCustomGrid::SetFixedRows(int value) {
    FRows.Fixed = FRow = FRows.First = std::clamp(value, 0, RowCount() - 1);
    Changed();
}

void TCustomGrid::SetDefaultColWidth(int value) {
    FDefaultColWidth = std::max(value, 0);
    // Overwrites every width, also those set through SetColWidths.
    std::fill(FCols.Extents.begin(), FCols.Extents.end(), FDefaultColWidth);
    Changed();
}

void TCustomGrid::SetDefaultRowHeight(int value) {
    FDefaultRowHeight = std::max(value, 0);
    std::fill(FRows.Extents.begin(), FRows.Extents.end(), FDefaultRowHeight);
    Changed();
}

void TCustomGrid::SetColWidths(int col, int value) {
    // at() throws std::out_of_range for a column outside the grid.
    FCols.Extents.at(size_t(col)) = std::max(value, 0);
    Changed();
}

void TCustomGrid::SetGridLineWidth(int value) {
    // One width serves both axes; DrawLines reads it from the columns.
    FCols.LineWidth = FRows.LineWidth = std::max(value, 0);
    Changed();
}

void TCustomGrid::SetOptions(TGridOptions value) {
    if (value == FOptions) return;
    FOptions = value;
    // Options change drawing only, not the layout, so no reclamp is needed.
    Invalidate();
}

void TCustomGrid::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // The border is a window style taken in CreateParams, so the window must be made again.
    RecreateWnd();
}

void TCustomGrid::SetFixedColor(TColor value) {
    if (value == FFixedColor) return;
    FFixedColor = value;
    Invalidate();
}

// Keeps the current cell among the scrollable cells and the top row within its range.
void TCustomGrid::ClampPosition() {
    FCol = std::clamp(FCol, FCols.Fixed, ColCount() - 1);
    FRow = std::clamp(FRow, FRows.Fixed, RowCount() - 1);
    FCols.First = FCols.Fixed;
    // AxisMaxFirst never returns less than Fixed, so the range is valid; five rows of 24, one
    // fixed, in a 100-pixel client cap the top row at 2. TopLeftChanged fires only when the top
    // row moves.
    const int top = std::clamp(FRows.First, FRows.Fixed, AxisMaxFirst(FRows, ClientHeight()));
    if (top == FRows.First) return;
    FRows.First = top;
    TopLeftChanged();
}

TGridRect TCustomGrid::Selection() const {
    // Row selection spans every scrolled column of the current row.
    if (FOptions.Contains(goRowSelect)) return {FCols.Fixed, FRow, ColCount() - 1, FRow};
    return {FCol, FRow, FCol, FRow};
}

void TCustomGrid::SetTopRow(int value) {
    // Same bounds as ClampPosition; here a change also repaints the whole grid.
    value = std::clamp(value, FRows.Fixed, AxisMaxFirst(FRows, ClientHeight()));
    if (value == FRows.First) return;
    FRows.First = value;
    Invalidate();
    TopLeftChanged();
}

int TCustomGrid::VisibleRowCount() const {
    return AxisVisibleCount(FRows, ClientHeight());
}

void TCustomGrid::MouseToCell(int x, int y, int& ACol, int& ARow) const {
    ACol = AxisCellAt(FCols, x);
    ARow = AxisCellAt(FRows, y);
    // A point off either axis gives -1 for both, so callers need check only one.
    if (ACol < 0 || ARow < 0) ACol = ARow = -1;
}

TRect TCustomGrid::CellRect(int ACol, int ARow) const {
    if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount()) return {};
    const int x = AxisStart(FCols, ACol), y = AxisStart(FRows, ARow);
    // A cell scrolled out before the top row has no start and yields an empty rect; the rect
    // leaves out the grid lines.
    if (x < 0 || y < 0) return {};
    return Bounds(x, y, FCols.Extents[size_t(ACol)], FRows.Extents[size_t(ARow)]);
}

// A grid that is not on the screen has nothing to repaint: showing it paints it whole.
void TCustomGrid::InvalidateCell(int ACol, int ARow) {
    if (!Showing()) return;
    const TRect r = CellRect(ACol, ARow);
    if (r.IsEmpty()) return;
    RECT area = r.ToRECT();
    // Widened by the lines right and below, which DrawLines paints with the cell; FALSE skips
    // background erasing since Paint fills the area itself.
    area.right += FCols.LineWidth, area.bottom += FRows.LineWidth;
    InvalidateRect(Handle(), &area, FALSE);
}

void TCustomGrid::InvalidateRow(int ARow) {
    for (int c = 0; c < ColCount(); ++c)
        InvalidateCell(c, ARow);
}

bool TCustomGrid::SelectCell(int ACol, int ARow) {
    bool can = true;
    // The handler may set can to false to refuse the cell.
    if (FOnSelectCell) FOnSelectCell(this, ACol, ARow, can);
    return can;
}

void TCustomGrid::TopLeftChanged() {
    if (FOnTopLeftChanged) FOnTopLeftChanged(this);
}

void TCustomGrid::ScrollIntoView(int row) {
    if (row < FRows.Fixed) return;
    // Top row 1 with 3 visible rows and row 5 sets the top to 5 - 3 + 1 = 3, showing rows 3 to 5.
    if (row < TopRow())
        SetTopRow(row);
    else if (row >= TopRow() + VisibleRowCount())
        SetTopRow(row - VisibleRowCount() + 1);
}

// Makes (col, row) the current cell unless OnSelectCell refuses, and scrolls it into view.
void TCustomGrid::FocusCell(int col, int row) {
    col = std::clamp(col, FCols.Fixed, ColCount() - 1);
    row = std::clamp(row, FRows.Fixed, RowCount() - 1);
    // Focusing the current cell again skips OnSelectCell and only scrolls.
    if (col == FCol && row == FRow) return ScrollIntoView(row);
    if (!SelectCell(col, row)) return;
    const bool rowSelect = FOptions.Contains(goRowSelect);
    // The old cell is repainted before FCol and FRow change, clearing its highlight; the new one
    // after, so it gains it.
    rowSelect ? InvalidateRow(FRow) : InvalidateCell(FCol, FRow);
    FCol = col, FRow = row;
    rowSelect ? InvalidateRow(FRow) : InvalidateCell(FCol, FRow);
    ScrollIntoView(row);
}

void TCustomGrid::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // A page is at least one row, so PgUp and PgDn always move; FocusCell clamps the target.
    const int page = std::max(VisibleRowCount(), 1);
    // Ctrl, or row selection, makes Home and End move along rows instead of columns.
    const bool rows = Shift.Contains(ssCtrl) || FOptions.Contains(goRowSelect);
    switch (Key) {
    case VK_UP:
        return FocusCell(FCol, FRow - 1);
    case VK_DOWN:
        return FocusCell(FCol, FRow + 1);
    case VK_PRIOR:
        return FocusCell(FCol, FRow - page);
    case VK_NEXT:
        return FocusCell(FCol, FRow + page);
    case VK_LEFT:
        // Left and Right do nothing under row selection.
        if (!FOptions.Contains(goRowSelect)) FocusCell(FCol - 1, FRow);
        return;
    case VK_RIGHT:
        if (!FOptions.Contains(goRowSelect)) FocusCell(FCol + 1, FRow);
        return;
    case VK_HOME:
        return rows ? FocusCell(FCol, FRows.Fixed) : FocusCell(FCols.Fixed, FRow);
    case VK_END:
        return rows ? FocusCell(FCol, RowCount() - 1) : FocusCell(ColCount() - 1, FRow);
    }
}

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Focus comes first, so the clicked cell is drawn with gdFocused.
    if (HandleAllocated() && !Focused() && CanFocus()) SetFocus();
    if (button == mbLeft) {
        int col, row;
        MouseToCell(x, y, col, row);
        // Clicks on fixed cells or outside every cell (-1) leave the current cell as it is.
        if (col >= FCols.Fixed && row >= FRows.Fixed) FocusCell(col, row);
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

TGridDrawState TCustomGrid::CellState(int col, int row) const {
    TGridDrawState s;
    // Fixed cells get only gdFixed, never selected or focused.
    if (col < FCols.Fixed || row < FRows.Fixed) return s.Include(gdFixed);
    const TGridRect sel = Selection();
    if (col >= sel.Left && col <= sel.Right && row >= sel.Top && row <= sel.Bottom)
        s.Include(gdSelected);
    // gdFocused also needs the window to have focus, which is why focus messages repaint the
    // current cell.
    if (col == FCol && row == FRow && Focused()) s.Include(gdFocused);
    return s;
}

// The line right of and below a cell, in the colour of its kind when its option is set.
void TCustomGrid::DrawLines(const TRect& cell, int col, int row) {
    const bool fixed = col < FCols.Fixed || row < FRows.Fixed;
    const int lw = FCols.LineWidth;
    if (lw <= 0) return;
    // Fixed lines are black, others silver; both lines reach lw past the cell's corner so they
    // meet.
    Canvas()->Brush()->SetColor(fixed ? clBlack : clSilver);
    if (FOptions.Contains(fixed ? goFixedVertLine : goVertLine))
        Canvas()->FillRect({cell.Right, cell.Top, cell.Right + lw, cell.Bottom + lw});
    if (FOptions.Contains(fixed ? goFixedHorzLine : goHorzLine))
        Canvas()->FillRect({cell.Left, cell.Bottom, cell.Right + lw, cell.Bottom + lw});
}

// Draws the cells inside the clip region only: a grid updating a few cells draws just those.
void TCustomGrid::Paint() {
    TCanvas* c = Canvas();
    // Reading Handle selects the canvas's pen, brush and font into the DC that RectVisible then
    // tests.
    HDC dc = c->Handle();
    const TRect client = ClientRect();
    c->Brush()->SetColor(Color());
    c->FillRect(client);
    for (int row = 0; row < RowCount(); ++row) {
        const int y = AxisStart(FRows, row);
        if (y < 0 || y >= client.Bottom) continue;
        for (int col = 0; col < ColCount(); ++col) {
            const int x = AxisStart(FCols, col);
            if (x < 0 || x >= client.Right) continue;
            const TRect cell = Bounds(x, y, FCols.Extents[size_t(col)], FRows.Extents[size_t(row)]);
            RECT area{cell.Left, cell.Top, cell.Right + FCols.LineWidth,
                      cell.Bottom + FRows.LineWidth};
            // Cells outside the clip region are skipped together with their lines.
            if (!RectVisible(dc, &area)) continue;
            const TGridDrawState state = CellState(col, row);
            DrawLines(cell, col, row);
            // Reset for each cell because a highlighted cell changes the font colour.
            c->Font()->Assign(*Font());
            if (FDefaultDrawing) {
                // A selected cell is highlighted unless it is the focused one, which is
                // highlighted only with goDrawFocusSelected or goRowSelect.
                const bool highlight =
                    state.Contains(gdSelected) &&
                    (!state.Contains(gdFocused) || FOptions.Contains(goDrawFocusSelected) ||
                     FOptions.Contains(goRowSelect));
                c->Brush()->SetColor(state.Contains(gdFixed) ? FFixedColor
                                     : highlight             ? clHighlight
                                                             : Color());
                if (highlight) c->Font()->SetColor(clHighlightText);
                c->FillRect(cell);
            } else {
                // Nothing is filled without default drawing; the brush still starts in the grid
                // colour for DrawCell.
                c->Brush()->SetColor(Color());
            }
            DrawCell(col, row, cell, state);
        }
    }
}

void TCustomGrid::DrawCell(int ACol, int ARow, TRect rect, TGridDrawState state) {
    // The base only raises OnDrawCell; TStringGrid draws its text before calling it.
    if (FOnDrawCell) FOnDrawCell(this, ACol, ARow, rect, state);
}

void TCustomGrid::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_GETDLGCODE:
        // Asks the dialog manager to pass arrow keys and characters to the grid.
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TCustomControl::Dispatch(m);
        // Focus changes repaint the current cell or row, whose gdFocused state depends on
        // Focused().
        return FOptions.Contains(goRowSelect) ? InvalidateRow(FRow) : InvalidateCell(FCol, FRow);
    case WM_SIZE:
        TCustomControl::Dispatch(m);
        // The largest top row depends on the client height.
        return ClampPosition();
    }
    TCustomControl::Dispatch(m);
}

// --- TStringGrid -----------------------------------------------------------------------------

std::string TStringGrid::Cells(int ACol, int ARow) const {
    auto it = FCells.find({ACol, ARow});
    // Any unknown cell reads as an empty string; reading does not check the range.
    return it == FCells.end() ? std::string() : it->second;
}

void TStringGrid::SetCells(int ACol, int ARow, const std::string& value) {
    // Writes reject indices outside the grid, unlike Cells.
    if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount())
        throw Exception("Grid index out of range");
    FCells[{ACol, ARow}] = value;
    InvalidateCell(ACol, ARow);
}

TObject* TStringGrid::Objects(int ACol, int ARow) const {
    auto it = FObjects.find({ACol, ARow});
    return it == FObjects.end() ? nullptr : it->second;
}

void TStringGrid::SetObjects(int ACol, int ARow, TObject* value) {
    if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount())
        throw Exception("Grid index out of range");
    // Stores the pointer as given; a null value still makes an entry.
    FObjects[{ACol, ARow}] = value;
}

// Cells outside the new counts are forgotten.
void TStringGrid::SizeChanged() {
    auto outside = [this](const auto& entry) {
        // Keys are (column, row) pairs; only entries at or beyond the new counts are dropped.
        return entry.first.first >= ColCount() || entry.first.second >= RowCount();
    };
    std::erase_if(FCells, outside);
    std::erase_if(FObjects, outside);
}

void TStringGrid::DrawCell(int ACol, int ARow, TRect rect, TGridDrawState state) {
    if (DefaultDrawing()) {
        const std::string text = Cells(ACol, ARow);
        if (!text.empty()) {
            HDC dc = Canvas()->Handle();
            // The clip keeps long text inside its cell; RestoreDC undoes it and the transparent
            // mode before the next cell.
            const int saved = SaveDC(dc);
            IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
            SetBkMode(dc, TRANSPARENT);
            // Text is inset 2 pixels, and TRANSPARENT keeps the fill Paint made behind it.
            Canvas()->TextOut(rect.Left + 2, rect.Top + 2, text);
            RestoreDC(dc, saved);
        }
    }
    // OnDrawCell runs after the text, so a handler draws over it.
    TDrawGrid::DrawCell(ACol, ARow, rect, state);
}
