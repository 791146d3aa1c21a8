/*
 * Publishes the notice's controls and its hide handler by name; on hiding, the main window, when
 * there is one, is made active again.
 */
#include "U_SearchADForm.h"

#include "TypInfo.h"

TSearchADForm* SearchADForm = nullptr;

LB_IMPLEMENT_CLASS(TSearchADForm)
void TSearchADForm::Publish(TPublisher<TSearchADForm>& p) {
    p.Field("znPanel1", &TSearchADForm::znPanel1);
    p.Field("Label1", &TSearchADForm::Label1);
    p.Field("PP", &TSearchADForm::PP);
    p.Field("G", &TSearchADForm::G);
    p.Method("FormHide", &TSearchADForm::FormHide);
}

void TSearchADForm::FormHide(TObject*) {
    if (TCustomForm* mainForm = Application->MainForm()) SetActiveWindow(mainForm->Handle());
}
