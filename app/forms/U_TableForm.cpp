/*
 * Edits the 256 levels of one frequency point in a string grid of RAW/dBm column pairs, holding
 * them in Values and mirroring them in the graph window. LevelCol/LevelRow place a reading and
 * CellToRaw maps a cell back, so the two agree only while the grid has 24 rows per pair below one
 * fixed row. Each edit path (the value dialog, fill, offset, interpolate, copy, and drags arriving
 * from the graph through OnLevelEdited) updates Values and the grid and sets Modified.
 */
#include "U_TableForm.h"

#include "NumberText.h"
#include "TableTexts.h"
#include "TypInfo.h"
#include "U_EditValForm.h"
#include "U_FSelectForm.h"
#include "U_FillForm.h"
#include "U_GraphForm.h"

TTableForm* TableForm = nullptr;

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
    p.Method("FormDestroy", &TTableForm::FormDestroy);
    p.Method("FormHide", &TTableForm::FormHide);
    p.Method("TDrawCell", &TTableForm::TDrawCell);
    p.Method("TSelectCell", &TTableForm::TSelectCell);
    p.Method("TDblClick", &TTableForm::TDblClick);
    p.Method("TKeyPress", &TTableForm::TKeyPress);
    p.Method("znSpeedButton6Click", &TTableForm::znSpeedButton6Click);
    p.Method("znSpeedButton7Click", &TTableForm::znSpeedButton7Click);
    p.Method("znSpeedButton1Click", &TTableForm::znSpeedButton1Click);
    p.Method("znSpeedButton2Click", &TTableForm::znSpeedButton2Click);
    p.Method("znSpeedButton4Click", &TTableForm::znSpeedButton4Click);
    p.Method("znSpeedButton5Click", &TTableForm::znSpeedButton5Click);
    p.Method("znSpeedButton3Click", &TTableForm::znSpeedButton3Click);
}

namespace {

// 256 = 10 x 24 + 16, so the eleventh pair holds raw 240..255 in rows 1..16 and leaves 8 inert
// places.
constexpr int kRowsPerPair = 24;
constexpr TColor kSelectedLevelColor = TColor(0x909090);
constexpr TColor kLevelColor = TColor(0x636363);
constexpr TColor kLiveRawColor = TColor(0x000080);

// The dBm cell of a raw reading; its RAW cell is the column to the left.
int LevelCol(int raw) {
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
    for (int col = 0; col < T->ColCount(); ++col)
        T->SetColWidths(col, col % 2 ? 33 : 24);
    // The lambda captures this, so FormDestroy must clear it; if there is no graph window at this
    // point, no drags reach the editor.
    if (GraphForm)
        GraphForm->OnLevelEdited = [this](int raw, double level) { GraphLevelEdited(raw, level); };
}

void TTableForm::FormDestroy(TObject* Sender) {
    if (GraphForm) GraphForm->OnLevelEdited = nullptr;
    TDialogForm::FormDestroy(Sender);
}

void TTableForm::FormHide(TObject*) {
    if (GraphForm) GraphForm->Hide();
}

int TTableForm::CellToRaw(int col, int row) const {
    // With one fixed row and 24 below, column 5 row 3 gives 24 x 2 + 3 - 1 = 50. Header cells map
    // below 256 too (column 1 gives -1, column 3 gives 23), so click handlers must exclude row 0
    // themselves.
    return (T->RowCount() - T->FixedRows()) * (col / 2) + row - T->FixedRows();
}

void TTableForm::SetValues(const LevelArray& levels, const std::string& text) {
    // ShowEdited passes Values itself; each element is then assigned to itself, and only the grid
    // texts and the graph are refreshed.
    for (int raw = 0; raw < 256; ++raw) {
        Values[raw] = levels[raw];
        T->SetCells(LevelCol(raw), LevelRow(raw), LevelText(levels[raw]));
    }
    FrequencyText = text;
    if (GraphForm) GraphForm->SetData(Values, FrequencyText);
}

void TTableForm::WriteRawCell(uint8_t raw) {
    // Writing the cell redraws it with the highlight as it stands now.
    T->SetCells(LevelCol(raw) - 1, LevelRow(raw), "");
    // Cleared first so that this write changes the text even though the number is the same.
    T->SetCells(LevelCol(raw) - 1, LevelRow(raw), std::to_string(raw));
}

void TTableForm::SetCurrentRaw(uint8_t raw) {
    // The old cell is rewritten after CurrentRaw moves, so it repaints without the highlight:
    // moving from 10 to 11 rewrites cell 10, then cell 11.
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
    const int raw = CellToRaw(ACol, ARow);
    const bool fixed = State.Contains(gdFixed);
    const bool level = ACol % 2 == 1 && raw < 256;
    // Order matters: a selected dBm cell takes the selected colour before the level colour, and
    // the live colour reaches only the RAW cell of CurrentRaw; inert places of the last pair keep
    // the panel colour.
    TColor background = ClientPanel->Color();
    if (State.Contains(gdSelected) && level)
        background = kSelectedLevelColor;
    else if (level && !fixed)
        background = kLevelColor;
    else if (raw == CurrentRaw && !fixed)
        background = kLiveRawColor;
    canvas->Brush()->SetColor(background);
    canvas->FillRect(Rect);
    // The bottom and right edges, drawn in the panel colour, form the lines between cells.
    canvas->Pen()->SetColor(ClientPanel->Color());
    canvas->MoveTo(Rect.Left, Rect.Bottom);
    canvas->LineTo(Rect.Right, Rect.Bottom);
    canvas->LineTo(Rect.Right, Rect.Top - 1);
    if (fixed) {
        canvas->Font()->SetColor(TColor(0x00FFFF));
        if (ACol % 2) {
            TextRight(canvas, Rect, 0, "dBm");
        } else {
            canvas->Font()->SetHeight(-9);
            TextRight(canvas, Rect, 2, "RAW");
            canvas->Font()->SetHeight(-11);
        }
    } else if (raw < 256) {
        if (ACol % 2) {
            canvas->Font()->SetColor(TColor(0x00FF00));
            // The dBm text is the cell's string; the RAW number comes from the cell's position,
            // not from its text.
            TextRight(canvas, Rect, 0, T->Cells(ACol, ARow));
        } else {
            canvas->Font()->SetColor(raw == CurrentRaw ? TColor(0x0000FF) : TColor(0x008000));
            TextRight(canvas, Rect, 0, std::to_string(raw));
        }
    }
}

void TTableForm::TSelectCell(TObject*, int ACol, int ARow, bool& CanSelect) {
    CanSelect = ACol % 2 == 1 && CellToRaw(ACol, ARow) < 256;
}

void TTableForm::EditValue(int raw, int col, int row) {
    // Any result but OK leaves Values, the grid and the graph as they were.
    EditValForm->V->SetText(LevelText(Values[size_t(raw)]));
    EditValForm->L->SetCaption(std::to_string(raw));
    if (EditValForm->ShowModal() != mrOk) return;
    const double value = EditValForm->Value;
    T->SetCells(col, row, LevelText(value));
    Values[size_t(raw)] = value;
    if (GraphForm) GraphForm->DBMSet->SetDBM(raw, value);
    Modified = true;
}

void TTableForm::TDblClick(TObject*) {
    // The event carries no position, so the cursor's screen position is converted to grid client
    // coordinates.
    POINT p{};
    GetCursorPos(&p);
    ::ScreenToClient(T->Handle(), &p);
    int col = -1, row = -1;
    T->MouseToCell(p.x, p.y, col, row);
    if (col >= 0 && col % 2 == 1 && row > 0 && CellToRaw(col, row) < 256)
        EditValue(CellToRaw(col, row), col, row);
}

void TTableForm::TKeyPress(TObject*, char& Key) {
    if (Key != 13) return;
    const TGridRect selection = T->Selection();
    const int raw = CellToRaw(selection.Left, selection.Top);
    if (selection.Left % 2 == 1 && raw < 256) EditValue(raw, selection.Left, selection.Top);
}

void TTableForm::GraphLevelEdited(int raw, double level) {
    // The graph already holds this level, so SetValues is not called; it would send the whole
    // array back to the graph.
    Values[size_t(raw)] = level;
    T->SetCells(LevelCol(raw), LevelRow(raw), LevelText(level));
    Modified = true;
}

void TTableForm::ShowEdited() {
    SetValues(Values, FrequencyText);
    Modified = true;
}

bool TTableForm::RunFillForm(const char* caption, const char* label, bool fillMode) {
    // FillMode picks the range the dialog checks on OK; the tests show -140..0 for fill and
    // -140..140 for offset.
    FillForm->SetCaption(caption);
    FillForm->LCaption->SetCaption(caption);
    FillForm->L->SetCaption(label);
    FillForm->FillMode = fillMode;
    return FillForm->ShowModal() == mrOk;
}

void TTableForm::znSpeedButton2Click(TObject*) {
    if (!RunFillForm("Fill values", "Fill values for RAW", true)) return;
    FillLevels(Values, int(FillForm->From->Value()), int(FillForm->To->Value()),
               StrToFloat(FillForm->V->Text()));
    ShowEdited();
}

void TTableForm::znSpeedButton1Click(TObject*) {
    if (!RunFillForm("Add offset", "Add offset for RAW", false)) return;
    OffsetLevels(Values, int(FillForm->From->Value()), int(FillForm->To->Value()),
                 StrToFloat(FillForm->V->Text()));
    ShowEdited();
}

void TTableForm::znSpeedButton6Click(TObject*) {
    InterpolateLevels(Values);
    ShowEdited();
}

void TTableForm::znSpeedButton7Click(TObject*) {
    if (FSelectForm->ShowModal() != mrOk || !ReadLevels) return;
    // Read into a local array, so a failed read leaves Values untouched.
    LevelArray levels{};
    if (!ReadLevels(FSelectForm->SelectedFrequency, levels)) return;
    Values = levels;
    ShowEdited();
}

void TTableForm::znSpeedButton4Click(TObject*) {
    if (GraphForm) GraphForm->Show();
}

void TTableForm::znSpeedButton5Click(TObject*) {
    SetModalResult(mrOk);
}

void TTableForm::znSpeedButton3Click(TObject*) {
    Close();
}
