/*
 * Publishes the graph window's destroy handler, which runs the dialog base's handler and then
 * clears the GraphForm global.
 */
#include "U_GraphForm.h"

#include "TypInfo.h"

TGraphForm* GraphForm = nullptr;

LB_IMPLEMENT_CLASS(TGraphForm)
void TGraphForm::Publish(TPublisher<TGraphForm>& p) {
    p.Method("FormDestroy", &TGraphForm::FormDestroy);
}

void TGraphForm::FormDestroy(TObject* Sender) {
    TDialogForm::FormDestroy(Sender);
    GraphForm = nullptr;
}
