#include "U_FillForm.h"

#include "DialogRules.h"
#include "NumberText.h"
#include "TypInfo.h"

TFillForm* FillForm = nullptr;

LB_IMPLEMENT_CLASS(TFillForm)
void TFillForm::Publish(TPublisher<TFillForm>& p) {
    p.Field("znPanel1", &TFillForm::znPanel1);
    p.Field("LV", &TFillForm::LV);
    p.Field("V", &TFillForm::V);
    p.Field("L", &TFillForm::L);
    p.Field("Label2", &TFillForm::Label2);
    p.Field("From", &TFillForm::From);
    p.Field("Label3", &TFillForm::Label3);
    p.Field("To", &TFillForm::To);
    p.Field("BOK", &TFillForm::BOK);
    p.Field("BSelect", &TFillForm::BSelect);
    p.Method("FormShow", &TFillForm::FormShow);
    p.Method("BOKClick", &TFillForm::BOKClick);
    p.Method("VKeyPress", &TFillForm::VKeyPress);
}

void TFillForm::FormShow(TObject*) {
    SetActiveControl(V);
    try {
        V->SetFocus();
    } catch (const Exception&) {
        // Not focusable yet: the active control gets the focus when the form activates.
    }
}

void TFillForm::BOKClick(TObject*) {
    // Checked first: a refused value leaves the focus where the operator was typing.
    CheckFillValue(StrToFloat(V->Text()), FillMode);
    // The buttons take no focus: leaving From or To commits what the operator typed there, so
    // the editor reads the range that is shown.
    if (ClientPanel->CanFocus()) ClientPanel->SetFocus();
    SetModalResult(mrOk);
}

void TFillForm::VKeyPress(TObject* Sender, char& Key) {
    if (Key != '\r') return;
    Key = 0;
    BOKClick(Sender);
}
