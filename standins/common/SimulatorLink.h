#pragma once
// The radio stand-in's private entries through which the demodulator stand-in shares the
// simulated receiver: the signal generator and the spectrum the receiver sees.

#include "K727MakerApi.h"

namespace standin {

inline constexpr const char* kSetGeneratorEntry = "K7SimSetGenerator";
inline constexpr const char* kGetGeneratorEntry = "K7SimGetGenerator";
inline constexpr const char* kSpectrumEntry = "K7SimSpectrum";

using SetGeneratorFn = void(__stdcall*)(double levelDbm, int carrierOn);
using GetGeneratorFn = void(__stdcall*)(double* levelDbm, int* carrierOn);
// Fills `count` samples for the receiver with this serial (null or empty: the demonstration
// device) tuned to `tuned`, the carrier at `carrierBin`. Returns 0 for an unknown receiver.
using SpectrumFn = int(__stdcall*)(const char* serial, FrequencyWord tuned, int carrierBin,
                                   uint32_t blockNumber, float* samples, int count);

} // namespace standin
