// TznFrequencyEdit: a single-line edit for a frequency in signed 64-bit hertz. It shows the
// value in Hz, kHz, MHz or GHz (fixed, or chosen by HzLimit) with a fixed resolution and writes
// the unit in a column of its own at the right edge. With the focus the user types a number in
// the shown unit (h, k, m, g switch the unit); Enter or leaving commits, Escape restores.
// Without the focus the control paints the value itself, right-aligned, the finest digits
// optionally smaller and in another colour.
//
// The edit window is a right-aligned single-line edit whose right margin holds the unit column,
// so it scrolls sideways and takes MaxLength characters whatever its width. A number too wide
// for the space left of the unit column, typed or painted, is shown whole in a smaller copy of
// the control's font (the unit beside it in the same), down to a legible size.
#pragma once

#include "Znalignedit.h"
#include "Znfrequencytext.h"
#include "Znvalueedit.h"

#include <functional>

class TznFrequencyEdit : public TznAlignEdit {
    LB_CLASS(TznFrequencyEdit, TznAlignEdit)
    explicit TznFrequencyEdit(TComponent* AOwner);

    TWinControl* ExitControl() const { return FExit.Link.Get(); }
    void SetExitControl(TWinControl* value) { FExit.Link.Set(value); }

    // The committed value (not the text being typed).
    int64_t Value() const { return FValue; }
    void SetValue(int64_t v);
    int64_t Max() const { return FMax; }
    void SetMax(int64_t v);
    int64_t Min() const { return FMin; }
    void SetMin(int64_t v);
    TFrequencyUnit ShowUnit() const { return FShowUnit; }
    void SetShowUnit(TFrequencyUnit u);
    int64_t HzLimit() const { return FHzLimit; }
    void SetHzLimit(int64_t v);
    TFixedPoint FixedPoint() const { return FFixedPoint; }
    void SetFixedPoint(TFixedPoint fp);
    TFixedPoint SmallFixedPoint() const { return FSmallFixedPoint; }
    void SetSmallFixedPoint(TFixedPoint fp);
    TColor SmallColor() const { return FSmallColor; }
    void SetSmallColor(TColor c);
    int SmallFontSizePercent() const { return FSmallFontSizePercent; }
    void SetSmallFontSizePercent(int p);
    int64_t UndefValue() const { return FUndefValue; }
    void SetUndefValue(int64_t v);
    bool DisplayUndefValueText() const { return FDisplayUndefValueText; }
    void SetDisplayUndefValueText(bool b);
    const std::string& UndefValueText() const { return FUndefValueText; }
    void SetUndefValueText(const std::string& s);
    bool UpdateOnExit() const { return FUpdateOnExit; }
    void SetUpdateOnExit(bool b) { FUpdateOnExit = b; }
    void SetOnValueChange(TNotifyEvent e) { FOnValueChange = std::move(e); }

    // The unit of the edit text: the unit typed text is read in and the unit column shows.
    TFrequencyUnit CurrentUnit() const { return FCurrentUnit; }
    void SetUnit(TFrequencyUnit u);
    // The typed text read as a frequency in CurrentUnit; Value when it does not parse.
    int64_t GetValue() const;
    // Commits the typed text: SetValue(GetValue()).
    void UpdateValue() { SetValue(GetValue()); }
    // Formats Value into the edit text and chooses CurrentUnit.
    using TControl::SetText;
    void SetText();

    // Where the text and the unit column lie (0 until the window exists).
    int BorderX() const { return FBorderX; }
    int BorderY() const { return FBorderY; }
    int UnitX() const { return FUnitX; }
    int TextHeight() const { return FTextHeight; }

protected:
    void CreateWnd() override;
    void Change() override;
    // A text set by code is a change too; the edit window announces it itself.
    void SetTextBuf(const std::string& value) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void Dispatch(TMessage& m) override;
    void Notification(TComponent* component, TOperation operation) override;
    // Sends a wheel message to UpDown with the focus step held off (TmyFrequencyEdit).
    void ForwardWheel(const TMessage& m, TWinControl* UpDown) { FExit.ForwardWheel(m, UpDown); }

private:
    bool ShowsUndefText(int64_t v) const { return v == FUndefValue && FDisplayUndefValueText; }
    // Steps the unit down while the typed number exceeds Max.
    void CheckUnits();
    void AdjustEditRect();
    // The edit window's margins (the right one holds the unit column) and its font.
    void SetEditRect();
    void SetMargins();
    // The room of the number: the width of the edit's formatting rectangle, less the caret.
    int NumberSpace() const;
    // Shrinks `font` (a copy of the control's font) until a number widthAt(font) wide fits
    // NumberSpace, down to a legible height.
    void FitNumberFont(TFont& font, const std::function<int(TFont&)>& widthAt) const;
    // Gives the edit window the control's font, or the fitted copy when the edit text is too
    // wide for it, and shows the text from its start again when the font changed.
    void FitEditFont();
    // The control's own drawing: with the focus the unit column over the edit's painting,
    // without it the whole picture of the value.
    void PaintFocused(HDC dc);
    void PaintUnfocused(HDC dc, const TRect& client);
    void DrawUnit(HDC dc, int clientWidth, HFONT font);
    void FillBackground(HDC dc, const TRect& r) const;
    TColor TextColor(TColor normal) const;

    TExitFocus FExit{this};
    TFont FEditFont; // the edit window's font: the control's, or a smaller copy the text fits in
    int FBorderX = 0, FBorderY = 0, FUnitX = 0, FTextHeight = 0;
    TFrequencyUnit FCurrentUnit = fuHz;
    int64_t FValue = 0, FMax = 0, FMin = 0;
    TFrequencyUnit FShowUnit = fuUndef;
    int64_t FHzLimit = 2000;
    TFixedPoint FFixedPoint = fpNone, FSmallFixedPoint = fpNone;
    TColor FSmallColor = clWindowText;
    int FSmallFontSizePercent = 70;
    int64_t FUndefValue = 0;
    bool FDisplayUndefValueText = false, FUpdateOnExit = true;
    std::string FUndefValueText;
    TNotifyEvent FOnValueChange;
};

namespace Znfrequencyedit {
void Register();
}
