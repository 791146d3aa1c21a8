// TMainForm: which controls are enabled, set from one pure function of the form's state.
#include "U_MainForm.h"

// A panel sets the Enabled of every control in it as well, so each panel comes before the
// controls in it whose flags differ from the panel's.
void TMainForm::ShowCommandState() {
    const TMainCommandState c =
        MainCommandState({ReceiverReady, ReceiverButtonsRow, TableOpen, PointCount != 0});
    FsP->SetEnabled(c.PointPanel);
    FP->SetEnabled(c.FrequencyPanel);
    Fq->SetEnabled(c.FrequencyEdit);
    FiP->SetEnabled(c.TablePanel);
    SP->SetEnabled(c.LevelPanel);
    BSave->SetEnabled(c.SaveTable);
    CalInfo->SetEnabled(c.TableDetails);
    BEdit->SetEnabled(c.EditPoint);
    BDelete->SetEnabled(c.DeletePoint);
    BSelect->SetEnabled(c.OpenReceiver);
    BClose->SetEnabled(c.CloseReceiver);
}
