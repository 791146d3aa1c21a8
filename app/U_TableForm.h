// TTableForm: the translation-table editor; so far its frame and title bar.
#pragma once

#include "DialogForm.h"

class TTableForm : public TDialogForm {
    LB_CLASS(TTableForm, TDialogForm)
    using TDialogForm::TDialogForm;
};
