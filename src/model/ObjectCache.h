#pragma once
// The view's object cache: the bytes that loaded objects hold, and the least-recently-used unloading
// that keeps them below the capacity. The view owns one and answers its owner calls with it.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TEarthObjectStore;

// A loaded object that may be unloaded, as a store reports it.
struct TEarthCacheItem {
    int64_t Stamp;
    int64_t Size;
    TEarthObjectStore* Store;
    int32_t Index;
};

class TEarthObjectCache {
public:
    // Kilobytes; 0 or less: unlimited.
    int32_t CacheCapacity() const { return FCapacity; }
    void SetCacheCapacity(int32_t Value) { FCapacity = Value; }
    int64_t CacheUsed() const { return FUsed; }
    // The bytes it takes before it unloads any; unlimited, the most an int64 holds.
    int64_t Room() const { return FCapacity > 0 ? std::max<int64_t>(int64_t(FCapacity) * 1024 - FUsed, 0) : INT64_MAX; }

    // The view's object sources, in the order they were created.
    const std::vector<TEarthObjectStore*>& Stores() const { return FStores; }
    void AddStore(TEarthObjectStore* Store);
    void RemoveStore(TEarthObjectStore* Store);

    int64_t NextAccessStamp() { return ++FStamp; }
    // Past the capacity: OnReduceCacheMemory, then unloading down to 75 % of it. Negative Bytes only uncount.
    int64_t AddCacheUsage(int64_t Bytes);
    // Unloads the least recently used objects until less than Target bytes remain; answers the bytes left.
    int64_t ReduceCache(int64_t Target);
    // Counts the stores again, then reduces when needed (after every complete paint).
    void RecountCache();
    // The bytes of the objects unloaded since the last call.
    int64_t TakeUnloaded() { return std::exchange(FUnloaded, 0); }

    std::function<void()> OnReduceCacheMemory;

private:
    std::vector<TEarthObjectStore*> FStores;
    std::vector<TEarthCacheItem> FItems;  // kept between reductions to spare the allocation
    int64_t FUsed = 0;
    int64_t FStamp = 0;
    int64_t FUnloaded = 0;
    int32_t FCapacity = 10240;
};
