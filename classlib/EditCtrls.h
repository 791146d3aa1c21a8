// TCustomEdit: a superclass of the system EDIT control with the edit properties, text change
// notification and colours reflected from the parent.
#pragma once

#include "Controls.h"

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEdit : public TWinControl {
    LB_CLASS(TCustomEdit, TWinControl)
    explicit TCustomEdit(TComponent* AOwner);

    // Characters the user may type; 0: no limit of ours (the system's own).
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    // Select the whole text when the edit gets the focus from the keyboard.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    // With a single border: True a sunken 3-D edge, False a flat line.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    bool OEMConvert() const { return FOEMConvert; }
    void SetOEMConvert(bool value);
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char value);

    // The selection; without a window start and length are 0 and setting them does nothing.
    int SelStart() const;
    void SetSelStart(int value);
    int SelLength() const;
    void SetSelLength(int value);
    void SelectAll();

    void SetOnChange(TNotifyEvent e) { FOnChange = std::move(e); }

protected:
    // Text alignment, a window style: changing it re-creates the window.
    TAlignment EditAlignment() const { return FAlignment; }
    void SetEditAlignment(TAlignment value);

    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& m) override;
    // The text changed (EN_CHANGE): fires OnChange.
    virtual void Change();

private:
    int FMaxLength = 0;
    bool FReadOnly = false, FAutoSelect = true, FCtl3D = true, FHideSelection = true;
    bool FOEMConvert = false;
    TBorderStyle FBorderStyle = bsSingle;
    TEditCharCase FCharCase = ecNormal;
    char FPasswordChar = 0;
    TAlignment FAlignment = taLeftJustify;
    // The selection kept while the window is re-created.
    DWORD FSavedSelStart = 0, FSavedSelEnd = 0;
    TNotifyEvent FOnChange;
};
