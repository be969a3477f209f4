#pragma once
// A counted block of fixed-size items with a count of extra holders: point chains, their shared
// 3D caches and pointer lists live in these. A holder refers to a block by a pointer that may be null.
#include <cstdint>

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

TEarthDynArray DynArrayCreate(int32_t ItemSize, int32_t Count);
TEarthDynArray DynArrayCopy(TEarthDynArray Block);
void DynArrayRelease(TEarthDynArray& A);
void DynArraySetLength(TEarthDynArray& A, int32_t NewCount);
void DynArrayInsert(TEarthDynArray& A, int32_t Index);
void DynArrayDelete(TEarthDynArray& A, int32_t Index);
void DynArrayMove(TEarthDynArray& A, int32_t FromIndex, int32_t ToIndex);
int32_t DynArrayIndexOf(TEarthDynArray A, const void* Pointer);
void DynArrayAddHolder(TEarthDynArray A);
void DynArrayDropHolder(TEarthDynArray A);

// No range check: callers keep Index inside Count.
inline void* DynArrayItem(TEarthDynArray A, int32_t Index)
{
    return reinterpret_cast<char*>(A) + DYN_ARRAY_HEADER_SIZE + static_cast<int64_t>(Index) * A->ItemSize;
}
inline void* DynArrayGetPtr(TEarthDynArray A, int32_t Index) { return *static_cast<void**>(DynArrayItem(A, Index)); }
void* DynArraySetPtr(TEarthDynArray A, int32_t Index, void* Value);
