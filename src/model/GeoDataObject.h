#pragma once
// A point, polyline or polygon: an object whose geometry is a list of point chains.
#include "model/EarthObject.h"
#include "model/PointStore.h"

class TGeoDataObject : public TEarthObject {
    EARTH_CLASS(TGeoDataObject)
public:
    // Titled "NewObject" and the number of objects the store held before it. A store is required.
    explicit TGeoDataObject(TEarthObjectStore* Store);

    TGroupsStore& PointsGroups() { return FPointsGroups; }
    const TGroupsStore& PointsGroups() const { return FPointsGroups; }

    // The centroid of the chains, worked out again after every change.
    TPointLL GetLocation() const override;
    // Moves every chain by the difference (an empty chain receives the point); without chains the
    // point becomes the only chain.
    void SetLocation(const TPointLL& Point) override;
    TMER GetMER() const override;
    int64_t MemorySize() const override;
    void Invalidate() override;
    // The chains, each coded as compactly as it allows (saving also drops repeated points, see
    // ChainRecords.h); EEarthException for more chains than the record can count.
    void SaveToStream(TEarthStreamWriter& Writer) override;
    void LoadFromStream(TEarthStreamReader& Reader) override;
    // A dot of 2 pixels radius for a bare location, else the chains as polygons or polylines.
    void Render(TEarthViewOwner& View, TEarthObjectStateSet State) override;
    // Inside a chain when closed, near one when open; an object without chains is hit in its rectangle.
    bool HitTest(const TPointLL& Point, int32_t Tolerance) override;
    // Also the chains, as copies.
    void Assign(const TEarthRoot* Source) override;

protected:
    int64_t InstanceSize() const override { return sizeof(*this); }

private:
    bool HasLines() const;

    TGroupsStore FPointsGroups;
};
