#include "U_GraphForm.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TGraphForm)
void TGraphForm::Publish(TPublisher<TGraphForm>&) {}
