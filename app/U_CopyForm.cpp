/*
 * Registers TCopyForm with the class system; it publishes no fields or handlers.
 */
#include "U_CopyForm.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TCopyForm)
void TCopyForm::Publish(TPublisher<TCopyForm>&) {}
