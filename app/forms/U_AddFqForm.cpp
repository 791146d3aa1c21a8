/*
 * Runs the add-frequency dialog. FormShow starts the edit at TunedFrequency. OK, or Enter in the
 * edit, rounds the value with AddedFrequency, asks before reusing a frequency that
 * ListedFrequencies already holds, and closes with OK. Either callback may be unset: the edit then
 * keeps its value, and nothing counts as listed.
 */
#include "U_AddFqForm.h"

#include "DialogRules.h"
#include "MessageBoxes.h"
#include "TypInfo.h"

#include <algorithm>

TAddFqForm* AddFqForm = nullptr;

LB_IMPLEMENT_CLASS(TAddFqForm)
void TAddFqForm::Publish(TPublisher<TAddFqForm>& p) {
    p.Field("myLabel1", &TAddFqForm::myLabel1);
    p.Field("Fq", &TAddFqForm::Fq);
    p.Field("BOK", &TAddFqForm::BOK);
    p.Field("BSelect", &TAddFqForm::BSelect);
    p.Method("FormShow", &TAddFqForm::FormShow);
    p.Method("BOKClick", &TAddFqForm::BOKClick);
    p.Method("FqKeyDown", &TAddFqForm::FqKeyDown);
    p.Method("FqKeyPress", &TAddFqForm::FqKeyPress);
}

namespace {

// SetFocus raises on a control that cannot take focus yet, so the exception is swallowed and the
// caller goes on.
void FocusIgnoringFailure(TWinControl* control) {
    try {
        control->SetFocus();
    } catch (const Exception&) {
        // Not focusable (yet): the form's active control takes the focus when it activates.
    }
}

} // namespace

void TAddFqForm::FormShow(TObject*) {
    if (TunedFrequency) Fq->SetValue(TunedFrequency());
    SetActiveControl(Fq);
    FocusIgnoringFailure(Fq);
}

void TAddFqForm::BOKClick(TObject*) {
    FocusIgnoringFailure(ClientPanel); // leaving the edit commits a typed value
    // Rounded first, so that the question names the frequency that will be written.
    Fq->SetValue(AddedFrequency(Fq->Value()));
    const std::vector<int64_t> listed =
        ListedFrequencies ? ListedFrequencies() : std::vector<int64_t>{};
    // Answering No leaves the dialog open, with focus back on the edit, and sets no modal result.
    if (std::find(listed.begin(), listed.end(), Fq->Value()) != listed.end() &&
        Application->MessageBox("Frequency " + Fq->Text() +
                                    " MHz already exist in calibration table.\nOverwite?",
                                "Message", MB_ICONQUESTION | MB_YESNO) != IDYES) {
        SetActiveControl(Fq);
        return;
    }
    SetModalResult(mrOk);
}

void TAddFqForm::FqKeyDown(TObject*, WORD& Key, TShiftState) {
    FqEnterPressed = Key == VK_RETURN;
}

void TAddFqForm::FqKeyPress(TObject* Sender, char& Key) {
    // A press whose Key arrives as 0 confirms only when the key-down just before it was Enter.
    if (Key == 0 && FqEnterPressed) BOKClick(Sender);
}
