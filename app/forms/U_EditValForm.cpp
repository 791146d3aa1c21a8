/*
 * Asks for one level. FormShow selects all of V so typing replaces it. OK or Enter parses and
 * checks the text, and only then stores Value and closes with OK.
 */
#include "U_EditValForm.h"

#include "DialogRules.h"
#include "NumberText.h"
#include "TypInfo.h"

TEditValForm* EditValForm = nullptr;

LB_IMPLEMENT_CLASS(TEditValForm)
void TEditValForm::Publish(TPublisher<TEditValForm>& p) {
    p.Field("znPanel1", &TEditValForm::znPanel1);
    p.Field("LR", &TEditValForm::LR);
    p.Field("L", &TEditValForm::L);
    p.Field("myLabel1", &TEditValForm::myLabel1);
    p.Field("V", &TEditValForm::V);
    p.Field("BOK", &TEditValForm::BOK);
    p.Field("BSelect", &TEditValForm::BSelect);
    p.Method("FormShow", &TEditValForm::FormShow);
    p.Method("BOKClick", &TEditValForm::BOKClick);
    p.Method("VKeyPress", &TEditValForm::VKeyPress);
}

void TEditValForm::FormShow(TObject*) {
    SetActiveControl(V);
    V->SelectAll();
}

void TEditValForm::BOKClick(TObject*) {
    // A raise here or from CheckEditedLevel leaves Value unchanged and sets no modal result, so
    // the dialog stays.
    const double level = StrToFloat(V->Text());
    CheckEditedLevel(level);
    Value = level;
    SetModalResult(mrOk);
}

void TEditValForm::VKeyPress(TObject* Sender, char& Key) {
    if (Key != '\r') return;
    Key = 0;
    BOKClick(Sender);
}
