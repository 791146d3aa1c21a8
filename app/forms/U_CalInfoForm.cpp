/*
 * Shows the open table's calibration in a read-only grid. FormCreate sizes the three columns and
 * fits the panel, the form and the Close button to them. FormShow resets the grid to a header and
 * one blank row, then fills a row per entry of ListCalibration when Source has modes. GDrawCell
 * paints every cell, and NextRow tells a filled list from an empty one. G and SB keep each other's
 * top row in step.
 */
#include "U_CalInfoForm.h"

#include "ListScrollBar.h"
#include "TypInfo.h"

TCalInfoForm* CalInfoForm = nullptr;

LB_IMPLEMENT_CLASS(TCalInfoForm)
void TCalInfoForm::Publish(TPublisher<TCalInfoForm>& p) {
    p.Field("P", &TCalInfoForm::P);
    p.Field("G", &TCalInfoForm::G);
    p.Field("SB", &TCalInfoForm::SB);
    p.Field("BClose", &TCalInfoForm::BClose);
    p.Method("FormCreate", &TCalInfoForm::FormCreate);
    p.Method("FormShow", &TCalInfoForm::FormShow);
    p.Method("GDrawCell", &TCalInfoForm::GDrawCell);
    p.Method("GTopLeftChanged", &TCalInfoForm::GTopLeftChanged);
    p.Method("SBPositionChange", &TCalInfoForm::SBPositionChange);
}

namespace {

constexpr int kColumnWidths[] = {60, 170, 100};
constexpr TColor kListColor = TColor(0x424242);

} // namespace

void TCalInfoForm::FormCreate(TObject* Sender) {
    inherited::FormCreate(Sender);
    int listWidth = 0;
    for (int col = 0; col < 3; ++col) {
        G->SetColWidths(col, kColumnWidths[col]);
        listWidth += kColumnWidths[col];
    }
    G->SetCells(0, 0, "Receiver");
    G->SetCells(1, 0, "Mode");
    G->SetCells(2, 0, "Frequency");
    P->SetWidth(listWidth + 2 * P->BevelWidth());
    // With widths 60+170+100 the list is 330 wide. The panel adds its bevel on both sides, the
    // form adds 12 more, and BClose ends at the panel's right edge.
    SetWidth(P->Width() + 12);
    BClose->SetLeft(P->Left() + P->Width() - BClose->Width());
}

void TCalInfoForm::FormShow(TObject*) {
    // Rows left from an earlier show are cut away, and one blank body row stays below the header
    // even when nothing is listed.
    G->SetRowCount(2);
    for (int col = 0; col < 3; ++col)
        G->SetCells(col, 1, "");
    NextRow = 1;
    if (Source.Modes) {
        const std::vector<TCalInfoRow> rows = ListCalibration(Source);
        if (!rows.empty()) G->SetRowCount(1 + int(rows.size()));
        for (const TCalInfoRow& row : rows) {
            G->SetCells(0, NextRow, row.Receiver);
            G->SetCells(1, NextRow, row.Mode);
            G->SetCells(2, NextRow, row.Frequency);
            ++NextRow;
        }
    }
    // The range starts at the first non-fixed row, so scrolling never makes the header row the top
    // row.
    SB->SetMin(G->FixedRows());
    FitScrollBar(G, SB);
    // SetFocus raises on a control that cannot be focused, hence the check.
    if (G->CanFocus()) G->SetFocus();
}

void TCalInfoForm::GDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
    TCanvas& c = *G->Canvas();
    c.Font()->SetName("Arial");
    c.Font()->SetHeight(-11);
    // listed is false after an empty show, so the blank body row gets the header's background and
    // no lines.
    const bool fixed = State.Contains(gdFixed), listed = NextRow > 1;
    const std::string text = G->Cells(ACol, ARow);
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(fixed                                  ? kListColor
                        : listed && State.Contains(gdSelected) ? TColor(0x909090)
                        : listed                               ? TColor(0x555555)
                                                               : kListColor);
    c.FillRect(Rect);
    if (!fixed && listed) {
        // Edges of empty cells take the background colour, so the rows below a receiver's or a
        // mode's first row show no dividing lines in the columns left empty.
        c.Pen()->SetColor(text.empty() ? TColor(0x555555) : TColor(0x202020));
        c.MoveTo(Rect.Left, Rect.Top);
        c.LineTo(Rect.Right, Rect.Top);
        c.MoveTo(Rect.Right - 1, Rect.Top);
        c.LineTo(Rect.Right - 1, Rect.Bottom);
        if (ACol > 0) {
            c.Pen()->SetColor(TColor(0x202020));
            c.MoveTo(Rect.Left, Rect.Top);
            c.LineTo(Rect.Left, Rect.Bottom);
        }
    }
    c.Font()->SetColor(fixed                        ? TColor(0xFFFF)
                       : State.Contains(gdSelected) ? TColor(0x202020)
                                                    : TColor(0xC0C0C0));
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    int x = Rect.Left + 3;
    // The frequency column is right-aligned, moved left by the scroll bar's width while the bar is
    // visible.
    if (ACol == 2) x = Rect.Right - 3 - c.TextWidth(text) - (SB->Visible() ? SB->Width() : 0);
    c.TextOut(x, Rect.Top, text);
}

void TCalInfoForm::GTopLeftChanged(TObject*) {
    SB->SetPosX(G->TopRow());
}

void TCalInfoForm::SBPositionChange(TObject*) {
    G->SetTopRow(int32_t(SB->Position()));
}
