/*
 * Publishes the integer edit's UpDownControl property and registers the class on the ZNComponents
 * palette.
 */
#include "Myintedit.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TmyIntEdit)
void TmyIntEdit::Publish(TPublisher<TmyIntEdit>& p) {
    p.Prop("UpDownControl",
           static_cast<void (TmyIntEdit::*)(TWinControl*)>(&TmyIntEdit::SetUpDownControl));
}

void Myintedit::Register() {
    RegisterComponents("ZNComponents", {&TmyIntEdit::StaticClass()});
}
