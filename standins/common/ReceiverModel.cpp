/*
 * Models what a simulated receiver sees of a signal generator. ReceptionOf turns the generator,
 * power, tuning and attenuator into a Reception, and AgcWordFor, RawSignalStrength and CarrierBin
 * derive the receiver's readings from it. RenderSpectrum draws linear power samples for a
 * SpectrumScene built from those results, using the gain that GainTenths reads off the calibration
 * curve at the scene's AGC word. Noise and carrier jitter depend only on the block number and the
 * bin, so a given scene and block always render the same samples.
 */
#include "ReceiverModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace standin {

Reception ReceptionOf(const Generator& g, bool powered, double tunedHz, int attenuationDb) {
    Reception r;
    r.powered = powered;
    r.following = g.following;
    // A following generator sits exactly on the tuning, so its offset is 0 and it counts as inside
    // the span whenever it is on.
    r.carrierHz = g.following ? tunedHz : g.frequencyHz;
    r.offsetHz = r.carrierHz - tunedHz;
    // For example, -73 dBm through a 10 dB attenuator reaches the input as -83 dBm.
    r.inputDbm = g.levelDbm - attenuationDb;
    // The span is centred on the tuning: with 12000 Hz, the carrier counts while its offset lies
    // within ±6000 Hz inclusive.
    r.carrier = powered && g.on && std::abs(r.offsetHz) <= kReceiverSpanHz / 2.0;
    return r;
}

int GainTenths(const LevelCalibration& c, uint16_t agcWord) {
    const int m = agcWord;
    double t;
    // The curve has three pieces: flat at upperGain from agcUpper up; a 50-tenth linear rise to
    // upperGain between knee and upper; linear again below the knee. With the demo words (860,
    // 760, 540, -845, 705), word 810 gives 50*50/100 + 655 = 680 tenths.
    if (m >= c.agcUpper) {
        t = c.upperGain;
    } else if (m >= c.agcKnee) {
        t = double(m - c.agcKnee) * 50 / (c.agcUpper - c.agcKnee) + (c.upperGain - 50);
    } else {
        // share is 0 at the knee and 1 at agcLower, so the gain runs from upperGain-50 toward
        // upperGain-50+lowerGain+380: 655 at 760 and 190 at 540 with the demo words.
        const double share = 1.0 - double(m - c.agcLower) / (c.agcKnee - c.agcLower);
        t = std::trunc(share * (c.lowerGain + 380)) + c.upperGain - 50;
    }
    // Rounds half up, so 680.5 becomes 681 and -0.5 becomes 0.
    return static_cast<int>(std::floor(t + 0.5));
}

uint16_t AgcWordFor(const LevelCalibration& c, const Reception& r) {
    // Full gain up to -100 dBm; above it the word falls linearly, reaching 150 below agcLower at
    // -20 dBm, which holds the spectrum near -30 dB.
    const double full = c.agcUpper + 30;
    // With no carrier or a weak one, the word stays at agcUpper+30, which GainTenths reads as flat
    // upperGain.
    if (!r.carrier || r.inputDbm <= -100.0) return static_cast<uint16_t>(full);
    const double atTop = c.agcLower - 150;
    // With the demo words, full is 890 and atTop is 390, so -60 dBm gives 890 - 40*500/80 = 640.
    const double word = full - (r.inputDbm + 100.0) * (full - atTop) / 80.0;
    // Above -20 dBm the line keeps falling past atTop; the clamp stops the word from wrapping
    // around in uint16_t.
    return static_cast<uint16_t>(std::clamp(std::lround(word), 0L, 65535L));
}

double DesignedErrorDb(double frequencyHz, double levelDbm, int receiverIndex) {
    constexpr double pi = std::numbers::pi;
    // The result is the sum of four smooth terms: a ±1.5 dB ripple around +1 dB with a 20 MHz
    // period; a slope of 0.02 dB per dB that is zero at -80 dBm; compression that is 0 up to -40
    // dBm and -3 dB at -20 dBm; and a ±0.5 dB ripple with a 7 MHz period, phase-shifted by the
    // receiver index.
    const double rippleDb = 1.0 + 1.5 * std::sin(2 * pi * frequencyHz / 20e6);
    const double slopeDb = 0.02 * (levelDbm + 80.0);
    const double over = std::max(0.0, (levelDbm + 40.0) / 20.0);
    const double compressionDb = -3.0 * over * over;
    const double unitDb = 0.5 * std::sin(2 * pi * frequencyHz / 7e6 + receiverIndex);
    return rippleDb + slopeDb + compressionDb + unitDb;
}

int RawSignalStrength(const Reception& r) {
    if (!r.powered) return 0;
    // A powered receiver never reads below the noise floor, even with the carrier off.
    const double level = r.carrier ? std::max(r.inputDbm, kNoiseFloorDbm) : kNoiseFloorDbm;
    // Maps -140..-20 dBm linearly onto 0..255 and truncates: the -135 dBm floor gives 10, and -73
    // dBm gives 142.
    return static_cast<int>(std::clamp((level + 140.0) * 255.0 / 120.0, 0.0, 255.0));
}

int CarrierBin(const Reception& r, uint32_t spanHz, int passbandBin, int count) {
    if (r.following) return passbandBin;
    // A zero span would divide by zero, so it places the carrier nowhere.
    if (spanHz == 0) return -1;
    // Bins count from the span's lower edge: a 12000 Hz span over 512 bins puts an offset of +1000
    // Hz at floor(7000*512/12000) = 298.
    const double bin = std::floor((r.offsetHz + spanHz / 2.0) * count / spanHz);
    return bin >= 0 && bin < count ? int(bin) : -1;
}

namespace {

// Deterministic jitter in [-1, 1) from the block number and the bin.
double Jitter(uint32_t block, int bin) {
    // The block goes in the high 32 bits and the bin in the low, so each pair gives a distinct
    // input to the mixing steps.
    uint64_t x = (uint64_t(block) << 32) ^ uint32_t(bin) ^ 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    // The top 53 bits divided by 2^52 fall in [0, 2), so subtracting 1 gives [-1, 1).
    return double(x >> 11) / double(1ull << 52) - 1.0;
}

float PowerOf(double db) {
    // Converts dB to linear power, so -30 dB becomes 0.001.
    return static_cast<float>(std::pow(10.0, db / 10.0));
}

} // namespace

void RenderSpectrum(const SpectrumScene& s, float* samples, int count) {
    if (!s.reception.powered) {
        std::fill(samples, samples + count, 0.0f);
        return;
    }
    // The same gain lifts noise and carrier alike; tenths become dB, so 705 gives 70.5 dB.
    const double gainDb = GainTenths(s.curve, s.agcWord) * 0.1;
    for (int i = 0; i < count; ++i)
        samples[i] = PowerOf(kNoiseFloorDbm + kNoiseJitterDb * Jitter(s.blockNumber, i) + gainDb);
    if (s.reception.carrier && s.carrierBin >= 0 && s.carrierBin < count) {
        const Reception& r = s.reception;
        const double reading = r.inputDbm +
                               DesignedErrorDb(r.carrierHz, r.inputDbm, s.receiverIndex) +
                               kCarrierJitterDb * Jitter(~s.blockNumber, count);
        // Taking the max means the carrier never draws lower than the noise already in its bin.
        samples[s.carrierBin] = std::max(samples[s.carrierBin], PowerOf(reading + gainDb));
    }
}

} // namespace standin
