/*
 * Sets up and tears down the main form: its published controls and handlers, the per-user registry
 * key, the saved window position, the custom caption and both libraries. FormCreate opens the
 * registry key before reading the window position, and returns early, before
 * SetShowMainForm(true), when either library fails to load. On success it runs CloseRadio to put
 * the controls in the no-receiver state. FormShow fills the device list, FormCloseQuery and
 * FormClose save state and free the plug-in, and FormDestroy undoes the caption subclass and
 * closes the registry key.
 */
#include "U_MainForm.h"

#include "K72xapi.h"
#include "Lvcore.h"
#include "MessageBoxes.h"
#include "TypInfo.h"
#include "WindowPlacement.h"

const char* const ProgramTitle = "V-Eruve Zorararoda for QV-K727";

namespace {
const char* const ProgramKey = "Software\\Quorvane\\V-eruve Zorararoda for K727";
} // namespace

TMainForm* MainForm = nullptr;

LB_IMPLEMENT_CLASS(TMainForm)
void TMainForm::Publish(TPublisher<TMainForm>& p) {
    p.Field("znPanel1", &TMainForm::znPanel1);
    p.Field("Panel", &TMainForm::Panel);
    p.Field("LCaption", &TMainForm::LCaption);
    p.Field("ButtonPanel", &TMainForm::ButtonPanel);
    p.Field("znSpeedButton9", &TMainForm::znSpeedButton9);
    p.Field("znSpeedButton10", &TMainForm::znSpeedButton10);
    p.Field("znSpeedButton2", &TMainForm::znSpeedButton2);
    p.Field("znSpeedButton1", &TMainForm::znSpeedButton1);
    p.Field("DevPanel", &TMainForm::DevPanel);
    p.Field("myLabel2", &TMainForm::myLabel2);
    p.Field("MenuPanel", &TMainForm::MenuPanel);
    p.Field("SB", &TMainForm::SB);
    p.Field("BSelect", &TMainForm::BSelect);
    p.Field("BClose", &TMainForm::BClose);
    p.Field("znSpeedButton6", &TMainForm::znSpeedButton6);
    p.Field("FiP", &TMainForm::FiP);
    p.Field("myLabel1", &TMainForm::myLabel1);
    p.Field("znSpeedButton3", &TMainForm::znSpeedButton3);
    p.Field("znSpeedButton4", &TMainForm::znSpeedButton4);
    p.Field("BSave", &TMainForm::BSave);
    p.Field("CalInfo", &TMainForm::CalInfo);
    p.Field("FsP", &TMainForm::FsP);
    p.Field("myLabel3", &TMainForm::myLabel3);
    p.Field("znSpeedButton8", &TMainForm::znSpeedButton8);
    p.Field("BEdit", &TMainForm::BEdit);
    p.Field("BDelete", &TMainForm::BDelete);
    p.Field("znSpeedButton7", &TMainForm::znSpeedButton7);
    p.Field("FTP", &TMainForm::FTP);
    p.Field("FSB", &TMainForm::FSB);
    p.Field("FP", &TMainForm::FP);
    p.Field("myLabel5", &TMainForm::myLabel5);
    p.Field("Fq", &TMainForm::Fq);
    p.Field("SP", &TMainForm::SP);
    p.Field("myLabel6", &TMainForm::myLabel6);
    p.Field("G", &TMainForm::G);
    p.Field("DMP", &TMainForm::DMP);
    p.Field("znSpeedButton5", &TMainForm::znSpeedButton5);
    p.Field("T", &TMainForm::T);
    p.Method("FormCreate", &TMainForm::FormCreate);
    p.Method("FormShow", &TMainForm::FormShow);
    p.Method("FormCloseQuery", &TMainForm::FormCloseQuery);
    p.Method("FormClose", &TMainForm::FormClose);
    p.Method("FormDestroy", &TMainForm::FormDestroy);
    p.Method("znSpeedButton1Click", &TMainForm::znSpeedButton1Click);
    p.Method("znSpeedButton2Click", &TMainForm::znSpeedButton2Click);
    p.Method("znSpeedButton9Click", &TMainForm::znSpeedButton9Click);
    p.Method("znSpeedButton10Click", &TMainForm::znSpeedButton10Click);
    p.Method("znSpeedButton6Click", &TMainForm::znSpeedButton6Click);
    p.Method("BSelectClick", &TMainForm::BSelectClick);
    p.Method("BCloseClick", &TMainForm::BCloseClick);
    p.Method("FqValueChange", &TMainForm::FqValueChange);
    p.Method("FqKeyDown", &TMainForm::FqKeyDown);
    p.Method("SBPositionChange", &TMainForm::SBPositionChange);
    p.Method("TTimer", &TMainForm::TTimer);
    p.Method("GAfterDraw", &TMainForm::GAfterDraw);
}

// MainForm is set in the constructor, so it is already valid in the creation handlers; the
// destructor clears it only while it still points here.
TMainForm::TMainForm(TComponent* AOwner) : TChromeForm(AOwner) {
    MainForm = this;
}

TMainForm::~TMainForm() {
    if (MainForm == this) MainForm = nullptr;
}

void TMainForm::FormCreate(TObject*) {
    CurrentMode = -1;
    RebuildingFrequencies = false;
    ShowDbmText = false;
    LastDbm = 0.0;
    HostWindow = Handle();
    G->SetDoubleBuffered(true);
    SetCaption(ProgramTitle);
    LCaption->SetCaption(ProgramTitle);
    Registry = std::make_unique<RegistryKey>();
    // The key is created when missing; if it cannot be opened, reads return nothing and the window
    // is centred.
    Registry->OpenKey(HKEY_CURRENT_USER, ProgramKey, true);
    // RestoreWindowPosition needs the registry key opened just above.
    RestoreWindowPosition();
    // The caption subclass is installed before the library checks, so it is in place even when a
    // library fails to load.
    SubclassCaption(Panel, ButtonPanel, LCaption);
    if (!K72xapi::LoadRadioApi()) {
        OwnedMessageBox(nullptr,
                        "Unable to load dynamic library QVK7270API.dll.\nApplication will be "
                        "terminated.",
                        ProgramTitle, MB_OK | MB_ICONERROR);
        return;
    }
    if (!Lvcore::LoadCalibrationLibrary()) return;
    Application->SetShowMainForm(true);
    RadioHandle = 0;
    SB->Hide();
    // With RadioHandle zero, CloseRadio resets the controls without touching a device.
    CloseRadio();
}

void TMainForm::RestoreWindowPosition() {
    // Both saved coordinates must exist and StoredPositionUsable must accept them for this
    // monitor's size, or the form is centred.
    const std::optional<int32_t> top = Registry->ReadInteger("WindowTop");
    const std::optional<int32_t> left = Registry->ReadInteger("WindowLeft");
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The monitor nearest the window gives the size the stored position is checked against.
    GetMonitorInfoA(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
    const int monitorWidth = monitor.rcMonitor.right - monitor.rcMonitor.left;
    const int monitorHeight = monitor.rcMonitor.bottom - monitor.rcMonitor.top;
    if (top && left &&
        StoredPositionUsable(*top, *left, Width(), Height(), monitorWidth, monitorHeight))
        SetBounds(*left, *top, Width(), Height());
    else
        CenterOnScreen();
}

void TMainForm::CenterOnScreen() {
    // For example, a 1920 by 1080 screen and a 600 by 296 form give left 660 and top 392.
    SetBounds((GetSystemMetrics(SM_CXSCREEN) - Width()) / 2,
              (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2, Width(), Height());
}

void TMainForm::FormShow(TObject*) {
    RefreshDevices();
}

void TMainForm::FormCloseQuery(TObject*, bool& CanClose) {
    // Closing is refused while CloseRadio runs; past that, only an open table with unsaved changes
    // prompts, and No, the default, keeps the form open.
    CanClose = !ClosingRadio;
    if (!CanClose || !TableOpen || !TableModified) return;
    CanClose =
        ApplicationMessageBox("Calibration table is modified and not saved.\nClose anyway?",
                              "Confirmation", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void TMainForm::FormClose(TObject*, TCloseAction& Action) {
    // The radio is closed before the plug-in is freed, so the plug-in gets its closing notice
    // first.
    CloseRadio();
    if (PluginHeld()) FreePlugin();
    // caFree makes the form free itself once it has closed.
    Action = caFree;
    // The position is written only while the registry key object exists.
    if (Registry) {
        Registry->WriteInteger("WindowTop", Top());
        Registry->WriteInteger("WindowLeft", Left());
    }
}

void TMainForm::FormDestroy(TObject*) {
    MainForm = nullptr;
    ClearDevices();
    CloseHelp();
    // The caption procedure is restored while the panel's window still exists.
    UndoCaptionSubclass();
    Registry.reset();
}

void TMainForm::znSpeedButton1Click(TObject*) {
    Close();
}

void TMainForm::znSpeedButton2Click(TObject*) {
    ShowWindow(Handle(), SW_MINIMIZE);
}

void TMainForm::FocusPanel(TznPanel* panel) {
    try {
        // Focus moves off Fq only when Fq has it, so a pending edit there is committed before the
        // command runs; that focus change can throw.
        if (panel->Enabled() && panel->Visible() && Fq->Focused()) panel->SetFocus();
    } catch (...) {
        // A commit that fails (the edit's own error) must not stop the command.
    }
}
