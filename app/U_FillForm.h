// TFillForm: the fill dialog; so far its frame and title bar.
#pragma once

#include "DialogForm.h"

class TFillForm : public TDialogForm {
    LB_CLASS(TFillForm, TDialogForm)
    using TDialogForm::TDialogForm;
};
