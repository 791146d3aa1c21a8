// TMainForm: the device list, opening and closing a receiver, and tuning it through Fq.
#include "U_MainForm.h"

#include "K72xapi.h"
#include "Lvcore.h"
#include "MessageBoxes.h"
#include "PluginLibrary.h"
#include "ReceiverSettings.h"

#include <vector>

using namespace K72xapi;

namespace {

// The hourglass while a receiver opens; the arrow again on every way out.
class HourglassCursor {
public:
    // Built at the top of OpenReceiver, so the destructor restores the arrow on each early return
    // there.
    HourglassCursor() { SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT))); }
    ~HourglassCursor() { SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW))); }
};

} // namespace

// Any open receiver is closed first, since the records about to be freed may include the one in
// CurrentDevice.
void TMainForm::RefreshDevices() {
    CloseRadio();
    ClearDevices();
    CurrentDevice = nullptr;
    // The zeroed buffer, the count returned and the entry size reported are all passed to
    // ParseRadioList, which yields the rows.
    std::vector<char> buffer(kRadioListBufferSize, 0);
    int entrySize = 0;
    const int count = K7GetRadioList2(buffer.data(), kRadioListBufferSize, &entrySize);
    for (const TRadioInfo& row : ParseRadioList(buffer.data(), buffer.size(), count, entrySize))
        Devices.push_back(new TRadioInfo(row));
    DevicesPresent = !Devices.empty();
    BSelect->SetEnabled(!Devices.empty());
}

void TMainForm::ClearDevices() {
    for (TRadioInfo* rec : Devices)
        delete rec;
    Devices.clear();
    CurrentDevice = nullptr;
    DevicesPresent = false;
}

int TMainForm::SelectedDeviceRow() const {
    return 0;
}

// Returns true without asking when no table is open or it has no unsaved changes; otherwise only a
// Yes answer goes on, with No as the default button.
bool TMainForm::AskModifiedTable(const char* question) {
    if (!TableOpen || !TableModified) return true;
    return ApplicationMessageBox(
               std::string("Calibration table is modified and not saved.\n") + question,
               "Confirmation", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void TMainForm::znSpeedButton6Click(TObject*) {
    // Commands are ignored while CloseRadio runs, since it pumps messages part way through.
    if (ClosingRadio) return;
    FocusPanel(DevPanel);
    if (!AskModifiedTable("Do you want to refresh?")) return;
    RefreshDevices();
    LCaption->SetCaption(ProgramTitle);
}

void TMainForm::BCloseClick(TObject*) {
    if (ClosingRadio) return;
    FocusPanel(DevPanel);
    if (AskModifiedTable("Do you want to close opened radio receiver?")) CloseRadio();
}

void TMainForm::BSelectClick(TObject*) {
    if (ClosingRadio) return;
    FocusPanel(DevPanel);
    if (!AskModifiedTable("Open selected receiver device?")) return;
    // A negative row turns into a large unsigned value and fails the bound check below.
    const unsigned row = static_cast<unsigned>(SelectedDeviceRow());
    if (row >= Devices.size()) return;
    TRadioInfo* rec = Devices[row];
    CloseRadio();
    OpenReceiver(rec);
}

void TMainForm::OpenReceiver(TRadioInfo* rec) {
    // A record with an empty serial opens the demo device, for which K7Open gets null.
    DemoDevice = rec->Serial.empty();
    HourglassCursor hourglass;
    const auto error = [this](const char* text) {
        OwnedMessageBox(Handle(), text, "Error", MB_OK | MB_ICONERROR);
    };

    const std::string path = FindPluginFile();
    if (!PluginHeld() && path.empty()) {
        error("Unable to find software demodulator K727Demod.zpx.");
        return;
    }
    // loadedNow records whether this call loads the plug-in, which decides whether the open
    // failure frees it and whether it is initialized below.
    const bool loadedNow = !PluginHeld();
    if (loadedNow && !LoadPlugin(path)) return;

    // A handle of zero or less means the device did not open.
    const int h = K7Open(DemoDevice ? nullptr : rec->Serial.c_str());
    if (h <= 0) {
        error("Unable to open device.");
        if (loadedNow) FreePlugin();
        return;
    }
    Sleep(1);
    EepromBlock eeprom{};
    // The level calibration comes from the EEPROM block, so a failed read ends the open.
    if (!K7GetEEP(h, &eeprom)) {
        error("Unable to read EEPROM.");
        CloseRadioDevice(h);
        FreePlugin();
        return;
    }
    Calibration = LevelCalibrationOf(eeprom);
    RadioDescriptor descriptor{};
    // The size field is set before K7GetInfo fills the rest of the descriptor.
    descriptor.size = kRadioDescriptorSize;
    K7GetInfo(h, &descriptor);
    BuildRadioInfo(descriptor);
    if (loadedNow && !InitializePlugin()) {
        error("Unable to initialize software demodulator.");
        FreePlugin();
        CloseRadioDevice(h);
        return;
    }

    // RadioHandle is set only after the last failure path, so a failed open leaves it at zero, as
    // CloseRadio left it.
    RadioHandle = h;
    SetPower(h, 1);
    SetAGC(h, 2);
    SetAtten(h, 0);
    DeviceSerial = FieldText(descriptor.serial, sizeof descriptor.serial);
    // The frequency stored for this serial is clamped to the receiver's range; with none stored,
    // the lowest frequency is used.
    const FrequencyWord f =
        OpeningFrequency(Registry->ReadInteger(FrequencyValueName(DeviceSerial)),
                         descriptor.lowestHz, descriptor.highestHz);
    SetFrequency(h, EncodeFrequencyWord(f));
    // The frequency is read back so that the display and the plug-in get the value the receiver
    // reports, not the one requested.
    const FrequencyWord g = GetFrequency(h);
    CurrentDevice = rec;

    StartPlugin();
    // The mode stored for this serial, or the default one, is sent to the plug-in.
    const int32_t mode =
        Registry->ReadInteger(ModeValueName(DeviceSerial)).value_or(kDefaultPluginMode);
    Notify(ZPX_MSG_MODE, mode, 0, 0);
    rec->Opened = true;

    // FrequencyLive stays false while Fq's limits and value are set, so FqValueChange does not
    // retune the receiver from these writes.
    FrequencyLive = false;
    Fq->SetMax(descriptor.highestHz);
    Fq->SetMin(descriptor.lowestHz);
    Fq->SetValue(DecodeFrequencyWord(g));
    Notify(ZPX_NOTIFY_FREQUENCY, static_cast<INT_PTR>(g), 0, 0);
    ReceiverName = "QV-K727";

    BSelect->SetEnabled(false);
    BClose->SetEnabled(true);
    FP->SetEnabled(true);
    FiP->SetEnabled(true);
    SP->SetEnabled(true);
    Fq->SetEnabled(true);
    BSave->SetEnabled(false);
    CalInfo->SetEnabled(false);
    TableOpen = false;
    FrequencyLive = true;
    LCaption->SetCaption(ProgramTitle);
}

void TMainForm::CloseRadio() {
    // Re-entry is refused because ProcessMessages below can dispatch commands that would call it
    // again.
    if (ClosingRadio) return;
    ClosingRadio = true;
    // The guard clears ClosingRadio on every way out of the function, an exception included.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{ClosingRadio};
    T->SetEnabled(false);
    // The plug-in is told before the device closes, and only when its window, notify entry and
    // module are all present.
    if (PluginWindow && PluginNotify && PluginModule) Notify(ZPX_NOTIFY_RADIO_CLOSING, 0, 0, 0);
    if (RadioHandle != 0) {
        // Mode and frequency are saved per serial before the device is closed; a frequency outside
        // Fq's range is not saved.
        Registry->WriteInteger(ModeValueName(DeviceSerial), CurrentMode);
        const std::optional<int32_t> frequency =
            FrequencyToStore(GetFrequency(RadioHandle), Fq->Min(), Fq->Max());
        if (frequency) Registry->WriteInteger(FrequencyValueName(DeviceSerial), *frequency);
        SetPower(RadioHandle, 0);
        CloseRadioDevice(RadioHandle);
        RadioHandle = 0;
        if (CurrentDevice) {
            CurrentDevice->Opened = false;
            CurrentDevice = nullptr;
        }
        if (TableOpen) {
            Lvcore::Unload(TableHandle);
            TableOpen = false;
        }
    }
    SetClientHeight(296);
    DMP->Hide();
    SetShowDbmText(false);
    FreeRadioInfo();
    T->SetEnabled(true);
    FrequencyLive = false;
    CalInfo->SetEnabled(false);
    FSB->Hide();
    BEdit->SetEnabled(false);
    BDelete->SetEnabled(false);
    FsP->SetEnabled(false);
    FP->SetEnabled(false);
    Fq->SetEnabled(false);
    FiP->SetEnabled(false);
    SP->SetEnabled(false);
    PointCount = 0;
    G->SetCurrent(0);
    // Pending messages run while FrequencyLive is false, so changes to Fq from them do not retune,
    // and ClosingRadio still blocks the commands.
    Application->ProcessMessages();
    FrequencyLive = true;
    BSelect->SetEnabled(!Devices.empty());
    BClose->SetEnabled(false);
    LCaption->SetCaption(ProgramTitle);
    // When CloseDeferred is set, the form is asked to close again now that closing the radio is
    // done.
    if (CloseDeferred) {
        CloseDeferred = false;
        PostMessageA(Handle(), WM_CLOSE, 0, 0);
    }
}

void TMainForm::FqValueChange(TObject*) {
    // Code that sets Fq clears FrequencyLive first, so only user edits made while a receiver is
    // open retune it.
    if (!FrequencyLive || RadioHandle == 0) return;
    Tune(Fq->Value());
}

// Sets the frequency, then shows and announces what the receiver reports; FrequencyLive is cleared
// meanwhile so the update to Fq does not come back into Tune.
void TMainForm::Tune(int64_t hz) {
    SetFrequency(RadioHandle, EncodeFrequencyWord(hz));
    FrequencyLive = false;
    const FrequencyWord g = GetFrequency(RadioHandle);
    Fq->SetValue(DecodeFrequencyWord(g));
    Notify(ZPX_NOTIFY_FREQUENCY, static_cast<INT_PTR>(g), 0, 0);
    FrequencyLive = true;
}

void TMainForm::FqKeyDown(TObject*, WORD& Key, TShiftState) {
    // Remembers whether the last key was Enter; any other key clears the flag.
    FqEnterPressed = Key == VK_RETURN;
}

void TMainForm::SBPositionChange(TObject*) {}

void TMainForm::TTimer(TObject*) {}
