/*
 * An integer edit whose text shows FValue. Commit parses the text into SetValue, and Restore
 * writes the current value back. SetValue is the one path for every change: clamp (unless the
 * undefined text shows), write the text, ask OnValueChanging, store, notify, then apply the exit
 * focus. The limit and undefined-value setters re-run SetValue with the current value, so the
 * clamp and the text follow them.
 */
#include "Znintedit.h"

#include "SysUtils.h"
#include "Zneditprops.h"
#include "Znnumberkey.h"

LB_IMPLEMENT_CLASS(TznIntEdit)
void TznIntEdit::Publish(TPublisher<TznIntEdit>& p) {
    p.Prop("Alignment", &TznIntEdit::SetAlignment);
    PublishShadow(p);
    p.Prop("Value", &TznIntEdit::SetValue);
    p.Prop("Min", &TznIntEdit::SetMin);
    p.Prop("Max", &TznIntEdit::SetMax);
    p.Prop("UndefValue", &TznIntEdit::SetUndefValue);
    p.Prop("DisplayUndefValueText", &TznIntEdit::SetDisplayUndefValueText);
    p.Prop("UndefValueText", &TznIntEdit::SetUndefValueText);
    p.Prop("UpdateOnExit", &TznIntEdit::SetUpdateOnExit);
    p.Prop("ExitControl", &TznIntEdit::SetExitControl);
    p.Prop("OnValueChange", &TznIntEdit::SetOnValueChange);
    p.Prop("OnValueChanging", &TznIntEdit::SetOnValueChanging);
}

TznIntEdit::TznIntEdit(TComponent* AOwner) : TznCustomEdit(AOwner) {
    FControlStyle.Exclude(csSetCaption);
    // Matches the initial FValue of 0.
    SetText("0");
    SetMaxLength(9);
    SetAlignment(taRightJustify);
}

void TznIntEdit::SetValue(int32_t v) {
    // The undefined value, while shown as text, is exempt from the limits even when it lies
    // outside them.
    if (!ShowsUndefText(v)) v = ClampToLimits(v, FMin, FMax);
    // The text is written before the veto. A commit that yields the same value still rewrites the
    // typed text in its integer form, for example "007" as "7".
    WriteText(v);
    if (v != FValue) {
        bool allow = true;
        // The handler sees the clamped value and may clear allow.
        if (FOnValueChanging) FOnValueChanging(this, v, allow);
        if (!allow) {
            // The refused number does not stay on show: the kept value does.
            WriteText(FValue);
            return;
        }
        FValue = v;
        if (FOnValueChange) FOnValueChange(this);
    }
    // Runs after an unchanged value too, but not after a refused change, which returns above.
    FExit.Apply(this);
}

void TznIntEdit::WriteText(int32_t v) {
    SetText(ShowsUndefText(v) ? FUndefValueText : IntToStr(v));
    SetSelStart(int(Text().size()));
}

void TznIntEdit::SetMax(int32_t v) {
    if (v == FMax) return;
    FMax = v;
    SetValue(FValue);
}

void TznIntEdit::SetMin(int32_t v) {
    if (v == FMin) return;
    FMin = v;
    SetValue(FValue);
}

void TznIntEdit::SetUndefValue(int32_t v) {
    if (v == FUndefValue) return;
    FUndefValue = v;
    SetValue(FValue);
}

void TznIntEdit::SetDisplayUndefValueText(bool b) {
    if (b == FDisplayUndefValueText) return;
    FDisplayUndefValueText = b;
    SetValue(FValue);
}

void TznIntEdit::SetUndefValueText(const std::string& s) {
    if (s == FUndefValueText) return;
    FUndefValueText = s;
    // Only the undefined value shows this text, so other values need no rewrite.
    if (FValue == FUndefValue) SetValue(FValue);
}

void TznIntEdit::Commit() {
    // Text that is no integer falls back to FValue, which makes this a restore.
    SetValue(StrToIntDef(Text(), FValue));
}

void TznIntEdit::KeyDown(WORD& Key, TShiftState Shift) {
    if (!ReadOnly()) {
        // Read-only edits neither commit nor restore, but the key still reaches the inherited
        // handler.
        if (Key == VK_RETURN)
            Commit();
        else if (Key == VK_ESCAPE)
            Restore();
    }
    inherited::KeyDown(Key, Shift);
}

void TznIntEdit::KeyPress(char& Key) {
    // Decimals are refused here; a rejected key goes on as 0.
    Key = FilterNumberKey(Key, Text(), false);
    inherited::KeyPress(Key);
}

void TznIntEdit::Dispatch(TMessage& m) {
    // Leaving the edit commits or restores before the inherited handler sees the focus loss.
    if (m.Msg == WM_KILLFOCUS && !ReadOnly()) {
        if (FUpdateOnExit)
            Commit();
        else
            Restore();
    }
    inherited::Dispatch(m);
}

void TznIntEdit::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // Clears the exit-control link when that control is destroyed.
    if (operation == TOperation::opRemove) FExit.Link.Removed(component);
}

void Znintedit::Register() {
    RegisterComponents("ZNComponents", {&TznIntEdit::StaticClass()});
}
