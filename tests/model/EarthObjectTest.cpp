/*
 * Exercises earth objects (geographic data objects and bitmap objects) as they live in the object
 * store of one layer of a test view. The fixture builds the view, a layer and a reference to that
 * layer's store, then switches the view to a Cartesian model, and its helpers add objects with
 * ready-made chains of points. Objects made with new register themselves with the store passed to
 * their constructor, as their Index and Store show. The tests check the class registry, copying,
 * memory size, location and rectangle, hit tests, state setters with their redraw reports,
 * painting, and bitmap pictures loaded through the view's known files.
 */
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/EarthException.h"
#include "foundation/EarthRoot.h"
#include "foundation/TextCompare.h"
#include "model/BitmapObject.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/GeoDataObject.h"
#include "support/ModelTestView.h"

namespace {

// Rounds to the nearest Earth unit, so fractional degrees such as 179.5 or 0.2 give whole units
// without truncation error.
int32_t Deg(double Degrees) { return static_cast<int32_t>(std::lround(Degrees * EU_PER_DEGREE)); }
// The views of these tests show 100,000 Earth units per pixel.
constexpr int32_t Px(int32_t Pixels) { return Pixels * 100000; }
// Height defaults to 0 because points read back from a chain without heights carry height zero, so
// comparisons with EXPECT_EQ still match.
TPointLL P(int32_t Long, int32_t Lat, int32_t Height = 0) { return TPointLL{Long, Lat, Height}; }

// Copies a chain into a vector so whole chains can be compared with EXPECT_EQ and printed when
// they differ.
std::vector<TPointLL> Points(const TPointStore& Chain)
{
    std::vector<TPointLL> out;
    for (int32_t i = 0; i < Chain.Count(); ++i) out.push_back(Chain.GetPoint(i));
    return out;
}

// A view with one layer whose in-memory store holds the objects a test makes.
class EarthObjectTest : public ::testing::Test {
protected:
    // Members are built in declaration order: view first, then layer from the view's layer store,
    // then store bound to that layer's object store, so view, layer and store must stay declared
    // in that order.
    EarthObjectTest() : layer(view.LayerStore()->NewLayer()), store(layer->ObjectStore())
    {
        view.UseModel("TCartesianPrj", 1e-5L);  // one pixel is 100,000 Earth units
    }

    // Builds an object in the fixture's store whose only chain holds Points. A new object has no
    // chain groups, so NewGroup makes group 0.
    TGeoDataObject* Chain(const std::vector<TPointLL>& Points, bool Closed = false)
    {
        auto* object = new TGeoDataObject(&store);
        TPointStore* chain = object->PointsGroups().NewGroup();
        for (const TPointLL& p : Points) chain->AddPoint(p);
        object->SetClosed(Closed);
        // The points went straight into the chain and bypassed the object, so Invalidate is needed
        // before the rectangle and location are read.
        object->Invalidate();
        return object;
    }
    // The square from (West, South) to (West + Size, South + Size) in degrees, with a vertex every degree.
    TGeoDataObject* Square(int West, int South, int Size, bool Closed)
    {
        // The ring has 4 * Size vertices and never repeats the first one. For Square(0, 0, 10) it
        // runs (0..9, 0), (10, 0..9), (10..1, 10), (0, 10..1), so the open form has no segment
        // from (0, 1) back to (0, 0).
        std::vector<TPointLL> ring;
        for (int i = 0; i < Size; ++i) ring.push_back(P(Deg(West + i), Deg(South)));
        for (int i = 0; i < Size; ++i) ring.push_back(P(Deg(West + Size), Deg(South + i)));
        for (int i = Size; i > 0; --i) ring.push_back(P(Deg(West + i), Deg(South + Size)));
        for (int i = Size; i > 0; --i) ring.push_back(P(Deg(West), Deg(South + i)));
        return Chain(ring, Closed);
    }

    // Declared before layer and store, which are taken from it in the constructor.
    TModelTestView view;
    TEarthLayer* layer;
    TEarthObjectStore& store;
};

// --- Creation, registry, copies ---------------------------------------------------------------

TEST_F(EarthObjectTest, NewObjectIsTitledAfterTheObjectsBeforeIt)
{
    // Seven earlier objects in the store make the eighth one index 7, and its default title is
    // numbered to match.
    for (int i = 0; i < 7; ++i) new TGeoDataObject(&store);
    auto* eighth = new TGeoDataObject(&store);
    EXPECT_EQ(eighth->Title(), "NewObject7");
    EXPECT_EQ(eighth->Index(), 7);
    EXPECT_EQ(eighth->Store(), &store);
    // Constructing an object without a store throws, so every object has a store.
    EXPECT_THROW({ TGeoDataObject orphan(nullptr); }, EEarthException);
}

TEST_F(EarthObjectTest, ClassesAreFoundByNameAndCreatedInAStore)
{
    // The lower-case name shows that class lookup ignores case, and SameText compares the class
    // name the same way.
    for (const char* name : {"TGeoDataObject", "tbitmapobject"}) {
        const TEarthClassInfo* info = GetEarthClass(name);
        ASSERT_NE(info, nullptr) << name;
        // The unique_ptr deletes each created object at the end of its iteration, so it does not
        // stay in the store.
        std::unique_ptr<TEarthRoot> made(info->Create(&store));
        auto* object = dynamic_cast<TEarthObject*>(made.get());
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->Store(), &store);
        EXPECT_TRUE(SameText(object->GetClassNameStr(), name));
    }
    // These classes are also registered by name, though they are not earth objects.
    for (const char* name : {"TEarthObjectStore", "TEarthFileReader", "TEarthLayer"})
        EXPECT_NE(GetEarthClass(name), nullptr) << name;
}

TEST_F(EarthObjectTest, AssignCopiesWhatAnObjectIsButNotItsIdentifier)
{
    TGeoDataObject* source = Chain({P(0, 0), P(Deg(1), Deg(1))});
    source->SetTitle("River");
    source->SetID(42);
    source->SetGUID("{source}");
    source->SetZoomMin(5);
    source->SetZoomMax(9);
    source->SetPresenterID(3);
    source->SetClosed(true);
    source->SetValue(2.5);
    // Starts with one empty group, so the single group checked below shows that Assign replaces
    // the target's chains instead of appending to them.
    TGeoDataObject* target = Chain({});
    target->SetGUID("{target}");

    // Assign copies title, ID, zoom range, presenter ID, the closed flag and the chains. The GUID
    // stays the target's own, and Value stays 0.0 instead of taking the source's 2.5.
    target->Assign(source);
    EXPECT_EQ(target->Title(), "River");
    EXPECT_EQ(target->ID(), 42);
    EXPECT_EQ(target->GUID(), "{target}");
    EXPECT_EQ(target->ZoomMin(), 5);
    EXPECT_EQ(target->ZoomMax(), 9);
    EXPECT_EQ(target->PresenterID(), 3);
    EXPECT_TRUE(target->Closed());
    EXPECT_EQ(target->Value(), 0.0);
    ASSERT_EQ(target->PointsGroups().Count(), 1);
    EXPECT_EQ(Points(*target->PointsGroups().GetGroup(0)), Points(*source->PointsGroups().GetGroup(0)));
    // The copied chain is a separate TPointStore with equal points, not a shared pointer.
    EXPECT_NE(target->PointsGroups().GetGroup(0), source->PointsGroups().GetGroup(0));
    EXPECT_EQ(target->GetMER(), source->GetMER());
}

TEST_F(EarthObjectTest, CloneIsTheSameClassInTheSameStore)
{
    TGeoDataObject* source = Chain({P(0, 0), P(Deg(2), 0)});
    source->SetTitle("Road");
    // The copy joins the same store at the next free index: the source is index 0, so the copy is
    // 1.
    TEarthObject* copy = source->Clone();
    ASSERT_NE(dynamic_cast<TGeoDataObject*>(copy), nullptr);
    EXPECT_EQ(copy->Store(), &store);
    EXPECT_EQ(copy->Index(), 1);
    EXPECT_EQ(copy->Title(), "Road");
    EXPECT_EQ(copy->GetMER(), source->GetMER());
}

TEST_F(EarthObjectTest, MemorySizeCountsTitleAndChainsIn64Bits)
{
    TGeoDataObject* object = Chain({P(0, 0), P(1, 1), P(2, 2)});
    const int64_t bare = object->MemorySize();
    object->SetTitle(std::string(1000, 'x'));
    // The default title "NewObject0" has 10 characters, so a 1000-character title adds 990 bytes.
    EXPECT_EQ(object->MemorySize() - bare, 1000 - int64_t(std::string("NewObject0").size()));
    object->PointsGroups().GetGroup(0)->AddPoint(P(3, 3));
    // One more point in a chain without heights adds 8 bytes, two 32-bit coordinates.
    EXPECT_EQ(object->MemorySize() - bare, 1000 - int64_t(std::string("NewObject0").size()) + 8);
}

// --- Location and rectangle -------------------------------------------------------------------

TEST_F(EarthObjectTest, SetLocationMovesEveryChainAndFillsEmptyOnes)
{
    TGeoDataObject* object = Chain({P(0, 0), P(Deg(2), 0)});
    object->PointsGroups().NewGroup()->AddPoint(P(Deg(1), Deg(2)));
    object->PointsGroups().NewGroup();  // empty
    // The target is the current location plus (10, 5) degrees, so every point must move by exactly
    // that amount, whatever GetLocation works out.
    const TPointLL from = object->GetLocation();
    const TPointLL to = P(from.Long + Deg(10), from.Lat + Deg(5));
    object->SetLocation(to);
    EXPECT_EQ(Points(*object->PointsGroups().GetGroup(0)), (std::vector<TPointLL>{P(Deg(10), Deg(5)), P(Deg(12), Deg(5))}));
    EXPECT_EQ(Points(*object->PointsGroups().GetGroup(1)), (std::vector<TPointLL>{P(Deg(11), Deg(7))}));
    // An empty chain has nothing to move, so SetLocation puts the target point itself into it.
    EXPECT_EQ(Points(*object->PointsGroups().GetGroup(2)), (std::vector<TPointLL>{to}));
}

TEST_F(EarthObjectTest, BareLocationBecomesTheOnlyChain)
{
    auto* object = new TGeoDataObject(&store);
    EXPECT_EQ(object->GetMER(), NO_MER);  // no chains: it lies nowhere, not at (0, 0)
    object->SetLocation(P(Deg(3), Deg(4)));
    ASSERT_EQ(object->PointsGroups().Count(), 1);
    EXPECT_EQ(Points(*object->PointsGroups().GetGroup(0)), (std::vector<TPointLL>{P(Deg(3), Deg(4))}));
    // A single point gives a rectangle of zero width and height at that point.
    EXPECT_EQ(object->GetMER(), (TMER{Deg(3), Deg(4), 0, 0}));
}

TEST_F(EarthObjectTest, MoveWithinAPixelKeepsTheRectangleAndRedrawsNothing)
{
    TGeoDataObject* object = Chain({P(0, 0), P(Deg(2), Deg(2))});
    const TMER before = object->GetMER();
    view.ClearRecords();
    // Moves this small leave the rectangle in place, so the object keeps osValidMER and asks the
    // view for no redraw.
    object->MoveBy(10, 10);  // a ten-thousandth of a pixel
    EXPECT_EQ(view.Redraws, 0);
    EXPECT_TRUE(object->State().Has(osValidMER));
    EXPECT_EQ(object->GetMER(), before);

    // A move of one degree does change the rectangle, so the object drops osValidMER and asks for
    // a redraw.
    object->MoveBy(Deg(1), 0);
    EXPECT_GT(view.Redraws, 0);
    EXPECT_FALSE(object->State().Has(osValidMER));
    // Both moves accumulate: 10 units from the first call plus one degree from the second.
    EXPECT_EQ(object->GetMER().Long, Deg(1) + 10);
}

TEST_F(EarthObjectTest, MoveKeepsHeightsAndTakesTheShortWayOverTheAntimeridian)
{
    auto* object = new TGeoDataObject(&store);
    // Turned on before any point is added, so the heights 1000 and 3000 are kept.
    object->PointsGroups().SetStoreHeight(true);
    TPointStore* chain = object->PointsGroups().GetGroup(0);
    chain->AddPoint(P(Deg(179), 0, 1000));
    chain->AddPoint(P(Deg(179.5), 0, 3000));
    object->Invalidate();

    // 179 + 1.5 = 180.5 wraps to -179.5, and 179.5 + 1.5 = 181 wraps to -179. Both points stay 0.5
    // degrees apart instead of spanning the globe.
    object->MoveBy(Deg(1.5), Deg(1));
    EXPECT_EQ(Points(*chain), (std::vector<TPointLL>{P(Deg(-179.5), Deg(1), 1000), P(Deg(-179), Deg(1), 3000)}));
    // The location's height is the mean of the stored heights: (1000 + 3000) / 2.
    EXPECT_EQ(object->GetLocation().Height, 2000);
    // After the move neither point lies across the antimeridian, so the rectangle starts at the
    // western point and is 0.5 degrees wide.
    EXPECT_EQ(object->GetMER(), (TMER{Deg(-179.5), Deg(1), Deg(0.5), 0}));
}

TEST_F(EarthObjectTest, LocationOfAGeographicObjectIsTheCentroidAfterChanges)
{
    TGeoDataObject* object = Chain({P(0, 0), P(Deg(4), Deg(2))});
    // The mean of (0, 0) and (4, 2) degrees is (2, 1).
    EXPECT_EQ(object->GetLocation(), P(Deg(2), Deg(1)));
    object->PointsGroups().GetGroup(0)->AddPoint(P(Deg(8), Deg(4)));
    object->Invalidate();
    // With (8, 4) added the mean becomes (12, 6) / 3 = (4, 2). This reading depends on the
    // Invalidate call just before it.
    EXPECT_EQ(object->GetLocation(), P(Deg(4), Deg(2)));
}

// --- Hit tests --------------------------------------------------------------------------------

TEST_F(EarthObjectTest, RectangleHitTestAcrossTheAntimeridian)
{
    TGeoDataObject* wide = Chain({P(Deg(179), 0), P(Deg(-179), Deg(1))});
    // The two points are read across the antimeridian, so the rectangle starts at 179 and is 2
    // degrees wide, not 358.
    ASSERT_EQ(wide->GetMER(), (TMER{Deg(179), 0, Deg(2), Deg(1)}));
    TGeoDataObject* plain = Chain({P(Deg(10), 0), P(Deg(12), Deg(1))});
    struct Case {
        TGeoDataObject* Object;
        TPointLL Point;
        int32_t Tolerance;
        int Expected;
    };
    // The southern and western edges count as inside and the northern and eastern ones as outside,
    // while Tolerance widens the rectangle. With 0.2 degrees, 9.9 lies within reach of the western
    // edge at 10 and 9.7 does not. The nonzero results differ by which side of the antimeridian
    // the point falls on.
    const Case cases[] = {
        {wide, P(Deg(179.5), Deg(0.5)), 0, 2},
        {wide, P(Deg(-179.5), Deg(0.5)), 0, 1},
        {wide, P(Deg(-178.5), Deg(0.5)), 0, 0},
        {wide, P(Deg(179.5), Deg(1)), 0, 0},      // the northern edge is outside
        {wide, P(Deg(179.5), Deg(1)), 1, 2},      // unless the tolerance reaches it
        {plain, P(Deg(11), 0), 0, 3},             // the southern edge is inside
        {plain, P(Deg(12), Deg(0.5)), 0, 0},      // the eastern edge is outside
        {plain, P(Deg(12), Deg(0.5)), 1, 3},
        {plain, P(Deg(9.9), Deg(0.5)), Deg(0.2), 3},
        {plain, P(Deg(9.7), Deg(0.5)), Deg(0.2), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Object->MERHitTest(c.Point, c.Tolerance), c.Expected) << c.Point.Long << "," << c.Point.Lat;
    // A hidden object gives 0 even for a point well inside its rectangle.
    wide->SetHidden(true);
    EXPECT_EQ(wide->MERHitTest(P(Deg(179.5), Deg(0.5)), 0), 0);
}

TEST_F(EarthObjectTest, ClosedObjectsAreHitInsideOpenOnesNearTheirLines)
{
    TGeoDataObject* square = Square(0, 0, 10, false);
    const TPointLL inside = P(Deg(5), Deg(5));
    // 100 units north of the southern side, well within the tolerance of 1000.
    const TPointLL nearEdge = P(Deg(5), 100);
    // Open, the square is hit only near its lines, so its middle misses.
    EXPECT_FALSE(square->HitTest(inside, 1000));
    EXPECT_TRUE(square->HitTest(nearEdge, 1000));
    square->SetClosed(true);
    // Closed, the square is hit anywhere inside its outline.
    EXPECT_TRUE(square->HitTest(inside, 1000));
    // One degree east of the square, beyond the tolerance.
    EXPECT_FALSE(square->HitTest(P(Deg(11), Deg(5)), 1000));
}

TEST_F(EarthObjectTest, ObjectsWithoutLinesAreNotHitAndObjectsWithoutChainsLieNowhere)
{
    auto* empty = new TGeoDataObject(&store);
    TGeoDataObject* single = Chain({P(Deg(1), Deg(1))});
    EXPECT_FALSE(empty->HitTest(P(0, 0), 10));  // no chains: nothing at (0, 0) to hit
    EXPECT_FALSE(empty->HitTest(P(100, 0), 10));
    EXPECT_FALSE(single->HitTest(P(Deg(1), Deg(1)), 10));  // one point has no line to be near
}

// --- State word ---------------------------------------------------------------------------------

TEST_F(EarthObjectTest, SettersRedrawOnlyOnChange)
{
    TGeoDataObject* object = Chain({P(0, 0), P(Deg(1), 0)});
    struct Case {
        const char* Name;
        std::function<void()> Change;
        std::function<bool()> Read;
    };
    const Case cases[] = {
        {"Closed", [&] { object->SetClosed(true); }, [&] { return object->Closed(); }},
        {"Hidden", [&] { object->SetHidden(true); }, [&] { return object->Hidden(); }},
        {"Selected", [&] { object->SetSelected(true); }, [&] { return object->Selected(); }},
        {"PresenterID", [&] { object->SetPresenterID(4); }, [&] { return object->PresenterID() == 4; }},
    };
    // Each setter runs twice: the first call changes the value and must redraw and set osRedraw,
    // the second stores the same value and must not redraw again.
    for (const Case& c : cases) {
        view.ClearRecords();
        c.Change();
        // Taken after the first change, so the second change can be checked against it.
        const int redraws = view.Redraws;
        EXPECT_TRUE(c.Read()) << c.Name;
        EXPECT_GT(redraws, 0) << c.Name;
        EXPECT_TRUE(object->State().Has(osRedraw)) << c.Name;
        c.Change();
        EXPECT_EQ(view.Redraws, redraws) << c.Name << " set twice";
    }
}

TEST_F(EarthObjectTest, ClosedWhileRenderingAsksForNoRedraw)
{
    TGeoDataObject* object = Chain({P(0, 0), P(Deg(1), 0)});
    view.ClearRecords();
    // Changes the closed flag both ways, but the view counts no redraw.
    object->SetClosedWhileRendering(true);
    EXPECT_TRUE(object->Closed());
    object->SetClosedWhileRendering(false);
    EXPECT_FALSE(object->Closed());
    EXPECT_EQ(view.Redraws, 0);
}

TEST_F(EarthObjectTest, SelectingReportsToTheView)
{
    TGeoDataObject* object = Chain({P(0, 0), P(Deg(1), 0)});
    object->SetSelected(true);
    EXPECT_EQ(view.SelectChanges, (std::vector<TEarthObject*>{object}));
    // The selection also appears in the store's state table, looked up by the object's index.
    EXPECT_TRUE(store.GetObjectState(object->Index()).Has(osSelected));
}

TEST_F(EarthObjectTest, FreeingTheSelectedObjectLeavesNoSelection)
{
    TGeoDataObject* object = Chain({P(0, 0), P(Deg(1), 0)});
    view.LayerStore()->SetSelectedObject(object);
    ASSERT_EQ(view.LayerStore()->SelectedObject(), object);
    view.ClearRecords();
    // Deleting the object removes it from its store and clears the layer store's selection, and
    // the view hears of the change as a selection of nullptr.
    delete object;
    EXPECT_EQ(view.LayerStore()->SelectedObject(), nullptr);
    EXPECT_EQ(view.SelectChanges, (std::vector<TEarthObject*>{nullptr}));
    EXPECT_EQ(store.Count(), 0);
}

// --- Drawing ------------------------------------------------------------------------------------

int DarkPixels(const QImage& Image, int X0, int Y0, int X1, int Y1)
{
    // Counts pixels darker than mid-grey in the inclusive rectangle from (X0, Y0) to (X1, Y1).
    int n = 0;
    for (int y = Y0; y <= Y1; ++y)
        for (int x = X0; x <= X1; ++x) n += qGray(Image.pixel(x, y)) < 128;
    return n;
}

TEST_F(EarthObjectTest, DrawsALineOrARingAroundABareLocation)
{
    auto* dot = new TGeoDataObject(&store);
    // At 100,000 units per pixel, -54 pixels from the origin puts the dot 54 pixels left of the
    // centre.
    dot->SetLocation(P(Px(-54), 0));                  // pixel (46, 100)
    Chain({P(Px(20), Px(-30)), P(Px(20), Px(30))});  // x 120, y 70 .. 130
    const QImage picture = view.Paint();
    // The bare location is drawn as a small mark around its pixel.
    EXPECT_GT(DarkPixels(picture, 44, 98, 48, 102), 0);
    // A few pixels further left stay clear, so the mark stays small.
    EXPECT_EQ(DarkPixels(picture, 40, 90, 42, 110), 0);
    // The column at x 120 is checked from y 75 to 125, 51 pixels, and most of them must be dark.
    EXPECT_GT(DarkPixels(picture, 120, 75, 120, 125), 45);
    // Nothing is drawn to the right of the line.
    EXPECT_EQ(DarkPixels(picture, 125, 0, 199, 199), 0);
}

// --- Bitmap objects -----------------------------------------------------------------------------

class BitmapObjectTest : public EarthObjectTest {
protected:
    BitmapObjectTest()
    {
        // A full palette, as the texture takes only 256-colour pictures: index 1 is red.
        QList<QRgb> palette(256, qRgb(0, 0, 0));
        palette[1] = qRgb(255, 0, 0);
        // The 200 by 100 picture is filled with palette index 1, so every pixel is red.
        QImage image(200, 100, QImage::Format_Indexed8);
        image.setColorTable(palette);
        image.fill(1);
        path = dir.filePath("map.bmp").toStdString();
        image.save(QString::fromStdString(path));
        // Registered under the bare file name, so SetBMPFilename("map.bmp") in the tests finds the
        // file in the temporary directory.
        view.KnownFiles["map.bmp"] = path;
    }
    // Built before the constructor body runs, so the file can be saved into it, and removed with
    // its contents when the test ends.
    QTemporaryDir dir;
    std::string path;
};

TEST_F(BitmapObjectTest, PictureCoversItsPixelsFromTheNorthWestCorner)
{
    auto* bitmap = new TBitmapObject(&store);
    // The location is the picture's north-west corner, so the picture extends east and south from
    // it.
    bitmap->SetLocation(P(Deg(10), Deg(50)));
    bitmap->SetBMPFilename("map.bmp");
    ASSERT_TRUE(bitmap->TextureData().HasPicture());
    EXPECT_EQ(bitmap->Title(), "map.bmp");
    // Without a pixel size set, each pixel spans one minute, so 200 by 100 pixels give 200 minutes
    // of width and 100 minutes of height south of 50 degrees.
    EXPECT_EQ(bitmap->GetMER(), (TMER{Deg(10), Deg(50) - 100 * EU_PER_MINUTE, 200 * EU_PER_MINUTE, 100 * EU_PER_MINUTE}));
    EXPECT_EQ(bitmap->TextureData().Corner(0), P(Deg(10), Deg(50)));
    EXPECT_EQ(bitmap->TextureData().Corner(1), P(Deg(10) + 200 * EU_PER_MINUTE, Deg(50) - 100 * EU_PER_MINUTE));
    // The memory size includes the picture, at least one byte for each of the 20,000 pixels.
    EXPECT_GT(bitmap->MemorySize(), 200 * 100);
    // One degree east and south of the corner lies inside the picture, one degree west does not.
    EXPECT_TRUE(bitmap->HitTest(P(Deg(11), Deg(49)), 0));
    EXPECT_FALSE(bitmap->HitTest(P(Deg(9), Deg(49)), 0));
}

TEST_F(BitmapObjectTest, PixelSizesSetBothOrOneDirection)
{
    auto* bitmap = new TBitmapObject(&store);
    bitmap->SetBMPFilename("map.bmp");
    // Sets the X and Y sizes together.
    bitmap->SetEarthUnitsPerPixel(1000);
    EXPECT_EQ(bitmap->EarthUnitsPerXPixel(), 1000);
    EXPECT_EQ(bitmap->EarthUnitsPerYPixel(), 1000);
    // Sets only the X size and leaves the Y size as it was.
    bitmap->SetEarthUnitsPerXPixel(3000);
    EXPECT_EQ(bitmap->EarthUnitsPerXPixel(), 3000);
    EXPECT_EQ(bitmap->EarthUnitsPerYPixel(), 1000);
    // 200 pixels times 3000 units give 600000 of width, and 100 pixels times 1000 give 100000 of
    // height, reaching south from latitude 0 at the default location.
    EXPECT_EQ(bitmap->GetMER(), (TMER{0, -100000, 600000, 100000}));
}

TEST_F(BitmapObjectTest, HugePixelsCoverAtMostTheEarth)
{
    auto* bitmap = new TBitmapObject(&store);
    bitmap->SetBMPFilename("map.bmp");
    bitmap->SetLocation(P(Deg(170), Deg(10)));
    bitmap->SetEarthUnitsPerXPixel(20000000);  // 200 pixels: 4e9 units
    // 200 pixels of 20,000,000 units each would be 4e9, past the int32 range, so the width is
    // clamped to one full circle.
    EXPECT_EQ(bitmap->GetMER().Width, EU_360_DEGREES);
    bitmap->SetEarthUnitsPerXPixel(EU_PER_DEGREE / 10);  // 20 degrees: the far corner is past 180
    // 200 pixels of a tenth of a degree span 20 degrees, so from 170 the eastern edge would lie at
    // 190.
    EXPECT_EQ(bitmap->GetMER().Width, Deg(20));
    // The far corner wraps past the antimeridian: 190 becomes -170.
    EXPECT_EQ(bitmap->TextureData().Corner(1).Long, Deg(-170));
}

TEST_F(BitmapObjectTest, MissingPictureLeavesAnEmptyObject)
{
    auto* bitmap = new TBitmapObject(&store);
    // The name is not among the view's known files, so no picture is loaded.
    bitmap->SetBMPFilename("nowhere.bmp");
    EXPECT_FALSE(bitmap->TextureData().HasPicture());
    EXPECT_EQ(bitmap->Title(), "");
    // With no picture the title stays empty and the rectangle stays all zero.
    EXPECT_EQ(bitmap->GetMER(), (TMER{}));
}

TEST_F(BitmapObjectTest, AssignKeepsTheTransparentColour)
{
    auto* source = new TBitmapObject(&store);
    source->SetBMPFilename("map.bmp");
    // Red is palette index 1 of the picture, so the transparent index checked below is found and
    // is not -1.
    source->SetTransparentColor(clRed);
    source->SetEarthUnitsPerYPixel(500);
    auto* copy = new TBitmapObject(&store);
    // Assign carries over the transparent colour, its palette index, the Y pixel size and
    // therefore the rectangle.
    copy->Assign(source);
    ASSERT_NE(source->TextureData().TransparentIndex(), -1);
    EXPECT_EQ(copy->TransparentColor(), clRed);
    EXPECT_EQ(copy->TextureData().TransparentIndex(), source->TextureData().TransparentIndex());
    EXPECT_EQ(copy->EarthUnitsPerYPixel(), 500);
    EXPECT_EQ(copy->GetMER(), source->GetMER());
}

}  // namespace
