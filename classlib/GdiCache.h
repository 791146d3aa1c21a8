// GdiCache: fonts, brushes and pens shared by their attributes. A control that switches among
// a few colours and fonts on every paint then makes GDI objects only on its first paint: a
// handle no object uses any more is kept among the most recently released ones and handed out
// again for the same attributes. Looking up and giving back allocate nothing.
#pragma once

#include <array>
#include <cstring>
#include <functional>

#include <windows.h>

namespace GdiCache {

// A kind tag and the bytes of everything a GDI object is made from.
struct TKey {
    std::array<unsigned char, 64> Bytes{};
    template <class T> static TKey Of(char kind, const T& attributes) {
        static_assert(sizeof(T) < sizeof(Bytes));
        TKey key;
        key.Bytes[0] = static_cast<unsigned char>(kind);
        std::memcpy(key.Bytes.data() + 1, &attributes, sizeof attributes);
        return key;
    }
    bool operator==(const TKey&) const = default;
};

// The handle for these attributes, made by `create` when none is kept. Every Acquire is paired
// with one Release.
HGDIOBJ Acquire(const TKey& key, const std::function<HGDIOBJ()>& create);
// Gives a handle back; handles the cache never gave out (stock objects) are ignored.
void Release(HGDIOBJ handle);

// Unused handles kept for reuse, at most; the one released longest ago goes first.
constexpr size_t kSpareHandles = 64;

} // namespace GdiCache
