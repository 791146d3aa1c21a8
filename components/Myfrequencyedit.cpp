/*
 * Registers TmyFrequencyEdit on the ZNComponents palette and publishes UpDownControl through its
 * SetUpDownControl overload taking a TWinControl.
 */
#include "Myfrequencyedit.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TmyFrequencyEdit)
void TmyFrequencyEdit::Publish(TPublisher<TmyFrequencyEdit>& p) {
    p.Prop("UpDownControl", static_cast<void (TmyFrequencyEdit::*)(TWinControl*)>(
                                &TmyFrequencyEdit::SetUpDownControl));
}

void Myfrequencyedit::Register() {
    RegisterComponents("ZNComponents", {&TmyFrequencyEdit::StaticClass()});
}
