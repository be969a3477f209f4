/*
 * Manages blocks that hold a header followed by the items in one malloc'd allocation, so a block's
 * pointer is also its header. Every size passes through BlockBytes before any allocation. Growing
 * enlarges the block by half again, so the block may move on a resize, and resizing calls take it
 * by reference for that reason. Holders counts owners beyond the first: a release drops one of
 * them, and only a block with none left is freed.
 */
#include "foundation/EarthDynArray.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <malloc.h>
#include <new>
#include <string>

#include "foundation/EarthException.h"

namespace {

[[noreturn]] void InvalidParameter(const char* Operation)
{
    throw EEarthException(std::string(Operation) + ": Invalid Parameter");
}

// Header plus items, in 64 bits so that no product of two 32-bit values wraps.
size_t BlockBytes(const char* Operation, int32_t ItemSize, int64_t Count)
{
    // Count arrives in 64 bits, so a count past INT32_MAX reaches this check and is refused
    // instead of wrapping first.
    if (ItemSize < 0 || Count < 0 || Count > INT32_MAX) InvalidParameter(Operation);
    // Both factors are at most INT32_MAX, so the product stays below 2^62 and fits int64.
    const int64_t bytes = DYN_ARRAY_HEADER_SIZE + Count * ItemSize;
    // A block must also fit ptrdiff_t, so that pointer arithmetic across it stays defined.
    if (static_cast<uint64_t>(bytes) > static_cast<uint64_t>(std::numeric_limits<ptrdiff_t>::max()))
        InvalidParameter(Operation);
    return static_cast<size_t>(bytes);
}

// Index is 64-bit so that Index * ItemSize cannot wrap; like DynArrayItem, nothing checks the
// range.
char* Item(TEarthDynArray A, int64_t Index)
{
    return reinterpret_cast<char*>(A) + DYN_ARRAY_HEADER_SIZE + Index * A->ItemSize;
}

size_t ItemsBytes(TEarthDynArray A, int64_t Count) { return static_cast<size_t>(Count * A->ItemSize); }

}  // namespace

namespace {

TEarthDynArray NewBlock(int32_t ItemSize, int32_t Count, bool Zeroed)
{
    const size_t bytes = BlockBytes("DynArrayCreate", ItemSize, Count);
    // calloc zeroes both the header and the items; the header is written next in either case.
    void* block = Zeroed ? std::calloc(1, bytes) : std::malloc(bytes);
    if (!block) throw std::bad_alloc();
    auto* a = static_cast<TEarthDynArray>(block);
    *a = TEarthDynArrayHeader{Count, ItemSize, 0};
    return a;
}

}  // namespace

TEarthDynArray DynArrayCreate(int32_t ItemSize, int32_t Count) { return NewBlock(ItemSize, Count, true); }

TEarthDynArray DynArrayCreateUnfilled(int32_t ItemSize, int32_t Count) { return NewBlock(ItemSize, Count, false); }

TEarthDynArray DynArrayCopy(TEarthDynArray Block)
{
    if (!Block) return nullptr;
    const size_t bytes = BlockBytes("DynArrayCopy", Block->ItemSize, Block->Count);
    void* copy = std::malloc(bytes);
    if (!copy) throw std::bad_alloc();
    std::memcpy(copy, Block, bytes);
    auto* a = static_cast<TEarthDynArray>(copy);
    a->Holders = 0;
    return a;
}

void DynArrayRelease(TEarthDynArray& A)
{
    if (!A) return;
    if (A->Holders > 0)
        --A->Holders;
    else
        std::free(A);
    A = nullptr;
}

void DynArraySetLength(TEarthDynArray& A, int32_t NewCount)
{
    // Taken before resizing, since A may point elsewhere afterwards; the call below refuses a null
    // A.
    const int32_t oldCount = A ? A->Count : 0;
    DynArraySetLengthUnfilled(A, NewCount);
    // Only the added tail is zeroed, at its address in the block that may have moved: growing 3
    // items to 5 clears items 3 and 4.
    if (NewCount > oldCount) std::memset(Item(A, oldCount), 0, ItemsBytes(A, int64_t(NewCount) - oldCount));
}

void DynArraySetLengthUnfilled(TEarthDynArray& A, int32_t NewCount)
{
    if (!A) InvalidParameter("DynArraySetLength");
    const size_t needed = BlockBytes("DynArraySetLength", A->ItemSize, NewCount);
    // Chains grow a point at a time: grow the block by half again so that appending stays linear.
    if (const size_t have = malloc_usable_size(A); needed > have) {
        // Example: with 1000 usable bytes and 1010 needed, this gives max(1010, min(1500, cap)) =
        // 1500 bytes, where cap is the block for INT32_MAX items. Shrinking never reallocates.
        const size_t grown = std::max(needed, std::min(have + have / 2, BlockBytes("DynArraySetLength", A->ItemSize, INT32_MAX)));
        void* block = std::realloc(A, grown);
        if (!block) throw std::bad_alloc();  // A is still valid
        A = static_cast<TEarthDynArray>(block);
    }
    A->Count = NewCount;
}

void DynArrayInsert(TEarthDynArray& A, int32_t Index)
{
    if (!A || Index < 0 || A->Count == INT32_MAX) InvalidParameter("DynArrayInsert");
    const int32_t oldCount = A->Count;
    DynArraySetLength(A, oldCount + 1);
    // DynArraySetLength zeroes the new last slot, then items Index..oldCount-1 move up one,
    // leaving item Index's old bytes in the slot. An Index past the end moves nothing and only
    // appends.
    if (Index < oldCount) std::memmove(Item(A, int64_t(Index) + 1), Item(A, Index), ItemsBytes(A, oldCount - Index));
}

void DynArrayDelete(TEarthDynArray& A, int32_t Index)
{
    if (!A || Index < 0 || Index >= A->Count) return;
    // Shifts the items after Index down by one; deleting the last item moves zero bytes.
    std::memmove(Item(A, Index), Item(A, int64_t(Index) + 1), ItemsBytes(A, int64_t(A->Count) - Index - 1));
    --A->Count;
}

void DynArrayMove(TEarthDynArray& A, int32_t FromIndex, int32_t ToIndex)
{
    if (!A) InvalidParameter("DynArrayMove");
    // After these checks, moving 1 to 3 over a b c d rotates items 1..3 so that b ends last,
    // giving a c d b; moving 3 to 1 gives a d b c.
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= A->Count || ToIndex >= A->Count) return;
    // Same result as taking the item out and inserting it at ToIndex, without resizing the block.
    if (FromIndex < ToIndex)
        std::rotate(Item(A, FromIndex), Item(A, int64_t(FromIndex) + 1), Item(A, int64_t(ToIndex) + 1));
    else
        std::rotate(Item(A, ToIndex), Item(A, FromIndex), Item(A, int64_t(FromIndex) + 1));
}

int32_t DynArrayIndexOf(TEarthDynArray A, const void* Pointer)
{
    // Only pointer-sized items are compared, and each is copied out by DynArrayGetPtr because
    // pointers here are unaligned.
    if (!A || A->ItemSize != DYN_ARRAY_POINTER_SIZE) return -1;
    for (int32_t i = 0; i < A->Count; ++i)
        if (DynArrayGetPtr(A, i) == Pointer) return i;
    return -1;
}

void DynArrayAddHolder(TEarthDynArray A)
{
    if (A) ++A->Holders;
}

void DynArrayDropHolder(TEarthDynArray A)
{
    // Unlike DynArrayRelease, this never frees, even when no extra holder is left.
    if (A) --A->Holders;
}

void* DynArraySetPtr(TEarthDynArray A, int32_t Index, void* Value)
{
    // The old pointer is read before memcpy overwrites the item, which is unaligned for a direct
    // store.
    void* old = DynArrayGetPtr(A, Index);
    std::memcpy(DynArrayItem(A, Index), &Value, sizeof Value);
    return old;
}
