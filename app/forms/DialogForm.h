// TDialogForm: the base of the program's forms other than the main form: the chrome's
// components as every such form resource holds them, set up on creation and undone on
// destruction.
#pragma once

#include "FormChrome.h"
#include "Znspeedbutton.h"

class TDialogForm : public TChromeForm {
    LB_CLASS(TDialogForm, TChromeForm)
    using TChromeForm::TChromeForm;

    TznPanel* ClientPanel = nullptr;
    TznPanel* TopPanel = nullptr;
    TLabel* LCaption = nullptr;
    TznPanel* ButtonPanel = nullptr;
    TznSpeedButton* SysBtnClose = nullptr;

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
};
