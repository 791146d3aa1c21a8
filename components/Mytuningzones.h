// The tuning pad's arithmetic: the layout of ruler, pad, readout strip and the fourteen bars, the
// step zones of the pad and their ruler ticks, the steps of pad and bars, and the readout text
// and its place.
#pragma once

#include <array>
#include <string>

constexpr int PadZoneCount = 15;
constexpr int BarCount = 14;

// Hertz by zone of the pad, and by bar.
extern const std::array<int, PadZoneCount> PadSteps;
extern const std::array<int, BarCount> BarSteps;

// Zones whose ticks are long and labelled on the ruler (+1, +10, +50 kHz).
bool IsLabelledZone(int Zone);

struct TPadBox {
    int Left, Top, Width, Height;
    bool operator==(const TPadBox&) const = default;
};

struct TPadLayout {
    TPadBox Ruler, Pad, Readout;
    std::array<TPadBox, BarCount> Bars;
};

// The layout of a Width x Height pad whose font is FontHeight high. No size is negative: a pad or
// a bar with no room is 0 high (or wide).
TPadLayout PadLayout(int Width, int Height, int FontHeight);

// The half-width of the zone scale: a multiple of 15 that fits half the width.
int ScaleHalfWidth(int Width);

// Distance of zone i's ticks from the centre.
int ZoneOffset(int Zone, int HalfWidth);

// The step at x of a pad Width wide with the given scale half-width: 0 at the centre, the
// nearest zone's step (negative left of the centre), negated again when Reverse. A scale of no
// width puts every position off the centre in the coarsest zone.
int PadStep(int X, int Width, int HalfWidth, bool Reverse);

// The Tag of the pad's image, and of bar 0 (bar i has FirstBarTag + i).
constexpr int PadTag = 1;
constexpr int FirstBarTag = 100;

// The bar whose image has this Tag, or -1 for an image that is no bar (the pad, ruler, strip).
int BarOfTag(int Tag);

// The step of bar i, negated when Reverse.
int BarStep(int Bar, bool Reverse);

// The readout: the step with its unit, "+" in front unless it begins with "-".
std::string ReadoutText(int Step);

// The x at which a readout text TextWidth wide goes, WidePlus being the width it has with a "+"
// as its first character, for the point P (cursor or bar centre) on a strip Width wide: centred
// on P as the "+" text would be, kept inside the strip (the right edge prevails), with the text's
// right end where the "+" text's would be.
int ReadoutLeft(int P, int TextWidth, int WidePlus, int Width);
