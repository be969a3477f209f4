#pragma once
// Coordinates of a layer in a projected or non-WGS84 system, taken to longitude and latitude (WGS84, in
// degrees) as they are read. Built once per layer from the layer's own description of its system; a
// source that already is longitude and latitude on WGS84 gives no transformation at all, so the common
// case costs nothing per point.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/EarthException.h"

// An object with a point that has no longitude and latitude in its layer's system: it is left out.
class ETransformFailed : public EEarthException {
public:
    using EEarthException::EEarthException;
};

// The objects of a layer reported as left out: drawing loads objects again and again, and each is reported
// once while the file is open.
class TLeftOutObjects {
public:
    // True the first time Index is met.
    bool FirstTime(int32_t Index);
    void Clear() { FSeen.clear(); }

private:
    std::vector<bool> FSeen;
};

class TCoordinateTransform {
public:
    ~TCoordinateTransform();
    TCoordinateTransform(const TCoordinateTransform&) = delete;
    TCoordinateTransform& operator=(const TCoordinateTransform&) = delete;

    // From the text of a ".prj" (ESRI's WKT or the older keyword lines, one to a line) or any other
    // description GDAL takes; null for longitude and latitude on WGS84. EEarthException with GDAL's reason
    // when the text describes no system it knows.
    static std::unique_ptr<TCoordinateTransform> FromDescription(const std::string& Text);
    // From a MapInfo "CoordSys" clause of a projection. EEarthException when GDAL cannot read it or finds
    // no projection in it.
    static std::unique_ptr<TCoordinateTransform> FromMapInfo(const std::string& CoordSys);
    // From an OGRSpatialReferenceH; null for none, or for longitude and latitude on WGS84.
    static std::unique_ptr<TCoordinateTransform> FromSpatialReference(const void* Reference);

    // Turns Count points into longitude and latitude in place; Z (heights) may be null. False when any
    // point has no longitude and latitude, the others then being transformed or left as they were.
    bool Apply(double* X, double* Y, double* Z, size_t Count);
    // The source system as WKT, which names the transformation in meta-data files.
    const std::string& SourceWKT() const { return FSourceWKT; }

private:
    // Takes an OGRSpatialReferenceH it owns thereafter; null when it is WGS84 longitude and latitude.
    static std::unique_ptr<TCoordinateTransform> Make(void* Source);
    TCoordinateTransform() = default;

    void* FTransform = nullptr;  // OGRCoordinateTransformationH
    std::string FSourceWKT;
    std::vector<int> FSuccess;
};
