// The receiver description handed to the demodulator plug-in (PluginRadioInfo): building it
// from the receiver's RadioDescriptor, and taking over a replacement block from the plug-in.
#pragma once

#include "K727MakerApi.h"
#include "RadioInfoReplacement.h"

#include <cstddef>
#include <cstdint>

// Fills `info` (720 bytes, zeroed here) for the receiver `d`; `blockAddress` is the address at
// which `info` lies, from which the range and mode table addresses are made.
void FillPluginRadioInfo(PluginRadioInfo& info, const RadioDescriptor& d, uint32_t blockAddress);

// A replacement block is taken only when it exists and its size passes
// RadioInfoReplacementSizeTaken (388 bytes up to what fits below 4 GB; no other limit).
bool RadioInfoReplacementAcceptable(const void* block, intptr_t size);

// After a block of `size` bytes at `oldBase` was copied to `newBase`: each address field of the
// copy as RebasedRadioInfoAddress has it (moved when it points into the old block, else kept).
void RebaseRadioInfo(unsigned char* copy, size_t size, uint64_t oldBase, uint32_t newBase);
