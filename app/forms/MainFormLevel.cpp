// TMainForm: the live raw reading of each spectrum block, and the gauge that shows it with the
// calibrated level.
#include "U_MainForm.h"

#include "CalibrationMessages.h"
#include "K72xapi.h"
#include "Lvcore.h"
#include "SysUtils.h"
#include "U_TableForm.h"

#include <cstdio>

// Reduces one spectrum block to a raw level byte: the peak inside the window for the current mode,
// bandwidth and shift, combined with the AGC word and Calibration. Returns false, leaving raw
// untouched, on null samples or no window.
bool TMainForm::LevelToRaw(uint32_t span, const float* samples, uint32_t count, uint8_t& raw) {
    SampleWindow window;
    if (!samples ||
        !SpectrumWindow(span, count, {CurrentMode, CurrentBandwidth, CurrentShift}, window))
        return false;
    const float peak = SpectrumPeak(samples, window);
    // A demo device asks no receiver and keeps kDemoAgcWord.
    int32_t agcWord = kDemoAgcWord;
    if (!DemoDevice) {
        K72xapi::GetRawSignalStrength(RadioHandle);
        agcWord = AgcWordOf(K72xapi::K7GetInternalRSSI(RadioHandle));
    }
    raw = RawFromPeak(peak, agcWord, Calibration);
    return true;
}

// With a table open, the raw level is looked up at Fq's frequency. A failed lookup, or no table,
// hides the dBm text, and LastDbm keeps its old value.
void TMainForm::ShowReading(uint8_t raw) {
    const DbmText shownText = CurrentDbmText();
    if (TableOpen) {
        CalibrationStructure cs{};
        cs.structSize = sizeof cs;
        cs.rawLevel = raw;
        const int32_t result =
            Lvcore::GetCS(TableHandle, ReceiverName.c_str(), MODE_DEFAULT, Fq->Value(), &cs);
        ShowDbmText = CalibrationOutcome(result) == CAL_OK;
        if (ShowDbmText) LastDbm = cs.dbmLevel;
    } else {
        ShowDbmText = false;
    }
    // A new value redraws the gauge at once, its text included; the same value needs a repaint
    // only when its dBm text changed.
    const int shown = G->Current();
    G->SetCurrent(raw);
    if (G->Current() == shown && CurrentDbmText() != shownText) G->Invalidate();
    if (TableForm) TableForm->SetCurrentRaw(raw);
}

DbmText TMainForm::CurrentDbmText() const {
    DbmText text{};
    if (!ShowDbmText) return text;
    std::snprintf(text.data(), text.size(), "%.1f dBm", LastDbm);
    for (char& c : text)
        if (c == '.') c = DecimalSeparator;
    return text;
}

// Repaints only on a change, and returns the resulting state.
bool TMainForm::SetShowDbmText(bool show) {
    if (show != ShowDbmText) {
        ShowDbmText = show;
        G->Repaint();
    }
    return ShowDbmText;
}

void TMainForm::GAfterDraw(TznGauge*, TCanvas* Canvas, TRect GaugeRect) {
    if (!ShowDbmText) return;
    const DbmText text = CurrentDbmText();
    Canvas->Font()->SetName("Arial");
    Canvas->Font()->SetHeight(-11);
    RECT box;
    // A 60-pixel box centred across the gauge, from 2 to 16 pixels down; e.g. a 200-wide gauge
    // gives left 70 and right 130.
    box.left = (GaugeRect.Right - GaugeRect.Left - 60) >> 1;
    box.top = 2;
    box.right = box.left + 60;
    box.bottom = 16;
    DrawTextA(Canvas->Handle(), text.data(), -1, &box, DT_RIGHT);
}
