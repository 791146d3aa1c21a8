// TAddFqForm: the add-frequency dialog; so far its frame and title bar.
#pragma once

#include "DialogForm.h"

class TAddFqForm : public TDialogForm {
    LB_CLASS(TAddFqForm, TDialogForm)
    using TDialogForm::TDialogForm;
};
