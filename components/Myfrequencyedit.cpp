#include "Myfrequencyedit.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TmyFrequencyEdit)
void TmyFrequencyEdit::Publish(TPublisher<TmyFrequencyEdit>& p) {
    p.Prop("UpDownControl", &TmyFrequencyEdit::SetUpDownControl);
}

void TmyFrequencyEdit::WndProc(TMessage& m) {
    inherited::WndProc(m);
    if (m.Msg == WM_MOUSEWHEEL && FUpDown.Get()) ForwardWheel(m, FUpDown.Get());
}

void TmyFrequencyEdit::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == TOperation::opRemove) FUpDown.Removed(component);
}

void Myfrequencyedit::Register() {
    RegisterComponents("ZNComponents", {&TmyFrequencyEdit::StaticClass()});
}
