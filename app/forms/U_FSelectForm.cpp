/*
 * Lets the operator pick one frequency from grid F. FDrawCell draws each row's one-based number
 * and column 0's text right-aligned. Enter confirms like BCopy, which reads column 1 of the
 * selected row as an integer. F and FSB keep each other's top row in step.
 */
#include "U_FSelectForm.h"

#include "ListScrollBar.h"
#include "NumberText.h"
#include "SysUtils.h"
#include "TypInfo.h"

TFSelectForm* FSelectForm = nullptr;

LB_IMPLEMENT_CLASS(TFSelectForm)
void TFSelectForm::Publish(TPublisher<TFSelectForm>& p) {
    p.Field("znPanel1", &TFSelectForm::znPanel1);
    p.Field("Label1", &TFSelectForm::Label1);
    p.Field("FTP", &TFSelectForm::FTP);
    p.Field("F", &TFSelectForm::F);
    p.Field("FSB", &TFSelectForm::FSB);
    p.Field("BCopy", &TFSelectForm::BCopy);
    p.Field("BSelect", &TFSelectForm::BSelect);
    p.Method("FormShow", &TFSelectForm::FormShow);
    p.Method("FDrawCell", &TFSelectForm::FDrawCell);
    p.Method("FKeyPress", &TFSelectForm::FKeyPress);
    p.Method("FTopLeftChanged", &TFSelectForm::FTopLeftChanged);
    p.Method("FSBPositionChange", &TFSelectForm::FSBPositionChange);
    p.Method("BCopyClick", &TFSelectForm::BCopyClick);
}

void TFSelectForm::UpdateScrollBar() {
    FitScrollBar(F, FSB);
}

void TFSelectForm::FormShow(TObject*) {
    UpdateScrollBar();
    SetActiveControl(F);
}

void TFSelectForm::FDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
    TCanvas& c = *F->Canvas();
    c.Font()->SetName("Arial");
    c.Font()->SetHeight(-11);
    const bool selected = State.Contains(gdSelected);
    c.Brush()->SetColor(selected ? TColor(0x909090) : F->Color());
    c.Font()->SetColor(selected ? clBlack : TColor(0xC0C0C0));
    c.FillRect(Rect);
    // Only column 0 gets text; any other column shows its background alone.
    if (ACol != 0) return;
    const std::string text = F->Cells(0, ARow);
    c.TextOut(Rect.Right - 2 - c.TextWidth(text), Rect.Top, text);
    const std::string label = IntToStr(ARow + 1) + ".";
    // Every label ends at the width of "0000." from the left edge, so numbers of up to four digits
    // line up; row 0 shows "1.".
    c.TextOut(Rect.Left + c.TextWidth("0000.") - c.TextWidth(label), Rect.Top, label);
}

void TFSelectForm::FKeyPress(TObject* Sender, char& Key) {
    if (Key != '\r') return;
    Key = 0;
    BCopyClick(Sender);
}

void TFSelectForm::FTopLeftChanged(TObject*) {
    FSB->SetPosX(F->TopRow());
}

void TFSelectForm::FSBPositionChange(TObject*) {
    F->SetTopRow(int32_t(FSB->Position()));
}

void TFSelectForm::BCopyClick(TObject*) {
    // Selection().Top is the first selected row. A text that is not an integer raises from
    // StrToInt64, and then no modal result is set.
    SelectedFrequency = StrToInt64(F->Cells(1, F->Selection().Top));
    SetModalResult(mrOk);
}
