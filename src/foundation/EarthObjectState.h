/*
 * Holds an object's state flags as one 16-bit word. A set is built from raw bits or from a list of
 * flags, then tested and changed one flag at a time.
 */
#pragma once
// The sixteen flags of an object's state word; each flag is the bit 1 shl its ordinal.
#include <cstdint>
#include <initializer_list>

enum TEarthObjectState : uint8_t {
    osNew, osClosed, osHidden, osDiscardable, osBackFace, osFace, osSelected, osValidMER,
    osRedraw, osDeleted, osClipLeft, osClipTop, osClipRight, osClipBottom, osTiny, osVisible
};

class TEarthObjectStateSet {
public:
    constexpr TEarthObjectStateSet() = default;
    // Explicit, so an integer becomes a set only by naming this constructor.
    constexpr explicit TEarthObjectStateSet(uint16_t Bits) : FBits(Bits) {}
    constexpr TEarthObjectStateSet(std::initializer_list<TEarthObjectState> States)
    {
        for (auto s : States) FBits |= Bit(s);
    }
    // osNew gives 0x0001, and osVisible, ordinal 15, gives 0x8000.
    static constexpr uint16_t Bit(TEarthObjectState S) { return static_cast<uint16_t>(1u << S); }
    constexpr bool Has(TEarthObjectState S) const { return (FBits & Bit(S)) != 0; }
    constexpr void Include(TEarthObjectState S) { FBits |= Bit(S); }
    // The complement is computed as an int, so it is cast back to 16 bits before masking.
    constexpr void Exclude(TEarthObjectState S) { FBits &= static_cast<uint16_t>(~Bit(S)); }
    constexpr void Set(TEarthObjectState S, bool On) { On ? Include(S) : Exclude(S); }
    constexpr uint16_t Bits() const { return FBits; }
    constexpr bool operator==(const TEarthObjectStateSet&) const = default;

private:
    uint16_t FBits = 0;
};
