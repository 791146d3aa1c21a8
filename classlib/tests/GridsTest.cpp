// The grids under Wine: form resources, owner drawing with the
// cell states, row selection by keys and mouse, the selection veto, scrolling by TopRow.
#include "Grids.h"
#include "Forms.h"
#include "TypInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// --- grids on a form -------------------------------------------------------------------------

class TGridForm : public TForm {
    LB_CLASS(TGridForm, TForm)
    using TForm::TForm;
    // Set from the form's resource through the published field "List".
    TStringGrid* List = nullptr;
    std::vector<std::pair<int, int>> Drawn;
    int Veto = -1, TopChanges = 0, DblClicks = 0;
    std::string Typed;
    // Paints selected cells red and the others blue, and records every cell drawn. PixelOfRow
    // reads these colours back from the screen.
    void ListDrawCell(TObject*, int col, int row, TRect r, TGridDrawState state) {
        Drawn.push_back({col, row});
        List->Canvas()->Brush()->SetColor(state.Contains(gdSelected) ? clRed : clBlue);
        List->Canvas()->FillRect(r);
    }
    // Refuses only the row equal to Veto; the default -1 refuses none.
    void ListSelectCell(TObject*, int, int row, bool& can) { can = row != Veto; }
    void ListTopLeftChanged(TObject*) { ++TopChanges; }
    void ListDblClick(TObject*) { ++DblClicks; }
    void ListKeyPress(TObject*, char& key) { Typed += key; }
};
LB_IMPLEMENT_CLASS(TGridForm)
void TGridForm::Publish(TPublisher<TGridForm>& p) {
    // These names bind the field and the handlers when CreateForm builds the form.
    p.Field("List", &TGridForm::List);
    p.Method("ListDrawCell", &TGridForm::ListDrawCell);
    p.Method("ListSelectCell", &TGridForm::ListSelectCell);
    p.Method("ListTopLeftChanged", &TGridForm::ListTopLeftChanged);
    p.Method("ListDblClick", &TGridForm::ListDblClick);
    p.Method("ListKeyPress", &TGridForm::ListKeyPress);
}

struct Grid : ::testing::Test {
    TGridForm* Form = nullptr;
    TStringGrid* List = nullptr;
    void SetUp() override {
        Form = CreateForm<TGridForm>(Application);
        List = Form->List;
        // SW_SHOWNOACTIVATE shows the window without taking activation. ProcessMessages then lets
        // the grid paint before any pixel is read.
        ShowWindow(Form->Handle(), SW_SHOWNOACTIVATE);
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { Form->Free(); }
    // Reads the screen through the grid's own DC, 3 pixels in from the top-left corner of the
    // row's column-1 cell.
    TColor PixelOfRow(int row) { // screen pixel in column 1 of a shown row
        HDC dc = GetDC(List->Handle());
        const TRect r = List->CellRect(1, row);
        const TColor c = TColor(GetPixel(dc, r.Left + 3, r.Top + 3));
        ReleaseDC(List->Handle(), dc);
        return c;
    }
    void Key(WORD vk) {
        // After the key, the pending messages are processed so the repaint has happened before any
        // check.
        SendMessageA(List->Handle(), WM_KEYDOWN, vk, 0);
        Application->ProcessMessages();
    }
};

TEST_F(Grid, TheFormResourceSetsTheGrid) {
    EXPECT_EQ(List->ColCount(), 3);
    EXPECT_EQ(List->RowCount(), 10);
    EXPECT_EQ(List->FixedRows(), 0);
    EXPECT_EQ(List->FixedCols(), 0);
    EXPECT_EQ(List->DefaultRowHeight(), 14);
    EXPECT_EQ(List->ColWidths(2), 30);
    EXPECT_TRUE(List->Options().Contains(goRowSelect));
    EXPECT_EQ(List->BorderStyle(), bsNone);
    // The grid has no border and no scroll bars, so the client area is the full 100 by 70.
    EXPECT_EQ(List->ClientRect(), (TRect{0, 0, 100, 70}));
    EXPECT_EQ(GetWindowLongA(List->Handle(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL | WS_BORDER), 0);
}

TEST_F(Grid, RowSelectionMovesByKeysAndShowsInPixels) {
    EXPECT_EQ(List->Row(), 0);
    EXPECT_EQ(PixelOfRow(0), clRed);
    EXPECT_EQ(PixelOfRow(1), clBlue);
    Form->Drawn.clear();
    Key(VK_DOWN);
    EXPECT_EQ(List->Row(), 1);
    // With goRowSelect the selection spans columns 0..2 of the current row.
    EXPECT_EQ(List->Selection(), (TGridRect{0, 1, 2, 1}));
    EXPECT_EQ(PixelOfRow(0), clBlue);
    EXPECT_EQ(PixelOfRow(1), clRed);
    // Only the two rows that changed are drawn again.
    for (auto [col, row] : Form->Drawn)
        EXPECT_TRUE(row == 0 || row == 1) << col << "," << row;
    // Two rows of three columns make 6 cells.
    EXPECT_EQ(Form->Drawn.size(), 6u);
    Key(VK_END);
    EXPECT_EQ(List->Row(), 9);
    Key(VK_HOME);
    EXPECT_EQ(List->Row(), 0);
    Key(VK_UP); // stays at the first row
    EXPECT_EQ(List->Row(), 0);
}

TEST_F(Grid, RowsChangedWhileTheFormIsHiddenShowTheirNewStateWhenItShows) {
    Form->Hide();
    Application->ProcessMessages();
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(List->Row(), 2);
    Form->Show();
    Application->ProcessMessages();
    EXPECT_EQ(PixelOfRow(0), clBlue);
    EXPECT_EQ(PixelOfRow(2), clRed);
}

TEST_F(Grid, SelectCellCanRefuseARow) {
    Form->Veto = 2;
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(List->Row(), 1);
    EXPECT_EQ(PixelOfRow(1), clRed);
    EXPECT_EQ(PixelOfRow(2), clBlue);
}

TEST_F(Grid, MovingBelowTheLastShownRowScrollsAndTellsTheTopRow) {
    // Rows of 14 pixels plus a 1-pixel line: four whole rows take 60 of the 70 pixels, and a fifth
    // would end at 74.
    EXPECT_EQ(List->VisibleRowCount(), 4);
    for (int i = 0; i < 4; ++i)
        Key(VK_DOWN);
    EXPECT_EQ(List->Row(), 4);
    EXPECT_EQ(List->TopRow(), 1);
    EXPECT_EQ(Form->TopChanges, 1);
    EXPECT_EQ(PixelOfRow(4), clRed); // drawn where row 3 was before
    // Row 4 is the fourth shown row when row 1 is at the top, so it starts 3 * 15 = 45 pixels
    // down.
    EXPECT_EQ(List->CellRect(1, 4).Top, 45);
    int col, row;
    List->MouseToCell(40, 1, col, row);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 1);
    List->SetTopRow(100); // clamped to the last full page
    // With 10 rows and 4 shown, the last top row is 10 - 4 = 6.
    EXPECT_EQ(List->TopRow(), 6);
    EXPECT_EQ(Form->TopChanges, 2);
    List->SetTopRow(6);
    // Setting the top row it already has raises no event.
    EXPECT_EQ(Form->TopChanges, 2);
    List->SetRowCount(3); // fewer rows: back to the top, current row kept inside
    EXPECT_EQ(List->TopRow(), 0);
    // The current row 4 is pulled back to 2, the last of the 3 rows.
    EXPECT_EQ(List->Row(), 2);
}

TEST_F(Grid, MouseSelectsDoubleClickAndKeysReachTheForm) {
    const TRect r = List->CellRect(2, 3);
    const LPARAM at = MAKELPARAM(r.Left + 2, r.Top + 2);
    SendMessageA(List->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(List->Handle(), WM_LBUTTONUP, 0, at);
    // A click in cell (2, 3) selects row 3 and gives the grid focus.
    EXPECT_EQ(List->Row(), 3);
    EXPECT_TRUE(List->Focused());
    SendMessageA(List->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(List->Handle(), WM_LBUTTONUP, 0, at);
    EXPECT_EQ(Form->DblClicks, 1);
    SendMessageA(List->Handle(), WM_CHAR, '7', 0);
    SendMessageA(List->Handle(), WM_CHAR, '\r', 0);
    // Characters, Enter included, reach the form's key-press handler.
    EXPECT_EQ(Form->Typed, "7\r");
    int col, row;
    List->MouseToCell(500, 5, col, row);
    // A point outside every cell gives -1 for both column and row.
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);
}

TEST(StringGrid, CellsAndObjectsAreKeptPerCellAndDrawnByDefault) {
    auto* form = new TForm(Application);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    auto* grid = new TStringGrid(form);
    grid->SetParent(form);
    grid->SetColCount(2);
    grid->SetRowCount(3);
    grid->SetCells(1, 2, "-73.3");
    TObject tag;
    grid->SetObjects(0, 1, &tag);
    EXPECT_EQ(grid->Cells(1, 2), "-73.3");
    EXPECT_EQ(grid->Cells(0, 0), "");
    EXPECT_EQ(grid->Objects(0, 1), &tag);
    EXPECT_EQ(grid->Objects(1, 1), nullptr);
    // Column 2 lies outside the two columns, so setting it throws.
    EXPECT_THROW(grid->SetCells(2, 0, "x"), Exception);
    grid->SetRowCount(2);
    grid->SetRowCount(3);
    EXPECT_EQ(grid->Cells(1, 2), ""); // forgotten with its row
    // Default drawing: fixed cells in FixedColor, others in Color, text in the font's colour.
    grid->SetFixedColor(clGreen);
    grid->SetColor(clWhite);
    grid->Font()->SetColor(clBlack);
    grid->SetCells(1, 2, "WWW"); // (1, 1) is the current cell: highlighted
    grid->SetBounds(0, 0, 140, 80);
    TBitmap bmp(140, 80);
    grid->PaintTo(bmp.Canvas()->Handle(), 0, 0);
    const TRect fixed = grid->CellRect(0, 0), cell = grid->CellRect(1, 2);
    const TRect current = grid->CellRect(1, 1);
    // The current cell is drawn in the system highlight colour rather than in Color.
    EXPECT_EQ(bmp.Pixel(current.Left + 1, current.Top + 1), TColor(ColorToRGB(clHighlight)));
    EXPECT_EQ(bmp.Pixel(fixed.Left + 1, fixed.Top + 1), clGreen);
    EXPECT_EQ(bmp.Pixel(cell.Right - 2, cell.Bottom - 2), clWhite);
    bool ink = false;
    for (int y = cell.Top; y < cell.Bottom; ++y)
        for (int x = cell.Left; x < cell.Left + 30; ++x)
            ink = ink || bmp.Pixel(x, y) == clBlack;
    EXPECT_TRUE(ink);
    form->Free();
}

} // namespace
