/*
 * Gives the base behaviour of projection models: creation from class info and cloning, projecting
 * chains through the per-point PointLLToXY, and visibility tests. A test samples a rectangle's
 * edges into the shared point buffer and turns the spread of the device points into clip and face
 * flags. It also paints the outline of a model's extents, or a disc, through the owner's DrawPoly.
 * Each routine that writes into PointBuffer calls Ensure for the count it writes before it writes.
 */
#include "projection/ProjectionModel.h"

#include <cmath>

#include "foundation/EarthException.h"
#include "model/PointStore.h"
#include "projection/DeviceCoords.h"
#include "projection/EarthProjection.h"
#include "projection/PointBuffer.h"
#include "projection/PointStoreLoop.h"

EARTH_CLASS_DEFINE(TCustomProjectionModel, TEarthRoot, nullptr)
EARTH_CLASS_DEFINE(TProjectionModel, TCustomProjectionModel, nullptr)

void TCustomProjectionModel::Assign(const TEarthRoot* Source)
{
    // A projection model source needs nothing copied at this level; any other source goes to the
    // base Assign.
    if (dynamic_cast<const TCustomProjectionModel*>(Source)) return;  // no state at this level
    TEarthRoot::Assign(Source);
}

std::unique_ptr<TCustomProjectionModel> NewProjectionModel(const TEarthClassInfo& Class, TEarthProjection& Projection)
{
    // Abstract bases are registered too (as ancestors) but have no factory.
    if (!Class.Create || !Class.InheritsFrom(&TCustomProjectionModel::ClassInfoData))
        throw EEarthException(FormatMessage("Class %s cannot be created", Class.Name));
    // Create takes the projection, and the result is cast to the model type that InheritsFrom has
    // just checked.
    return std::unique_ptr<TCustomProjectionModel>(static_cast<TCustomProjectionModel*>(Class.Create(&Projection)));
}

std::unique_ptr<TCustomProjectionModel> TCustomProjectionModel::Clone(TEarthProjection& Projection) const
{
    // A new model of this one's class on the given projection, which then takes this one's
    // settings through Assign.
    std::unique_ptr<TCustomProjectionModel> model = NewProjectionModel(*ClassInfo(), Projection);
    model->Assign(this);
    return model;
}

TProjectionModel::TProjectionModel(TEarthProjection& Projection) : TCustomProjectionModel(Projection)
{
    // Creating a model sets the projection's step counts, so choosing a model resets them.
    Projection.SetMeridianSteps(72);
    Projection.SetParallelSteps(144);
}

TPoint& TProjectionModel::BufferSlot(int32_t Index)
{
    TDevicePointBuffer& buffer = PointBuffer();
    // Growth may move the data, so a reference taken earlier is stale after a later call.
    buffer.Ensure(int64_t(Index) + 1);
    return buffer[Index];
}

int32_t TProjectionModel::PointStoreToXY(TPointStore& Store, int32_t StartIndex, bool)
{
    // One virtual PointLLToXY call per point; the hidden flag is ignored here.
    return ProjectPointStore(Store, StartIndex,
                             [this](const TPointLL& Point, int32_t Index) { return PointLLToXY(Point, Index); });
}

bool TProjectionModel::LLToXY(int32_t Long, int32_t Lat, int32_t Index) { return PointLLToXY(PointLL(Long, Lat), Index); }

// The whole globe in Earth units: -180 to 180 degrees of longitude, -90 to 90 of latitude.
TRect TProjectionModel::GetExtents() const { return TRect{-EU_180_DEGREES, -EU_90_DEGREES, EU_180_DEGREES, EU_90_DEGREES}; }

bool TProjectionModel::ClipCodes(int32_t Count, uint8_t& Code)
{
    Code = 0;
    // Fewer than two points count as not visible.
    if (Count <= 1) return false;
    TDevicePointBuffer& buffer = PointBuffer();
    int32_t minX = buffer[0].x, maxX = minX, minY = buffer[0].y, maxY = minY;
    for (int32_t i = 1; i < Count; ++i) {
        const TPoint p = buffer[i];
        if (p.x < minX) minX = p.x;
        if (p.x > maxX) maxX = p.x;
        if (p.y < minY) minY = p.y;
        if (p.y > maxY) maxY = p.y;
    }
    const int32_t w = Projection().Earth().CanvasWidth(), h = Projection().Earth().CanvasHeight();
    // The high bits tell where the minimum lies off the canvas, the low bits where the maximum
    // does.
    if (minX < 0) Code |= 16;
    if (minX > w) Code |= 32;
    if (minY < 0) Code |= 64;
    if (minY > h) Code |= 128;
    if (maxX < 0) Code |= 1;
    if (maxX > w) Code |= 2;
    if (maxY < 0) Code |= 4;
    if (maxY > h) Code |= 8;
    // Visible unless the box lies wholly off one side: maximum x below 0 (1), minimum x past the
    // width (32), maximum y below 0 (4) or minimum y past the height (128). With x from -50 to 20
    // on a canvas 100 wide, only 16 is set, and the box is visible.
    return (Code & (1 | 32 | 4 | 128)) == 0;
}

bool TProjectionModel::MERVisible(const TMER& MER, TEarthObjectStateSet& State)
{
    // Clears the clip and face flags a previous test may have left.
    for (TEarthObjectState s : {osClipLeft, osClipTop, osClipRight, osClipBottom, osFace, osBackFace}) State.Exclude(s);
    // A rectangle of full width is visible without sampling and gets no clip or face flags.
    if (MER.Width >= EU_360_DEGREES) return true;
    // East is kept in 64 bits because Long plus Width can pass the int32 range.
    const int64_t east = int64_t(MER.Long) + MER.Width;
    const int32_t north = Clamp32(int64_t(MER.Lat) + MER.Height);
    if (east < EU_180_DEGREES + 1) return RectVisible(MER.Long, MER.Lat, Clamp32(east), north, State);
    // Across the antimeridian: the western remainder only matters when the eastern part is hidden.
    return RectVisible(MER.Long, MER.Lat, EU_180_DEGREES, north, State) ||
           RectVisible(-EU_180_DEGREES, MER.Lat, Clamp32(east - EU_360_DEGREES), north, State);
}

bool TProjectionModel::RectVisible(int32_t West, int32_t South, int32_t East, int32_t North, TEarthObjectStateSet& State)
{
    constexpr int32_t step = 81000000;  // 15 degrees between samples
    // Extra samples every 15 degrees along each edge: a box 40 degrees wide (216000000 units)
    // gives (216000000 - 1) / 81000000 = 2 inner meridians.
    const int32_t meridians = East > West ? static_cast<int32_t>((int64_t(East) - West - 1) / step) : 0;
    const int32_t parallels = North > South ? static_cast<int32_t>((int64_t(North) - South - 1) / step) : 0;
    const int32_t samples = 4 + 2 * (meridians + parallels);
    // Four corners plus a pair for each inner meridian and each inner parallel.
    PointBuffer().Ensure(samples);

    int32_t index = 0, visible = 0;
    auto sample = [&](int64_t Long, int64_t Lat) {
        visible += LLToXY(static_cast<int32_t>(Long), static_cast<int32_t>(Lat), index++) ? 1 : 0;
    };
    sample(West, South);
    sample(West, North);
    sample(East, North);
    sample(East, South);
    for (int32_t k = 1; k <= meridians; ++k) {
        sample(West + int64_t(k) * step, South);
        sample(West + int64_t(k) * step, North);
    }
    for (int32_t k = 1; k <= parallels; ++k) {
        sample(West, South + int64_t(k) * step);
        sample(East, South + int64_t(k) * step);
    }

    uint8_t code;
    // Hidden when no sample projects or when the samples' box lies off the canvas.
    if (visible == 0 || !ClipCodes(samples, code)) return false;
    if (code & (64 | 128)) State.Include(osClipTop);
    if (code & (1 | 2)) State.Include(osClipRight);
    if (code & (4 | 8)) State.Include(osClipBottom);
    if (code & (16 | 32)) State.Include(osClipLeft);
    // When only some samples project, the rectangle spans both faces, so the opposite face flag is
    // set as well; the back-face pass swaps which flag comes first.
    const bool partly = visible < samples;
    const bool backPass = Projection().BackFacePass();
    State.Include(backPass ? osBackFace : osFace);
    if (partly) State.Include(backPass ? osFace : osBackFace);
    return true;
}

void TProjectionModel::PaintDisc(Extended Radius)
{
    // Each vertex is the previous one turned by 4 degrees.
    constexpr Extended turn = 0.06981317L;
    // 90 turns of 4 degrees make the full circle, starting at (Radius, 0) from the origin.
    const Extended c = std::cos(turn), s = std::sin(turn);
    TEarthProjection& p = Projection();
    TDevicePointBuffer& buffer = PointBuffer();
    buffer.Ensure(90);
    Extended x = Radius, y = 0;
    for (int32_t i = 0; i < 90; ++i) {
        buffer[i] = TPoint{DeviceCoord(x, p.XOrigin()), DeviceCoord(y, p.YOrigin())};
        const Extended turnedX = x * c - y * s;
        y = x * s + y * c;
        x = turnedX;
    }
    p.Earth().DrawPoly(90, SURFACE_OUTLINE_FLAGS, 1);
}

void TProjectionModel::PaintSurface()
{
    // The 108 outline points are 36 along the top and the bottom and 18 down each side, 10 degrees
    // apart.
    constexpr int32_t step = 54000000;  // 10 degrees
    const TRect e = GetExtents();
    TEarthProjection& projection = Projection();
    const Extended meridian = projection.CentralMeridian();
    // The outline is the whole plane whatever the central meridian; the view is painting, so it must
    // not hear of the temporary change.
    projection.SetFloatPropertyQuietly(piCentralMeridian, 0);
    PointBuffer().Ensure(108);
    int32_t index = 0;
    for (int32_t i = 0; i < 36; ++i) LLToXY(e.Left + i * step, e.Top, index++);
    // Right - 1 keeps the east edge one unit inside the extent's right bound.
    for (int32_t i = 0; i < 18; ++i) LLToXY(e.Right - 1, e.Top + i * step, index++);
    for (int32_t i = 0; i < 36; ++i) LLToXY(e.Right - 1 - i * step, e.Bottom, index++);
    for (int32_t i = 0; i < 18; ++i) LLToXY(e.Left, e.Bottom - i * step, index++);
    // The meridian is restored before drawing, once every point has been projected.
    projection.SetFloatPropertyQuietly(piCentralMeridian, meridian);
    projection.Earth().DrawPoly(108, SURFACE_OUTLINE_FLAGS, 1);
}

// The owner must be a TEarthProjection, or the reference dynamic_cast throws std::bad_cast.
TEarthProjection& OwnerProjection(TEarthRoot* Owner) { return dynamic_cast<TEarthProjection&>(*Owner); }
