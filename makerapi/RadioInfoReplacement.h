#pragma once
// How a host takes over the receiver description that the plug-in hands it with
// ZPX_MSG_SET_RADIO_INFO (p2 the size, p3 the block): which sizes it takes, and where each
// address field of its copy points. levelbench's host follows this rule, and the plug-in
// stand-in checks the host's copy against it.

#include "K727MakerApi.h"

#include <cstdint>

// The shortest block taken: it holds all thirteen address fields (the last one at 384).
inline constexpr int64_t kRadioInfoReplacementMinimum = 388;
// The copy lies below 4 GB, where its 32-bit address fields can point at it; a block of 4 GB or
// more can never be allocated there.
inline constexpr int64_t kRadioInfoReplacementBound = int64_t(1) << 32;

// A block of `size` bytes (p2 as a signed number) is taken when it holds every address field and
// could be allocated below 4 GB. The host refuses any other, and one it fails to allocate, and
// keeps its block.
constexpr bool RadioInfoReplacementSizeTaken(int64_t size) {
    return size >= kRadioInfoReplacementMinimum && size < kRadioInfoReplacementBound;
}

// An address field of the copy, made at `newBase`, of the `size` bytes at `oldBase`. A field that
// points into those bytes points at the same place in the copy. 0 stays 0, and an address
// outside them (data of the plug-in's that the copy does not hold, such as a table just past a
// short block) is kept as it is: moved by the copy's distance it would point at nothing.
constexpr uint32_t RebasedRadioInfoAddress(uint32_t field, uint64_t oldBase, uint64_t size,
                                           uint32_t newBase) {
    if (field == 0 || field < oldBase || field - oldBase >= size) return field;
    return uint32_t(field - oldBase + newBase);
}
