/*
 * Shows the system's open and save file dialogs for components configured from form resources.
 * Execute fills an OPENFILENAMEA from the properties, using OpenFileFlags and SystemFilter to turn
 * the option set and bar-separated filter into the system's form, then calls the virtual
 * RunDialog. TOpenDialog and TSaveDialog answer RunDialog with different entries of the common
 * dialogs' library, which RunFileDialog loads once and looks up by name on each call.
 */
#include "Dialogs.h"

#include "Application.h"
#include "Modules.h"
#include "TaskWindows.h"
#include "TypInfo.h"

#include <utility>
#include <vector>

namespace {

// Pairs each option with the dialog flag it sets; an option without a row here adds no flag.
const std::pair<TOpenOption, DWORD> OptionFlags[] = {
    {ofReadOnly, OFN_READONLY},
    {ofOverwritePrompt, OFN_OVERWRITEPROMPT},
    {ofHideReadOnly, OFN_HIDEREADONLY},
    {ofNoChangeDir, OFN_NOCHANGEDIR},
    {ofShowHelp, OFN_SHOWHELP},
    {ofNoValidate, OFN_NOVALIDATE},
    {ofAllowMultiSelect, OFN_ALLOWMULTISELECT},
    {ofExtensionDifferent, OFN_EXTENSIONDIFFERENT},
    {ofPathMustExist, OFN_PATHMUSTEXIST},
    {ofFileMustExist, OFN_FILEMUSTEXIST},
    {ofCreatePrompt, OFN_CREATEPROMPT},
    {ofShareAware, OFN_SHAREAWARE},
    {ofNoReadOnlyReturn, OFN_NOREADONLYRETURN},
    {ofNoTestFileCreate, OFN_NOTESTFILECREATE},
    {ofNoNetworkButton, OFN_NONETWORKBUTTON},
    {ofNoLongNames, OFN_NOLONGNAMES},
    {ofNoDereferenceLinks, OFN_NODEREFERENCELINKS},
    {ofEnableIncludeNotify, OFN_ENABLEINCLUDENOTIFY},
    {ofEnableSizing, OFN_ENABLESIZING},
};

using TFileDialogFn = BOOL(WINAPI*)(OPENFILENAMEA*);

// The common dialogs' library is loaded when a dialog is first shown, not at start-up: linked, it
// would load with the shell libraries it needs at every start of the program.
BOOL RunFileDialog(const char* entry, OPENFILENAMEA& ofn) {
    // Initialised once, on the first call; if both loads fail it stays null and every call throws.
    static const HMODULE module = [] {
        HMODULE m = LoadLibraryExA("comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        // Systems without the restricted search refuse the flag; the library is a known one there.
        return m ? m : LoadLibraryA("comdlg32.dll");
    }();
    const auto dialog = module ? EntryPoint<TFileDialogFn>(module, entry) : nullptr;
    if (!dialog) throw Exception("Cannot show the file dialog: comdlg32.dll is missing");
    return dialog(&ofn);
}

} // namespace

// Starts from OFN_EXPLORER, so the Explorer-style dialog is requested whatever the options; e.g.
// {ofHideReadOnly, ofEnableSizing} gives OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING.
DWORD OpenFileFlags(TOpenOptions options) {
    DWORD flags = OFN_EXPLORER;
    for (auto [option, flag] : OptionFlags)
        if (options.Contains(option)) flags |= flag;
    return flags;
}

// Bars become NULs and two more NULs end the list: "Text|*.txt" becomes "Text\0*.txt\0\0"; an
// empty filter yields just the two NULs.
std::string SystemFilter(const std::string& filter) {
    if (filter.empty()) return std::string(2, '\0');
    std::string s = filter;
    for (char& c : s)
        if (c == '|') c = '\0';
    return s + std::string(2, '\0');
}

LB_IMPLEMENT_CLASS(TOpenDialog)
void TOpenDialog::Publish(TPublisher<TOpenDialog>& p) {
    p.Prop("FileName", &TOpenDialog::SetFileName);
    p.Prop("Filter", &TOpenDialog::SetFilter);
    p.Prop("FilterIndex", &TOpenDialog::SetFilterIndex);
    p.Prop("DefaultExt", &TOpenDialog::SetDefaultExt);
    p.Prop("InitialDir", &TOpenDialog::SetInitialDir);
    p.Prop("Title", &TOpenDialog::SetTitle);
    p.Prop("Options", &TOpenDialog::SetOptions);
}

LB_IMPLEMENT_CLASS(TSaveDialog)
void TSaveDialog::Publish(TPublisher<TSaveDialog>&) {}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TOpenDialog::Execute() {
    // Room for any path the system hands back; the initial name is cut to fit.
    std::vector<char> file(32768, '\0');
    // Copies at most 32767 characters without adding a NUL; the zero-filled buffer supplies the
    // terminator.
    FFileName.copy(file.data(), file.size() - 1);
    // Kept in a local so the pointer placed in ofn stays valid until the dialog returns.
    const std::string filter = SystemFilter(FFilter);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof(ofn);
    HWND active = GetActiveWindow();
    ofn.hwndOwner = active ? active : Application->Handle();
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = DWORD(FFilterIndex);
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = DWORD(file.size());
    ofn.lpstrInitialDir = FInitialDir.empty() ? nullptr : FInitialDir.c_str();
    ofn.lpstrTitle = FTitle.empty() ? nullptr : FTitle.c_str();
    ofn.lpstrDefExt = FDefaultExt.empty() ? nullptr : FDefaultExt.c_str();
    ofn.Flags = OpenFileFlags(FOptions);
    const std::vector<HWND> disabled = DisableTaskWindows(nullptr);
    const bool chosen = RunDialog(ofn);
    EnableTaskWindows(disabled);
    // The previously active window may have been destroyed while the dialog was open, hence the
    // check.
    if (active && IsWindow(active)) SetActiveWindow(active);
    // On cancel or failure FileName and FilterIndex keep their old values.
    if (!chosen) return false;
    FFileName = file.data();
    FFilterIndex = int(ofn.nFilterIndex);
    return true;
}

bool TOpenDialog::RunDialog(OPENFILENAMEA& ofn) {
    return RunFileDialog("GetOpenFileNameA", ofn) != 0;
}

bool TSaveDialog::RunDialog(OPENFILENAMEA& ofn) {
    return RunFileDialog("GetSaveFileNameA", ofn) != 0;
}
