/*
 * Chooses and applies the byte layout of one point chain in a layer file. ChainRecordFlags first
 * drops repeated points. It then chooses minute-grid coding when every coordinate lies on whole
 * minutes, adds heights when any height is nonzero, and adds delta coding when a size estimate
 * beats full points. WriteChainRecord and ReadChainRecord must be given the same flags. Both build
 * a TChainCoding from those flags to get the unit, the escape value and the entry sizes.
 */
#include "model/ChainRecords.h"

#include <cstdlib>

#include "model/ObjectRecordFlags.h"
#include "model/PointStore.h"
#include "persistence/EarthStream.h"

namespace {

// From this many points on the count takes 32 bits (65,536 itself does not fit a word).
constexpr int32_t LONG_COUNT_FROM = 65536;
// A first delta component equal to the escape means a full point follows instead; this is why
// Delta accepts only magnitudes strictly below Limit.
constexpr int32_t BYTE_ESCAPE = 127;
constexpr int32_t WORD_ESCAPE = 32767;

struct TChainCoding {
    bool Heights, Compact;
    int64_t Unit, Limit;
    // Compact coding takes differences in whole minutes, one signed byte each, with a limit of
    // 127; otherwise it takes raw units in 16-bit words, with a limit of 32767.
    explicit TChainCoding(uint16_t Flags)
        : Heights((Flags & ORF_HEIGHTS) != 0), Compact((Flags & ORF_COMPACT) != 0), Unit(Compact ? EU_PER_MINUTE : 1),
          Limit(Compact ? BYTE_ESCAPE : WORD_ESCAPE)
    {
    }
    // Bytes per full point: 2 per coordinate on the minute grid and 4 otherwise, with the height
    // as a third coordinate when present.
    int PointSize() const { return Compact ? (Heights ? 6 : 4) : (Heights ? 12 : 8); }
    int DeltaSize() const { return (Compact ? 1 : 2) * (Heights ? 3 : 2); }
    // The differences from A to B in units, and whether they fit a delta entry.
    bool Delta(const TPointLL& A, const TPointLL& B, int64_t (&D)[3]) const
    {
        // The division truncates, but compact coding is chosen only when every point lies on the
        // minute grid, so it is exact; for example, a longitude going from 120 to 125 minutes
        // gives D[0] = 5.
        D[0] = (int64_t(B.Long) - A.Long) / Unit;
        D[1] = (int64_t(B.Lat) - A.Lat) / Unit;
        D[2] = Heights ? (int64_t(B.Height) - A.Height) / Unit : 0;
        return std::llabs(D[0]) < Limit && std::llabs(D[1]) < Limit && std::llabs(D[2]) < Limit;
    }
};

bool OnMinuteGrid(const TPointLL& P)
{
    return P.Long % EU_PER_MINUTE == 0 && P.Lat % EU_PER_MINUTE == 0 && P.Height % EU_PER_MINUTE == 0;
}

void DropRepeatedPoints(TPointStore& Chain)
{
    const int32_t n = Chain.Count();
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i) {
        const TPointLL p = Chain.GetPoint(i);
        // From index 2 on, a point equal to its successor is dropped and the later copy kept:
        // A,B,C,C,D becomes A,B,C,D. The first two points and the last are never dropped, and
        // writing at kept <= i never overwrites the i + 1 that is compared.
        if (i >= 2 && i + 1 < n && p == Chain.GetPoint(i + 1)) continue;
        if (kept != i) Chain.SetPoint(kept, p);
        ++kept;
    }
    if (kept != n) Chain.SetCount(kept);
}

uint8_t PointStoreFlags(uint16_t Flags, bool StoreHeight)
{
    // Translates the record flags into the point store's own flag bits.
    return static_cast<uint8_t>((StoreHeight ? psStoreHeight : 0) | (Flags & ORF_COMPACT ? psMinuteGrid : 0) |
                                (Flags & ORF_DELTA ? psDeltaCoded : 0) | (Flags & ORF_LONG_COUNT ? psLongCount : 0));
}

}  // namespace

uint16_t ChainRecordFlags(TPointStore& Chain)
{
    DropRepeatedPoints(Chain);
    const int32_t n = Chain.Count();
    // Starts on the minute grid and leaves it at the first point off it.
    uint16_t flags = ORF_COMPACT;
    for (int32_t i = 0; i < n; ++i) {
        const TPointLL p = Chain.GetPoint(i);
        if (p.Height != 0) flags |= ORF_HEIGHTS;
        if (!OnMinuteGrid(p)) flags &= ~ORF_COMPACT;
    }
    const TChainCoding coding(flags);
    // For example, three points without heights whose two steps both fit give 8 + 4 + 4 = 16 bytes
    // against 3 * 8 = 24, so delta coding is chosen; a step that does not fit costs a full point
    // plus a 2-byte escape.
    const int64_t full = coding.Heights ? 12 : 8;
    int64_t estimate = n > 0 ? full : 0;
    int64_t d[3];
    for (int32_t i = 1; i < n; ++i)
        estimate += coding.Delta(Chain.GetPoint(i - 1), Chain.GetPoint(i), d) ? (coding.Heights ? 6 : 4) : full + 2;
    if (estimate < n * full) flags |= ORF_DELTA;
    // A count of 65,536 or more is written as a 32-bit integer instead of a word.
    if (n >= LONG_COUNT_FROM) flags |= ORF_LONG_COUNT;
    Chain.SetFlags(PointStoreFlags(flags, Chain.StoreHeight()));
    return flags;
}

void WriteChainRecord(TEarthStreamWriter& Writer, const TPointStore& Chain, uint16_t Flags)
{
    const int32_t n = Chain.Count();
    if (Flags & ORF_LONG_COUNT)
        Writer.WriteInteger(n);
    else
        Writer.WriteWord(static_cast<uint16_t>(n));
    // An empty chain is its count alone.
    if (n == 0) return;
    const TChainCoding coding(Flags);
    TPointLL previous = Chain.GetPoint(0);
    Writer.WritePoint(previous, coding.Heights, coding.Compact);
    int64_t d[3];
    for (int32_t i = 1; i < n; ++i) {
        const TPointLL p = Chain.GetPoint(i);
        if (!(Flags & ORF_DELTA)) {
            Writer.WritePoint(p, coding.Heights, coding.Compact);
        } else if (coding.Delta(previous, p, d)) {
            // Writes one entry per component; the first can never equal the escape, because Delta
            // has already checked each magnitude against Limit.
            for (int k = 0; k < (coding.Heights ? 3 : 2); ++k)
                coding.Compact ? Writer.WriteByte(static_cast<uint8_t>(static_cast<int8_t>(d[k])))
                               : Writer.WriteSmallInt(static_cast<int16_t>(d[k]));
        } else {
            // The escape and then the full point; previous then becomes this point, so the next
            // delta is measured from it.
            coding.Compact ? Writer.WriteByte(BYTE_ESCAPE) : Writer.WriteSmallInt(WORD_ESCAPE);
            Writer.WritePoint(p, coding.Heights, coding.Compact);
        }
        previous = p;
    }
}

void ReadChainRecord(TEarthStreamReader& Reader, TPointStore& Chain, uint16_t Flags)
{
    const int64_t at = Reader.Position();
    const TChainCoding coding(Flags);
    const int64_t n = Flags & ORF_LONG_COUNT ? Reader.ReadInteger() : Reader.ReadWord();
    // Refuses a count larger than the remaining bytes could hold at the entry size this coding
    // implies.
    Reader.CheckCount(n, Flags & ORF_DELTA ? coding.DeltaSize() : coding.PointSize(), "point count", at);
    Chain.SetFlags(PointStoreFlags(Flags, coding.Heights));
    Chain.SetCount(static_cast<int32_t>(n));
    if (n == 0) return;
    TPointLL p = Reader.ReadPoint(coding.Heights, coding.Compact);
    Chain.SetPoint(0, p);
    // Running values in units, never normalised: the writer took its differences from the true points.
    int64_t run[3] = {p.Long / coding.Unit, p.Lat / coding.Unit, p.Height / coding.Unit};
    const int parts = coding.Heights ? 3 : 2;
    for (int32_t i = 1; i < n; ++i) {
        if (!(Flags & ORF_DELTA)) {
            Chain.SetPoint(i, Reader.ReadPoint(coding.Heights, coding.Compact));
            continue;
        }
        int64_t d[3] = {0, 0, 0};
        d[0] = coding.Compact ? static_cast<int8_t>(Reader.ReadByte()) : Reader.ReadSmallInt();
        // Only the first component is read before testing for the escape; an escaped point resets
        // the running values to that point.
        if (d[0] == coding.Limit) {
            p = Reader.ReadPoint(coding.Heights, coding.Compact);
            run[0] = p.Long / coding.Unit;
            run[1] = p.Lat / coding.Unit;
            run[2] = p.Height / coding.Unit;
        } else {
            for (int k = 1; k < parts; ++k)
                d[k] = coding.Compact ? static_cast<int8_t>(Reader.ReadByte()) : Reader.ReadSmallInt();
            // Without heights d[2] stays 0, so the height part of the running values does not
            // change.
            for (int k = 0; k < 3; ++k) run[k] += d[k];
            // Longitude is normalised and every coordinate clamped to 32 bits only here, after
            // scaling back from units.
            p = TPointLL{NormalizeLong(Clamp32(run[0] * coding.Unit)), Clamp32(run[1] * coding.Unit),
                         Clamp32(run[2] * coding.Unit)};
        }
        Chain.SetPoint(i, p);
    }
}
