// TAddFqForm: asks for the frequency of a new calibration point. Frequencies above the radio's
// 10 Hz limit are cut to 10 Hz steps first; a frequency already in the main list asks before it
// is overwritten.
#pragma once

#include "DialogForm.h"
#include "Myfrequencyedit.h"
#include "Mylabel.h"

#include <cstdint>
#include <functional>
#include <vector>

class TAddFqForm : public TDialogForm {
    LB_CLASS(TAddFqForm, TDialogForm)
    using TDialogForm::TDialogForm;

    TmyLabel* myLabel1 = nullptr;
    TmyFrequencyEdit* Fq = nullptr; // the chosen frequency after a modal result of OK
    TznSpeedButton* BOK = nullptr;
    TznSpeedButton* BSelect = nullptr;

    // Bound by the main form: its tuned frequency (each show starts from it) and the hertz of
    // the points in its frequency list.
    std::function<int64_t()> TunedFrequency;
    std::function<std::vector<int64_t>()> ListedFrequencies;

    void FormShow(TObject* Sender);
    void BOKClick(TObject* Sender);
    void FqKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void FqKeyPress(TObject* Sender, char& Key);

private:
    bool FqEnterPressed = false;
};

extern TAddFqForm* AddFqForm;
