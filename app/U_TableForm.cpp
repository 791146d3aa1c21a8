/*
 * Shows a 256-entry level table in a grid of RAW and dBm column pairs, 24 rows each, and draws
 * every cell itself. The level column of each pair holds the text of Values, the RAW column shows
 * the index, and the current raw reading is marked in colour. SetValues loads all 256 levels with
 * their frequency text, SetCurrentRaw moves the mark, and the interpolate button fills Values
 * through InterpolateLevels and sets Modified. Only level cells holding one of the 256 entries can
 * be selected.
 */
#include "U_TableForm.h"

#include "TableTexts.h"
#include "TypInfo.h"
#include "U_GraphForm.h"

LB_IMPLEMENT_CLASS(TTableForm)
void TTableForm::Publish(TPublisher<TTableForm>& p) {
    p.Field("P", &TTableForm::P);
    p.Field("T", &TTableForm::T);
    p.Field("znSpeedButton6", &TTableForm::znSpeedButton6);
    p.Field("znSpeedButton7", &TTableForm::znSpeedButton7);
    p.Field("znSpeedButton1", &TTableForm::znSpeedButton1);
    p.Field("znSpeedButton2", &TTableForm::znSpeedButton2);
    p.Field("znSpeedButton4", &TTableForm::znSpeedButton4);
    p.Field("znSpeedButton5", &TTableForm::znSpeedButton5);
    p.Field("znSpeedButton3", &TTableForm::znSpeedButton3);
    p.Method("FormCreate", &TTableForm::FormCreate);
    p.Method("FormHide", &TTableForm::FormHide);
    p.Method("TDrawCell", &TTableForm::TDrawCell);
    p.Method("TSelectCell", &TTableForm::TSelectCell);
    p.Method("znSpeedButton6Click", &TTableForm::znSpeedButton6Click);
    p.Method("znSpeedButton5Click", &TTableForm::znSpeedButton5Click);
    p.Method("znSpeedButton3Click", &TTableForm::znSpeedButton3Click);
}

namespace {

// Body rows per column pair, below the one fixed header row that LevelRow skips.
constexpr int kRowsPerPair = 24;
constexpr TColor kSelectedLevelColor = TColor(0x909090);
constexpr TColor kLevelColor = TColor(0x636363);
constexpr TColor kLiveRawColor = TColor(0x000080);

// The dBm cell of a raw reading; its RAW cell is the column to the left.
int LevelCol(int raw) {
    // For example, raw 50 lies in pair 50 / 24 = 2, so column 5, and row 50 % 24 + 1 = 3.
    return raw / kRowsPerPair * 2 + 1;
}
int LevelRow(int raw) {
    return raw % kRowsPerPair + 1;
}

// Draws `text` ending 2 pixels left of the cell's right edge, `top` pixels below its top.
void TextRight(TCanvas* canvas, const TRect& rect, int top, const std::string& text) {
    canvas->TextOut(rect.Right - 2 - canvas->TextWidth(text), rect.Top + top, text);
}

} // namespace

void TTableForm::FormCreate(TObject* Sender) {
    TDialogForm::FormCreate(Sender);
    // Odd (level) columns are 33 pixels wide and even (RAW) columns 24.
    for (int col = 0; col < T->ColCount(); ++col)
        T->SetColWidths(col, col % 2 ? 33 : 24);
}

void TTableForm::FormHide(TObject*) {
    if (GraphForm) GraphForm->Hide();
}

int TTableForm::CellToRaw(int col, int row) const {
    // With 25 rows and one fixed row, column 5, row 3 gives 24 * 2 + 3 - 1 = 50, the inverse of
    // LevelCol and LevelRow.
    return (T->RowCount() - T->FixedRows()) * (col / 2) + row - T->FixedRows();
}

void TTableForm::SetValues(const LevelArray& levels, const std::string& text) {
    // All 256 entries are copied and each one's cell text is replaced.
    for (int raw = 0; raw < 256; ++raw) {
        Values[raw] = levels[raw];
        T->SetCells(LevelCol(raw), LevelRow(raw), LevelText(levels[raw]));
    }
    FrequencyText = text;
}

void TTableForm::WriteRawCell(uint8_t raw) {
    // Writing the cell redraws it with the highlight as it stands now.
    T->SetCells(LevelCol(raw) - 1, LevelRow(raw), "");
    T->SetCells(LevelCol(raw) - 1, LevelRow(raw), std::to_string(raw));
}

void TTableForm::SetCurrentRaw(uint8_t raw) {
    // CurrentRaw changes before the two cells are rewritten, so TDrawCell draws the old cell
    // unmarked and the new one marked.
    if (raw == CurrentRaw) return;
    const uint8_t old = CurrentRaw;
    CurrentRaw = raw;
    WriteRawCell(old);
    WriteRawCell(raw);
}

void TTableForm::TDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
    TCanvas* canvas = T->Canvas();
    canvas->Font()->SetName("Arial");
    canvas->Font()->SetHeight(-11);
    // Cells past index 255 in the last pair get the panel colour and no text.
    const int raw = CellToRaw(ACol, ARow);
    const bool fixed = State.Contains(gdFixed);
    const bool level = ACol % 2 == 1 && raw < 256;
    TColor background = ClientPanel->Color();
    // The order decides: a selected level cell wins, then any other level cell, then the current
    // RAW cell.
    if (State.Contains(gdSelected) && level)
        background = kSelectedLevelColor;
    else if (level && !fixed)
        background = kLevelColor;
    else if (raw == CurrentRaw && !fixed)
        background = kLiveRawColor;
    canvas->Brush()->SetColor(background);
    canvas->FillRect(Rect);
    // Lines in the panel colour along the bottom and right edges separate the cells.
    canvas->Pen()->SetColor(ClientPanel->Color());
    canvas->MoveTo(Rect.Left, Rect.Bottom);
    canvas->LineTo(Rect.Right, Rect.Bottom);
    canvas->LineTo(Rect.Right, Rect.Top - 1);
    if (fixed) {
        canvas->Font()->SetColor(TColor(0x00FFFF));
        if (ACol % 2) {
            TextRight(canvas, Rect, 0, "dBm");
        } else {
            // The RAW header uses a smaller font set 2 pixels lower, and the height is put back
            // for later cells.
            canvas->Font()->SetHeight(-9);
            TextRight(canvas, Rect, 2, "RAW");
            canvas->Font()->SetHeight(-11);
        }
    } else if (raw < 256) {
        if (ACol % 2) {
            canvas->Font()->SetColor(TColor(0x00FF00));
            // Level cells draw their stored text, while RAW cells draw their index in another
            // colour when it is the current reading.
            TextRight(canvas, Rect, 0, T->Cells(ACol, ARow));
        } else {
            canvas->Font()->SetColor(raw == CurrentRaw ? TColor(0x0000FF) : TColor(0x008000));
            TextRight(canvas, Rect, 0, std::to_string(raw));
        }
    }
}

void TTableForm::TSelectCell(TObject*, int ACol, int ARow, bool& CanSelect) {
    // Selection is limited to level cells that hold one of the 256 entries.
    CanSelect = ACol % 2 == 1 && CellToRaw(ACol, ARow) < 256;
}

void TTableForm::znSpeedButton6Click(TObject*) {
    InterpolateLevels(Values);
    // The interpolated values go back into the grid, keeping the frequency text.
    SetValues(Values, FrequencyText);
    Modified = true;
}

void TTableForm::znSpeedButton5Click(TObject*) {
    SetModalResult(mrOk);
}

void TTableForm::znSpeedButton3Click(TObject*) {
    Close();
}
