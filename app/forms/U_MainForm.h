// TMainForm: levelbench's main window. The device list, the table-file commands, the frequency
// list, the tuned frequency, the raw-level gauge and the panel that hosts the demodulator
// plug-in's window. The form owns the receiver connection, the plug-in and the table state.
//
// Its implementation is split by concern: U_MainForm.cpp (start-up, closing, window position,
// focus), MainFormReceiver.cpp (device list, open, close, tuning), MainFormPlugin.cpp (plug-in
// loading and its callback), MainFormCommandState.cpp (which controls are enabled),
// MainFormLevel.cpp (the live reading and the gauge), MainFormHelp.cpp (Help and About),
// MainFormTable.cpp (the table and its points), MainFormCopy.cpp (table copy).
#pragma once

#include "Application.h"
#include "CallGuard.h"
#include "Dialogs.h"
#include "ForeignEntry.h"
#include "FormChrome.h"
#include "Grids.h"
#include "LevelEdits.h"
#include "LevelMeter.h"
#include "MainCommandState.h"
#include "ProgramTitle.h"
#include "RadioList.h"
#include "Registry.h"
#include "TableState.h"
#include "levelcore.h"

#include "Myfrequencyedit.h"
#include "Mylabel.h"
#include "Myscrollbar.h"
#include "Timer.h"
#include "Zngauge.h"
#include "Znpanel.h"
#include "Znspeedbutton.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The calibrated level as the gauge shows it ("-70.0 dBm"), held without allocating.
using DbmText = std::array<char, 64>;

class TMainForm : public TChromeForm {
    LB_CLASS(TMainForm, TChromeForm)
    explicit TMainForm(TComponent* AOwner);
    ~TMainForm() override;

    // Components of the form resource.
    TznPanel* znPanel1 = nullptr;
    TznPanel* Panel = nullptr;
    TLabel* LCaption = nullptr;
    TznPanel* ButtonPanel = nullptr;
    TznSpeedButton* znSpeedButton9 = nullptr;
    TznSpeedButton* znSpeedButton10 = nullptr;
    TznSpeedButton* znSpeedButton2 = nullptr;
    TznSpeedButton* znSpeedButton1 = nullptr;
    TznPanel* DevPanel = nullptr;
    TmyLabel* myLabel2 = nullptr;
    TznPanel* MenuPanel = nullptr;
    TDrawGrid* K7Devs = nullptr;
    TStringGrid* D = nullptr;
    TmyScrollBar* SB = nullptr;
    TznSpeedButton* BSelect = nullptr;
    TznSpeedButton* BClose = nullptr;
    TznSpeedButton* znSpeedButton6 = nullptr;
    TznPanel* FiP = nullptr;
    TmyLabel* myLabel1 = nullptr;
    TznSpeedButton* znSpeedButton3 = nullptr;
    TznSpeedButton* znSpeedButton4 = nullptr;
    TznSpeedButton* BSave = nullptr;
    TznSpeedButton* CalInfo = nullptr;
    TznPanel* FsP = nullptr;
    TmyLabel* myLabel3 = nullptr;
    TznSpeedButton* znSpeedButton8 = nullptr;
    TznSpeedButton* BEdit = nullptr;
    TznSpeedButton* BDelete = nullptr;
    TznSpeedButton* znSpeedButton7 = nullptr;
    TznPanel* FTP = nullptr;
    TStringGrid* F = nullptr;
    TmyScrollBar* FSB = nullptr;
    TznPanel* FP = nullptr;
    TmyLabel* myLabel5 = nullptr;
    TmyFrequencyEdit* Fq = nullptr;
    TznPanel* SP = nullptr;
    TmyLabel* myLabel6 = nullptr;
    TznGauge* G = nullptr;
    TznPanel* DMP = nullptr;
    TznSpeedButton* znSpeedButton5 = nullptr;
    ::TTimer* T = nullptr;
    TApplicationEvents* ApplicationEvents1 = nullptr;
    TOpenDialog* OD = nullptr;
    TSaveDialog* SD = nullptr;

    // Form events.
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormDestroy(TObject* Sender);
    // The commands the form takes as WM_COMMAND (MainFormCommands.h) and the end of the Windows
    // session; the rest to the chrome.
    void Dispatch(TMessage& m) override;
    void znSpeedButton1Click(TObject* Sender);
    void znSpeedButton2Click(TObject* Sender);
    // Help and About (MainFormHelp.cpp).
    void znSpeedButton9Click(TObject* Sender);
    void znSpeedButton10Click(TObject* Sender);
    // Closes the help viewer and frees the HTML Help control when a help request loaded it.
    void CloseHelp();

    // Digit keys typed anywhere in the main window start a frequency entry in Fq.
    void ApplicationEvents1Message(MSG& Msg, bool& Handled);

    // Moves the focus out of Fq to `panel` (which commits a typed frequency) when the panel can
    // take it and Fq has it.
    void FocusPanel(TznPanel* panel);

    // Receiver connection.
    void RefreshDevices();
    void ClearDevices();
    void CloseRadio();
    void znSpeedButton6Click(TObject* Sender);
    void BSelectClick(TObject* Sender);
    void BCloseClick(TObject* Sender);
    void FqValueChange(TObject* Sender);
    void FqKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void K7DevsDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void K7DevsSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void K7DevsDblClick(TObject* Sender);
    void K7DevsTopLeftChanged(TObject* Sender);
    void SBPositionChange(TObject* Sender);
    void FSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    // The hidden second device grid D: its handlers do nothing.
    void DDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void DSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void DDblClick(TObject* Sender);
    void DTopLeftChanged(TObject* Sender);
    // Table workflow.
    void ReloadFrequencies();
    void znSpeedButton3Click(TObject* Sender);
    void znSpeedButton4Click(TObject* Sender);
    void znSpeedButton8Click(TObject* Sender);
    void BSaveClick(TObject* Sender);
    void CalInfoClick(TObject* Sender);
    void BEditClick(TObject* Sender);
    void BDeleteClick(TObject* Sender);
    void FDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void FTopLeftChanged(TObject* Sender);
    void FSBPositionChange(TObject* Sender);
    void FDblClick(TObject* Sender);
    // Enter in Fq (handed on as character 0) moves the focus out of it, which commits the text.
    void FqKeyPress(TObject* Sender, char& Key);
    // Copy (MainFormCopy.cpp): the points of a receiver and mode of the table chosen in the copy
    // dialog, into the own points.
    void znSpeedButton7Click(TObject* Sender);
    // OnTimer of T: does nothing.
    void TTimer(TObject* Sender);

    // Plug-in host: the callback's dispatch.
    INT_PTR PluginMessage(HWND window, int code, INT_PTR p1, INT_PTR p2, INT_PTR p3);

    // Level measurement.
    bool LevelToRaw(uint32_t span, const float* samples, uint32_t count, uint8_t& raw);
    bool SetShowDbmText(bool show);
    void GAfterDraw(TznGauge* Gauge, TCanvas* Canvas, TRect GaugeRect);

private:
    // Start-up.
    void RestoreWindowPosition();
    // Closing and the end of the session.
    bool AskCloseAnyway();
    bool SessionMayEnd();
    // True when the session's end closes the form now; false when a call into the libraries
    // runs, under which only the settings are stored and the close is held.
    bool EndSessionClosesNow();
    void StoreWindowPlace();
    // The open receiver's mode and, when given, its frequency word.
    void StoreReceiverSettings(int32_t mode, std::optional<int32_t> frequency);
    // Receiver connection.
    int SelectedDeviceRow() const;
    void OpenReceiver(TRadioInfo* rec);
    // What an open has done so far that its failure undoes.
    struct TOpenUndo {
        int handle = 0;           // the receiver opened, 0 while none is
        bool freesPlugin = false; // the plug-in module is freed too
    };
    // An open's failure is told in an error box owned by the form while the session lasts: after
    // its end nobody answers one, and the close held for the open would wait for it.
    void TellOpenFailure(const std::string& text, const std::string& caption = "Error");
    void FailOpen(const char* text, TOpenUndo& undo);
    // Undoes it once: what it undid is cleared from `undo`.
    void UndoOpen(TOpenUndo& undo);
    bool AskModifiedTable(const char* question);
    void Tune(int64_t hz);
    // Plug-in host.
    bool PluginHeld() const { return PluginModule != nullptr; }
    bool LoadPlugin(const std::string& path);
    bool InitializePlugin();
    void FreePlugin();
    void BuildRadioInfo(const RadioDescriptor& descriptor);
    void FreeRadioInfo();
    void StartPlugin();
    void EmbedPluginWindow();
    void Notify(int code, INT_PTR p1, INT_PTR p2, INT_PTR p3);
    INT_PTR ReplaceRadioInfo(INT_PTR size, INT_PTR block);
    void EchoSetting(int32_t& setting, int32_t value, int notifyCode);
    void NotifyOnce(int runningBit, int code, INT_PTR p1, INT_PTR p2, INT_PTR p3);
    // Command state (MainFormCommandState.cpp): every control's Enabled as MainCommandState
    // gives it for the form's state now.
    void ShowCommandState();
    // Level measurement.
    void ShowReading(uint8_t raw);
    // The dBm text GAfterDraw draws now: empty while ShowDbmText is false.
    DbmText CurrentDbmText() const;
    // Table workflow.
    TTableState TableState() const;
    // The table's flags after a command that succeeded.
    void ChangeTable(TTableEvent event, const std::string& fileName = "",
                     bool editorChanged = false);
    std::string CaptionWithFile(const std::string& fileName);
    void ShowTableOpened();
    std::optional<int64_t> SelectedPoint() const;
    // Shows the list's scroll bar while not every row fits; the list's column 0 then takes the
    // list's whole width, so that the row number and a wide frequency never overlap.
    void FitFrequencyList();
    std::vector<int64_t> ListedFrequencies() const;
    // levelcore's outcome of a store, read, save or delete; shows the code's message on failure.
    static bool CalibrationSucceeded(int32_t result);
    // The 256 levels of one own point, or of a point of any receiver and mode; false after
    // showing levelcore's error.
    bool ReadPointLevels(int64_t f, LevelArray& levels);
    bool ReadPointLevels(const std::string& receiver, int32_t mode, int64_t f, LevelArray& levels);

    // Every call into the radio library and the plug-in, and the program's own steps that hand
    // queued messages on, run marked on it: commands that close, reopen or unload wait for them
    // (CallGuard.h). A close of the program held meanwhile is asked again afterwards.
    TCallGuard CallGuard{[this] { PostMessageA(Handle(), WM_CLOSE, 0, 0); }};
    TForeignEntry<ZpxPluginInitFn> PluginInit;
    TForeignEntry<ZpxPluginStartFn> PluginStart;
    TForeignEntry<ZpxPluginNotifyFn> PluginNotify;
    TForeignEntry<ZpxPluginDoneFn> PluginDone;
    std::unique_ptr<TRegistry> Registry;
    HWND HostWindow = nullptr;
    TRadioInfo* CurrentDevice = nullptr;
    HWND PluginWindow = nullptr;
    PluginRadioInfo* RadioInfoBlock = nullptr;
    int32_t PluginInitResult = 0;
    bool PluginInitialized = false; // zpxPluginInit of the held module succeeded
    std::string IdentityText;
    HMODULE PluginModule = nullptr;
    int32_t CurrentMode = 0;
    int32_t CurrentBandwidth = 0;
    int32_t CurrentShift = 0;
    std::string DeviceSerial;
    // What a close would store as the frequency, from the word the receiver last reported: kept
    // for an end of the session that comes while the receiver cannot be asked.
    std::optional<int32_t> FrequencyToKeep;
    // The mode the open gives the plug-in, from the receiver becoming the form's until the plug-in
    // has been told it: CurrentMode is still the last receiver's then, so an end of the session
    // stores this one instead.
    std::optional<int32_t> ModeToGive;
    // The open that runs, until the receiver it opens is the form's: what its failure undoes.
    TOpenUndo* UnfinishedOpen = nullptr;
    // The session ends: the program closes without asking anything.
    bool SessionEnded = false;
    LevelCalibration Calibration{};
    bool DemoDevice = false;
    bool RebuildingFrequencies = false;
    bool ShowDbmText = false;
    double LastDbm = 0.0;
    int32_t RadioHandle = 0;
    bool DevicesPresent = false;
    bool FrequencyLive = false;
    CALHandle TableHandle = 0;
    // The table's flags: read anywhere, changed only by ChangeTable.
    bool TableOpen = false, TableNew = false, TableModified = false;
    std::string TableFileName;
    int32_t PointCount = 0;
    // The receiver's open completed and its close has not begun: its controls are enabled.
    bool ReceiverReady = false;
    // The device row that Open and Close act for (MainCommandState.h).
    TDeviceRow ReceiverButtonsRow;
    std::string ReceiverName;
    bool FqEnterPressed = false;
    std::vector<TRadioInfo*> Devices;
    int NoticesRunning = 0; // the RunningNotice bits of the notices running now
};

// The main form while it exists; cleared first when it is destroyed, so that a late plug-in
// callback finds no form.
extern TMainForm* MainForm;

// The host callback handed to the plug-in.
INT_PTR __stdcall PluginCallback(HWND window, int code, INT_PTR p1, INT_PTR p2, INT_PTR p3);
