/*
 * Tracks the bytes loaded objects hold across the view's stores and unloads the oldest-stamped
 * ones once usage passes the capacity. Stores report their unloadable objects through
 * CollectCached, and ReduceCache unloads them in stamp order.
 */
#include "model/ObjectCache.h"

#include <algorithm>

#include "model/EarthObjectStore.h"

void TEarthObjectCache::AddStore(TEarthObjectStore* Store)
{
    // Adding a store twice keeps one entry.
    if (std::find(FStores.begin(), FStores.end(), Store) == FStores.end()) FStores.push_back(Store);
}

void TEarthObjectCache::RemoveStore(TEarthObjectStore* Store)
{
    FStores.erase(std::remove(FStores.begin(), FStores.end(), Store), FStores.end());
}

int64_t TEarthObjectCache::AddCacheUsage(int64_t Bytes)
{
    FUsed += Bytes;
    const int64_t capacity = int64_t(FCapacity) * 1024;
    // Uncounting happens while objects unload, reductions among them: it never starts one.
    if (Bytes >= 0 && FCapacity > 0 && FUsed > capacity) {
        if (OnReduceCacheMemory) OnReduceCacheMemory();
        // Example: the default 10240 KB is 10485760 bytes; passing it unloads until fewer than
        // 7864320 bytes remain.
        FUsed = ReduceCache(capacity - capacity * 25 / 100);
    }
    return FUsed;
}

int64_t TEarthObjectCache::ReduceCache(int64_t Target)
{
    FItems.clear();
    int64_t total = 0;
    for (const TEarthObjectStore* store : FStores) total += store->CollectCached(&FItems);
    std::sort(FItems.begin(), FItems.end(),
              [](const TEarthCacheItem& A, const TEarthCacheItem& B) { return A.Stamp < B.Stamp; });
    for (const TEarthCacheItem& item : FItems) {
        // Stops as soon as the total falls below Target.
        if (total < Target) break;
        item.Store->UnloadObject(item.Index);
        total -= item.Size;
        FUnloaded += item.Size;
    }
    FItems.clear();
    return total;
}

void TEarthObjectCache::RecountCache()
{
    FUsed = 0;
    for (const TEarthObjectStore* store : FStores) FUsed += store->CollectCached(nullptr);
    // Zero bytes runs the capacity check against the fresh count.
    AddCacheUsage(0);
}
