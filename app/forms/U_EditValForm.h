// TEditValForm: asks for one level in dBm for the raw reading the editor names in L.
#pragma once

#include "DialogForm.h"
#include "Mylabel.h"
#include "Znalignedit.h"

class TEditValForm : public TDialogForm {
    LB_CLASS(TEditValForm, TDialogForm)
    using TDialogForm::TDialogForm;

    TznPanel* znPanel1 = nullptr;
    TmyLabel* LR = nullptr;
    TmyLabel* L = nullptr; // the raw reading being edited
    TmyLabel* myLabel1 = nullptr;
    TznAlignEdit* V = nullptr;
    TznSpeedButton* BOK = nullptr;
    TznSpeedButton* BSelect = nullptr;

    // The accepted level; valid after a modal result of OK.
    double Value = 0;

    void FormShow(TObject* Sender);
    // Reads V; a text that is no number or a level outside -140..0 raises, the dialog stays.
    void BOKClick(TObject* Sender);
    // Enter confirms like OK.
    void VKeyPress(TObject* Sender, char& Key);
};

extern TEditValForm* EditValForm;
