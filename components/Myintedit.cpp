#include "Myintedit.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TmyIntEdit)
void TmyIntEdit::Publish(TPublisher<TmyIntEdit>& p) {
    p.Prop("UpDownControl", &TmyIntEdit::SetUpDownControl);
}

void TmyIntEdit::WndProc(TMessage& m) {
    inherited::WndProc(m);
    if (m.Msg == WM_MOUSEWHEEL && FUpDown.Get()) ForwardWheel(m, FUpDown.Get());
}

void TmyIntEdit::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == TOperation::opRemove) FUpDown.Removed(component);
}

void Myintedit::Register() {
    RegisterComponents("ZNComponents", {&TmyIntEdit::StaticClass()});
}
