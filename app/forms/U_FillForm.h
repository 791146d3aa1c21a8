// TFillForm: asks for a level to fill with (FillMode) or an offset to add, and the range of raw
// readings From..To. The editor reads From, To and V's text after OK.
#pragma once

#include "DialogForm.h"
#include "Myintedit.h"
#include "Mylabel.h"
#include "Znalignedit.h"

class TFillForm : public TDialogForm {
    LB_CLASS(TFillForm, TDialogForm)
    using TDialogForm::TDialogForm;

    TznPanel* znPanel1 = nullptr;
    TmyLabel* LV = nullptr;
    TznAlignEdit* V = nullptr;
    TmyLabel* L = nullptr; // the mode text
    TmyLabel* Label2 = nullptr;
    TmyIntEdit* From = nullptr;
    TmyLabel* Label3 = nullptr;
    TmyIntEdit* To = nullptr;
    TznSpeedButton* BOK = nullptr;
    TznSpeedButton* BSelect = nullptr;

    // True: fill with a level; false: add an offset. Set by the editor before each use.
    bool FillMode = true;

    void FormShow(TObject* Sender);
    // Commits From and To, then checks V by the mode; a rejected value raises and the dialog
    // stays open.
    void BOKClick(TObject* Sender);
    // Enter in V confirms like OK.
    void VKeyPress(TObject* Sender, char& Key);
};

extern TFillForm* FillForm;
