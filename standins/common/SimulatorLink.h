#pragma once
// The radio stand-in's private entries through which the demodulator stand-in shares the
// simulated receiver: the signal generator, the receiver that is open, and the spectrum it sees.

#include "K727MakerApi.h"

namespace standin {

inline constexpr const char* kSetGeneratorEntry = "K7SimSetGenerator";
inline constexpr const char* kGetGeneratorEntry = "K7SimGetGenerator";
inline constexpr const char* kOpenReceiverEntry = "K7SimOpenReceiver";
inline constexpr const char* kSpectrumEntry = "K7SimSpectrum";

struct SpectrumRequest {
    uint32_t spanHz;
    int passbandBin; // the middle of the passband the demodulator selects
    uint32_t blockNumber;
    float* samples;
    int count;
};

using SetGeneratorFn = void(__stdcall*)(double levelDbm, int carrierOn);
using GetGeneratorFn = void(__stdcall*)(double* levelDbm, int* carrierOn);
// Describes the receiver opened last that is still open; 0 when none is open.
using OpenReceiverFn = int(__stdcall*)(RadioDescriptor* descriptor);
// Fills the samples with what that receiver sees: power, tuning, attenuator, generator. Returns
// 0 (the samples untouched) when no receiver is open.
using SpectrumFn = int(__stdcall*)(const SpectrumRequest* request);

} // namespace standin
