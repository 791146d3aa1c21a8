/*
 * Hands out committed read-write blocks whose addresses lie below 4 GB. In a 32-bit process any
 * VirtualAlloc block qualifies. In a 64-bit process, the code walks the regions upward and asks
 * for the block at a chosen free address under the limit.
 */
#include "Below4GB.h"

#include <windows.h>

#include <cstdint>

void* AllocateBelow4GB(size_t size) {
    if constexpr (sizeof(void*) == 4) {
        return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    } else {
        // Walk the address space from 64 KiB up to 4 GB for a free region large enough.
        const uintptr_t granularity = 0x10000, limit = 0x100000000ULL;
        uintptr_t address = granularity;
        MEMORY_BASIC_INFORMATION region;
        while (address + size <= limit &&
               VirtualQuery(reinterpret_cast<void*>(address), &region, sizeof region)) {
            const uintptr_t base = reinterpret_cast<uintptr_t>(region.BaseAddress);
            const uintptr_t end = base + region.RegionSize;
            // The address is always a multiple of 64 KiB, so a reservation there is allowed. If
            // VirtualAlloc still refuses, the walk goes on.
            if (region.State == MEM_FREE && end - address >= size) {
                void* block = VirtualAlloc(reinterpret_cast<void*>(address), size,
                                           MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
                if (block) return block;
            }
            // Rounds the region's end up to 64 KiB; an end of 0x7FFE1000 gives 0x7FFF0000. Because
            // the end lies above the address, every pass moves forward.
            address = (end + granularity - 1) & ~(granularity - 1);
        }
        return nullptr;
    }
}

void FreeBelow4GB(void* block) {
    // MEM_RELEASE needs size 0 and the block's base address; null is skipped.
    if (block) VirtualFree(block, 0, MEM_RELEASE);
}
