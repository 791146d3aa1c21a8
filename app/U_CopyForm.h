// TCopyForm: the table-copy dialog; so far its frame and title bar.
#pragma once

#include "DialogForm.h"

class TCopyForm : public TDialogForm {
    LB_CLASS(TCopyForm, TDialogForm)
    using TDialogForm::TDialogForm;
};
