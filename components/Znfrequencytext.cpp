/*
 * Converts signed 64-bit hertz values to and from text for the frequency edit. It picks a display
 * unit, builds edit and painted texts, parses typed numbers back to hertz and maps key letters to
 * units. Units above hertz share one path, FormatInUnit, which takes a pattern from a table
 * indexed by unit and resolution. Hertz texts are made by integer conversion instead. A resolution
 * of fpNone falls back to a general floating-point text.
 */
#include "Znfrequencytext.h"

#include "SysUtils.h"

#include <cmath>

// Indexed by TFrequencyUnit, fuUndef last. Every entry is four characters wide, so the unit column
// keeps one width whichever unit shows.
const char* const UnitTexts[5] = {" Hz ", " kHz", " MHz", " GHz", "    "};

namespace {

// Decimal places of a unit relative to hertz (fuHz 0, fukHz 3, fuMHz 6, fuGHz 9).
int UnitScale(TFrequencyUnit Unit) {
    // Anything from fuGHz up gives 9, so fuUndef (4) is read as gigahertz here: fukHz gives 3, and
    // fuUndef gives 9 rather than 12.
    return Unit >= fuGHz ? 9 : 3 * Unit;
}

uint64_t Magnitude(int64_t v) {
    // Negates in unsigned arithmetic, so INT64_MIN gives 2^63 without signed overflow.
    return v < 0 ? 0 - static_cast<uint64_t>(v) : v;
}

// a x b, saturated at the largest unsigned 64-bit value.
uint64_t SaturatedProduct(uint64_t a, uint64_t b) {
    uint64_t p;
    // With saturation, a huge HzLimit makes the ChooseUnit thresholds UINT64_MAX, which lies above
    // every magnitude (at most 2^63), rather than wrapping to a small number.
    return __builtin_mul_overflow(a, b, &p) ? UINT64_MAX : p;
}

// Patterns by [unit kHz, MHz, GHz][resolution fp1Hz .. fp1kHz].
const char* const TextPatterns[3][4] = {
    {"0.000", "0.00#", "0.0##", "0.###"},
    {"0.000000", "0.00000#", "0.0000##", "0.000###"},
    {"0.000000000", "0.00000000#", "0.0000000##", "0.000000###"},
};
// Display patterns hold fixed digits only, so the text is rounded to the resolution. The text
// patterns above pad with zeros to the resolution and add the finer digits down to 1 Hz as
// optional '#'. For example, MHz at fp100Hz gives "0.0000" here and "0.0000##" for the edit.
const char* const DisplayPatterns[3][4] = {
    {"0.000", "0.00", "0.0", "0"},
    {"0.000000", "0.00000", "0.0000", "0.000"},
    {"0.000000000", "0.00000000", "0.0000000", "0.000000"},
};

// The general text of Value in a unit above hertz, from the floating-point quotient.
std::string GeneralText(int64_t Value, TFrequencyUnit Unit) {
    // Indexed by UnitScale / 3. fuUndef has scale 9, so it divides by 1e9.
    static const double divisors[] = {1.0, 1e3, 1e6, 1e9};
    // The double quotient is exact only up to 2^53 Hz; larger values may lose their last digits.
    return FloatToStr(static_cast<double>(Value) / divisors[UnitScale(Unit) / 3]);
}

std::string FormatInUnit(int64_t Value, TFrequencyUnit Unit, TFixedPoint FixedPoint,
                         const char* const (&Patterns)[3][4]) {
    // fpNone ignores the pattern tables and gives the general text.
    if (FixedPoint == fpNone) return GeneralText(Value, Unit);
    // The row is UnitScale / 3 - 1, so fuHz would give row -1; both callers handle fuHz first.
    // fuUndef lands on the GHz row. The column is FixedPoint - fp1Hz, so 0 to 3.
    return FormatFloat(Patterns[UnitScale(Unit) / 3 - 1][FixedPoint - fp1Hz], Value,
                       UnitScale(Unit));
}

} // namespace

// Example with HzLimit 1500 and Value -2000000: the magnitude is 2000000, which is not below 1500
// or 1500000 but is below 1500000000, so the unit is fuMHz.
TFrequencyUnit ChooseUnit(int64_t Value, TFrequencyUnit ShowUnit, int64_t HzLimit) {
    if (ShowUnit != fuUndef) return ShowUnit;
    const uint64_t a = Magnitude(Value);
    // HzLimit 0 or negative is treated as 1, so every nonzero value leaves hertz.
    const uint64_t limit = HzLimit < 1 ? 1 : HzLimit;
    if (a < limit) return fuHz;
    if (a < SaturatedProduct(limit, 1000)) return fukHz;
    if (a < SaturatedProduct(limit, 1000000)) return fuMHz;
    return fuGHz;
}

std::string FrequencyEditText(int64_t Value, TFrequencyUnit Unit, TFixedPoint FixedPoint) {
    // Hertz shows every digit whatever the resolution.
    if (Unit == fuHz) return IntToStr(Value);
    return FormatInUnit(Value, Unit, FixedPoint, TextPatterns);
}

std::string FrequencyDisplayText(int64_t Value, TFrequencyUnit Unit, TFixedPoint FixedPoint) {
    if (Unit == fuHz) {
        // Indexed by FixedPoint: fpNone and fp1Hz keep every digit. Division truncates toward
        // zero, so with fp100Hz 1234 becomes 1200 and -1234 becomes -1200.
        static const int64_t cuts[] = {1, 1, 10, 100, 1000};
        const int64_t cut = cuts[FixedPoint];
        return IntToStr(Value / cut * cut);
    }
    return FormatInUnit(Value, Unit, FixedPoint, DisplayPatterns);
}

bool ParseFrequency(const std::string& Text, TFrequencyUnit Unit, int64_t& Hz) {
    double number;
    if (!TryStrToFloat(Text, number)) return false;
    // Indexed by Unit; the last entry makes fuUndef read plain hertz.
    static const double factors[] = {1.0, 1e3, 1e6, 1e9, 1.0};
    // Rounds to nearest, halves to even (the default rounding mode).
    const double hertz = std::nearbyint(number * factors[Unit]);
    // The signed 64-bit range is [-2^63, 2^63); both bounds are exact doubles.
    if (!(hertz >= -0x1p63 && hertz < 0x1p63)) return false;
    // NaN and infinities fail the range test above, since every comparison with NaN is false. Such
    // input returns false before this conversion, and Hz stays unchanged on every false return.
    Hz = static_cast<int64_t>(hertz);
    return true;
}

// On false, Unit is left as it was.
bool UnitOfLetter(char Key, TFrequencyUnit& Unit) {
    switch (Key) {
    case 'h':
    case 'H':
        Unit = fuHz;
        return true;
    case 'k':
    case 'K':
        Unit = fukHz;
        return true;
    case 'm':
    case 'M':
        Unit = fuMHz;
        return true;
    case 'g':
    case 'G':
        Unit = fuGHz;
        return true;
    default:
        return false;
    }
}

TFrequencyUnit SmallerUnit(TFrequencyUnit Unit) {
    // Relies on the enum order fuHz..fuGHz: fuMHz becomes fukHz.
    return Unit == fuHz || Unit == fuUndef ? Unit : static_cast<TFrequencyUnit>(Unit - 1);
}

// Example with FixedPoint fp1Hz, SmallFixedPoint fp100Hz and Display "1.234567": n is 2 and keep
// is 6, so Display becomes "1.2345" and Small becomes "67".
bool SplitSmallDigits(TFixedPoint FixedPoint, TFixedPoint SmallFixedPoint, std::string& Display,
                      std::string& Small) {
    if (FixedPoint == fpNone || SmallFixedPoint <= fp1Hz || SmallFixedPoint <= FixedPoint)
        return false;
    const size_t n = SmallFixedPoint - FixedPoint;
    // A Display of n or fewer characters moves whole into Small, leaving Display empty.
    const size_t keep = Display.size() < n + 1 ? 0 : Display.size() - n;
    Small = Display.substr(keep);
    Display.erase(keep);
    return true;
}

// The thresholds are compared on the magnitude and GeneralText keeps the sign: -2500000 has
// magnitude 2500000, below 1500000000, so it gives FloatToStr(-2.5) followed by " MHz".
std::string Freq2str(int64_t f) {
    const uint64_t a = Magnitude(f);
    if (a < 1500) return GeneralText(f, fuHz) + " Hz";
    if (a < 1500000) return GeneralText(f, fukHz) + " kHz";
    if (a < 1500000000) return GeneralText(f, fuMHz) + " MHz";
    return GeneralText(f, fuGHz) + " GHz";
}
