#pragma once
// The simulated receiver's physics: a signal generator feeds a carrier of known level into a
// receiver whose AGC follows the level and whose spectrum shows the carrier with a deliberate,
// smooth reading error that a calibration table corrects. Nothing reaches a receiver that is
// powered off; a carrier outside the receiver's span leaves only the noise floor.

#include "K727MakerApi.h"

#include <cstdint>

namespace standin {

inline constexpr uint16_t kDemoAgcWord = 800; // the demonstration device's AGC never moves
inline constexpr double kNoiseFloorDbm = -135.0;
inline constexpr double kNoiseJitterDb = 1.5;
inline constexpr double kCarrierJitterDb = 0.12; // a quarter of a raw step of levelbench's reading
inline constexpr uint32_t kReceiverSpanHz = 12000; // what the receiver passes to the demodulator

// What one receiver takes in from the generator.
struct Reception {
    bool powered = false;
    bool carrier = false;  // the carrier is on and within the receiver's span
    double inputDbm = 0;   // the carrier's level at the input, after the attenuator
    double carrierHz = 0;  // the carrier's frequency
    double offsetHz = 0;   // carrier minus tuning
    bool following = true; // the generator follows the tuning: the carrier sits mid-passband
};

struct Generator {
    double levelDbm;
    bool on;
    bool following;     // tuned to whatever the receiver is tuned to
    double frequencyHz; // when not following
};

Reception ReceptionOf(const Generator& g, bool powered, double tunedHz, int attenuationDb);

// The receiver's true gain in tenths of a dB at an AGC word, rounded half up to whole tenths, on
// the curve its level-calibration words describe (LevelCalibrationOf: the default curve when the
// words are implausible).
int GainTenths(const LevelCalibration& curve, uint16_t agcWord);

// The AGC word the receiver settles on: full gain without a carrier.
uint16_t AgcWordFor(const LevelCalibration& curve, const Reception& r);

// The deliberate error of receiver `receiverIndex`'s reading, in dB: a shared curve and a small
// frequency ripple of the receiver's own.
double DesignedErrorDb(double frequencyHz, double levelDbm, int receiverIndex);

// The raw signal strength 0..255 the receiver reports beside its AGC word.
int RawSignalStrength(const Reception& r);

// The sample the carrier falls on: mid-passband when the generator follows the tuning, else by
// its offset from the middle of the span; -1 outside the samples.
int CarrierBin(const Reception& r, uint32_t spanHz, int passbandBin, int count);

struct SpectrumScene {
    LevelCalibration curve;
    uint16_t agcWord;
    Reception reception;
    int receiverIndex;
    int carrierBin;
    uint32_t blockNumber; // seeds the jitter
};

// Linear power samples: the carrier at its bin, the jittered noise floor elsewhere; silence
// (zeros) while the receiver is powered off.
void RenderSpectrum(const SpectrumScene& scene, float* samples, int count);

} // namespace standin
