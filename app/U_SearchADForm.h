// TSearchADForm: the device-search notice; borderless, without a title bar of its own.
#pragma once

#include "Forms.h"

class TSearchADForm : public TForm {
    LB_CLASS(TSearchADForm, TForm)
    using TForm::TForm;
};
