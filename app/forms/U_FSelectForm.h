// TFSelectForm: lets the operator choose one frequency point of the open table as the source of
// a copy. The main form fills the list F (column 0 the frequency text, column 1 its hertz).
#pragma once

#include "DialogForm.h"
#include "Grids.h"
#include "Mylabel.h"
#include "Myscrollbar.h"

#include <cstdint>

class TFSelectForm : public TDialogForm {
    LB_CLASS(TFSelectForm, TDialogForm)
    using TDialogForm::TDialogForm;

    TznPanel* znPanel1 = nullptr;
    TmyLabel* Label1 = nullptr;
    TznPanel* FTP = nullptr;
    TStringGrid* F = nullptr;
    TmyScrollBar* FSB = nullptr;
    TznSpeedButton* BCopy = nullptr;
    TznSpeedButton* BSelect = nullptr;

    // The chosen point in hertz; valid after a modal result of OK.
    int64_t SelectedFrequency = 0;

    // Shows FSB and sets its range from F's own rows and the rows F shows.
    void UpdateScrollBar();

    void FormShow(TObject* Sender);
    void FDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void FKeyPress(TObject* Sender, char& Key);
    void FTopLeftChanged(TObject* Sender);
    void FSBPositionChange(TObject* Sender);
    // The selected row's hertz text becomes SelectedFrequency; a text that is no integer
    // raises and the dialog stays open.
    void BCopyClick(TObject* Sender);
};

extern TFSelectForm* FSelectForm;
