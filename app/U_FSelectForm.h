// TFSelectForm: the frequency-choice dialog; so far its frame and title bar.
#pragma once

#include "DialogForm.h"

class TFSelectForm : public TDialogForm {
    LB_CLASS(TFSelectForm, TDialogForm)
    using TDialogForm::TDialogForm;
};
