// TGraphForm: the graph window; so far its frame and title bar.
#pragma once

#include "DialogForm.h"

class TGraphForm : public TDialogForm {
    LB_CLASS(TGraphForm, TDialogForm)
    using TDialogForm::TDialogForm;
    // Also forgets the global reference, which the main form tests before it frees the form.
    void FormDestroy(TObject* Sender);
};

// The graph window while it exists.
extern TGraphForm* GraphForm;
