// Blocks whose addresses fit in 32 bits: the receiver description's address fields are 32-bit
// words, so the 64-bit program keeps the block in the lowest 4 GB.
#pragma once

#include <cstddef>

// A zeroed block of `size` bytes below 4 GB; null when none is free.
void* AllocateBelow4GB(size_t size);
void FreeBelow4GB(void* block);
