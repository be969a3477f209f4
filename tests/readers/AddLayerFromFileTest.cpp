// Opening a data file as a layer by its extension.
#include <gtest/gtest.h>

#include "model/EarthLayerStore.h"
#include "persistence/EarthLYRWriter.h"
#include "readers/AddLayerFromFile.h"
#include "readers/ShapeFileFixture.h"

namespace {

using namespace shapebytes;

// Layers gives the test view's layer store.
class AddLayerFromFileTest : public ShapeFileTest {
protected:
    TEarthLayerStore& Layers() { return *FView.LayerStore(); }
};

// The LYR-written .dat opens through TEarthLYRReader, and the unclaimed .txt opens as a plain
// store with no objects. Extensions match regardless of case (SHP, Mif).
TEST_F(AddLayerFromFileTest, TheExtensionChoosesTheReader)
{
    TEarthLayer& source = NewLayer();
    AddGeo(source, {{{0, 0, 0}, {90000, 90000, 0}}});
    TEarthLYRWriter(&source).WriteLayerFile(Path("roads.dat"));
    delete &source;
    Store(Path("world.SHP"), ShapeFile({PointShape(1, 1), PointShape(2, 2)}));
    Store(Path("roads.txt"), "text");
    Store(Path("world.Mif"), "Version 300\nCoordSys Earth Projection 1, 104\nData\nPoint 1 1\n");
    struct Case {
        const char* File;
        const char* StoreClass;
        int32_t Objects;
    };
    const Case cases[] = {
        {"roads.dat", "TEarthLYRReader", 1},
        {"world.SHP", "TEarthSHPReader", 2},
        {"world.Mif", "TEarthMIFReader", 1},
        {"roads.txt", "TEarthObjectStore", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const int32_t before = Layers().Count();
        const int32_t index = AddLayerFromFile(FView, Path(c.File));
        // The new layer is appended, so its index equals the count before the call.
        ASSERT_EQ(index, before);
        TEarthObjectStore& store = Layers().GetLayer(index)->ObjectStore();
        EXPECT_EQ(store.GetClassNameStr(), c.StoreClass);
        EXPECT_TRUE(store.Active());
        EXPECT_EQ(store.Count(), c.Objects);
    }
    // LayerReaderClaims ignores case. It does not claim .mid, or a bare name with no dot.
    EXPECT_TRUE(LayerReaderClaims("a.Lyr"));
    EXPECT_TRUE(LayerReaderClaims("a.shp"));
    EXPECT_TRUE(LayerReaderClaims("a.MIF"));
    EXPECT_FALSE(LayerReaderClaims("a.mid"));
    EXPECT_FALSE(LayerReaderClaims("shp"));
}

// A missing file returns -1 before any layer exists. A corrupt shapefile throws only after its
// layer is added, which leaves one layer.
TEST_F(AddLayerFromFileTest, AMissingFileAddsNoLayerAndAnErrorLeavesTheLayer)
{
    EXPECT_EQ(AddLayerFromFile(FView, Path("missing.shp")), -1);
    EXPECT_EQ(Layers().Count(), 0);
    Store(Path("bad.shp"), "not a shapefile at all, but long enough to hold the whole of a main header of one"
                           " hundred bytes and then some");
    EXPECT_THROW(AddLayerFromFile(FView, Path("bad.shp")), EEarthException);
    EXPECT_EQ(Layers().Count(), 1);
}

TEST_F(AddLayerFromFileTest, PrepareSeesTheReaderBeforeItOpens)
{
    Store(Path("p.shp"), ShapeFile({PointShape(10, 0)}));
    bool wasActive = true;
    // The prepare callback gets the reader while it is still inactive, so settings such as the
    // longitude divisor apply before reading. A longitude of 10 divided by 10 gives one degree.
    const int32_t index = AddLayerFromFile(FView, Path("p.shp"), [&](TEarthFileReader& Reader) {
        wasActive = Reader.Active();
        dynamic_cast<TEarthSHPReader&>(Reader).SetLongXDivisor(10);
    });
    EXPECT_FALSE(wasActive);
    auto& store = dynamic_cast<TEarthSHPReader&>(Layers().GetLayer(index)->ObjectStore());
    EXPECT_EQ(Geo(store, 0).PointsGroups().GetGroup(0)->GetPoint(0).Long, EU_PER_DEGREE);
}

}  // namespace
