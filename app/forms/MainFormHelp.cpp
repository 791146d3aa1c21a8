// The main form's Help and About commands, and closing the help viewer when the form goes.
#include "U_AboutForm.h"
#include "U_MainForm.h"

#include "MessageBoxes.h"
#include "Modules.h"
#include "ScopeExit.h"
#include "SysUtils.h"

namespace {

// The HTML Help control's entry point and the commands levelbench uses.
using HtmlHelpFn = HWND(WINAPI*)(HWND caller, const char* file, UINT command, DWORD_PTR data);
constexpr UINT kHhDisplayTopic = 0x00;
constexpr UINT kHhCloseAll = 0x12;
constexpr UINT kHhInitialize = 0x1C;
constexpr UINT kHhUninitialize = 0x1D;

// The loaded HTML Help control: null until a help request loads and binds it.
HMODULE HelpModule = nullptr;
HtmlHelpFn HtmlHelpEntry = nullptr;
DWORD_PTR HelpCookie = 0;

void HelpError(HWND owner, const std::string& text) {
    OwnedMessageBox(owner, text, "Error", MB_OK | MB_ICONERROR);
}

// Loads "hhctrl.ocx", binds HtmlHelpA and initialises it; on failure shows the step's message
// and leaves nothing loaded, so that the next request tries again.
bool LoadHtmlHelp(HWND owner) {
    const char* const loadFailed = "Unable to load HTML Help component required to view help.";
    const char* const bindFailed = "Unable to initialise HTML Help component requred to view help.";
    HelpModule = LoadLibraryA("hhctrl.ocx");
    if (!HelpModule) {
        HelpError(owner, loadFailed);
        return false;
    }
    HtmlHelpEntry = EntryPoint<HtmlHelpFn>(HelpModule, "HtmlHelpA");
    if (!HtmlHelpEntry) {
        FreeLibrary(HelpModule);
        HelpModule = nullptr;
        HelpError(owner, bindFailed);
        return false;
    }
    HtmlHelpEntry(nullptr, nullptr, kHhInitialize, reinterpret_cast<DWORD_PTR>(&HelpCookie));
    return true;
}

} // namespace

void TMainForm::znSpeedButton9Click(TObject*) {
    const std::string path = ExtractFilePath(ModuleFileName()) + "levelbench.chm";
    if (!FileExists(path)) {
        HelpError(Handle(), "Unable to load help file '" + path + "'.");
        return;
    }
    if (!HelpModule && !LoadHtmlHelp(Handle())) return;
    HtmlHelpEntry(nullptr, path.c_str(), kHhDisplayTopic, 0);
}

void TMainForm::znSpeedButton10Click(TObject*) {
    // Made for each showing and freed once it closes: its owner, the main form, would keep every
    // one made until the program ends.
    TAboutForm* about = CreateForm<TAboutForm>(this);
    const ScopeExit freeAbout([about] { about->Free(); });
    about->ShowModal();
}

void TMainForm::CloseHelp() {
    if (!HelpModule) return;
    // Every help window and the control's own thread end before the library goes.
    HtmlHelpEntry(nullptr, nullptr, kHhCloseAll, 0);
    HtmlHelpEntry(nullptr, nullptr, kHhUninitialize, HelpCookie);
    FreeLibrary(HelpModule);
    HelpModule = nullptr;
    HtmlHelpEntry = nullptr;
    HelpCookie = 0;
}
