// TGraphForm: the graph window; so far its frame and title bar.
#pragma once

#include "DialogForm.h"

class TGraphForm : public TDialogForm {
    LB_CLASS(TGraphForm, TDialogForm)
    using TDialogForm::TDialogForm;
};
