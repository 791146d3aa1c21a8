#pragma once
// Checks a receiver description (PluginRadioInfo) field by field: against what the host must
// build for a receiver, or, after the plug-in handed the host a block of its own, against that
// block with its address fields re-based onto the host's copy.

#include "K727MakerApi.h"

#include <array>
#include <string>
#include <vector>

namespace standin {

struct RadioInfoExpectation {
    std::array<uint8_t, kPluginRadioInfoSize> bytes{}; // every byte but the address fields
    std::array<uint64_t, 13> addresses{};              // as kPluginRadioInfoAddressOffsets
    bool knowsReceiver = true; // false: device, serial and range are not checked
};

// What the host writes for `receiver` (null: unknown) into a block at `base`.
RadioInfoExpectation HostBuiltRadioInfo(const RadioDescriptor* receiver, uint64_t base);

// The host's copy, at `copyBase`, of the `size` bytes of `sent` that lay at `sentBase`: the same
// bytes, each address field as RebasedRadioInfoAddress has it (moved when it points into the
// sent bytes, else kept).
RadioInfoExpectation RebasedCopy(const uint8_t* sent, size_t size, uint64_t sentBase,
                                 uint64_t copyBase);

// "field: actual, expected expected" for every field within the first `size` bytes that differs.
std::vector<std::string> RadioInfoMismatches(const uint8_t* actual, size_t size,
                                             const RadioInfoExpectation& expected);

} // namespace standin
