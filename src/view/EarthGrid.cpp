#include "view/EarthGrid.h"

#include <algorithm>

#include "foundation/EarthException.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"
#include "view/EarthViewOwner.h"
#include "view/ThinPen.h"
#include "view/ViewProperties.h"

namespace {

// Meridians stop a degree short of the poles, where they would all meet in one point.
constexpr int32_t MERIDIAN_END = 89 * EU_PER_DEGREE;
// No parallel is drawn this close to a pole or closer.
constexpr int32_t PARALLEL_LIMIT = 85 * EU_PER_DEGREE;
// A parallel runs in two halves that each stay inside one hemisphere, so that no piece of it is
// taken for a crossing of the antimeridian.
constexpr int32_t PARALLEL_END = EU_180_DEGREES - 1;

}  // namespace

EARTH_CLASS_DEFINE(TEarthGrid, TEarthRoot, nullptr)

TEarthGrid::TEarthGrid(TEarthViewOwner* Earth) : FEarth(Earth), FPen(ThinPen(clSilver))
{
    if (!Earth) throw EEarthException("TEarthGrid.Create passed nil Parent");
}

void TEarthGrid::SetPen(const QPen& Value)
{
    if (Value == FPen) return;
    FPen = Value;
    FEarth->Redraw();
}

void TEarthGrid::SetDrawMode(TGridDraw Value)
{
    if (Value == FDrawMode) return;
    FDrawMode = Value;
    FEarth->Redraw();
}

void TEarthGrid::SetLatitudeStep(int32_t Value)
{
    if (Value < 0 || Value >= 90 || Value == FLatitudeStep) return;
    FLatitudeStep = Value;
    FEarth->Redraw();
}

void TEarthGrid::SetLongitudeStep(int32_t Value)
{
    if (Value < 0 || Value >= 180 || Value == FLongitudeStep) return;
    FLongitudeStep = Value;
    FEarth->Redraw();
}

void TEarthGrid::Paint(TEarthCanvas& Canvas) const
{
    const TEarthProjection& projection = Canvas.Projection();
    // The model decides how finely its curved meridians and parallels need sampling.
    const TLinesKey key{FLongitudeStep, FLatitudeStep, projection.MeridianSteps(), projection.ParallelSteps()};
    if (key != FLinesKey) SampleLines(key);
    for (const std::unique_ptr<TGroupsStore>& line : FLines) Canvas.DrawSampledLine(*line);
}

void TEarthGrid::SampleLines(const TLinesKey& Key) const
{
    const auto [longitudeStep, latitudeStep, meridianSteps, parallelSteps] = Key;
    FLines.clear();
    FLinesKey = Key;
    const auto add = [&](const TPointLL& A, const TPointLL& B, int32_t Segments) {
        auto line = std::make_unique<TGroupsStore>();
        if (SampleLine(A, B, std::max(2, Segments), *line)) FLines.push_back(std::move(line));
    };
    // Steps below 180 degrees keep the last increment inside 32 bits.
    if (longitudeStep > 0)
        for (int32_t l = -EU_180_DEGREES; l < EU_180_DEGREES; l += longitudeStep * EU_PER_DEGREE)
            add(PointLL(l, -MERIDIAN_END), PointLL(l, MERIDIAN_END), meridianSteps);
    if (latitudeStep > 0) {
        for (int32_t p = 0; p < PARALLEL_LIMIT; p += latitudeStep * EU_PER_DEGREE) {
            for (const int32_t lat : {p, -p}) {
                add(PointLL(PARALLEL_END, lat), PointLL(0, lat), parallelSteps);
                add(PointLL(0, lat), PointLL(-PARALLEL_END, lat), parallelSteps);
                if (p == 0) break;  // the equator once
            }
        }
    }
}

namespace {

constexpr TPublishedProperty EARTH_GRID_PROPERTIES[] = {
    OwnedObjectProperty<&TEarthGrid::PlatformPen>("Pen"),
    EnumerationProperty<&TEarthGrid::DrawMode, &TEarthGrid::SetDrawMode, GridDrawNames>("DrawMode"),
    IntegerProperty<&TEarthGrid::LatitudeStep, &TEarthGrid::SetLatitudeStep>("LatitudeStep"),
    IntegerProperty<&TEarthGrid::LongitudeStep, &TEarthGrid::SetLongitudeStep>("LongitudeStep"),
    BooleanProperty<&TEarthGrid::Visible, &TEarthGrid::SetVisible>("Visible"),
};

}  // namespace

const std::span<const TPublishedProperty> EarthGridProperties = EARTH_GRID_PROPERTIES;
