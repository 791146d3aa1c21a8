// TAboutForm: the About box. The program's title and its version read from the program's own
// version resource, a picture, a legal notice and a trademark line; OK closes it.
#pragma once

#include "DialogForm.h"
#include "Image.h"

#include <string>

class TAboutForm : public TDialogForm {
    LB_CLASS(TAboutForm, TDialogForm)
    using TDialogForm::TDialogForm;

    TImage* Image1 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Ver = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label1 = nullptr;
    TznSpeedButton* znSpeedButton2 = nullptr;

    void FormCreate(TObject* Sender);
};

// The version text of a program file's version resource ("1.09" for 1.0.9.21); empty when the
// file has no version resource or it cannot be read.
std::string ProgramVersionText(const std::string& fileName);
