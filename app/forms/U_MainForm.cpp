#include "U_MainForm.h"

#include "K72xapi.h"
#include "Lvcore.h"
#include "MainFormCommands.h"
#include "MessageBoxes.h"
#include "RegistryValues.h"
#include "TypInfo.h"
#include "WindowPlacement.h"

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
    p.Field("K7Devs", &TMainForm::K7Devs);
    p.Field("D", &TMainForm::D);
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
    p.Field("F", &TMainForm::F);
    p.Field("FSB", &TMainForm::FSB);
    p.Field("FP", &TMainForm::FP);
    p.Field("myLabel5", &TMainForm::myLabel5);
    p.Field("Fq", &TMainForm::Fq);
    p.Field("SP", &TMainForm::SP);
    p.Field("myLabel6", &TMainForm::myLabel6);
    p.Field("G", &TMainForm::G);
    p.Field("DMP", &TMainForm::DMP);
    p.Field("znSpeedButton5", &TMainForm::znSpeedButton5);
    p.Field("OD", &TMainForm::OD);
    p.Field("SD", &TMainForm::SD);
    p.Field("T", &TMainForm::T);
    p.Field("ApplicationEvents1", &TMainForm::ApplicationEvents1);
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
    p.Method("K7DevsDrawCell", &TMainForm::K7DevsDrawCell);
    p.Method("K7DevsSelectCell", &TMainForm::K7DevsSelectCell);
    p.Method("K7DevsDblClick", &TMainForm::K7DevsDblClick);
    p.Method("K7DevsTopLeftChanged", &TMainForm::K7DevsTopLeftChanged);
    p.Method("FSelectCell", &TMainForm::FSelectCell);
    p.Method("DDrawCell", &TMainForm::DDrawCell);
    p.Method("DSelectCell", &TMainForm::DSelectCell);
    p.Method("DDblClick", &TMainForm::DDblClick);
    p.Method("DTopLeftChanged", &TMainForm::DTopLeftChanged);
    p.Method("ApplicationEvents1Message", &TMainForm::ApplicationEvents1Message);
    p.Method("TTimer", &TMainForm::TTimer);
    p.Method("znSpeedButton3Click", &TMainForm::znSpeedButton3Click);
    p.Method("znSpeedButton4Click", &TMainForm::znSpeedButton4Click);
    p.Method("znSpeedButton8Click", &TMainForm::znSpeedButton8Click);
    p.Method("BSaveClick", &TMainForm::BSaveClick);
    p.Method("CalInfoClick", &TMainForm::CalInfoClick);
    p.Method("BEditClick", &TMainForm::BEditClick);
    p.Method("BDeleteClick", &TMainForm::BDeleteClick);
    p.Method("znSpeedButton7Click", &TMainForm::znSpeedButton7Click);
    p.Method("FDrawCell", &TMainForm::FDrawCell);
    p.Method("FTopLeftChanged", &TMainForm::FTopLeftChanged);
    p.Method("FSBPositionChange", &TMainForm::FSBPositionChange);
    p.Method("FDblClick", &TMainForm::FDblClick);
    p.Method("FqKeyPress", &TMainForm::FqKeyPress);
    p.Method("GAfterDraw", &TMainForm::GAfterDraw);
}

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
    Registry = std::make_unique<TRegistry>();
    Registry->SetRootKey(HKEY_CURRENT_USER);
    Registry->OpenKey(ProgramKey, true);
    RestoreWindowPosition();
    SubclassCaption(Panel, ButtonPanel, LCaption);
    if (!K72xapi::LoadRadioApi(CallGuard)) {
        OwnedMessageBox(nullptr,
                        "Unable to load dynamic library QVK7270API.dll.\nApplication will be "
                        "terminated.",
                        ProgramTitle, MB_OK | MB_ICONERROR);
        return;
    }
    if (!Lvcore::LoadCalibrationLibrary()) return;
    Application->SetShowMainForm(true);
    RadioHandle = 0;
    D->SetColWidths(0, 15);
    D->SetColWidths(1, 110);
    K7Devs->SetColWidths(0, 15);
    K7Devs->SetColWidths(1, 85);
    K7Devs->SetColWidths(2, 70);
    SB->Hide();
    CloseRadio();
}

void TMainForm::RestoreWindowPosition() {
    const std::optional<int32_t> top = ReadStoredInteger(*Registry, "WindowTop");
    const std::optional<int32_t> left = ReadStoredInteger(*Registry, "WindowLeft");
    const TMonitor monitor = Monitor();
    if (top && left &&
        StoredPositionUsable(*top, *left, Width(), Height(), monitor.Width(), monitor.Height()))
        SetBounds(*left, *top, Width(), Height());
    else
        SetPosition(poScreenCenter);
}

void TMainForm::FormShow(TObject*) {
    RefreshDevices();
}

void TMainForm::FormCloseQuery(TObject*, bool& CanClose) {
    // The operator's close asked while a call runs (from the messages it handles): asked again
    // once it has returned.
    if (!CallGuard.Admit(TWhenBusy::Defer)) {
        CanClose = false;
        return;
    }
    // After the session's end nothing is asked: the session is gone.
    CanClose = SessionEnded || AskCloseAnyway();
}

bool TMainForm::AskCloseAnyway() {
    if (!AsksBeforeDiscarding(TableState())) return true;
    return Application->MessageBox("Calibration table is modified and not saved.\nClose anyway?",
                                   "Confirmation",
                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// Reached after FormCloseQuery allowed the close, when no call runs, or at the end of the session
// while no call into the libraries runs (EndSessionClosesNow).
void TMainForm::FormClose(TObject*, TCloseAction& Action) {
    CloseRadio();
    if (PluginHeld()) FreePlugin();
    Action = caFree;
    StoreWindowPlace();
}

// Where the window comes back to: closed while minimized, not where its icon lies.
void TMainForm::StoreWindowPlace() {
    const TRect restored = RestoredBoundsRect();
    WriteStoredInteger(*Registry, "WindowTop", restored.Top);
    WriteStoredInteger(*Registry, "WindowLeft", restored.Left);
}

// The system asks whether the session may end. The program cannot close under a call into the
// libraries, so then it may not; nothing is held for later, as an operator's close is: a session
// that goes on closes nothing. Otherwise it is asked as a close is, also while the program's own
// open shows one of its boxes.
bool TMainForm::SessionMayEnd() {
    return !CallGuard.ForeignCallRunning() && AskCloseAnyway();
}

// The session ends as soon as WM_ENDSESSION returns, whatever was answered before (a forced end
// asks nothing first). Nothing more is asked. Under a call into the libraries nothing of theirs
// may be called or freed: what a close stores is stored from what the receiver and the plug-in
// last reported (in an open, until the plug-in has been told its mode, the mode it is given), and
// the close itself is held until the call returns. Otherwise an open that has not finished is
// undone as its failure would be, and the form closes now.
bool TMainForm::EndSessionClosesNow() {
    SessionEnded = true;
    if (!CallGuard.ForeignCallRunning()) {
        if (UnfinishedOpen) UndoOpen(*UnfinishedOpen);
        return true;
    }
    if (RadioHandle != 0) StoreReceiverSettings(ModeToGive.value_or(CurrentMode), FrequencyToKeep);
    StoreWindowPlace();
    CallGuard.Admit(TWhenBusy::Defer); // refused under the call: held, asked again after it
    return false;
}

void TMainForm::FormDestroy(TObject*) {
    MainForm = nullptr;
    ClearDevices();
    CloseHelp();
    UndoCaptionSubclass();
    Registry.reset();
}

void TMainForm::Dispatch(TMessage& m) {
    if (m.Msg == WM_COMMAND && m.LParam == 0 && LOWORD(m.WParam) == kCopyCommandId) {
        if (znSpeedButton7->Enabled() && IsWindowEnabled(Handle())) znSpeedButton7Click(this);
        return;
    }
    if (m.Msg == WM_QUERYENDSESSION) {
        m.Result = SessionMayEnd() ? TRUE : FALSE;
        return;
    }
    if (m.Msg == WM_ENDSESSION && m.WParam && !EndSessionClosesNow()) {
        m.Result = 0;
        return;
    }
    inherited::Dispatch(m);
}

void TMainForm::znSpeedButton1Click(TObject*) {
    Close();
}

void TMainForm::znSpeedButton2Click(TObject*) {
    Application->Minimize();
}

void TMainForm::FocusPanel(TznPanel* panel) {
    try {
        if (panel->Enabled() && panel->Visible() && Fq->Focused()) panel->SetFocus();
    } catch (...) {
        // A commit that fails (the edit's own error) must not stop the command.
    }
}

void TMainForm::ApplicationEvents1Message(MSG& Msg, bool& Handled) {
    if (Msg.message != WM_KEYDOWN && Msg.message != WM_KEYUP) return;
    const HWND fq = Fq->HandleAllocated() ? Fq->Handle() : nullptr;
    const WPARAM key = Msg.wParam & 0x7F;
    if (Msg.hwnd == fq || key < '0' || key > '9') return;
    const HWND focus = GetFocus();
    if (GetActiveWindow() != Handle() || ActiveControl() == Fq ||
        (PluginWindow && focus && (focus == PluginWindow || IsChild(PluginWindow, focus))) ||
        !Fq->CanFocus())
        return;
    Fq->SetFocus();
    PostMessageA(Fq->Handle(), Msg.message, Msg.wParam, Msg.lParam);
    Handled = true;
}
