// The receiver description handed to the demodulator plug-in (PluginRadioInfo): building it
// from the receiver's RadioDescriptor, and taking over a replacement block from the plug-in.
#pragma once

#include "K727MakerApi.h"

#include <cstddef>
#include <cstdint>

// Fills `info` (720 bytes, zeroed here) for the receiver `d`; `blockAddress` is the address at
// which `info` lies, from which the range and mode table addresses are made.
void FillPluginRadioInfo(PluginRadioInfo& info, const RadioDescriptor& d, uint32_t blockAddress);

// The largest replacement block taken from the plug-in.
inline constexpr size_t kRadioInfoReplacementLimit = 64 * 1024;

// A replacement block is taken only when it exists and holds 720 to 64 KiB bytes.
bool RadioInfoReplacementAcceptable(const void* block, intptr_t size);

// After a block of `size` bytes at `oldBase` was copied to `newBase`: every non-zero address
// field of the copy that points inside the old block is moved by the same distance, so it points
// at the same place in the copy. Other values (0, or addresses elsewhere) are kept.
void RebaseRadioInfo(unsigned char* copy, size_t size, uint64_t oldBase, uint32_t newBase);
