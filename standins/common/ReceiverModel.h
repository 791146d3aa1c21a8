#pragma once
// The simulated receiver's physics: a signal generator feeds a carrier of known level into a
// receiver whose AGC follows the level and whose spectrum shows the carrier with a deliberate,
// smooth reading error that a calibration table corrects.

#include "K727MakerApi.h"

#include <cstdint>

namespace standin {

inline constexpr uint16_t kDemoAgcWord = 800; // the demonstration device's AGC never moves
inline constexpr double kNoiseFloorDbm = -135.0;
inline constexpr double kNoiseJitterDb = 1.5;

// The receiver's true gain in tenths of a dB at an AGC word, rounded half up to whole tenths, on
// the curve its level-calibration words describe (LevelCalibrationOf: the default curve when the
// words are implausible).
int GainTenths(const LevelCalibration& curve, uint16_t agcWord);

// The AGC word the receiver settles on for a carrier of this level (none when off).
uint16_t AgcWordFor(const LevelCalibration& curve, double levelDbm, bool carrierOn);

// The deliberate error of the receiver's reading, in dB.
double DesignedErrorDb(double frequencyHz, double levelDbm);

// The raw signal strength 0..255 the receiver reports beside its AGC word.
int RawSignalStrength(double levelDbm, bool carrierOn);

struct SpectrumScene {
    LevelCalibration curve;
    uint16_t agcWord;
    double frequencyHz;
    double generatorDbm;
    bool carrierOn;
    int carrierBin;
    uint32_t blockNumber; // seeds the noise jitter
};

// Linear power samples: the carrier at its bin, the jittered noise floor elsewhere.
void RenderSpectrum(const SpectrumScene& scene, float* samples, int count);

} // namespace standin
