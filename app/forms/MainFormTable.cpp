// TMainForm: the open calibration table and its commands (new, open, save, details) and its
// frequency points (the list, add, edit, delete). levelbench works only on the points of its
// receiver name and the default mode; everything else in a table is kept as it was read.
#include "U_MainForm.h"

#include "CalibrationMessages.h"
#include "K72xapi.h"
#include "ListRows.h"
#include "ListScrollBar.h"
#include "Lvcore.h"
#include "ReceiverSettings.h"
#include "ScopeExit.h"
#include "TableTexts.h"
#include "U_AddFqForm.h"
#include "U_CalInfoForm.h"
#include "U_FSelectForm.h"
#include "U_GraphForm.h"
#include "U_TableForm.h"

#include <memory>
#include <optional>

namespace {

constexpr TColor kListColor = TColor(0x424242);
constexpr TColor kSelectedRowColor = TColor(0x909090);

bool ConfirmationYes(const std::string& question) {
    return Application->MessageBox(question, "Confirmation",
                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDYES;
}

void ShowLoadError() {
    Application->MessageBox("Error during loading CAL file to memory.", "Error",
                            MB_OK | MB_ICONERROR);
}

// Row `row` of a list of frequency points: the frequency's text, its hertz, an empty cell.
void WritePointRow(TStringGrid* list, int row, int64_t hz) {
    list->SetRowCount(row + 1);
    list->SetCells(0, row, FormatFrequency(hz));
    list->SetCells(1, row, std::to_string(hz));
    list->SetCells(2, row, "");
}

// Every receiver, mode and frequency of the table `handle`, for the table-information dialog.
TCalInfoSource TableContents(CALHandle handle) {
    TCalInfoSource source;
    source.Modes = [handle](const char* receiver) {
        return TableModes(Lvcore::GetModes, handle, receiver);
    };
    source.Frequencies = [handle](const char* receiver, int32_t mode) {
        return TableFrequencies(Lvcore::GetFrequencies, handle, receiver, mode);
    };
    source.ModeText = ModeName;
    source.FrequencyText = FormatFrequency;
    return source;
}

} // namespace

bool TMainForm::CalibrationSucceeded(int32_t result) {
    const int32_t outcome = CalibrationOutcome(result);
    if (outcome == CAL_OK) return true;
    Lvcore::ShowCalibrationError(outcome);
    return false;
}

TTableState TMainForm::TableState() const {
    return {TableOpen, TableNew, TableModified, TableFileName};
}

void TMainForm::ChangeTable(TTableEvent event, const std::string& fileName, bool editorChanged) {
    const TTableState next = TableTransition(TableState(), event, fileName, editorChanged);
    TableOpen = next.Open;
    TableNew = next.New;
    TableModified = next.Modified;
    TableFileName = next.FileName;
}

std::string TMainForm::CaptionWithFile(const std::string& fileName) {
    TCanvas* canvas = LCaption->Canvas();
    canvas->Font()->Assign(*LCaption->Font());
    return BuildCaption(
        ProgramTitle, fileName,
        [canvas](const std::string& text) { return canvas->TextWidth(text); }, LCaption->Width());
}

void TMainForm::ReloadFrequencies() {
    const FlagScope rebuilding(RebuildingFrequencies);
    // The copy dialog lists the same points.
    TStringGrid* const lists[] = {F, FSelectForm->F};
    for (TStringGrid* list : lists)
        ClearList(list);
    PointCount = 0;
    if (TableOpen) {
        const char* receiver = ReceiverName.c_str();
        const int32_t bytes =
            Lvcore::GetFrequencies(TableHandle, receiver, MODE_DEFAULT, nullptr, 0);
        if (bytes > 0) {
            PointCount = int32_t(uint32_t(bytes) / 8);
            std::unique_ptr<int64_t[]> points(new int64_t[size_t(PointCount)]());
            Lvcore::GetFrequencies(TableHandle, receiver, MODE_DEFAULT, points.get(),
                                   PointCount * 8);
            for (int i = 0; i < PointCount; ++i)
                for (TStringGrid* list : lists)
                    WritePointRow(list, i, points[size_t(i)]);
        }
    }
    FitFrequencyList();
    FSelectForm->UpdateScrollBar();
    ShowCommandState();
}

void TMainForm::FitFrequencyList() {
    FitScrollBar(F, FSB);
    F->SetColWidths(0, F->ClientWidth());
}

void TMainForm::FDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
    TCanvas* canvas = F->Canvas();
    canvas->Font()->SetName("Arial");
    canvas->Font()->SetHeight(-11);
    const bool points = TableOpen && PointCount > 0;
    const bool selected = State.Contains(gdSelected) && points;
    canvas->Brush()->SetColor(selected ? kSelectedRowColor : kListColor);
    canvas->Font()->SetColor(selected ? clBlack : TColor(0xC0C0C0));
    canvas->FillRect(Rect);
    if (ACol != 0 || !points) return;
    const std::string text = F->Cells(ACol, ARow);
    canvas->TextOut(Rect.Right - 2 - canvas->TextWidth(text), Rect.Top, text);
    const std::string number = std::to_string(ARow + 1) + ".";
    canvas->TextOut(Rect.Left + canvas->TextWidth("0000.") + 1 - canvas->TextWidth(number),
                    Rect.Top, number);
}

void TMainForm::FTopLeftChanged(TObject*) {
    FSB->SetPosX(F->TopRow());
}

void TMainForm::FSBPositionChange(TObject*) {
    F->SetTopRow(int(FSB->Position()));
}

void TMainForm::FDblClick(TObject* Sender) {
    if (TableOpen && PointCount > 0) BEditClick(Sender);
}

void TMainForm::FqKeyPress(TObject*, char& Key) {
    if (Key == 0 && FqEnterPressed) FocusPanel(FP);
}

void TMainForm::ShowTableOpened() {
    LCaption->SetCaption(CaptionWithFile(TableFileName));
    ReloadFrequencies();
}

void TMainForm::znSpeedButton3Click(TObject*) {
    if (!CallGuard.Admit(TWhenBusy::Refuse)) return;
    FocusPanel(FiP);
    if (AsksBeforeDiscarding(TableState()) &&
        !ConfirmationYes("Calibration table is modified and not saved.\n"
                         "Create new empty calibration table?"))
        return;
    // The empty table is made first: the open one stays when that fails.
    const CALHandle handle = Lvcore::LoadCALFile(nullptr);
    if (handle < 0) {
        ShowLoadError();
        return;
    }
    if (TableOpen) Lvcore::Unload(TableHandle);
    TableHandle = handle;
    ChangeTable(TTableEvent::Created);
    ShowTableOpened();
}

void TMainForm::znSpeedButton4Click(TObject*) {
    if (!CallGuard.Admit(TWhenBusy::Refuse)) return;
    if (AsksBeforeDiscarding(TableState()) &&
        !ConfirmationYes("Calibration table is modified and not saved.\n"
                         "Open calibration table file?"))
        return;
    if (!OD->Execute()) return;
    // The file is loaded beside the open table, which goes only once the load succeeded.
    const CALHandle handle = Lvcore::LoadCALFile(OD->FileName().c_str());
    if (handle < 0) {
        ShowLoadError();
        return;
    }
    if (TableOpen) Lvcore::Unload(TableHandle);
    TableHandle = handle;
    ChangeTable(TTableEvent::Opened, OD->FileName());
    ShowTableOpened();
}

void TMainForm::BSaveClick(TObject*) {
    FocusPanel(FiP);
    SD->SetFileName(ProposedSaveName(TableState()));
    if (!SD->Execute()) return;
    if (!CalibrationSucceeded(Lvcore::SaveCALFile(TableHandle, SD->FileName().c_str()))) return;
    ChangeTable(TTableEvent::Saved, SD->FileName());
    LCaption->SetCaption(CaptionWithFile(TableFileName));
}

void TMainForm::CalInfoClick(TObject*) {
    FocusPanel(znPanel1);
    CalInfoForm->Source = TableContents(TableHandle);
    CalInfoForm->ShowModal();
}

std::optional<int64_t> TMainForm::SelectedPoint() const {
    return HzCellValue(F->Cells(1, F->Row()));
}

std::vector<int64_t> TMainForm::ListedFrequencies() const {
    std::vector<int64_t> points;
    for (int row = 0; row < PointCount && row < F->RowCount(); ++row)
        if (const std::optional<int64_t> hz = HzCellValue(F->Cells(1, row))) points.push_back(*hz);
    return points;
}

void TMainForm::znSpeedButton8Click(TObject*) {
    FocusPanel(FsP);
    AddFqForm->TunedFrequency = [this] { return Fq->Value(); };
    AddFqForm->ListedFrequencies = [this] { return ListedFrequencies(); };
    if (AddFqForm->ShowModal() != mrOk) return;
    const int64_t f = AddFqForm->Fq->Value();
    const LevelArray levels{};
    if (!CalibrationSucceeded(
            Lvcore::PutDBMs(TableHandle, ReceiverName.c_str(), MODE_DEFAULT, f, levels.data())))
        return;
    ChangeTable(TTableEvent::PointsChanged);
    ReloadFrequencies();
    for (int row = 0; row < F->RowCount(); ++row)
        if (HzCellValue(F->Cells(1, row)) == f) {
            F->SetRow(row);
            Fq->SetValue(f);
            break;
        }
}

bool TMainForm::ReadPointLevels(int64_t f, LevelArray& levels) {
    return ReadPointLevels(ReceiverName, MODE_DEFAULT, f, levels);
}

bool TMainForm::ReadPointLevels(const std::string& receiver, int32_t mode, int64_t f,
                                LevelArray& levels) {
    for (int raw = 0; raw < 256; ++raw) {
        CalibrationStructure cs{};
        cs.structSize = sizeof cs;
        cs.rawLevel = uint8_t(raw);
        if (!CalibrationSucceeded(Lvcore::GetCS(TableHandle, receiver.c_str(), mode, f, &cs)))
            return false;
        levels[size_t(raw)] = cs.dbmLevel;
    }
    return true;
}

void TMainForm::BEditClick(TObject*) {
    FocusPanel(FsP);
    const std::optional<int64_t> point = SelectedPoint();
    if (!point) return;
    const int64_t f = *point;
    if (DecodeFrequencyWord(K72xapi::GetFrequency(RadioHandle)) != f) Fq->SetValue(f);
    LevelArray levels{};
    if (!ReadPointLevels(f, levels)) return;
    const std::string text = FormatFrequency(f);
    TableForm->LCaption->SetCaption("Translation table for frequency " + text + " (tuned)");
    TableForm->SetValues(levels, text);
    TableForm->ReadLevels = [this](int64_t point, LevelArray& read) {
        return ReadPointLevels(point, read);
    };
    TableForm->Modified = false;
    // A store that fails keeps the operator's levels: the editor opens again with them, until
    // they are stored or the operator cancels.
    while (TableForm->ShowModal() == mrOk) {
        if (CalibrationSucceeded(Lvcore::PutDBMs(TableHandle, ReceiverName.c_str(), MODE_DEFAULT, f,
                                                 TableForm->Values.data()))) {
            ChangeTable(TTableEvent::EditStored, "", TableForm->Modified);
            return;
        }
    }
}

void TMainForm::BDeleteClick(TObject*) {
    FocusPanel(FsP);
    if (!ConfirmationYes("Are you sure you want to remove frequency?")) return;
    const std::optional<int64_t> point = SelectedPoint();
    if (!point) return;
    if (!CalibrationSucceeded(
            Lvcore::DeleteFrequency(TableHandle, ReceiverName.c_str(), MODE_DEFAULT, *point)))
        return;
    ChangeTable(TTableEvent::PointsChanged);
    ReloadFrequencies();
}
