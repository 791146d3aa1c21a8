// TEditValForm: the edit-value dialog; so far its frame and title bar.
#pragma once

#include "DialogForm.h"

class TEditValForm : public TDialogForm {
    LB_CLASS(TEditValForm, TDialogForm)
    using TDialogForm::TDialogForm;
};
