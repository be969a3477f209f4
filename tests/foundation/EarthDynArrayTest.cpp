/*
 * Exercises the reference-counted byte array. Its header holds Count, ItemSize and Holders, and
 * Count items of ItemSize bytes follow it. An array starts zero-filled and can then be resized,
 * inserted into, deleted from and reordered, and arrays of pointer-sized items can be searched.
 * Block ties one array to a test's scope, and MakeInts and Ints copy 4-byte integers in and out
 * with memcpy because items are raw bytes. A negative size or a null array raises EEarthException
 * with a fixed message naming the operation. Out-of-range indices in Delete and Move change
 * nothing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/EarthDynArray.h"
#include "foundation/EarthException.h"

namespace {

// Owns one reference for the length of a test.
struct Block {
    // Released in the destructor; the tests below show that releasing a null array does nothing,
    // so a Block left empty is harmless.
    TEarthDynArray A = nullptr;
    ~Block() { DynArrayRelease(A); }
};

TEarthDynArray MakeInts(const std::vector<int32_t>& Values)
{
    TEarthDynArray a = DynArrayCreate(4, static_cast<int32_t>(Values.size()));
    for (size_t i = 0; i < Values.size(); ++i) std::memcpy(DynArrayItem(a, int32_t(i)), &Values[i], 4);
    return a;
}

// Reads back exactly Count items, so a test sees any change to the count as well as to the values.
std::vector<int32_t> Ints(TEarthDynArray A)
{
    std::vector<int32_t> out(A->Count);
    for (int32_t i = 0; i < A->Count; ++i) std::memcpy(&out[i], DynArrayItem(A, i), 4);
    return out;
}

// Passes only if Operation throws EEarthException whose what() equals Message exactly. Any other
// exception type escapes and fails the test.
template <class TOperation>
void ExpectInvalid(const char* Message, TOperation&& Operation)
{
    try {
        Operation();
        ADD_FAILURE() << "no exception, expected " << Message;
    } catch (const EEarthException& e) {
        EXPECT_STREQ(e.what(), Message);
    }
}

TEST(EarthDynArray, CreateZeroFillsAndCopyIsIndependent)
{
    Block b{DynArrayCreate(12, 5)};
    ASSERT_NE(b.A, nullptr);
    EXPECT_EQ(b.A->Count, 5);
    EXPECT_EQ(b.A->ItemSize, 12);
    EXPECT_EQ(b.A->Holders, 0);
    // With ItemSize 12, item 1 lies 24 bytes past the header pointer, so the header takes 12 bytes
    // and item i sits at 12 + i * ItemSize.
    EXPECT_EQ(static_cast<char*>(DynArrayItem(b.A, 1)) - reinterpret_cast<char*>(b.A), 24);
    const auto* bytes = static_cast<const unsigned char*>(DynArrayItem(b.A, 0));
    // 5 items of 12 bytes give 60 bytes, all zero.
    for (int i = 0; i < 60; ++i) EXPECT_EQ(bytes[i], 0) << i;

    Block src{MakeInts({1, 2, 3})};
    // The holder on the source shows that a copy starts with Holders 0 rather than inheriting it.
    // Writing into the source afterwards shows the copy has its own memory.
    DynArrayAddHolder(src.A);
    Block copy{DynArrayCopy(src.A)};
    EXPECT_EQ(copy.A->Holders, 0);
    const int32_t changed = 99;
    std::memcpy(DynArrayItem(src.A, 0), &changed, 4);
    EXPECT_EQ(Ints(copy.A), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(DynArrayCopy(nullptr), nullptr);
    // Drops the holder again so that the Block's release frees the source.
    DynArrayDropHolder(src.A);
}

TEST(EarthDynArray, ReleaseDropsAHolderBeforeFreeing)
{
    TEarthDynArray owner = MakeInts({7});
    TEarthDynArray other = owner;
    DynArrayAddHolder(owner);
    DynArrayAddHolder(owner);
    // With two holders left, a release through a second variable only drops one holder, though
    // that variable is still set to null.
    DynArrayRelease(other);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(owner->Holders, 1);
    DynArrayDropHolder(owner);
    EXPECT_EQ(owner->Holders, 0);
    DynArrayRelease(owner);  // frees (the sanitizer build checks there is no leak)
    EXPECT_EQ(owner, nullptr);
    DynArrayRelease(owner);  // null is harmless
    EXPECT_EQ(owner, nullptr);
}

TEST(EarthDynArray, SetLengthZeroFillsWhatItAdds)
{
    Block b{MakeInts({1, 2, 3})};
    // Delete keeps the memory, so SetLength must zero the items it adds rather than bring back the
    // stale 3. Shrinking to 1 and growing to 3 likewise yields zeros.
    DynArrayDelete(b.A, 0);  // leaves a stale 3 in the kept memory
    DynArraySetLength(b.A, 4);
    EXPECT_EQ(Ints(b.A), (std::vector<int32_t>{2, 3, 0, 0}));
    DynArraySetLength(b.A, 1);
    DynArraySetLength(b.A, 3);
    EXPECT_EQ(Ints(b.A), (std::vector<int32_t>{2, 0, 0}));
}

TEST(EarthDynArray, SetLengthUnfilledKeepsWhatItHad)
{
    Block b{MakeInts({1, 2, 3})};
    // The first three items must survive the move to new memory. The added items are not checked.
    DynArraySetLengthUnfilled(b.A, 1000);  // past the block's memory: it moves
    const std::vector<int32_t> grown = Ints(b.A);
    ASSERT_EQ(grown.size(), 1000u);
    EXPECT_EQ(std::vector<int32_t>(grown.begin(), grown.begin() + 3), (std::vector<int32_t>{1, 2, 3}));
    DynArraySetLengthUnfilled(b.A, 2);
    EXPECT_EQ(Ints(b.A), (std::vector<int32_t>{1, 2}));
}

TEST(EarthDynArray, InvalidParametersRaise)
{
    // Both setters raise the same message, naming DynArraySetLength.
    for (void (*setLength)(TEarthDynArray&, int32_t) : {DynArraySetLength, DynArraySetLengthUnfilled}) {
        ExpectInvalid("DynArraySetLength: Invalid Parameter", [&] {
            TEarthDynArray a = nullptr;
            setLength(a, 3);
        });
        ExpectInvalid("DynArraySetLength: Invalid Parameter", [&] {
            Block b{MakeInts({1})};
            setLength(b.A, -1);
        });
    }
    ExpectInvalid("DynArrayMove: Invalid Parameter", [] {
        TEarthDynArray a = nullptr;
        DynArrayMove(a, 0, 1);
    });
    ExpectInvalid("DynArrayInsert: Invalid Parameter", [] {
        Block b{MakeInts({1, 2})};
        DynArrayInsert(b.A, -1);
    });
    ExpectInvalid("DynArrayInsert: Invalid Parameter", [] {
        TEarthDynArray a = nullptr;
        DynArrayInsert(a, 0);
    });
    ExpectInvalid("DynArrayCreate: Invalid Parameter", [] { DynArrayCreate(4, -1); });
    ExpectInvalid("DynArrayCreate: Invalid Parameter", [] { DynArrayCreate(-4, 1); });
}

TEST(EarthDynArray, InsertOpensASlotThatKeepsItsOldBytes)
{
    // Insert adds one item and shifts those from Index up. The opened slot keeps the bytes it
    // held, so the value there appears twice. An Index at or past Count appends a zero item, e.g.
    // 7 on three items gives {10, 20, 30, 0}.
    struct Case { int32_t Index; std::vector<int32_t> After; };
    const Case cases[] = {
        {0, {10, 10, 20, 30}},
        {1, {10, 20, 20, 30}},
        {2, {10, 20, 30, 30}},
        {3, {10, 20, 30, 0}},
        {7, {10, 20, 30, 0}},
    };
    for (const Case& c : cases) {
        Block b{MakeInts({10, 20, 30})};
        DynArrayInsert(b.A, c.Index);
        EXPECT_EQ(Ints(b.A), c.After) << c.Index;
    }
}

TEST(EarthDynArray, DeleteIgnoresIndicesOutsideTheItems)
{
    struct Case { int32_t Index; std::vector<int32_t> After; };
    // Negative indices, including INT32_MIN, and indices at or past Count leave the items alone; a
    // null array stays null.
    const Case cases[] = {
        {-1, {10, 20, 30}}, {3, {10, 20, 30}}, {INT32_MIN, {10, 20, 30}},
        {0, {20, 30}},      {1, {10, 30}},     {2, {10, 20}},
    };
    for (const Case& c : cases) {
        Block b{MakeInts({10, 20, 30})};
        DynArrayDelete(b.A, c.Index);
        EXPECT_EQ(Ints(b.A), c.After) << c.Index;
    }
    TEarthDynArray none = nullptr;
    DynArrayDelete(none, 0);
    EXPECT_EQ(none, nullptr);
}

TEST(EarthDynArray, MovePutsTheItemAtTheTargetIndex)
{
    struct Case { int32_t From, To; std::vector<int32_t> After; };
    // Move takes the item at From and puts it at To, e.g. 0 to 3 turns {10, 20, 30, 40} into {20,
    // 30, 40, 10}. Equal indices, or either one outside 0..Count-1, change nothing.
    const Case cases[] = {
        {0, 3, {20, 30, 40, 10}}, {3, 1, {10, 40, 20, 30}}, {1, 2, {10, 30, 20, 40}}, {2, 0, {30, 10, 20, 40}},
        {1, 1, {10, 20, 30, 40}}, {-1, 0, {10, 20, 30, 40}}, {0, -1, {10, 20, 30, 40}},
        {4, 0, {10, 20, 30, 40}}, {0, 4, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        Block b{MakeInts({10, 20, 30, 40})};
        DynArrayMove(b.A, c.From, c.To);
        EXPECT_EQ(Ints(b.A), c.After) << c.From << " -> " << c.To;
    }
}

TEST(EarthDynArray, MoveCarriesWholeItems)
{
    struct Point { int32_t X, Y, Z; };
    // 12-byte items show that Move shifts whole items, with all three fields of each Point
    // travelling together.
    Block b{DynArrayCreate(sizeof(Point), 3)};
    for (int32_t i = 0; i < 3; ++i) {
        const Point p{i, i * 10, i * 100};
        std::memcpy(DynArrayItem(b.A, i), &p, sizeof p);
    }
    DynArrayMove(b.A, 2, 0);
    const int32_t expected[3] = {2, 0, 1};
    for (int32_t i = 0; i < 3; ++i) {
        Point p;
        std::memcpy(&p, DynArrayItem(b.A, i), sizeof p);
        EXPECT_EQ(p.X, expected[i]);
        EXPECT_EQ(p.Y, expected[i] * 10);
        EXPECT_EQ(p.Z, expected[i] * 100);
    }
}

TEST(EarthDynArray, PointerItems)
{
    int x = 0, y = 0, z = 0;
    // SetPtr returns the pointer it replaced, which is null in a fresh zero-filled array. IndexOf
    // returns the first match, so once slot 1 holds &z, &y is found at 2. A null array gives -1.
    Block b{DynArrayCreate(DYN_ARRAY_POINTER_SIZE, 3)};
    EXPECT_EQ(DynArraySetPtr(b.A, 0, &x), nullptr);
    DynArraySetPtr(b.A, 1, &y);
    DynArraySetPtr(b.A, 2, &y);
    EXPECT_EQ(DynArrayGetPtr(b.A, 1), &y);
    EXPECT_EQ(DynArrayIndexOf(b.A, &y), 1);
    EXPECT_EQ(DynArrayIndexOf(b.A, &z), -1);
    EXPECT_EQ(DynArraySetPtr(b.A, 1, &z), &y);
    EXPECT_EQ(DynArrayIndexOf(b.A, &z), 1);
    EXPECT_EQ(DynArrayIndexOf(b.A, &y), 2);
    EXPECT_EQ(DynArrayIndexOf(nullptr, &x), -1);
}

TEST(EarthDynArray, IndexOfAnswersMinusOneForItemsThatAreNotPointers)
{
    int x = 0;
    void* p = &x;
    // Even when an item's bytes hold the pointer, IndexOf answers -1 if the item size is not
    // DYN_ARRAY_POINTER_SIZE. The memcpy is capped at the item size for the 4-byte case.
    for (int32_t size : {4, 12, 16}) {
        ASSERT_NE(size, DYN_ARRAY_POINTER_SIZE);
        Block b{DynArrayCreate(size, 2)};
        std::memcpy(DynArrayItem(b.A, 0), &p, std::min<size_t>(sizeof p, size_t(size)));
        EXPECT_EQ(DynArrayIndexOf(b.A, p), -1) << size;
    }
}

}  // namespace
