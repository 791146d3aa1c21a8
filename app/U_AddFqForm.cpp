/*
 * Registers TAddFqForm with the class system; it publishes no fields or handlers.
 */
#include "U_AddFqForm.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TAddFqForm)
void TAddFqForm::Publish(TPublisher<TAddFqForm>&) {}
