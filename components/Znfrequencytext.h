// Frequencies as text: the units and resolutions of the frequency edit, its edit and display
// texts, the parse of a typed frequency, and Freq2str. Values are signed 64-bit hertz.
#pragma once

#include <cstdint>
#include <string>

enum TFrequencyUnit : uint8_t { fuHz, fukHz, fuMHz, fuGHz, fuUndef };
enum TFixedPoint : uint8_t { fpNone, fp1Hz, fp10Hz, fp100Hz, fp1kHz };

// The unit column's texts, indexed by the current unit.
extern const char* const UnitTexts[5];

// The unit a value is shown in: ShowUnit, or, when ShowUnit is fuUndef, Hz below HzLimit, kHz
// below HzLimit x 1000, MHz below HzLimit x 1000000 and GHz above (by the absolute value).
TFrequencyUnit ChooseUnit(int64_t Value, TFrequencyUnit ShowUnit, int64_t HzLimit);

// The edit text of Value in Unit (fuHz to fuGHz): every digit down to 1 Hz, zero-padded to the
// resolution.
std::string FrequencyEditText(int64_t Value, TFrequencyUnit Unit, TFixedPoint FixedPoint);

// The painted text of Value in Unit (fuHz to fuGHz): rounded, or in Hz cut, to the resolution.
std::string FrequencyDisplayText(int64_t Value, TFrequencyUnit Unit, TFixedPoint FixedPoint);

// Text typed in Unit read as hertz: a number in the locale's format, scaled by the unit and
// rounded to the nearest hertz (halves to even). False when the text does not parse or the
// result does not fit a signed 64-bit integer. fuUndef reads hertz.
bool ParseFrequency(const std::string& Text, TFrequencyUnit Unit, int64_t& Hz);

// The unit a typed letter switches to: h, k, m, g in either case. False for any other key.
bool UnitOfLetter(char Key, TFrequencyUnit& Unit);

// The unit a typed number too large for Max is re-read in: the next smaller one; Hz and the
// undefined unit (whose digits are hertz already) stay.
TFrequencyUnit SmallerUnit(TFrequencyUnit Unit);

// Moves the digits finer than SmallFixedPoint from the end of Display into Small; returns False
// (and changes nothing) when the small digits do not apply: FixedPoint fpNone, or
// SmallFixedPoint not coarser than both fp1Hz and FixedPoint.
bool SplitSmallDigits(TFixedPoint FixedPoint, TFixedPoint SmallFixedPoint, std::string& Display,
                      std::string& Small);

// f with its unit, chosen at 1500 of each unit: "1499 Hz", "1.5 kHz", "-2 kHz", "1.5 GHz".
std::string Freq2str(int64_t f);
