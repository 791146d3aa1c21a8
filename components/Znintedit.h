// TznIntEdit: a shaded integer edit with a committed Value, limits, an undefined-value text,
// a key filter, commit on Enter or on leaving, restore on Escape, a veto before a change
// (OnValueChanging) and a notification after it (OnValueChange).
#pragma once

#include "Zncustomedit.h"
#include "Znvalueedit.h"

#include <cstdint>

// Asked before Value changes to Value; setting Allow to False refuses the change.
using TOnChanging = std::function<void(TObject* Sender, int32_t Value, bool& Allow)>;

class TznIntEdit : public TznCustomEdit {
    LB_CLASS(TznIntEdit, TznCustomEdit)
    explicit TznIntEdit(TComponent* AOwner);

    TWinControl* ExitControl() const { return FExit.Link.Get(); }
    void SetExitControl(TWinControl* value) { FExit.Link.Set(value); }
    TAlignment Alignment() const { return EditAlignment(); }
    void SetAlignment(TAlignment value) { SetEditAlignment(value); }

    int32_t Value() const { return FValue; }
    void SetValue(int32_t v);
    int32_t Max() const { return FMax; }
    void SetMax(int32_t v);
    int32_t Min() const { return FMin; }
    void SetMin(int32_t v);
    int32_t UndefValue() const { return FUndefValue; }
    void SetUndefValue(int32_t v);
    bool DisplayUndefValueText() const { return FDisplayUndefValueText; }
    void SetDisplayUndefValueText(bool b);
    const std::string& UndefValueText() const { return FUndefValueText; }
    void SetUndefValueText(const std::string& s);
    bool UpdateOnExit() const { return FUpdateOnExit; }
    void SetUpdateOnExit(bool b) { FUpdateOnExit = b; }

    void SetOnValueChange(TNotifyEvent e) { FOnValueChange = std::move(e); }
    void SetOnValueChanging(TOnChanging e) { FOnValueChanging = std::move(e); }

protected:
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void Dispatch(TMessage& m) override;
    void Notification(TComponent* component, TOperation operation) override;
    // Sends a wheel message to UpDown with the focus step held off (TmyIntEdit).
    void ForwardWheel(const TMessage& m, TWinControl* UpDown) { FExit.ForwardWheel(m, UpDown); }

private:
    bool ShowsUndefText(int32_t v) const { return v == FUndefValue && FDisplayUndefValueText; }
    // Writes the text of v and puts the caret at its end.
    void WriteText(int32_t v);
    // The typed text into Value; text that is no integer keeps Value.
    void Commit();
    void Restore() { SetValue(FValue); }

    TExitFocus FExit{this};
    int32_t FValue = 0, FMax = 0, FMin = 0, FUndefValue = 0;
    bool FDisplayUndefValueText = false, FUpdateOnExit = true;
    std::string FUndefValueText;
    TNotifyEvent FOnValueChange;
    TOnChanging FOnValueChanging;
};

namespace Znintedit {
void Register();
}
