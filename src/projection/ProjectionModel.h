#pragma once
// The interface every projection model implements, and the behaviour the models share.
#include <cstdint>
#include <vector>
#include <memory>

#include "foundation/EarthObjectState.h"
#include "foundation/EarthRoot.h"
#include "foundation/EarthUnits.h"
#include "persistence/EarthENVPersistent.h"

class TEarthProjection;
class TPointStore;

// Bits of TEarthProjection::ModelFlags.
constexpr uint8_t MODEL_CONTINUOUS = 1;  // polygons are not cut at the antimeridian
constexpr uint8_t MODEL_TEXTURE = 2;     // the model can paint a surface texture

// The bare Earth's outline is a closed shape clipped on every edge.
constexpr TEarthObjectStateSet SURFACE_OUTLINE_FLAGS{osClosed, osClipLeft, osClipTop, osClipRight, osClipBottom};

class TCustomProjectionModel : public TEarthENVPersistent {
    EARTH_CLASS(TCustomProjectionModel)
public:
    explicit TCustomProjectionModel(TEarthProjection& Projection) : FProjection(Projection) {}
    TCustomProjectionModel(const TCustomProjectionModel&) = delete;
    TCustomProjectionModel& operator=(const TCustomProjectionModel&) = delete;

    TEarthProjection& Projection() const { return FProjection; }

    // Projects the store's points into PointBuffer from StartIndex on; answers StartIndex + points written.
    virtual int32_t PointStoreToXY(TPointStore& Store, int32_t StartIndex, bool ProjectHidden) = 0;
    // One position at height 0 into PointBuffer[Index]; true when visible.
    virtual bool LLToXY(int32_t Long, int32_t Lat, int32_t Index) = 0;
    // The device point is written whether or not the point is visible.
    virtual bool PointLLToXY(const TPointLL& Point, int32_t Index) = 0;
    // Every point of Chain as PointLLToXY projects it, into Out with its visibility in Visible (both sized
    // to the chain), where the model has a faster way than point by point; false, writing nothing, where not.
    virtual bool ChainPointsToXY(TPointStore& Chain, std::vector<TPoint>& Out, std::vector<uint8_t>& Visible)
    {
        return false;
    }
    // Writes (Long, Lat) into PointBuffer[Index]; false, writing nothing, when the pixel shows no Earth.
    virtual bool XYToLL(int32_t X, int32_t Y, int32_t Index) = 0;
    // The model plane's bounding rectangle in Earth units; Top is the southern limit.
    virtual TRect GetExtents() const = 0;
    // Classifies PointBuffer[0 .. Count-1] against the canvas; false when all lie beyond one edge.
    virtual bool ClipCodes(int32_t Count, uint8_t& Code) = 0;
    // Whether any of the MER can show; sets the clip and face flags of State.
    virtual bool MERVisible(const TMER& MER, TEarthObjectStateSet& State) = 0;
    // Brings the model up to date after the projection property with that index changed.
    virtual void PropertyChanged(int Index) = 0;
    // The bare Earth: globe disc, map outline or texture.
    virtual void PaintSurface() = 0;

    void Assign(const TEarthRoot* Source) override;
    // The "Class" attribute only: a model keeps its state in the projection.
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;
    // A model of the same class and state for another projection.
    std::unique_ptr<TCustomProjectionModel> Clone(TEarthProjection& Projection) const;

private:
    TEarthProjection& FProjection;
};

class TProjectionModel : public TCustomProjectionModel {
    EARTH_CLASS(TProjectionModel)
public:
    explicit TProjectionModel(TEarthProjection& Projection);

    int32_t PointStoreToXY(TPointStore& Store, int32_t StartIndex, bool ProjectHidden) override;
    bool LLToXY(int32_t Long, int32_t Lat, int32_t Index) override;
    TRect GetExtents() const override;
    bool ClipCodes(int32_t Count, uint8_t& Code) override;
    bool MERVisible(const TMER& MER, TEarthObjectStateSet& State) override;
    void PaintSurface() override;

protected:
    // PointBuffer[Index], made to exist first.
    static TPoint& BufferSlot(int32_t Index);
    // A disc of Radius pixels about the origin, as a 90-gon (first vertex to the right, 4 degree steps).
    void PaintDisc(Extended Radius);

private:
    bool RectVisible(int32_t West, int32_t South, int32_t East, int32_t North, TEarthObjectStateSet& State);
};

// The owner the registry passes, as the projection it is (std::bad_cast otherwise). Out of line: the
// projection is an incomplete type here, which clang does not accept in the cast.
TEarthProjection& OwnerProjection(TEarthRoot* Owner);

// The registry's way of creating a model by class name; the owner is the projection.
template <class Model>
TEarthRoot* ProjectionModelFactory(TEarthRoot* Owner)
{
    return new Model(OwnerProjection(Owner));
}

// A new model of a registered class for Projection; EEarthException for a class that cannot be created.
std::unique_ptr<TCustomProjectionModel> NewProjectionModel(const TEarthClassInfo& Class, TEarthProjection& Projection);
