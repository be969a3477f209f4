#pragma once
// Counts the allocations made through operator new while a piece of code runs, for tests of paths that
// must not allocate. It replaces the global operator new: include it in one file of a test program only.
#include <cstdlib>
#include <new>

namespace allocation_counter {
inline bool Counting = false;
inline long Allocations = 0;
}  // namespace allocation_counter

void* operator new(std::size_t Size)
{
    if (allocation_counter::Counting) ++allocation_counter::Allocations;
    if (void* p = std::malloc(Size ? Size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* P) noexcept { std::free(P); }
void operator delete(void* P, std::size_t) noexcept { std::free(P); }

// The allocations Run makes.
template <typename TRun>
long AllocationsOf(TRun&& Run)
{
    allocation_counter::Allocations = 0;
    allocation_counter::Counting = true;
    Run();
    allocation_counter::Counting = false;
    return allocation_counter::Allocations;
}
