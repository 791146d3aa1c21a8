// TCopyForm: lets the operator choose the receiver and mode of the open table whose points the
// main form's copy command copies into its own points. The receivers are those of
// ReceiverModels that the table holds; the modes those of the receiver selected.
#pragma once

#include "DialogForm.h"
#include "Grids.h"
#include "Myscrollbar.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TCopyForm : public TDialogForm {
    LB_CLASS(TCopyForm, TDialogForm)
    using TDialogForm::TDialogForm;

    TLabel* Label2 = nullptr;
    TStringGrid* D = nullptr;
    TmyScrollBar* DSB = nullptr;
    TLabel* Label1 = nullptr;
    TStringGrid* M = nullptr;
    TmyScrollBar* MSB = nullptr;
    TznSpeedButton* BCopy = nullptr;
    TznSpeedButton* BSelect = nullptr;

    // Bound by the main form: the mode ids of a receiver of the open table, empty when the table
    // does not hold it.
    std::function<std::vector<int32_t>(const char* receiver)> ReceiverModes;

    // The source chosen; valid after a modal result of OK.
    std::string SelectedReceiver;
    int32_t SelectedMode = 0;

    void FormCreate(TObject* Sender);
    // Rebuilds both lists from the table of this moment.
    void FormShow(TObject* Sender);
    void DSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    // Draws the cells of both lists.
    void MDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void BCopyClick(TObject* Sender);
    void DTopLeftChanged(TObject* Sender);
    void DSBPositionChange(TObject* Sender);
    void MTopLeftChanged(TObject* Sender);
    void MSBPositionChange(TObject* Sender);
    // Lists the modes of the receiver in that row of D.
    void FillModes(int row);

private:
    int32_t ReceiverCount = 0;
    int32_t ModeCount = 0;
    // The mode id of each listed row of M.
    std::vector<int32_t> ModeIds;
    // FormShow is selecting the receiver of the last show.
    bool RestoringSelection = false;
};

extern TCopyForm* CopyForm;
