/*
 * Registers TCalInfoForm with the class system; it publishes no fields or handlers.
 */
#include "U_CalInfoForm.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TCalInfoForm)
void TCalInfoForm::Publish(TPublisher<TCalInfoForm>&) {}
