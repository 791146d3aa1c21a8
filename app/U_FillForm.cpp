/*
 * Registers TFillForm with the class system; it publishes no fields or handlers.
 */
#include "U_FillForm.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TFillForm)
void TFillForm::Publish(TPublisher<TFillForm>&) {}
