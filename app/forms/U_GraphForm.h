// TGraphForm: the non-modal window that shows the levels of the point being edited as a curve
// and lets the operator drag them. The editor pushes whole level arrays (SetData) and single
// levels (DBMSet->SetDBM); each drag step goes back to the editor through OnLevelEdited.
#pragma once

#include "DialogForm.h"
#include "SCalGraph.h"

#include <array>
#include <functional>
#include <string>

class TGraphForm : public TDialogForm {
    LB_CLASS(TGraphForm, TDialogForm)
    using TDialogForm::TDialogForm;

    TznPanel* P = nullptr;
    TznSpeedButton* znSpeedButton3 = nullptr; // Close

    TSCalGraph* Graph = nullptr; // owned by P
    TDBMSet* DBMSet = nullptr;   // owned by Graph

    // Called with the raw reading and its new level after each drag step; the editor binds it
    // when it is created (and unbinds it when freed) to write its level, its cell text and its
    // modified flag.
    std::function<void(int Raw, double Level)> OnLevelEdited;

    // Loads the 256 levels and names the curve after the point's frequency text; one redraw.
    void SetData(const std::array<double, 256>& levels, const std::string& text);

    void FormCreate(TObject* Sender);
    // Also forgets the global reference, which the main form tests before it frees the form.
    void FormDestroy(TObject* Sender);
    void znSpeedButton3Click(TObject* Sender);
    void GraphDBMChanged(TSCalGraph* Graph, TDBMSet* Set, int Raw);
};

// The graph window while it exists.
extern TGraphForm* GraphForm;
