// TMainForm: the device list, opening and closing a receiver, and tuning it through Fq.
#include "U_MainForm.h"

#include "K72xapi.h"
#include "ListRows.h"
#include "Lvcore.h"
#include "MessageBoxes.h"
#include "PluginFile.h"
#include "ReceiverSettings.h"
#include "RegistryValues.h"
#include "ScopeExit.h"
#include "Screen.h"
#include "U_AddFqForm.h"

#include <utility>
#include <vector>

using namespace K72xapi;

void TMainForm::RefreshDevices() {
    CloseRadio();
    ClearDevices();
    CurrentDevice = nullptr;
    std::vector<char> buffer(kRadioListBufferSize, 0);
    K7Devs->SetRowCount(1);
    int entrySize = 0;
    const int count = K7GetRadioList2(buffer.data(), kRadioListBufferSize, &entrySize);
    for (const TRadioInfo& row : ParseRadioList(buffer.data(), buffer.size(), count, entrySize))
        Devices.push_back(new TRadioInfo(row));
    if (!Devices.empty()) K7Devs->SetRowCount(int(Devices.size()));
    DevicesPresent = !Devices.empty();
    K7Devs->Invalidate();
    ReceiverButtonsRow = {!Devices.empty(), false};
    ShowCommandState();
}

void TMainForm::ClearDevices() {
    for (TRadioInfo* rec : Devices)
        delete rec;
    Devices.clear();
    CurrentDevice = nullptr;
    D->SetRowCount(1);
    DevicesPresent = false;
    K7Devs->Invalidate();
}

int TMainForm::SelectedDeviceRow() const {
    return K7Devs->Selection().Top;
}

void TMainForm::K7DevsDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
    TCanvas* canvas = K7Devs->Canvas();
    canvas->Font()->SetName("Arial");
    canvas->Font()->SetHeight(-11);
    const bool selected = State.Contains(gdSelected) && DevicesPresent;
    canvas->Brush()->SetColor(selected ? TColor(0x909090) : TColor(0x424242));
    canvas->Font()->SetColor(selected ? clBlack : TColor(0xC0C0C0));
    canvas->FillRect(Rect);
    if (ARow < 0 || size_t(ARow) >= Devices.size()) {
        if (ARow == 0) canvas->TextOut(10, Rect.Top + 1, "No QV-K727 radio receiver is available");
        return;
    }
    const TRadioInfo& rec = *Devices[size_t(ARow)];
    switch (ACol) {
    case 0:
        if (rec.Opened) {
            canvas->Brush()->SetColor(TColor(202));
            canvas->Pen()->SetColor(TColor(202));
            Ellipse(canvas->Handle(), Rect.Left + 3, Rect.Top + 3, Rect.Right - 3, Rect.Bottom - 3);
        }
        break;
    case 1:
        canvas->TextOut(Rect.Left + 1, Rect.Top, rec.Model);
        break;
    case 2:
        canvas->Font()->SetName("Courier New");
        canvas->TextOut(Rect.Left, Rect.Top, SerialDisplayText(rec.Serial));
        break;
    case 3:
        canvas->TextOut(Rect.Left, Rect.Top, rec.BusType);
        break;
    }
}

void TMainForm::K7DevsSelectCell(TObject*, int, int ARow, bool& CanSelect) {
    const bool listed = ARow >= 0 && size_t(ARow) < Devices.size();
    ReceiverButtonsRow = {listed, listed && Devices[size_t(ARow)]->Opened};
    ShowCommandState();
    CanSelect = true;
}

void TMainForm::K7DevsDblClick(TObject*) {
    if (BSelect->Enabled()) BSelectClick(this);
}

void TMainForm::K7DevsTopLeftChanged(TObject*) {
    SB->SetPosX(K7Devs->TopRow());
}

bool TMainForm::AskModifiedTable(const char* question) {
    if (!AsksBeforeDiscarding(TableState())) return true;
    return Application->MessageBox(
               std::string("Calibration table is modified and not saved.\n") + question,
               "Confirmation", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void TMainForm::znSpeedButton6Click(TObject*) {
    if (!CallGuard.Admit(TWhenBusy::Refuse)) return;
    FocusPanel(DevPanel);
    if (!AskModifiedTable("Do you want to refresh?")) return;
    RefreshDevices();
    LCaption->SetCaption(ProgramTitle);
}

void TMainForm::BCloseClick(TObject*) {
    if (!CallGuard.Admit(TWhenBusy::Refuse)) return;
    FocusPanel(DevPanel);
    if (AskModifiedTable("Do you want to close opened radio receiver?")) CloseRadio();
}

void TMainForm::BSelectClick(TObject*) {
    if (!CallGuard.Admit(TWhenBusy::Refuse)) return;
    FocusPanel(DevPanel);
    if (!AskModifiedTable("Open selected receiver device?")) return;
    const unsigned row = static_cast<unsigned>(SelectedDeviceRow());
    if (row >= Devices.size()) return;
    TRadioInfo* rec = Devices[row];
    CloseRadio();
    OpenReceiver(rec);
}

// The open runs marked as a call: the record `rec` and the receiver's handle stay valid to its
// end, whatever the messages handled inside it bring. A step that fails shows its box and undoes
// what the steps before it did, through UndoOpen alone; so does the end of the session that comes
// before the receiver is the form's.
void TMainForm::OpenReceiver(TRadioInfo* rec) {
    TCallGuard::Scope opening(CallGuard, TCallKind::Own);
    DemoDevice = rec->Serial.empty();
    // The hourglass while the receiver opens; the controls' own cursors again on every way out.
    Screen->SetCursor(crHourGlass);
    const ScopeExit restoreCursor([] { Screen->SetCursor(crDefault); });

    TOpenUndo undo;
    UnfinishedOpen = &undo;
    const ScopeExit finished([this] { UnfinishedOpen = nullptr; });
    const std::string path = FindPluginFile();
    if (!PluginHeld() && path.empty()) {
        FailOpen("Unable to find software demodulator K727Demod.zpx.", undo);
        return;
    }
    const bool loadedNow = !PluginHeld();
    if (loadedNow && !LoadPlugin(path)) return;
    undo.freesPlugin = loadedNow;

    const int h = K7Open(DemoDevice ? nullptr : rec->Serial.c_str());
    if (h <= 0) {
        FailOpen("Unable to open device.", undo);
        return;
    }
    undo.handle = h;
    Sleep(1);
    EepromBlock eeprom{};
    if (!K7GetEEP(h, &eeprom)) {
        // An unreadable EEPROM frees even a plug-in held from an earlier open.
        undo.freesPlugin = true;
        FailOpen("Unable to read EEPROM.", undo);
        return;
    }
    Calibration = LevelCalibrationOf(eeprom);
    // K7GetInfo's result means nothing (a library may return 0 on success): the record decides.
    // One that does not describe the receiver opened would leave it untunable and its stored
    // settings overwritten at close, so the open fails as a failed K7Open does.
    RadioDescriptor descriptor{};
    descriptor.size = kRadioDescriptorSize;
    K7GetInfo(h, &descriptor);
    if (!DescribesListedReceiver(descriptor, rec->Serial)) {
        FailOpen("Unable to open device.", undo);
        return;
    }
    BuildRadioInfo(descriptor);
    if (loadedNow && !InitializePlugin()) {
        UndoOpen(undo); // the refused plug-in has shown its box and is freed already
        return;
    }

    // From here the receiver is the form's, closed by CloseRadio; its serial names what is stored.
    DeviceSerial = FieldText(descriptor.serial, sizeof descriptor.serial);
    const int32_t mode =
        ReadStoredInteger(*Registry, ModeValueName(DeviceSerial)).value_or(kDefaultPluginMode);
    ModeToGive = mode;
    RadioHandle = h;
    UnfinishedOpen = nullptr;
    SetPower(h, 1);
    SetAGC(h, 2);
    SetAtten(h, 0);
    const FrequencyWord f =
        OpeningFrequency(ReadStoredInteger(*Registry, FrequencyValueName(DeviceSerial)),
                         descriptor.lowestHz, descriptor.highestHz);
    SetFrequency(h, EncodeFrequencyWord(f));
    const FrequencyWord g = GetFrequency(h);
    // Checked against the receiver's range, which Fq is given below, as a close checks it.
    FrequencyToKeep = FrequencyToStore(g, descriptor.lowestHz, descriptor.highestHz);
    CurrentDevice = rec;

    StartPlugin();
    Notify(ZPX_MSG_MODE, mode, 0, 0);
    ModeToGive.reset();
    rec->Opened = true;
    K7Devs->Invalidate();

    FrequencyLive = false;
    Fq->SetMax(descriptor.highestHz);
    Fq->SetMin(descriptor.lowestHz);
    // The add-frequency dialog takes only frequencies the receiver tunes to.
    AddFqForm->Fq->SetMax(descriptor.highestHz);
    AddFqForm->Fq->SetMin(descriptor.lowestHz);
    Fq->SetValue(DecodeFrequencyWord(g));
    Notify(ZPX_NOTIFY_FREQUENCY, static_cast<INT_PTR>(g), 0, 0);
    ReceiverName = "QV-K727";

    ChangeTable(TTableEvent::ReceiverOpened);
    ReceiverReady = true;
    ReceiverButtonsRow = {true, true};
    ShowCommandState();
    FrequencyLive = true;
    LCaption->SetCaption(ProgramTitle);
}

void TMainForm::TellOpenFailure(const std::string& text, const std::string& caption) {
    if (!SessionEnded) OwnedMessageBox(Handle(), text, caption, MB_OK | MB_ICONERROR);
}

void TMainForm::FailOpen(const char* text, TOpenUndo& undo) {
    TellOpenFailure(text);
    UndoOpen(undo);
}

// The receiver closed first, then the plug-in module freed (unless a failing step freed it).
void TMainForm::UndoOpen(TOpenUndo& undo) {
    const TOpenUndo todo = std::exchange(undo, TOpenUndo{});
    if (todo.handle > 0) CloseRadioDevice(todo.handle);
    if (todo.freesPlugin && PluginHeld()) FreePlugin();
}

void TMainForm::StoreReceiverSettings(int32_t mode, std::optional<int32_t> frequency) {
    WriteStoredInteger(*Registry, ModeValueName(DeviceSerial), mode);
    if (frequency) WriteStoredInteger(*Registry, FrequencyValueName(DeviceSerial), *frequency);
}

// Runs marked as a call: it hands queued messages on, and no command may run inside it.
void TMainForm::CloseRadio() {
    TCallGuard::Scope closing(CallGuard, TCallKind::Own);
    T->SetEnabled(false);
    if (PluginWindow && PluginNotify && PluginModule) Notify(ZPX_NOTIFY_RADIO_CLOSING, 0, 0, 0);
    if (RadioHandle != 0) {
        StoreReceiverSettings(CurrentMode,
                              FrequencyToStore(GetFrequency(RadioHandle), Fq->Min(), Fq->Max()));
        SetPower(RadioHandle, 0);
        CloseRadioDevice(RadioHandle);
        RadioHandle = 0;
        FrequencyToKeep.reset();
        ModeToGive.reset();
        if (CurrentDevice) {
            CurrentDevice->Opened = false;
            CurrentDevice = nullptr;
        }
        if (TableOpen) {
            Lvcore::Unload(TableHandle);
            ChangeTable(TTableEvent::ReceiverClosed);
        }
        K7Devs->Invalidate();
    }
    SetClientHeight(296);
    DMP->Hide();
    SetShowDbmText(false);
    FreeRadioInfo();
    T->SetEnabled(true);
    FrequencyLive = false;
    ClearList(F);
    FitFrequencyList();
    ReceiverReady = false;
    ShowCommandState();
    PointCount = 0;
    G->SetCurrent(0);
    Application->ProcessMessages();
    FrequencyLive = true;
    ReceiverButtonsRow = {!Devices.empty(), false};
    ShowCommandState();
    LCaption->SetCaption(ProgramTitle);
}

void TMainForm::FqValueChange(TObject*) {
    if (!FrequencyLive || RadioHandle == 0) return;
    Tune(Fq->Value());
}

void TMainForm::Tune(int64_t hz) {
    SetFrequency(RadioHandle, EncodeFrequencyWord(hz));
    FrequencyLive = false;
    const FrequencyWord g = GetFrequency(RadioHandle);
    FrequencyToKeep = FrequencyToStore(g, Fq->Min(), Fq->Max());
    Fq->SetValue(DecodeFrequencyWord(g));
    Notify(ZPX_NOTIFY_FREQUENCY, static_cast<INT_PTR>(g), 0, 0);
    FrequencyLive = true;
}

void TMainForm::FqKeyDown(TObject*, WORD& Key, TShiftState) {
    FqEnterPressed = Key == VK_RETURN;
}

void TMainForm::SBPositionChange(TObject*) {
    D->SetTopRow(int(SB->Position()));
}

void TMainForm::FSelectCell(TObject*, int, int ARow, bool&) {
    if (RadioHandle == 0 || RebuildingFrequencies) return;
    const std::string cell = F->Cells(1, ARow);
    const std::optional<int64_t> hz = HzCellValue(cell);
    if (!hz) throw Exception("'" + cell + "' is not a valid integer value");
    Fq->SetValue(*hz);
}

void TMainForm::DDrawCell(TObject*, int, int, TRect, TGridDrawState) {}

void TMainForm::DSelectCell(TObject*, int, int, bool&) {}

void TMainForm::DDblClick(TObject*) {}

void TMainForm::DTopLeftChanged(TObject*) {}

void TMainForm::TTimer(TObject*) {}
