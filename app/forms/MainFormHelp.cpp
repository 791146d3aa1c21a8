// The main form's Help and About commands, and closing the help viewer when the form goes.
#include "U_AboutForm.h"
#include "U_MainForm.h"

#include "MessageBoxes.h"

#include <memory>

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

// The folder of the program's own file, without a trailing backslash.
std::string ProgramFolder() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool IsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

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
    HtmlHelpEntry = reinterpret_cast<HtmlHelpFn>(
        reinterpret_cast<void*>(GetProcAddress(HelpModule, "HtmlHelpA")));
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
    const std::string path = ProgramFolder() + "\\levelbench.chm";
    if (!IsFile(path)) {
        HelpError(Handle(), "Unable to load help file '" + path + "'.");
        return;
    }
    if (!HelpModule && !LoadHtmlHelp(Handle())) return;
    HtmlHelpEntry(nullptr, path.c_str(), kHhDisplayTopic, 0);
}

void TMainForm::znSpeedButton10Click(TObject*) {
    std::unique_ptr<TAboutForm, void (*)(TAboutForm*)> about(CreateForm<TAboutForm>(this),
                                                             [](TAboutForm* f) { f->Free(); });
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
