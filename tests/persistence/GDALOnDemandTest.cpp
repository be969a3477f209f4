// GDAL is loaded the first time a file needs it: the engine's own formats open and load without it. This
// program does not link GDAL, so the library is in the process only when the engine loaded it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "model/EarthLayerStore.h"
#include "persistence/LayerFileFixture.h"
#include "readers/AddLayerFromFile.h"
#include "readers/GDALApi.h"
#include "readers/ShapeFileBytes.h"

namespace {

bool GDALInProcess()
{
    void* library = dlopen(GDAL_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
    if (library) dlclose(library);
    return library != nullptr;
}

class GDALOnDemandTest : public LayerFileTest {
protected:
    // A new layer reading Name, every object of it loaded; its store.
    TEarthObjectStore& OpenAndLoad(const std::string& Name)
    {
        const int32_t index = AddLayerFromFile(FView, Name);
        EXPECT_GE(index, 0) << Name;
        TEarthObjectStore& store = FView.LayerStore()->GetLayer(index)->ObjectStore();
        for (int32_t i = 0; i < store.Count(); ++i) store.GetObject(i);
        return store;
    }

    // Exits with 0 when none of the engine's own formats loaded GDAL; else names the file that did.
    [[noreturn]] void OpenOwnFormatsAndExit()
    {
        Store(Path("world.shp"), shapebytes::ShapeFile({shapebytes::PointShape(10, 20), shapebytes::PointShape(-30, 40)}, 1));
        Store(Path("world.prj"), "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
                                 "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]");
        Store(Path("world.mif"), "Version 300\nCoordSys Earth Projection 1, 104\nData\nPoint 1 1\n");
        int status = 0;
        for (const std::string& name : {Path("world.shp"), std::string(TUVO_TEST_DATA "/lyr/mixed.lyr"), Path("world.mif")}) {
            if (OpenAndLoad(name).Count() == 0) {
                std::fprintf(stderr, "%s: no objects\n", name.c_str());
                status = 1;
            }
            if (GDALInProcess()) {
                std::fprintf(stderr, "%s: GDAL loaded\n", name.c_str());
                status = 1;
                break;
            }
        }
        TearDown();
        std::_Exit(::testing::Test::HasFailure() ? 1 : status);
    }
};

TEST_F(GDALOnDemandTest, OwnFormatsLeaveItUnloadedAndAGeoJSONLoadsIt)
{
    // In a process of its own, started afresh: another test here may have loaded GDAL already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenOwnFormatsAndExit(), ::testing::ExitedWithCode(0), "");

    TEarthObjectStore& store = OpenAndLoad(TUVO_TEST_DATA "/ogr/shapes.geojson");
    EXPECT_TRUE(GDALInProcess());
    EXPECT_EQ(store.GetClassNameStr(), "TEarthOGRReader");
    ASSERT_EQ(store.Count(), 6);
    EXPECT_EQ(store.GetObject(0)->Title(), "Holed");
}

}  // namespace
