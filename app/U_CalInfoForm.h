// TCalInfoForm: the table-information dialog; so far its frame and title bar.
#pragma once

#include "DialogForm.h"

class TCalInfoForm : public TDialogForm {
    LB_CLASS(TCalInfoForm, TDialogForm)
    using TDialogForm::TDialogForm;
};

extern TCalInfoForm* CalInfoForm;
