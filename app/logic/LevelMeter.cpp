/*
 * Computes one raw reading from a spectrum block. WindowEdges places the selected band in span
 * units, and SampleIndex maps its edges to sample indices. SpectrumPeak takes the largest sample
 * in that window. RawFromPeak turns the peak into dBm, corrects it by GainTerm's AGC term and
 * scales it to 0..255.
 */
#include "LevelMeter.h"

#include <cmath>

namespace {

int32_t Signed(uint32_t v) {
    return static_cast<int32_t>(v);
}

// The window's edges in span units, before they are limited to the span.
void WindowEdges(uint32_t span, const SpectrumSelection& s, uint32_t& lo, uint32_t& hi) {
    const uint32_t bandwidth = static_cast<uint32_t>(s.bandwidth);
    if (s.mode == 4)
        lo = (span >> 1) - bandwidth; // the band just below the centre
    else if (s.mode == 5)
        lo = span >> 1; // the band just above the centre
    else
        lo = (span - bandwidth) >> 1; // a band centred on the middle
    lo += static_cast<uint32_t>(s.shift);
    hi = lo + bandwidth;
    // A shift or a below-centre band can wrap lo past zero; read as signed it is then clamped to
    // 0, after hi was taken from the unclamped value: span 1000, mode 4, bandwidth 600 gives lo 0,
    // hi 500.
    if (Signed(lo) < 0) lo = 0;
    if (hi > span) hi = span;
}

uint32_t SampleIndex(uint32_t edge, uint32_t span, uint32_t count) {
    uint32_t index = (edge * count) / span; // the product keeps its low 32 bits
    if (Signed(index) < 0) index = 0;
    if (index >= count) index = count - 1;
    return index;
}

} // namespace

bool SpectrumWindow(uint32_t span, uint32_t count, const SpectrumSelection& selection,
                    SampleWindow& window) {
    // A zero span would divide by zero in SampleIndex, and a zero count would make count - 1 wrap.
    if (span == 0 || count == 0) return false;
    uint32_t lo, hi;
    WindowEdges(span, selection, lo, hi);
    window.first = SampleIndex(lo, span, count);
    window.last = SampleIndex(hi, span, count);
    return Signed(window.last) >= Signed(window.first);
}

float SpectrumPeak(const float* samples, const SampleWindow& window) {
    float peak = 1e-11f;
    for (uint32_t i = window.first; i <= window.last; ++i)
        if (samples[i] > peak) peak = samples[i];
    return peak;
}

double GainTerm(int32_t m, const LevelCalibration& c) {
    const int32_t upper = c.agcUpper, knee = c.agcKnee, lower = c.agcLower;
    // The pieces meet at the knee at upperGain - 50. Above it the term rises linearly by 50 to
    // upperGain at agcUpper; below it a truncated share of lowerGain + 380 is added, reaching the
    // full amount at agcLower.
    if (m >= upper) return c.upperGain;
    if (m >= knee)
        return static_cast<double>(m - knee) * 50.0 / (upper - knee) + (c.upperGain - 50);
    const double share = 1.0 - static_cast<double>(m - lower) / (knee - lower);
    return std::trunc(share * (c.lowerGain + 380)) + c.upperGain - 50;
}

uint8_t RawFromPeak(float peak, int32_t agcWord, const LevelCalibration& calibration) {
    const double level = 10.0 * std::log10(static_cast<double>(peak));
    double dbm = level - std::floor(GainTerm(agcWord, calibration) + 0.5) * 0.1;
    if (dbm < -140.0)
        dbm = -140.0;
    else if (dbm > -20.0)
        dbm = -20.0;
    // The tenths are rounded half up before use: peak 1e-6 (-60 dB) with term 175 gives -77.5 dBm,
    // and 62.5 x 255 / 120 = 132.8 truncates to 132.
    return static_cast<uint8_t>(static_cast<int32_t>((dbm + 140.0) * 255.0 * (1.0 / 120.0)));
}
