// TMainForm: table copy. The points of one receiver and mode of the open table, chosen in the
// copy dialog, are copied one by one into the own points (receiver ReceiverName, the default
// mode); a source frequency outside the receiver's range is moved to the nearest limit, and a
// listed point is replaced only when the operator agrees.
#include "U_MainForm.h"

#include "CalInfoListing.h"
#include "Lvcore.h"
#include "TableCopy.h"
#include "U_CopyForm.h"

namespace {

TReplaceAnswer AskReplace(const std::string& question) {
    switch (Application->MessageBox(question, "Frequency exist",
                                    MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1)) {
    case IDYES:
        return TReplaceAnswer::Yes;
    case IDNO:
        return TReplaceAnswer::No;
    default:
        return TReplaceAnswer::Cancel;
    }
}

} // namespace

void TMainForm::znSpeedButton7Click(TObject*) {
    FocusPanel(FsP);
    CopyForm->ReceiverModes = [this](const char* receiver) {
        return TableModes(Lvcore::GetModes, TableHandle, receiver);
    };
    if (CopyForm->ShowModal() != mrOk) return;
    const std::string source = CopyForm->SelectedReceiver;
    const int32_t mode = CopyForm->SelectedMode;
    if (source == ReceiverName && mode == MODE_DEFAULT) return;
    int32_t bytes = 0;
    const std::vector<int64_t> sources =
        TableFrequencies(Lvcore::GetFrequencies, TableHandle, source.c_str(), mode, &bytes);
    if (bytes <= 0) {
        Lvcore::ShowCalibrationError(bytes);
        return;
    }
    TCopySteps steps;
    steps.Inform = [](const std::string& text) {
        Application->MessageBox(text, "Information", MB_OK | MB_ICONINFORMATION);
    };
    steps.AskReplace = AskReplace;
    steps.Listed = [this] { return ListedFrequencies(); };
    steps.CopyPoint = [this, &source, mode](int64_t from, int64_t to) {
        // The levels are read at the source point's own frequency, before any alignment.
        LevelArray levels{};
        if (!ReadPointLevels(source, mode, from, levels)) return false;
        if (!CalibrationSucceeded(Lvcore::PutDBMs(TableHandle, ReceiverName.c_str(), MODE_DEFAULT,
                                                  to, levels.data())))
            return false;
        ReloadFrequencies();
        ChangeTable(TTableEvent::PointsChanged);
        return true;
    };
    CopySourcePoints(sources, Fq->Min(), Fq->Max(), steps);
}
