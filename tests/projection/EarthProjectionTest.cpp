// The projection's settings: defaults, limits, notifications to model and view, scale and centre.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/EarthException.h"
#include "projection/CartesianPrj.h"
#include "projection/HeadlessEarthOwner.h"
#include "projection/SphericalPrj.h"

namespace {

using TLog = std::vector<std::string>;
// Sink for Note. It stays null outside the notification fixture, so the recording model and owner
// write nothing when no test is listening. TearDown resets it so that no later test writes into a
// destroyed vector.
TLog* Log = nullptr;

// Appends only while Log points at a vector.
void Note(const std::string& Event)
{
    if (Log) Log->push_back(Event);
}

// A globe that reports each change it hears of, so the order of the notifications can be checked.
class TRecordingPrj : public TSphericalPrj {
    EARTH_CLASS(TRecordingPrj)
public:
    using TSphericalPrj::TSphericalPrj;
    // Records the index before passing it on, so whatever the globe does in reaction, such as
    // setting a limited value again, lands in the log after this entry.
    void PropertyChanged(int Index) override
    {
        Note("model " + std::to_string(Index));
        TSphericalPrj::PropertyChanged(Index);
    }
};
EARTH_CLASS_DEFINE(TRecordingPrj, TSphericalPrj, ProjectionModelFactory<TRecordingPrj>)

class TRecordingOwner : public THeadlessEarthOwner {
public:
    using THeadlessEarthOwner::THeadlessEarthOwner;
    // None of these overrides calls the base owner, so each callback shows up only as its word in
    // the log.
    void RequestRepaint() override { Note("repaint"); }
    void UpdateScrollBars() override { Note("scroll"); }
    void DoZoomed(TEarthProjection*) override { Note("zoomed"); }
    void DoPanned(TEarthProjection*) override { Note("panned"); }
};

class EarthProjectionNotifications : public testing::Test {
protected:
    // The recording model is installed before Log is set. Installing a model notifies every
    // property index and then repaints, and those events are deliberately missed, so each test
    // starts with an empty log.
    void SetUp() override
    {
        Projection().SetModel(std::make_unique<TRecordingPrj>(Projection()));
        Log = &Events;
    }
    void TearDown() override { Log = nullptr; }
    TEarthProjection& Projection() { return View.Projection(); }

    // A 400 x 300 view, whose origin starts at its centre (200, 150).
    TRecordingOwner View{400, 300};
    TLog Events;
};

// A float setter notifies the model, then the scroll bars, then asks for a repaint. A value equal
// to the stored one, or one that is limited back to it (120 becomes 90), produces nothing. Index
// 10 stores nothing yet still notifies. Setting the scale through the generic setter gives no
// "zoomed" event.
TEST_F(EarthProjectionNotifications, ExtendedSetterTellsModelThenScrollBarsThenRepaint)
{
    Projection().SetXRotation(30);
    EXPECT_EQ(Events, (TLog{"model 0", "scroll", "repaint"}));
    Events.clear();
    Projection().SetXRotation(30);  // unchanged: nobody hears of it
    Projection().SetFloatProperty(piMaxLatitude, 120);  // limited to 90, which it is already
    EXPECT_EQ(Events, TLog{});
    Projection().SetFloatProperty(10, 1);  // no field: only the notifications
    Projection().SetFloatProperty(piScaleFactor, 1);
    EXPECT_EQ(Events, (TLog{"model 10", "scroll", "repaint", "model 3", "scroll", "repaint"}));
}

// Origin setters notify the model and repaint but leave the scroll bars alone. The axis-change
// setters (indices 11 and 12) notify only the model. Repeating the same value is silent in both
// cases.
TEST_F(EarthProjectionNotifications, OriginSetterSkipsScrollBarsAndAxisSettersOnlyTellModel)
{
    Projection().SetXOrigin(17);
    Projection().SetYOrigin(18);
    Projection().SetXOrigin(17);
    Projection().SetXAxisChanges(xaNoAction);
    Projection().SetYAxisChanges(yaXOrigin);
    Projection().SetYAxisChanges(yaXOrigin);
    EXPECT_EQ(Events, (TLog{"model 4", "repaint", "model 5", "repaint", "model 11", "model 12"}));
}

// The first "model 0" is the 120 arriving. The globe then sets 90 through the setter again, which
// nests a second "model 0" with its own scroll and repaint before the outer pair finishes.
TEST_F(EarthProjectionNotifications, GlobeClampsTiltThroughTheSetterAgain)
{
    Projection().SetXRotation(120);
    EXPECT_EQ(Projection().XRotation(), 90);
    EXPECT_EQ(Events, (TLog{"model 0", "model 0", "scroll", "repaint", "scroll", "repaint"}));
}

// The origin stays put when it already sits at the canvas centre. After moving X to 250, doubling
// the scale moves it to 300 first ("model 4", "repaint"), and only then is the scale stored.
TEST_F(EarthProjectionNotifications, ScaleChangeZoomsAboutTheCentreAndFiresZoomed)
{
    Projection().SetScaleFactor(Projection().ScaleFactor() * 2);  // origin at the centre stays put
    EXPECT_EQ(Events, (TLog{"model 3", "repaint", "zoomed", "scroll"}));
    Events.clear();
    Projection().SetXOrigin(250);
    Events.clear();
    Projection().SetScaleFactor(Projection().ScaleFactor() * 2);
    EXPECT_EQ(Events, (TLog{"model 4", "repaint", "model 3", "repaint", "zoomed", "scroll"}));
}

// While the owner is loading, "zoomed" and "panned" are dropped and every other notification still
// arrives in its usual place.
TEST_F(EarthProjectionNotifications, NoZoomedOrPannedWhileLoading)
{
    View.SetLoading(true);
    Projection().SetScaleFactor(Projection().ScaleFactor() * 2);
    Projection().SetXYOrigin(TPoint{10, 20});
    EXPECT_EQ(Events, (TLog{"model 3", "repaint", "scroll", "model 4", "repaint", "model 5", "repaint", "scroll", "repaint"}));
}

// A second call with the same point skips the model and "panned", but scroll bars and repaint are
// still requested.
TEST_F(EarthProjectionNotifications, SetXYOriginPansOnlyWhenTheOriginMoves)
{
    Projection().SetXYOrigin(TPoint{10, 20});
    EXPECT_EQ(Events, (TLog{"model 4", "repaint", "model 5", "repaint", "panned", "scroll", "repaint"}));
    Events.clear();
    Projection().SetXYOrigin(TPoint{10, 20});
    EXPECT_EQ(Events, (TLog{"scroll", "repaint"}));
    EXPECT_EQ(Projection().GetXYOrigin(), (TPoint{10, 20}));
}

// The quiet setter stores the value and notifies the model only: no scroll bars, no repaint.
TEST_F(EarthProjectionNotifications, QuietChangesReachOnlyTheModel)
{
    Projection().SetFloatPropertyQuietly(piCentralMeridian, 12);
    EXPECT_EQ(Projection().CentralMeridian(), 12);
    EXPECT_EQ(Events, (TLog{"model 6"}));
}

// Expects one "model i" for every index from 0 to PROJECTION_PROPERTY_COUNT - 1, in order, then a
// single repaint.
TEST_F(EarthProjectionNotifications, InstallingAModelTellsItEveryIndexInOrder)
{
    Projection().SetModel(std::make_unique<TRecordingPrj>(Projection()));
    TLog expected;
    for (int i = 0; i < PROJECTION_PROPERTY_COUNT; ++i) expected.push_back("model " + std::to_string(i));
    expected.push_back("repaint");  // same class: the centre is not carried over
    EXPECT_EQ(Events, expected);
}

// The default scale, 300 / 618794460, fits the 300-pixel height to the model's extent height,
// which ZeroFitsTheModelAndCentresTheOrigin shows as 618794460. The final check proves that
// creation calls none of the owner's callbacks.
TEST(EarthProjection, DefaultsAtCreation)
{
    THeadlessEarthOwner view(400, 300);
    const TEarthProjection& p = view.Projection();
    EXPECT_EQ(p.ProjectionClass(), "TSphericalPrj");
    EXPECT_EQ(p.XRotation(), 23.5L);
    EXPECT_EQ(p.YRotation(), 0);
    EXPECT_EQ(p.ZRotation(), 0);
    EXPECT_EQ(p.MaxLatitude(), 90);
    EXPECT_EQ(p.MinLatitude(), -90);
    EXPECT_EQ(p.MaxLongitude(), 180);
    EXPECT_EQ(p.MinLongitude(), -180);
    EXPECT_EQ(p.MaxZoom(), 0);
    EXPECT_EQ(p.MinZoom(), 0);
    EXPECT_EQ(p.Spheroid(), TSpheroid::WGS84);
    EXPECT_EQ(p.XAxisChanges(), xaYOrigin);
    EXPECT_EQ(p.YAxisChanges(), yaCentralMeridian);
    EXPECT_FALSE(p.UseMinMaxLimits());
    EXPECT_EQ(p.Altitude(), 0);
    EXPECT_EQ(p.ScaleFactor(), 300.0L / 618794460);
    EXPECT_EQ(p.GetXYOrigin(), (TPoint{200, 150}));
    EXPECT_EQ(p.MeridianSteps(), 36);
    EXPECT_EQ(p.ParallelSteps(), 72);
    EXPECT_EQ(p.ModelFlags(), MODEL_CONTINUOUS | MODEL_TEXTURE);
    EXPECT_EQ(view.Counts().Repaints + view.Counts().ScrollBarUpdates + view.Counts().Zoomed, 0);
}

// On a 1 x 1 view the fitted scale is 1 / 618794460. On an empty view the fit would be 0, so the
// scale is kept at its floor of 1e-10.
TEST(EarthProjection, CreationScaleIsKeptWithinItsBounds)
{
    THeadlessEarthOwner tiny(1, 1);
    EXPECT_EQ(tiny.Projection().ScaleFactor(), 1.0L / 618794460);
    THeadlessEarthOwner empty(0, 0);
    EXPECT_EQ(empty.Projection().ScaleFactor(), 1e-10L);
}

// An owner is required: the constructor raises EEarthException with this exact message instead of
// building a projection.
TEST(EarthProjection, NullOwnerIsRefused)
{
    try {
        TEarthProjection p(nullptr);
        FAIL() << "created without an owner";
    } catch (const EEarthException& e) {
        EXPECT_STREQ(e.what(), "TEarthProjection.Create passed nil parent");
    }
}

// Latitudes are limited to plus or minus 90 and longitudes to plus or minus 180. Both zoom bounds
// stop at 3. The Y rotation wraps into -180..180: 270 becomes -90, -200 becomes 160, 540 becomes
// 180 and 725 becomes 5. The central meridian takes 400 unchanged.
TEST(EarthProjection, SettersLimitTheirValues)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    using TGetter = Extended (TEarthProjection::*)() const;
    struct {
        int Index;
        TGetter Get;
        Extended Value, Stored;
    } const cases[] = {
        {piMaxLatitude, &TEarthProjection::MaxLatitude, 100, 90},
        {piMaxLatitude, &TEarthProjection::MaxLatitude, 45, 45},
        {piMinLatitude, &TEarthProjection::MinLatitude, -100, -90},
        {piMinLatitude, &TEarthProjection::MinLatitude, -45, -45},
        {piMaxLongitude, &TEarthProjection::MaxLongitude, 200, 180},
        {piMinLongitude, &TEarthProjection::MinLongitude, -200, -180},
        {piMaxZoom, &TEarthProjection::MaxZoom, 5, 3},
        {piMinZoom, &TEarthProjection::MinZoom, 7, 3},
        {piMinZoom, &TEarthProjection::MinZoom, 1e-7L, 1e-7L},
        {piYRotation, &TEarthProjection::YRotation, 270, -90},
        {piYRotation, &TEarthProjection::YRotation, -200, 160},
        {piYRotation, &TEarthProjection::YRotation, 540, 180},
        {piYRotation, &TEarthProjection::YRotation, 725, 5},
        {piZRotation, &TEarthProjection::ZRotation, 30, 30},
        {piCentralMeridian, &TEarthProjection::CentralMeridian, 400, 400},
        {piCentralParallel, &TEarthProjection::CentralParallel, -12, -12},
        {piFirstParallel, &TEarthProjection::FirstParallel, 12.5, 12.5},
        {piSecondParallel, &TEarthProjection::SecondParallel, -3, -3},
    };
    for (const auto& c : cases) {
        p.SetFloatProperty(c.Index, c.Value);
        EXPECT_EQ((p.*c.Get)(), c.Stored) << "index " << c.Index << " value " << double(c.Value);
    }
}

// 600 becomes 240 on a flat map, one step of 360 toward zero, but -120 on the globe. 270 becomes
// -90 either way.
TEST(EarthProjection, FlatMapsNormaliseTheSpinOnce)
{
    // The globe brings every spin into -180..180; a flat map keeps one normalisation, as set.
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    p.SetProjectionClass("TCartesianPrj");
    for (const auto& [value, stored] : {std::pair{600.0L, 240.0L}, {-600.0L, -240.0L}, {270.0L, -90.0L}, {90.0L, 90.0L}}) {
        p.SetYRotation(value);
        EXPECT_EQ(p.YRotation(), stored) << double(value);
    }
    p.SetProjectionClass("TSphericalPrj");
    p.SetYRotation(600);
    EXPECT_EQ(p.YRotation(), -120);
}

// Huge spins still end within plus or minus 180. NaN and infinity leave the tilt at its default of
// 23.5, and the centre pixel still maps to a point.
TEST(EarthProjection, HugeOrUnusableAnglesLeaveTheGlobeUsable)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    p.SetYRotation(1e30L);
    p.SetZRotation(-1e30L);
    EXPECT_LE(std::fabs(p.YRotation()), 180);
    EXPECT_LE(std::fabs(p.ZRotation()), 180);
    p.SetXRotation(NAN);
    p.SetXRotation(INFINITY);
    EXPECT_EQ(p.XRotation(), 23.5L);
    TPointLL centre;
    EXPECT_TRUE(p.XYToLL(200, 150, centre));
}

// The origin index is not a float property, PROJECTION_PROPERTY_COUNT is one past the last index,
// and the X rotation is not an integer property, so each call raises std::out_of_range.
TEST(EarthProjection, IndicesWithoutAPropertyAreRefused)
{
    THeadlessEarthOwner view(400, 300);
    EXPECT_THROW(view.Projection().SetFloatProperty(piXOrigin, 1), std::out_of_range);
    EXPECT_THROW(view.Projection().SetFloatProperty(PROJECTION_PROPERTY_COUNT, 1), std::out_of_range);
    EXPECT_THROW(view.Projection().SetIntProperty(piXRotation, 1), std::out_of_range);
}

// 5e-11 is below the 1e-10 threshold and a negative scale is refused, so the scale stays as it was
// and neither zoomed nor the scroll bars are touched.
TEST(EarthProjectionScale, ChangeWithinATenBillionthDoesNothing)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    const Extended before = p.ScaleFactor();
    p.SetScaleFactor(before + 5e-11L);
    p.SetScaleFactor(-1);
    EXPECT_EQ(p.ScaleFactor(), before);
    EXPECT_EQ(view.Counts().Zoomed, 0);
    EXPECT_EQ(view.Counts().ScrollBarUpdates, 0);
}

// With the zoom band set to 1e-6..1e-3, asking for 1 gives 1e-3 and asking for 1e-9 gives 1e-6.
TEST(EarthProjectionScale, IsLimitedToThreeAndToTheZoomBand)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    p.SetScaleFactor(5);
    EXPECT_EQ(p.ScaleFactor(), 3);
    p.SetFloatProperty(piMaxZoom, 1e-3L);
    p.SetFloatProperty(piMinZoom, 1e-6L);
    p.SetScaleFactor(1);
    EXPECT_EQ(p.ScaleFactor(), 1e-3L);
    p.SetScaleFactor(1e-9L);
    EXPECT_EQ(p.ScaleFactor(), 1e-6L);
}

// The lowest scale allowed is the view width over 2147483647. For a 400-pixel view that is 400 /
// 2147483647, which is above the 1e-9 asked for.
TEST(EarthProjectionScale, KeepsTheViewAddressableIn32Bits)
{
    THeadlessEarthOwner view(400, 300);
    view.Projection().SetScaleFactor(1e-9L);
    EXPECT_EQ(view.Projection().ScaleFactor(), 400 / 2147483647.0L);
}

// A scale of 0 restores the fitted scale and re-centres the origin from (50, 60) to (200, 150)
// with a single zoomed event. The extent is then 825059280 x 618794460, the 4:3 shape of the view.
TEST(EarthProjectionScale, ZeroFitsTheModelAndCentresTheOrigin)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    p.SetScaleFactor(1e-6L);
    p.SetXYOrigin(TPoint{50, 60});
    view.ResetCounts();
    p.SetScaleFactor(0);
    EXPECT_EQ(p.ScaleFactor(), 300.0L / 618794460);
    EXPECT_EQ(p.GetXYOrigin(), (TPoint{200, 150}));
    EXPECT_EQ(view.Counts().Zoomed, 1);
    EXPECT_EQ(view.ViewExtent(), (TRect{0, 0, 825059280, 618794460}));
}

// The origin (250, 100) sits 50 right of and 50 above the centre (200, 150). Doubling the scale
// doubles that offset to 100 each way, giving (300, 50).
TEST(EarthProjectionScale, ZoomsAboutTheCanvasCentre)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    p.SetXOrigin(250);
    p.SetYOrigin(100);
    p.SetScaleFactor(p.ScaleFactor() * 2);
    EXPECT_EQ(p.XOrigin(), 300);
    EXPECT_EQ(p.YOrigin(), 50);
}

// Scale and altitude are linked by scale = 1 / (TAN_50 * altitude). Reading the altitude back
// rounds to a whole number, and an altitude of 0 restores the fitted scale.
TEST(EarthProjectionScale, AltitudeAndScaleFollowEachOther)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    p.SetAltitude(709210);
    EXPECT_EQ(p.ScaleFactor(), 1 / (TAN_50 * 709210));
    EXPECT_NEAR(double(p.ScaleFactor()), 1.1831469e-6, 5e-14);
    EXPECT_EQ(p.Altitude(), 709210);
    p.SetScaleFactor(2e-6L);
    EXPECT_EQ(p.Altitude(), 419550);  // 1 / (2e-6 * 1.19175359259421) = 419,549.7...
    p.SetAltitude(0);
    EXPECT_EQ(p.ScaleFactor(), 300.0L / 618794460);
}

// A view whose repaint request or zoom handler fails.
class TFailingOwner : public THeadlessEarthOwner {
public:
    // Chooses which of the two callbacks throws. They throw different exception types, an
    // EEarthException and a std::runtime_error, so both kinds are covered.
    enum TStep { fsRepaint, fsZoomed };
    TFailingOwner(int32_t Width, int32_t Height, TStep Failing) : THeadlessEarthOwner(Width, Height), FFailing(Failing) {}
    void RequestRepaint() override
    {
        if (FFailing == fsRepaint) throw EEarthException("repaint failed");
        THeadlessEarthOwner::RequestRepaint();
    }
    void DoZoomed(TEarthProjection* Sender) override
    {
        if (FFailing == fsZoomed) throw std::runtime_error("zoom handler failed");
        THeadlessEarthOwner::DoZoomed(Sender);
    }

private:
    TStep FFailing;
};

struct TFailingScaleCase {
    const char* Name;
    TFailingOwner::TStep Failing;
    bool ThroughAltitude;
};

// Whichever callback throws, the scale setter swallows the exception. The new scale is kept, the
// origin stays at the centre, and the scroll bars are still updated once.
TEST(EarthProjectionScale, ChangeNeverRaisesAndKeepsWhatWasAssigned)
{
    const TFailingScaleCase cases[] = {
        {"repaint", TFailingOwner::fsRepaint, false},
        {"zoom handler", TFailingOwner::fsZoomed, false},
        {"zoom handler, altitude", TFailingOwner::fsZoomed, true},
    };
    for (const TFailingScaleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFailingOwner view(400, 300, c.Failing);
        TEarthProjection& p = view.Projection();
        // The altitude route expects the scale derived from 709210; the direct route expects
        // double the fitted scale.
        const Extended wanted = c.ThroughAltitude ? 1 / (TAN_50 * 709210) : p.ScaleFactor() * 2;
        EXPECT_NO_THROW(c.ThroughAltitude ? p.SetAltitude(709210) : p.SetScaleFactor(wanted));
        EXPECT_EQ(p.ScaleFactor(), wanted);
        EXPECT_EQ(p.GetXYOrigin(), (TPoint{200, 150}));
        EXPECT_EQ(view.Counts().ScrollBarUpdates, 1);  // after the guarded part
    }
}

// At a scale of 1e-6 the expected 96000000 units per inch equals 96 / 1e-6.
TEST(EarthProjectionScale, UnitsPerInchIsTheCanvasResolutionOverTheScale)
{
    THeadlessEarthOwner view(400, 300);
    view.Projection().SetScaleFactor(1e-6L);
    EXPECT_EQ(view.Projection().UnitsPerInch(), 96000000);
}

// The class name is compared without regard to case, so "tsphericalprj" keeps the very same model
// object and asks for no repaint.
TEST(EarthProjectionClass, SameNameInAnyCaseChangesNothing)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    const TCustomProjectionModel* model = &p.Model();
    p.SetProjectionClass("tsphericalprj");
    EXPECT_EQ(&p.Model(), model);
    EXPECT_EQ(view.Counts().Repaints, 0);
}

// A registered class outside TProjectionModel raises EEarthException with this message, an unknown
// name raises EClassNotFound, and the abstract base itself is refused. In every case the current
// model stays.
TEST(EarthProjectionClass, UnsuitableNamesRaiseAndKeepTheModel)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    const TCustomProjectionModel* model = &p.Model();
    // No layer exists in this program: the registry knows every class from the start all the same.
    for (const std::string name : {"TEarthRoot", "TEarthLayer", "TPointPresenter"}) {
        try {
            p.SetProjectionClass(name);
            FAIL() << name;
        } catch (const EEarthException& e) {
            EXPECT_EQ(e.what(), "Class " + name + " does not inherit from TProjectionModel");
        }
    }
    try {
        p.SetProjectionClass("TNoSuchPrj");
        FAIL();
    } catch (const EClassNotFound& e) {
        EXPECT_STREQ(e.what(), "Class TNoSuchPrj not found");
    }
    EXPECT_THROW(p.SetProjectionClass("TProjectionModel"), EEarthException);  // abstract
    EXPECT_EQ(&p.Model(), model);
}

// Each flat map gets a fresh view. After the switch it reports only MODEL_TEXTURE, 72 meridian and
// 144 parallel steps, and keeps the centre (40 E, 10 N) to within a degree.
TEST(EarthProjectionClass, SwitchingKeepsTheGeographicCentre)
{
    for (const char* name : {"TCartesianPrj", "TMercatorPrj", "TTestCartesianPrj"}) {
        THeadlessEarthOwner view(400, 300);
        TEarthProjection& p = view.Projection();
        p.SetCenterLongitude(40);
        p.SetCenterLatitude(10);
        p.SetProjectionClass(name);
        EXPECT_EQ(p.ProjectionClass(), name);
        EXPECT_EQ(p.ModelFlags(), MODEL_TEXTURE) << name;
        EXPECT_EQ(p.MeridianSteps(), 72) << name;
        EXPECT_EQ(p.ParallelSteps(), 144) << name;
        EXPECT_NEAR(double(p.CenterLongitude()), 40, 1) << name;
        EXPECT_NEAR(double(p.CenterLatitude()), 10, 1) << name;
    }
}

// A null model makes the projection install the globe rather than leave no model at all.
TEST(EarthProjectionClass, NullModelInstallsTheGlobe)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    p.SetProjectionClass("TMercatorPrj");
    p.SetModel(nullptr);
    EXPECT_EQ(p.ProjectionClass(), "TSphericalPrj");
}

// Turning the limits on switches to TCartesianPrj, zeroes the central meridian and parallel, and
// sets the axes to xaYOrigin and yaXOrigin. From then on a Y rotation moves the X origin.
TEST(EarthProjectionLimits, TurningThemOnPutsUpTheCartesianMapAndStaysOn)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    p.SetCentralMeridian(20);
    p.SetCentralParallel(30);
    p.SetXAxisChanges(xaNoAction);
    p.SetUseMinMaxLimits(true);
    EXPECT_EQ(p.ProjectionClass(), "TCartesianPrj");
    EXPECT_TRUE(p.UseMinMaxLimits());
    EXPECT_EQ(p.CentralMeridian(), 0);
    EXPECT_EQ(p.CentralParallel(), 0);
    EXPECT_EQ(p.XAxisChanges(), xaYOrigin);
    EXPECT_EQ(p.YAxisChanges(), yaXOrigin);
    const int32_t x = p.XOrigin();
    p.SetYRotation(p.YRotation() + 10);  // pans now instead of turning the meridian
    EXPECT_EQ(p.CentralMeridian(), 0);
    EXPECT_NE(p.XOrigin(), x);
}

// Changing to any other model class turns the limits off again.
TEST(EarthProjectionLimits, AnotherModelSwitchesThemOff)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    p.SetUseMinMaxLimits(true);
    p.SetProjectionClass("TMercatorPrj");
    EXPECT_FALSE(p.UseMinMaxLimits());
}

// Setting the centre turns the globe, so the Y rotation becomes the longitude and the X rotation
// comes near the latitude. That place then projects to the view centre, within a pixel.
TEST(EarthProjectionCentre, SettingTheCentreTurnsTheGlobe)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    p.SetCenterLongitude(-75);
    p.SetCenterLatitude(40);
    EXPECT_NEAR(double(p.YRotation()), -75, 1e-6);
    EXPECT_NEAR(double(p.XRotation()), 40, 0.5);
    EXPECT_NEAR(double(p.CenterLongitude()), -75, 0.5);
    EXPECT_NEAR(double(p.CenterLatitude()), 40, 0.5);
    TPoint pixel;
    EXPECT_TRUE(p.LLToXY(-75 * EU_PER_DEGREE, 40 * EU_PER_DEGREE, pixel));
    EXPECT_NEAR(pixel.x, 200, 1);
    EXPECT_NEAR(pixel.y, 150, 1);
}

// With the origin 1000 pixels off the left edge, the centre pixel misses the Earth. Both centre
// getters then return 2147483647, and XYToLL returns false and writes EU_180_DEGREES to both
// coordinates.
TEST(EarthProjectionCentre, OffTheEarthReadsTheFailureValue)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    p.SetXYOrigin(TPoint{-1000, 150});
    EXPECT_EQ(p.CenterLatitude(), 2147483647.0L);
    EXPECT_EQ(p.CenterLongitude(), 2147483647.0L);
    TPointLL point;
    EXPECT_FALSE(p.XYToLL(200, 150, point));
    EXPECT_EQ(point, (TPointLL{EU_180_DEGREES, EU_180_DEGREES, 0}));
}

// At the default scale, 1000 units of offset and any height fall on the same pixel as the origin
// point, while 10 degrees of longitude do not.
TEST(EarthProjection, SamePixelComparesTheProjectedPoints)
{
    THeadlessEarthOwner view(400, 300);
    const TEarthProjection& p = view.Projection();
    EXPECT_TRUE(p.SamePixel(TPointLL{0, 0, 0}, TPointLL{1000, -1000, 5000000}));
    EXPECT_FALSE(p.SamePixel(TPointLL{0, 0, 0}, TPointLL{10 * EU_PER_DEGREE, 0, 0}));
}

// Sets a non-default value for many settings so that a copy which misses one would show up.
TEST(EarthProjection, CloneCopiesEverySettingAndTellsNobody)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    p.SetProjectionClass("TTestCartesianPrj");
    p.SetZRotation(30);
    p.SetScaleFactor(1e-6L);
    p.SetXYOrigin(TPoint{180, 120});
    p.SetSpheroid(TSpheroid::Clarke1866);
    p.SetXAxisChanges(xaCentralParallel);
    p.SetFloatProperty(piFirstParallel, 33);
    p.SetBackFacePass(true);
    view.ResetCounts();

    // Cloning calls no owner callback. The clone gets its own model, and that model points back at
    // the clone, not at the original.
    const std::unique_ptr<TEarthProjection> copy = p.Clone();
    EXPECT_EQ(view.Counts().Repaints + view.Counts().ScrollBarUpdates + view.Counts().Zoomed, 0);
    EXPECT_EQ(copy->ProjectionClass(), "TTestCartesianPrj");
    EXPECT_NE(&copy->Model(), &p.Model());
    EXPECT_EQ(&copy->Model().Projection(), copy.get());
    EXPECT_EQ(copy->ScaleFactor(), p.ScaleFactor());
    EXPECT_EQ(copy->Altitude(), p.Altitude());
    EXPECT_EQ(copy->GetXYOrigin(), p.GetXYOrigin());
    EXPECT_EQ(copy->XRotation(), p.XRotation());
    EXPECT_EQ(copy->ZRotation(), 30);
    EXPECT_EQ(copy->CentralMeridian(), p.CentralMeridian());
    EXPECT_EQ(copy->FirstParallel(), 33);
    EXPECT_EQ(copy->Spheroid(), TSpheroid::Clarke1866);
    EXPECT_EQ(copy->XAxisChanges(), xaCentralParallel);
    EXPECT_EQ(copy->ModelFlags(), p.ModelFlags());
    EXPECT_TRUE(copy->BackFacePass());
    // The clone projects exactly as the original, turn included.
    for (const TPointLL& point : {TPointLL{54000000, 108000000, 0}, TPointLL{-300000000, -20000000, 0}}) {
        TPoint a, b;
        EXPECT_EQ(p.PointLLToXY(point, a), copy->PointLLToXY(point, b));
        EXPECT_EQ(a, b);
    }
    // And a rotation applied to the clone moves it as it would the original.
    p.SetXRotation(p.XRotation() + 5);
    copy->SetXRotation(copy->XRotation() + 5);
    EXPECT_EQ(copy->CentralParallel(), p.CentralParallel());
}

// Even when the original has the limits on, the clone starts with them off.
TEST(EarthProjection, CloneLeavesTheLimitsOff)
{
    THeadlessEarthOwner view(400, 300);
    view.Projection().SetUseMinMaxLimits(true);
    EXPECT_FALSE(view.Projection().Clone()->UseMinMaxLimits());
}

// Assign accepts only another projection: passing a model raises EConvertError.
TEST(EarthProjection, AssignTakesOnlyAProjection)
{
    THeadlessEarthOwner view(400, 300);
    TSphericalPrj stranger(view.Projection());
    EXPECT_THROW(view.Projection().Assign(&stranger), EConvertError);
}

}  // namespace
