// The layer-file records of the object classes.
#include <limits>

#include "foundation/EarthException.h"
#include "model/PictureObject.h"
#include "model/ChainRecords.h"
#include "model/GeoDataObject.h"
#include "model/ObjectRecordFlags.h"
#include "persistence/EarthStream.h"

namespace {

// A chain count is written as one 16-bit word, which caps it.
constexpr int32_t MAX_RECORD_CHAINS = 65535;
// The smallest chain record: its count word.
constexpr int64_t MIN_CHAIN_RECORD = 2;

std::string Quoted(const std::string& Title) { return "\"" + Title + "\""; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// TEarthObject

void TEarthObject::SaveToStream(TEarthStreamWriter& Writer)
{
    const int32_t presenter = PresenterID();
    // Checked before anything is written, because the number goes out as a 16-bit small integer; a
    // throw here leaves the stream untouched.
    if (presenter < std::numeric_limits<int16_t>::min() || presenter > std::numeric_limits<int16_t>::max())
        throw EEarthException("object " + Quoted(FTitle) + ": presenter number " + std::to_string(presenter) +
                              " does not fit a layer file (at most 32767)");
    // Only the location and chain bits that a descendant set before calling survive; every other
    // presence bit is worked out again from the current fields.
    uint16_t flags = FRecordFlags & (ORF_CHAIN_BITS | ORF_LOCATION | ORF_CHAINS);
    if (!FTitle.empty()) flags |= ORF_TITLE;
    if (FID != 0) flags |= ORF_ID;
    if (!FGUID.empty()) flags |= ORF_GUID;
    // Equal zoom values mean always and are not written; a record without the band loads both
    // values as 0.
    if (FZoomMin != FZoomMax) flags |= ORF_ZOOM;
    if (Closed()) flags |= ORF_CLOSED;
    FRecordFlags = flags;
    Writer.WriteWord(flags);
    if (flags & ORF_TITLE) Writer.WriteShortString(FTitle);
    if (flags & ORF_ID) Writer.WriteInteger(FID);
    if (flags & ORF_GUID) Writer.WriteShortString(FGUID);
    if (flags & ORF_ZOOM) {
        Writer.WriteInteger(FZoomMin);
        Writer.WriteInteger(FZoomMax);
    }
    Writer.WriteSmallInt(static_cast<int16_t>(presenter));
}

void TEarthObject::LoadFromStream(TEarthStreamReader& Reader)
{
    const uint16_t flags = Reader.ReadWord();
    FRecordFlags = flags;
    // Each absent field loads its default, empty or 0, so a reused object keeps nothing from
    // before.
    FTitle = flags & ORF_TITLE ? Reader.ReadText() : std::string();
    FID = flags & ORF_ID ? Reader.ReadInteger() : 0;
    FGUID = flags & ORF_GUID ? Reader.ReadText() : std::string();
    FZoomMin = flags & ORF_ZOOM ? Reader.ReadInteger() : 0;
    FZoomMax = flags & ORF_ZOOM ? Reader.ReadInteger() : 0;
    // The object is not drawn yet: nothing to invalidate.
    TEarthObjectData::SetPresenterID(Reader.ReadSmallInt());
    FState.Set(osClosed, (flags & ORF_CLOSED) != 0);
}

// ---------------------------------------------------------------------------------------------
// TGeoDataObject

void TGeoDataObject::SaveToStream(TEarthStreamWriter& Writer)
{
    const int32_t chains = FPointsGroups.Count();
    if (chains > MAX_RECORD_CHAINS)
        throw EEarthException("object \"" + Title() + "\" has " + std::to_string(chains) +
                              " point chains; a layer file holds at most 65535 per object");
    // No chains is a chain count of 0, not a location: there is no point to store.
    FRecordFlags = chains == 0 ? ORF_CHAINS
                               : static_cast<uint16_t>(ChainRecordFlags(*FPointsGroups.GetGroup(0)) | (chains > 1 ? ORF_CHAINS : 0));
    TEarthObject::SaveToStream(Writer);
    // A single chain writes no count, because the reader assumes 1 when ORF_CHAINS is absent.
    if (chains != 1) Writer.WriteWord(static_cast<uint16_t>(chains));
    if (chains == 0) return;
    // The first chain's flags travel in the record's flag word, and each later chain's flags come
    // as a word just before its record. Three chains write count 3, record 0, flags 1, record 1,
    // flags 2, record 2.
    uint16_t chainFlags = FRecordFlags & ORF_CHAIN_BITS;
    for (int32_t i = 0; i < chains; ++i) {
        WriteChainRecord(Writer, *FPointsGroups.GetGroup(i), chainFlags);
        if (i + 1 == chains) break;
        chainFlags = ChainRecordFlags(*FPointsGroups.GetGroup(i + 1));
        Writer.WriteWord(chainFlags);
    }
}

void TGeoDataObject::LoadFromStream(TEarthStreamReader& Reader)
{
    TEarthObject::LoadFromStream(Reader);
    const uint16_t flags = FRecordFlags;
    FPointsGroups.Clear();
    if (flags & ORF_LOCATION) {
        // A bare location becomes one chain holding that point.
        const TPointLL at = Reader.ReadPoint(flags & ORF_HEIGHTS, flags & ORF_COMPACT);
        TPointStore* chain = FPointsGroups.NewGroup();
        chain->SetStoreHeight(at.Height != 0);
        chain->AddPoint(at);
    } else {
        // The position before the count is passed to CheckCount for its report, together with the
        // smallest chain record size.
        const int64_t at = Reader.Position();
        const int64_t chains = flags & ORF_CHAINS ? Reader.ReadWord() : 1;
        Reader.CheckCount(chains, MIN_CHAIN_RECORD, "chain count", at);
        uint16_t chainFlags = flags & ORF_CHAIN_BITS;
        for (int64_t i = 0; i < chains; ++i) {
            ReadChainRecord(Reader, *FPointsGroups.NewGroup(), chainFlags);
            // Mirrors the writer: flags sit only between chains, and they are masked to the chain
            // bits.
            if (i + 1 < chains) chainFlags = Reader.ReadWord() & ORF_CHAIN_BITS;
        }
    }
    // The chains were replaced, so the rectangle and the location's height are marked to be worked
    // out again.
    FState.Exclude(osValidMER);
    FLocation.Height = LOCATION_RECOMPUTE;
}

// ---------------------------------------------------------------------------------------------
// TPictureObject: bitmap and map objects

void TPictureObject::SaveToStream(TEarthStreamWriter& Writer)
{
    // Cleared so that the base record carries no location or chain bits; the location follows as
    // two plain integers, without its height.
    FRecordFlags = 0;
    TEarthObject::SaveToStream(Writer);
    Writer.WriteInteger(FLocation.Long);
    Writer.WriteInteger(FLocation.Lat);
    Writer.WriteInteger(FUnitsPerXPixel);
    Writer.WriteInteger(FUnitsPerYPixel);
    Writer.WriteInteger(FTransparentIndex);
    Writer.WriteShortString(PictureFileName());
}

void TPictureObject::LoadFromStream(TEarthStreamReader& Reader)
{
    TEarthObject::LoadFromStream(Reader);
    // The height is not in the record and loads as 0; the longitude is normalised as it is read.
    FLocation.Long = NormalizeLong(Reader.ReadInteger());
    FLocation.Lat = Reader.ReadInteger();
    FLocation.Height = 0;
    FUnitsPerXPixel = Reader.ReadInteger();
    FUnitsPerYPixel = Reader.ReadInteger();
    FTransparentIndex = Reader.ReadInteger();
    FState.Exclude(osValidMER);
    ReadPictureFileName(Reader.ReadText());
}
