#pragma once
// A counted block of fixed-size items with a count of extra holders: point chains, their shared
// 3D caches and pointer lists live in these. A holder refers to a block by a pointer that may be null.
#include <cstdint>
#include <cstring>

struct TEarthDynArrayHeader {
    int32_t Count;
    int32_t ItemSize;
    int32_t Holders;
};
using TEarthDynArray = TEarthDynArrayHeader*;

// Bytes of the header before item 0.
constexpr int32_t DYN_ARRAY_HEADER_SIZE = 12;
// Items that hold one pointer each (the lists of objects, layers and presenters).
constexpr int32_t DYN_ARRAY_POINTER_SIZE = static_cast<int32_t>(sizeof(void*));

static_assert(sizeof(TEarthDynArrayHeader) == DYN_ARRAY_HEADER_SIZE);

// Sizes and counts that are negative or do not fit 32 bits raise EEarthException; so does an insert
// into no block or before index 0 (it would write over the header). A failed allocation raises
// std::bad_alloc and leaves the block as it was.

// Zero-filled items, no extra holders.
TEarthDynArray DynArrayCreate(int32_t ItemSize, int32_t Count);
// Items that keep whatever bytes the memory held, for a caller that writes them all at once.
TEarthDynArray DynArrayCreateUnfilled(int32_t ItemSize, int32_t Count);
// An independent copy without extra holders; null for null.
TEarthDynArray DynArrayCopy(TEarthDynArray Block);
// Drops one extra holder if there is one, else frees the block; A becomes null either way.
void DynArrayRelease(TEarthDynArray& A);
// The block may move; added items are zero. Raises for a null block.
void DynArraySetLength(TEarthDynArray& A, int32_t NewCount);
// As DynArraySetLength, but added items keep whatever bytes the memory held: for a caller that writes
// them all at once, where zeroing them first would cost as much as the writing.
void DynArraySetLengthUnfilled(TEarthDynArray& A, int32_t NewCount);
// Grows by one and opens a slot at Index; the slot keeps its old bytes for the caller to overwrite.
void DynArrayInsert(TEarthDynArray& A, int32_t Index);
// Ignores an index outside the items; the memory is kept.
void DynArrayDelete(TEarthDynArray& A, int32_t Index);
// Ignores equal or out-of-range indices; raises for a null block.
void DynArrayMove(TEarthDynArray& A, int32_t FromIndex, int32_t ToIndex);
// First index of Pointer in a block of pointer items; -1 when absent or the items are not pointers.
int32_t DynArrayIndexOf(TEarthDynArray A, const void* Pointer);
void DynArrayAddHolder(TEarthDynArray A);
void DynArrayDropHolder(TEarthDynArray A);

// No range check: callers keep Index inside Count.
inline void* DynArrayItem(TEarthDynArray A, int32_t Index)
{
    return reinterpret_cast<char*>(A) + DYN_ARRAY_HEADER_SIZE + static_cast<int64_t>(Index) * A->ItemSize;
}
// Pointer items sit at 4 bytes past an 8-byte boundary, so they are copied, never dereferenced in place.
inline void* DynArrayGetPtr(TEarthDynArray A, int32_t Index)
{
    void* p;
    std::memcpy(&p, DynArrayItem(A, Index), sizeof p);
    return p;
}
// Stores Value and answers the pointer it replaced.
void* DynArraySetPtr(TEarthDynArray A, int32_t Index, void* Value);
