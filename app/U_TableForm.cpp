#include "U_TableForm.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TTableForm)
void TTableForm::Publish(TPublisher<TTableForm>&) {}
