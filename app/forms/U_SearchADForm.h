// TSearchADForm: the device-search notice; borderless, without a title bar of its own. It is
// created at start-up and not shown.
#pragma once

#include "Forms.h"
#include "Gauges.h"
#include "StdCtrls.h"
#include "Znpanel.h"

class TSearchADForm : public TForm {
    LB_CLASS(TSearchADForm, TForm)
    using TForm::TForm;

    TznPanel* znPanel1 = nullptr;
    TLabel* Label1 = nullptr;
    TznPanel* PP = nullptr;
    TCGauge* G = nullptr;

    // Makes the main window the active window again.
    void FormHide(TObject* Sender);
};

extern TSearchADForm* SearchADForm;
