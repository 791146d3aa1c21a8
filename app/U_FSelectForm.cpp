/*
 * Registers TFSelectForm with the class system; it publishes no fields or handlers.
 */
#include "U_FSelectForm.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TFSelectForm)
void TFSelectForm::Publish(TPublisher<TFSelectForm>&) {}
