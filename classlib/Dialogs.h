// The file dialogs: TOpenDialog and TSaveDialog over the system's common dialogs.
#pragma once

#include "Classes.h"

#include <commdlg.h>

#include <string>

enum TOpenOption {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing,
};
LB_ENUM_NAMES(TOpenOption, "ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly", "ofNoChangeDir",
              "ofShowHelp", "ofNoValidate", "ofAllowMultiSelect", "ofExtensionDifferent",
              "ofPathMustExist", "ofFileMustExist", "ofCreatePrompt", "ofShareAware",
              "ofNoReadOnlyReturn", "ofNoTestFileCreate", "ofNoNetworkButton", "ofNoLongNames",
              "ofOldStyleDialog", "ofNoDereferenceLinks", "ofEnableIncludeNotify", "ofEnableSizing")
using TOpenOptions = TSet<TOpenOption>;

// The flags of the system's dialog for `options` (always the Explorer-style dialog).
DWORD OpenFileFlags(TOpenOptions options);
// A filter as written in form resources ("Tables (*.cal)|*.cal|All files|*.*") in the
// system's form: the parts separated by NULs, ended by two.
std::string SystemFilter(const std::string& filter);

class TOpenDialog : public TComponent {
    LB_CLASS(TOpenDialog, TComponent)
    explicit TOpenDialog(TComponent* AOwner);

    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& value) { FFileName = value; }
    const std::string& Filter() const { return FFilter; }
    void SetFilter(const std::string& value) { FFilter = value; }
    int FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int value) { FFilterIndex = value; }
    const std::string& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const std::string& value) { FDefaultExt = value; }
    const std::string& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const std::string& value) { FInitialDir = value; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }
    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions value) { FOptions = value; }

    // Shows the dialog over the active window (the program's other windows disabled);
    // True with FileName set when the user chose a file.
    bool Execute();

protected:
    virtual bool RunDialog(OPENFILENAMEA& ofn);

private:
    std::string FFileName, FFilter, FDefaultExt, FInitialDir, FTitle;
    int FFilterIndex = 1;
    TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
};

class TSaveDialog : public TOpenDialog {
    LB_CLASS(TSaveDialog, TOpenDialog)
    using TOpenDialog::TOpenDialog;

protected:
    bool RunDialog(OPENFILENAMEA& ofn) override;
};
