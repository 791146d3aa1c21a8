#include "U_SearchADForm.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TSearchADForm)
void TSearchADForm::Publish(TPublisher<TSearchADForm>&) {}
