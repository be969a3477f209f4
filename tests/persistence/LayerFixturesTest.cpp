// The small layer files in tests/data/lyr, which the command-line tests and the fuzz target start from:
// the writer must still write them byte for byte. TUVO_WRITE_FIXTURES=1 writes them anew (on purpose only).
#include <gtest/gtest.h>

#include <cstdlib>

#include "model/BitmapObject.h"
#include "model/EarthBrush.h"
#include "model/EarthPen.h"
#include "persistence/EarthLYRWriter.h"
#include "persistence/LayerFileFixture.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"

namespace {

constexpr int32_t D = EU_PER_DEGREE;

class LayerFixturesTest : public LayerFileTest {
public:
    // Polygons, lines off the minute grid with heights, a point, a bitmap; presenters 1 to 3.
    void Mixed(TEarthLayer& Layer)
    {
        auto polygon = std::make_unique<TPolygonPresenter>(&FView, 1);
        polygon->PolyBrush().SetBrush(clAqua, bsDiagCross);
        Layer.Presenters().Add(std::move(polygon));
        auto line = std::make_unique<TPolylinePresenter>(&FView, 2);
        line->PolyPen().SetPen(clRed, psDash, TEarthUnitTypes::Kilometer, 2);
        Layer.Presenters().Add(std::move(line));
        auto point = std::make_unique<TPointPresenter>(&FView, 3);
        point->SetPointType(ppSquare);
        point->SetPointSize(8);
        point->SetMaxPointSize(20);
        Layer.Presenters().Add(std::move(point));
        TGeoDataObject& lake = AddGeo(Layer, {{{D, D, 0}, {2 * D, D, 0}, {2 * D, 2 * D, 0}, {D, D, 0}}, {{-D, -D, 0}, {-D / 2, -D, 0}, {-D, -D / 2, 0}}}, 1);
        lake.SetTitle("Lake \xC3\x84");
        lake.SetClosed(true);
        lake.SetID(11);
        TGeoDataObject& road = AddGeo(Layer, {{{12345, 6789, 15}, {D + 1, 7, 90001}, {3 * D, -5, 0}}}, 2);
        road.SetTitle("Road \"7\"");
        road.SetGUID("{road-7}");
        road.SetZoomMin(10);
        road.SetZoomMax(500);
        AddGeo(Layer, {{{-170 * D, 45 * D, 0}}}, 3).SetTitle("Well");
        auto* bitmap = new TBitmapObject(&Layer.ObjectStore());
        bitmap->SetTitle("Scan");
        bitmap->SetBMPFilename("Images\\scan.bmp");
        bitmap->SetLocation(TPointLL{5 * D, 50 * D, 0});
        // Crosses 180 degrees.
        AddGeo(Layer, {{{179 * D, 10 * D, 0}, {-179 * D, 11 * D, 0}}}, 2).SetTitle("Dateline");
    }
    // Lines drawn by a presenter numbered 1 too, and the global point presenter.
    void Lines(TEarthLayer& Layer)
    {
        auto line = std::make_unique<TPolylinePresenter>(&FView, 1);
        line->PolyPen().SetPen(clGreen, psSolid, TEarthUnitTypes::Pixel, 3);
        Layer.Presenters().Add(std::move(line));
        AddGeo(Layer, {{{0, 0, 0}, {60 * EU_PER_MINUTE, 0, 0}, {120 * EU_PER_MINUTE, 30 * EU_PER_MINUTE, 0}}}, 1).SetTitle("Track");
        AddGeo(Layer, {{{10 * D, -20 * D, 0}}}, -1).SetTitle("Peak");
    }
    void Check(const std::string& Name, void (LayerFixturesTest::*Build)(TEarthLayer&))
    {
        TEarthLayer& layer = NewLayer();
        (this->*Build)(layer);
        const std::string written = Path(Name);
        TEarthLYRWriter(&layer).WriteLayerFile(written);
        const std::string fixture = std::string(TUVO_TEST_DATA) + "/lyr/" + Name;
        if (const char* regenerate = std::getenv("TUVO_WRITE_FIXTURES"); regenerate && std::string(regenerate) == "1")
            Store(fixture, Content(written));
        EXPECT_EQ(Content(written), Content(fixture)) << Name;
        // And it reads back whole.
        TEarthLYRReader& store = Open(fixture);
        EXPECT_EQ(store.Count(), layer.ObjectStore().Count());
    }
};

TEST_F(LayerFixturesTest, TheWriterStillWritesTheFixtures)
{
    Check("mixed.lyr", &LayerFixturesTest::Mixed);
    Check("lines.lyr", &LayerFixturesTest::Lines);
}

}  // namespace
