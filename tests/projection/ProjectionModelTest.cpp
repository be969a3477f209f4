// What the models share: the registry, clip codes, MER visibility and cloning.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/EarthException.h"
#include "projection/HeadlessEarthOwner.h"
#include "projection/PointBuffer.h"

namespace {

// The registry must know all four names; TMercatorPrj and TTestCartesianPrj are registered under
// TCartesianPrj.
const char* const ModelClasses[] = {"TSphericalPrj", "TCartesianPrj", "TMercatorPrj", "TTestCartesianPrj"};

// Each name must resolve to a class derived from TProjectionModel. NewProjectionModel must build
// an instance that reports that same name. Asking it for the base TProjectionModel class itself
// throws EEarthException.
TEST(ProjectionClasses, AreFoundByNameAndCreateTheirModels)
{
    THeadlessEarthOwner view(400, 300);
    for (const char* name : ModelClasses) {
        const TEarthClassInfo* cls = FindEarthClass(name);
        EXPECT_TRUE(cls->InheritsFrom(&TProjectionModel::ClassInfoData)) << name;
        EXPECT_EQ(NewProjectionModel(*cls, view.Projection())->GetClassNameStr(), name);
    }
    EXPECT_EQ(FindEarthClass("TMercatorPrj")->Parent, FindEarthClass("TCartesianPrj"));
    EXPECT_EQ(FindEarthClass("TTestCartesianPrj")->Parent, FindEarthClass("TCartesianPrj"));
    // Lookup ignores case: an all lower case name still finds the class.
    EXPECT_EQ(FindEarthClass("tcustomprojectionmodel"), &TCustomProjectionModel::ClassInfoData);
    EXPECT_THROW(NewProjectionModel(TProjectionModel::ClassInfoData, view.Projection()), EEarthException);
}

// Each model is turned on all three axes, and its settings are copied into a second view. The
// clone, bound to that second projection, must match the original's visibility and pixel at every
// point of a 34 by 32 degree grid.
TEST(ProjectionModels, ClonesProjectExactlyAsTheirOriginals)
{
    for (const char* name : ModelClasses) {
        SCOPED_TRACE(name);
        THeadlessEarthOwner view(400, 300);
        TEarthProjection& p = view.Projection();
        p.SetProjectionClass(name);
        p.SetXRotation(-35);
        p.SetYRotation(60);
        p.SetZRotation(25);
        THeadlessEarthOwner other(400, 300);
        // The clone is bound to other's projection (checked below), so that projection needs the
        // same rotations and scale for the pixels to match.
        other.Projection().Assign(&p);
        const std::unique_ptr<TCustomProjectionModel> clone = p.Model().Clone(other.Projection());
        EXPECT_EQ(clone->GetClassNameStr(), name);
        EXPECT_EQ(&clone->Projection(), &other.Projection());
        for (int32_t lon = -170; lon <= 170; lon += 34)
            for (int32_t lat = -80; lat <= 80; lat += 32) {
                const TPointLL point{lon * EU_PER_DEGREE, lat * EU_PER_DEGREE, 0};
                // Both calls write into PointBuffer slot 0, so the original's pixel is saved
                // before the clone overwrites it.
                const bool visible = p.Model().PointLLToXY(point, 0);
                const TPoint pixel = PointBuffer()[0];
                EXPECT_EQ(clone->PointLLToXY(point, 0), visible);
                EXPECT_EQ(PointBuffer()[0], pixel);
            }
    }
}

// A model's Assign takes another model of a different class without complaint, but throws
// EConvertError when handed the projection.
TEST(ProjectionModels, AssignAcceptsAnyModelButNothingElse)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    const std::unique_ptr<TCustomProjectionModel> flat = NewProjectionModel(*FindEarthClass("TCartesianPrj"), p);
    EXPECT_NO_THROW(p.Model().Assign(flat.get()));
    EXPECT_THROW(p.Model().Assign(&p), EConvertError);
}

// A polygon already in device pixels, the clip code ClipCodes must produce, and its result.
struct TClipCase {
    std::vector<TPoint> Points;
    uint8_t Code;
    bool Result;
};

// The table reads as paired bits per edge. Left: 16 means some points lie beyond it, 1 means all
// do. Right: 2 some, 32 all. Top: 64 some, 4 all. Bottom: 8 some, 128 all. The result is false
// when every point lies beyond one edge, or when there is only one point.
TEST(ProjectionModels, ClipCodesTable)
{
    // A 400 x 300 canvas; points exactly on an edge are not beyond it.
    const TClipCase cases[] = {
        {{{10, 10}, {20, 20}}, 0, true},
        {{{0, 0}, {400, 300}}, 0, true},
        {{{-5, 10}, {20, 20}}, 16, true},
        {{{-20, 10}, {-5, 20}}, 16 | 1, false},
        {{{390, 10}, {401, 20}}, 2, true},
        {{{401, 5}, {500, 6}}, 32 | 2, false},
        {{{10, -5}, {20, 20}}, 64, true},
        {{{10, -5}, {20, -1}}, 64 | 4, false},
        {{{10, 250}, {20, 301}}, 8, true},
        {{{10, 301}, {20, 400}}, 128 | 8, false},
        {{{-1, -1}, {401, 301}}, 16 | 64 | 2 | 8, true},
        {{{-10, 150}, {200, -10}, {410, 150}, {200, 310}}, 16 | 64 | 2 | 8, true},
        {{{10, 10}}, 0, false},  // one point is no shape
    };
    THeadlessEarthOwner view(400, 300);
    for (const TClipCase& c : cases) {
        const int32_t count = static_cast<int32_t>(c.Points.size());
        // ClipCodes reads the shared PointBuffer, so each case's points go into slots 0 to count -
        // 1 first.
        for (int32_t i = 0; i < count; ++i) PointBuffer()[i] = c.Points[i];
        // Starting from all bits set shows that ClipCodes replaces the code rather than adding
        // bits to it.
        uint8_t code = 0xFF;
        EXPECT_EQ(view.Projection().Model().ClipCodes(count, code), c.Result) << "case " << (&c - cases);
        EXPECT_EQ(int(code), int(c.Code)) << "case " << (&c - cases);
    }
}

// A plain plane for the shared algorithms: Scale pixels per Earth unit around (200, 150), visibility
// decided by the test, and every sampled point recorded.
class TProbePrj : public TProjectionModel {
    EARTH_CLASS(TProbePrj)
public:
    using TProjectionModel::TProjectionModel;
    // Records the sample, then writes x = 200 + Long * Scale and y = 150 - Lat * Scale into the
    // buffer slot, so north is up. For example, 10 degrees at 1e-6 is 54 pixels, giving x 254.
    // Visibility comes from the test's Visible function.
    bool PointLLToXY(const TPointLL& Point, int32_t Index) override
    {
        Samples.push_back(Point);
        BufferSlot(Index) = TPoint{200 + int32_t(Round(Point.Long * Scale)), 150 - int32_t(Round(Point.Lat * Scale))};
        return Visible(Point);
    }
    // The MER tests need no inverse, so every pixel reports off the Earth.
    bool XYToLL(int32_t, int32_t, int32_t) override { return false; }
    void PropertyChanged(int) override {}

    // Pixels per Earth unit; lowered to 1e-7 when a test needs the whole world on the canvas.
    Extended Scale = 1e-6L;
    std::function<bool(const TPointLL&)> Visible = [](const TPointLL&) { return true; };
    // Every sampled point in call order; the fixture clears it before each MERVisible call.
    std::vector<TPointLL> Samples;
};
EARTH_CLASS_DEFINE(TProbePrj, TProjectionModel, nullptr)

class ProjectionModelMER : public testing::Test {
protected:
    // SetModel takes ownership, so the raw pointer is taken before the move and stays valid while
    // the view's projection keeps this model.
    ProjectionModelMER()
    {
        auto probe = std::make_unique<TProbePrj>(View.Projection());
        Probe = probe.get();
        View.Projection().SetModel(std::move(probe));
    }
    // Converts degrees to rounded Earth units and passes the rectangle (west, south, width,
    // height) to MERVisible. Samples are cleared first, so they hold only this call's samples.
    bool Visible(double Long, double Lat, double Width, double Height, TEarthObjectStateSet& State)
    {
        Probe->Samples.clear();
        const auto eu = [](double D) { return int32_t(Round(D * EU_PER_DEGREE)); };
        return View.Projection().Model().MERVisible(MakeMER(eu(Long), eu(Lat), eu(Width), eu(Height)), State);
    }
    std::vector<int32_t> SampledLongitudes() const
    {
        std::vector<int32_t> longs;
        for (const TPointLL& p : Probe->Samples) longs.push_back(p.Long);
        return longs;
    }

    THeadlessEarthOwner View{400, 300};
    TProbePrj* Probe;
};

// The MER in degrees, the back face pass setting, the probe's visibility rule, the expected result
// and the clip and face flags expected afterwards.
struct TMERCase {
    double Long, Lat, Width, Height;
    bool BackFacePass;
    bool SouthOfFiveOnly;  // samples north of 5 degrees are not visible
    bool NoneVisible;
    bool Result;
    TEarthObjectStateSet Flags;
};

// When only some samples show, the MER gets both osFace and osBackFace. A back face pass with
// every sample visible gives osBackFace alone. With nothing visible the result is false and no
// flags are set.
TEST_F(ProjectionModelMER, VisibilityAndFlagsTable)
{
    // At 1e-6 the 400 x 300 canvas shows about 37 degrees either side and 28 up and down.
    const TMERCase cases[] = {
        {10, 10, 5, 5, false, false, false, true, {osFace}},
        {-50, 0, 20, 10, false, false, false, true, {osClipLeft, osFace}},
        {30, 0, 20, 10, false, false, false, true, {osClipRight, osFace}},
        {0, 20, 10, 20, false, false, false, true, {osClipTop, osFace}},
        {0, -40, 10, 20, false, false, false, true, {osClipBottom, osFace}},
        {-50, -40, 100, 80, false, false, false, true, {osClipLeft, osClipTop, osClipRight, osClipBottom, osFace}},
        {50, 0, 10, 10, false, false, false, false, {}},   // beyond the right edge
        {0, 40, 10, 10, false, false, false, false, {}},   // beyond the top
        {0, 0, 10, 10, false, true, false, true, {osFace, osBackFace}},
        {0, 0, 10, 10, true, true, false, true, {osBackFace, osFace}},
        {0, 0, 10, 10, true, false, false, true, {osBackFace}},
        {0, 0, 10, 10, false, false, true, false, {}},
        {-180, -90, 360, 180, false, false, true, true, {}},  // the whole world is never tested
    };
    for (const TMERCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "MER " << c.Long << ", " << c.Lat << ", " << c.Width << ", " << c.Height);
        View.Projection().SetBackFacePass(c.BackFacePass);
        // The lambda takes the case by value, so it stays valid after the loop moves on.
        Probe->Visible = [c](const TPointLL& p) { return !c.NoneVisible && (!c.SouthOfFiveOnly || p.Lat <= 5 * EU_PER_DEGREE); };
        // The state starts with stale clip and face flags; MERVisible must clear those it does not
        // set again.
        TEarthObjectStateSet state{osSelected, osClipRight, osBackFace, osFace, osClipTop};
        EXPECT_EQ(Visible(c.Long, c.Lat, c.Width, c.Height, state), c.Result);
        TEarthObjectStateSet expected = c.Flags;
        expected.Include(osSelected);  // flags other than clip and face are left alone
        EXPECT_EQ(state.Bits(), expected.Bits());
    }
}

// The four corners come first, starting from the south-west and going clockwise. Then come pairs
// on the southern and northern edges every 15 degrees of longitude, then pairs on the western and
// eastern edges every 15 degrees of latitude. Width 40 gives 15 and 30; height 20 gives 15 only.
TEST_F(ProjectionModelMER, SamplesCornersThenEveryFifteenDegreesAlongTheEdges)
{
    TEarthObjectStateSet state;
    Visible(0, 0, 40, 20, state);
    const int32_t d15 = 15 * EU_PER_DEGREE, d20 = 20 * EU_PER_DEGREE, d30 = 30 * EU_PER_DEGREE, d40 = 40 * EU_PER_DEGREE;
    const std::vector<TPointLL> expected{{0, 0, 0},     {0, d20, 0},   {d40, d20, 0}, {d40, 0, 0},   {d15, 0, 0},
                                         {d15, d20, 0}, {d30, 0, 0},   {d30, d20, 0}, {0, d15, 0},   {d40, d15, 0}};
    EXPECT_EQ(Probe->Samples, expected);
    // A side of exactly 15 degrees has no samples between its corners.
    Visible(0, 0, 15, 15, state);
    EXPECT_EQ(Probe->Samples.size(), 4u);
}

// A MER from 178 degrees, 5 wide, reaches 183, which is -177. Its eastern strip, 178 to 180, is
// sampled first at its four corners. The western strip, -180 to -177, is sampled only when none of
// the eastern samples show.
TEST_F(ProjectionModelMER, AcrossTheAntimeridianTheWesternStripIsTestedOnlyWhenTheEasternIsHidden)
{
    const int32_t d = EU_PER_DEGREE;
    // At 1e-7, 180 degrees is 97.2 pixels from x 200, so the 400 pixel canvas holds every
    // longitude.
    Probe->Scale = 1e-7L;  // the whole world on the canvas
    TEarthObjectStateSet state;
    EXPECT_TRUE(Visible(178, 0, 5, 2, state));
    EXPECT_EQ(SampledLongitudes(), (std::vector<int32_t>{178 * d, 178 * d, 180 * d, 180 * d}));

    Probe->Visible = [](const TPointLL& p) { return p.Long < 0; };
    EXPECT_TRUE(Visible(178, 0, 5, 2, state));
    EXPECT_EQ(SampledLongitudes(),
              (std::vector<int32_t>{178 * d, 178 * d, 180 * d, 180 * d, -180 * d, -180 * d, -177 * d, -177 * d}));

    // Ending exactly at 180 degrees is still one strip.
    EXPECT_FALSE(Visible(170, 0, 10, 2, state));
    // 170 plus 10 ends at 180 itself, so only the four corners of one strip are sampled.
    EXPECT_EQ(SampledLongitudes().size(), 4u);
}

}  // namespace
