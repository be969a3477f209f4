#pragma once
// Operations over a whole view that the application and the importers share: finding the layer or object
// that owns an object, chain or title, splitting an object into one object per chain, and the geodetic
// heading and distance between two points on the reference ellipsoids.
#include <cstdint>
#include <string>

#include "foundation/EarthUnits.h"
#include "model/EarthObject.h"
#include "projection/ProjectionEnums.h"

class TEarthLayer;
class TEarthViewOwner;
class TGeoDataObject;
class TGroupsStore;
class TPointStore;

struct TEllipsoid {
    int64_t SemiMajorAxis;  // Earth units: metres x 90000 / 1852
    double InverseFlattening;
};
const TEllipsoid& Ellipsoid(TSpheroid Spheroid);

// The first layer whose object store holds Object; none for an object outside the view.
TEarthLayer* FindLayerOfObject(TEarthViewOwner& View, const TEarthObject* Object);
// The next object with Title after After, asking the layers in order.
TEarthObject* FindObjectByTitleInView(TEarthViewOwner& View, const std::string& Title, TEarthObjectPosition After);
// The geographic object whose chains are Groups, or that holds Chain among its chains. Objects load as
// the search goes.
TGeoDataObject* FindObjectOfGroups(TEarthViewOwner& View, const TGroupsStore* Groups);
TGeoDataObject* FindObjectOfChain(TEarthViewOwner& View, const TPointStore* Chain);

// One new object per chain in Layer's store, titled as Object and holding a copy of the chain; Object
// stays, without chains. Answers the number of chains.
int32_t ExplodeObject(TGeoDataObject& Object, TEarthLayer& Layer);

// The initial great-circle bearing from P1 to P2 with its sign reversed (positive toward the west), in
// Earth units within a half circle either side of 0. HeadingRadians gives it unrounded.
int32_t GreatCircleHeading(const TPointLL& P1, const TPointLL& P2);
Extended HeadingRadians(const TPointLL& P1, const TPointLL& P2);
// The initial bearing from P1 to P2 in degrees clockwise from north, 0 up to but not including 360.
Extended InitialBearingDegrees(const TPointLL& P1, const TPointLL& P2);
// The distance along the ellipsoid (Vincenty's inverse formula), in Earth units; unrounded from
// SpheroidDistanceUnits.
int32_t SpheroidDistance(const TPointLL& P1, const TPointLL& P2, TSpheroid Spheroid);
Extended SpheroidDistanceUnits(const TPointLL& P1, const TPointLL& P2, TSpheroid Spheroid);
