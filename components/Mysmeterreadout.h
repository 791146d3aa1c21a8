// The signal-strength meter's readouts, as UTF-8 texts ("\xC2\xB5" is the micro sign). A value
// that is not finite reads "---" in place of its number.
#pragma once

#include <string>

// Which readout the meter shows: the first display switch that is set, in this order.
enum class TReadoutKind { DBUVM, UVM, DBM, SUnits, UV, None };

TReadoutKind ChooseReadout(bool ShowDBUVM, bool ShowUVM, bool ShowDBM, bool ShowSUnits,
                           bool ShowUV);

// The readouts whose text height is measured again at every paint (the others use the stored
// one).
bool MeasuresReadoutHeight(TReadoutKind Kind);

// FSValue in dBuV/m: "60.0 dB\xC2\xB5V/m".
std::string DbuvmReadout(double FSValue);
// FSValue as uV/m below 1000, else mV/m: "988.6 \xC2\xB5V/m", "1.0 mV/m".
std::string UvmReadout(double FSValue);
// Position in dBm: "500.0 dBm".
std::string DbmReadout(double Position);
// Position in S-units, searched over the whole S-unit table: "S4", "S9+60dB", "S0" below S1.
std::string SUnitReadout(double Position);
// Position (dBm into 50 ohms) as microvolts RMS, or peak-to-peak: "1.0 \xC2\xB5V", "2.2 mV".
std::string MicrovoltReadout(double Position, bool PeakToPeak);

// The readout of the chosen kind; empty for None.
std::string ReadoutText(TReadoutKind Kind, double Position, double FSValue, bool PeakToPeak);
