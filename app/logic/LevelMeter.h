// One live raw reading (0 to 255) from one spectrum block of the demodulator: the window of the
// spectrum that the mode, bandwidth and shift select, its peak, the gain correction from the
// receiver's AGC word and level-calibration words, and the scaling to the raw range.
//
// The integer arithmetic is 32-bit and wraps in every build, so the 32-bit and the 64-bit
// program compute the same readings.
#pragma once

#include "K727MakerApi.h"

#include <cstdint>

// The plug-in's demodulation settings as it last reported them (span units for both widths).
struct SpectrumSelection {
    int32_t mode;
    int32_t bandwidth;
    int32_t shift;
};

// First and last sample index of the selected window, inclusive.
struct SampleWindow {
    uint32_t first;
    uint32_t last;
};

// The sample window of a block of `count` samples over `span`; false when the block gives no
// reading (no span, no samples, or an empty window).
bool SpectrumWindow(uint32_t span, uint32_t count, const SpectrumSelection& selection,
                    SampleWindow& window);

// The largest sample of the window, never below 1e-11 (a float; NaN samples never win).
float SpectrumPeak(const float* samples, const SampleWindow& window);

// The gain correction in tenths of a dB for AGC word `agcWord`.
double GainTerm(int32_t agcWord, const LevelCalibration& calibration);

// The raw reading of a peak: its level in dB corrected by the gain term, limited to -140..-20
// dBm and scaled to 0..255.
uint8_t RawFromPeak(float peak, int32_t agcWord, const LevelCalibration& calibration);

// The AGC word the demonstration device is measured with (it has no AGC of its own).
inline constexpr int32_t kDemoAgcWord = 800;
