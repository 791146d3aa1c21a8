/*
 * Builds the meter's readout text: ChooseReadout picks one kind from the display switches, and
 * ReadoutText formats either Position (dBm) or FSValue (dBµV/m) for that kind.
 */
#include "Mysmeterreadout.h"

#include "Mysmeterscale.h"
#include "SysUtils.h"

#include <cmath>

namespace {

const char* const Micro = "\xC2\xB5";

// One decimal, or the fixed text of a value that is not finite.
std::string OneDecimal(double v) {
    return std::isfinite(v) ? FormatFloat("0.0", v) : "---";
}

} // namespace

// Example: with ShowDBM and ShowSUnits both set, the result is DBM.
TReadoutKind ChooseReadout(bool ShowDBUVM, bool ShowUVM, bool ShowDBM, bool ShowSUnits,
                           bool ShowUV) {
    if (ShowDBUVM) return TReadoutKind::DBUVM;
    if (ShowUVM) return TReadoutKind::UVM;
    if (ShowDBM) return TReadoutKind::DBM;
    if (ShowSUnits) return TReadoutKind::SUnits;
    if (ShowUV) return TReadoutKind::UV;
    return TReadoutKind::None;
}

bool MeasuresReadoutHeight(TReadoutKind Kind) {
    return Kind == TReadoutKind::DBUVM || Kind == TReadoutKind::UVM || Kind == TReadoutKind::DBM;
}

std::string DbuvmReadout(double FSValue) {
    return OneDecimal(FSValue) + " dB" + Micro + "V/m";
}

std::string UvmReadout(double FSValue) {
    double v = std::pow(10.0, FSValue * 0.05);
    std::string prefix = Micro;
    // Example: FSValue 60 gives 10^3 = 1000, which switches to mV/m and reads 1.0; a NaN also
    // takes this branch and reads ---.
    if (!(v < 1000)) {
        prefix = "m";
        v *= 0.001;
    }
    return OneDecimal(v) + " " + prefix + "V/m";
}

std::string DbmReadout(double Position) {
    return OneDecimal(Position) + " dBm";
}

std::string SUnitReadout(double Position) {
    if (std::isnan(Position)) return "S---";
    int i = 0;
    // Finds the first row at or above Position, then steps back one: -100 stops at row 4 (-96) and
    // reads S4; anything above -12 ends the search at 15 and reads S9+60dB.
    while (i < 15 && SUnitRows[i].DBm < Position)
        ++i;
    if (i > 0) --i;
    if (-120 > Position) return "S0";
    return std::string("S") + SUnitRows[i].Label;
}

std::string MicrovoltReadout(double Position, bool PeakToPeak) {
    // Volts from dBm into 50 ohms: -30 dBm gives sqrt(0.001 * 0.05) = 0.00707 V, shown as 7.1 mV;
    // peak-to-peak multiplies this by 2√2.
    double v = std::sqrt(std::pow(10.0, Position * 0.1) * 0.05);
    if (PeakToPeak) v = std::sqrt(2.0) * 2 * v;
    if (v < 0.002) return OneDecimal(v * 1000000) + " " + Micro + "V";
    return OneDecimal(v * 1000) + " mV";
}

std::string ReadoutText(TReadoutKind Kind, double Position, double FSValue, bool PeakToPeak) {
    switch (Kind) {
    case TReadoutKind::DBUVM:
        return DbuvmReadout(FSValue);
    case TReadoutKind::UVM:
        return UvmReadout(FSValue);
    case TReadoutKind::DBM:
        return DbmReadout(Position);
    case TReadoutKind::SUnits:
        return SUnitReadout(Position);
    case TReadoutKind::UV:
        return MicrovoltReadout(Position, PeakToPeak);
    case TReadoutKind::None:
        break;
    }
    return "";
}
