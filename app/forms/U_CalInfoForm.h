// TCalInfoForm: lists which receivers of ReceiverModels the open table holds, with each
// receiver's modes and each mode's calibrated frequencies.
#pragma once

#include "CalInfoListing.h"
#include "DialogForm.h"
#include "Grids.h"
#include "Myscrollbar.h"

class TCalInfoForm : public TDialogForm {
    LB_CLASS(TCalInfoForm, TDialogForm)
    using TDialogForm::TDialogForm;

    TznPanel* P = nullptr;
    TStringGrid* G = nullptr;
    TmyScrollBar* SB = nullptr;
    TznSpeedButton* BClose = nullptr;

    // Bound by the main form: the open table's lists and the texts of modes and frequencies.
    TCalInfoSource Source;

    void FormCreate(TObject* Sender);
    // Rebuilds the list from the table of this moment.
    void FormShow(TObject* Sender);
    void GDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void GTopLeftChanged(TObject* Sender);
    void SBPositionChange(TObject* Sender);

private:
    // The next row to fill: 1 after the header, more than 1 exactly when something is listed.
    int32_t NextRow = 1;
};

extern TCalInfoForm* CalInfoForm;
