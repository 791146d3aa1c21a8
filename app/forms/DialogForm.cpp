/*
 * Binds the chrome's components and the create and destroy handlers by name; creation hooks the
 * caption panel and shows the form's caption, and destruction unhooks it.
 */
#include "DialogForm.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TDialogForm)
void TDialogForm::Publish(TPublisher<TDialogForm>& p) {
    p.Field("ClientPanel", &TDialogForm::ClientPanel);
    p.Field("TopPanel", &TDialogForm::TopPanel);
    p.Field("LCaption", &TDialogForm::LCaption);
    p.Field("ButtonPanel", &TDialogForm::ButtonPanel);
    p.Field("SysBtnClose", &TDialogForm::SysBtnClose);
    p.Method("FormCreate", &TDialogForm::FormCreate);
    p.Method("FormDestroy", &TDialogForm::FormDestroy);
}

void TDialogForm::FormCreate(TObject*) {
    // TopPanel must be bound by now, since SubclassCaption dereferences it.
    SubclassCaption(TopPanel, ButtonPanel, LCaption);
    LCaption->SetCaption(Caption());
}

void TDialogForm::FormDestroy(TObject*) {
    UndoCaptionSubclass();
}
