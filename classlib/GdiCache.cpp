/*
 * Keeps a process-wide map from attribute keys to GDI handles with use counts, plus a reverse map
 * from handle to key, so Release needs only the handle. Acquire hands out a kept handle or makes
 * one. Release counts down and stamps an entry with a logical clock when its users reach zero.
 * Spares counts the entries nobody uses; once it passes kSpareHandles, the one released longest
 * ago is deleted. One mutex guards both maps and the counters.
 */
#include "GdiCache.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace GdiCache {
namespace {

struct TKeyHash {
    size_t operator()(const TKey& key) const {
        // Hashes all 64 bytes, including the zeroed padding after the attributes.
        uint64_t h = 1469598103934665603ull; // FNV-1a
        for (unsigned char b : key.Bytes)
            h = (h ^ b) * 1099511628211ull;
        return size_t(h);
    }
};

struct TEntry {
    HGDIOBJ Handle = nullptr;
    int Users = 0;
    // A tick of the cache's own counter, not a time.
    uint64_t ReleasedAt = 0; // when Users last fell to 0
};

struct TCache {
    std::mutex Lock;
    std::unordered_map<TKey, TEntry, TKeyHash> ByKey;
    std::unordered_map<HGDIOBJ, TKey> ByHandle;
    uint64_t Clock = 0;
    size_t Spares = 0;

    // Deletes the unused handle released longest ago.
    void DropOldestSpare() {
        // A linear scan over every entry. It runs only when Release pushes Spares past the limit.
        auto oldest = ByKey.end();
        for (auto it = ByKey.begin(); it != ByKey.end(); ++it)
            if (it->second.Users == 0 &&
                (oldest == ByKey.end() || it->second.ReleasedAt < oldest->second.ReleasedAt))
                oldest = it;
        if (oldest == ByKey.end()) return;
        DeleteObject(oldest->second.Handle);
        ByHandle.erase(oldest->second.Handle);
        ByKey.erase(oldest);
        --Spares;
    }
};

// Never destroyed: fonts and brushes of static objects may give their handles back at exit.
TCache& Cache() {
    // Allocated and never freed, so Release still finds the cache during static destruction.
    static TCache* cache = new TCache;
    return *cache;
}

} // namespace

HGDIOBJ Acquire(const TKey& key, const std::function<HGDIOBJ()>& create) {
    TCache& c = Cache();
    std::lock_guard<std::mutex> guard(c.Lock);
    if (auto it = c.ByKey.find(key); it != c.ByKey.end()) {
        // An entry that was spare leaves the spare count when it gets its first user again.
        if (it->second.Users++ == 0) --c.Spares;
        return it->second.Handle;
    }
    HGDIOBJ handle = create();
    // A failed create caches nothing and hands the null on to the caller; Release ignores null.
    if (!handle) return nullptr;
    c.ByKey.emplace(key, TEntry{handle, 1, 0});
    c.ByHandle.emplace(handle, key);
    return handle;
}

void Release(HGDIOBJ handle) {
    if (!handle) return;
    TCache& c = Cache();
    std::lock_guard<std::mutex> guard(c.Lock);
    auto h = c.ByHandle.find(handle);
    if (h == c.ByHandle.end()) return;
    // Both maps gain and lose an entry together, so a handle found in ByHandle always has its
    // ByKey entry.
    TEntry& e = c.ByKey.find(h->second)->second;
    if (--e.Users > 0) return;
    e.ReleasedAt = ++c.Clock;
    // With a limit of 64, the 65th spare deletes the entry with the smallest ReleasedAt. The
    // handle just released has the newest stamp, so it stays.
    if (++c.Spares > kSpareHandles) c.DropOldestSpare();
}

} // namespace GdiCache
