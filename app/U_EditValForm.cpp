/*
 * Registers TEditValForm with the class system; it publishes no fields or handlers.
 */
#include "U_EditValForm.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TEditValForm)
void TEditValForm::Publish(TPublisher<TEditValForm>&) {}
