// Map objects in layers: their layer-file records, the layer a map file opens as, and drawing them.
#include <gtest/gtest.h>

#include "persistence/EarthLYRReader.h"
#include "persistence/EarthLYRWriter.h"
#include "persistence/EarthStream.h"
#include "raster/ADRGMapObject.h"
#include "raster/DTED1MapObject.h"
#include "raster/MapLayerFromFile.h"
#include "raster/MapObjectFixture.h"
#include "raster/OrvantaMapObject.h"

namespace {

using namespace RasterFixtures;

std::string Chart3(int32_t TrailerValue = 0)
{
    TChart chart;
    chart.Tiles = {{4, 2, 1, uint16_t(TrailerValue ? 21 : 19)}, {4, 2, 1, uint16_t(TrailerValue ? 21 : 19)}};
    chart.TrailerValue = TrailerValue;
    return ChartFile(chart);
}

// Loads three map objects of different classes into the fixture's layer and records each one's
// properties. It then saves the layer as an LYR file and compares every recorded property with the
// object read back at the same position.
TEST_F(MapObjectTest, MapObjectsComeBackFromLayerFiles)
{
    // The layer file is written at the current LYR version.
    SetEarthStreamVersion(LYR_VERSION_CURRENT);
    auto& chart = Load<TADRGMapObject>(Chart3(), "chart.img");
    chart.SetTransparentColor(TColor(ChartColor(12)));
    auto& cell = Load<TDTED1MapObject>(ElevationFile({{2, 3}}), "cell.dt1");
    // The scale, location and title set after loading must come back from the layer file as set,
    // not as derived from the cell file.
    cell.SetEarthUnitsPerPixel(360000);
    cell.SetLocation(PointLL(Deg(-20), Deg(30)));
    cell.SetTitle("cell");
    Load<TOrvantaMapObject>(OwnMapFile(BitmapFile(5, 3), 100000.0, 200000.0, 6.0, -6.0), "own.map");
    // The snapshot is taken before saving, because afterwards the layer's store is the reader and
    // not the store these objects were loaded into.
    struct TWritten {
        std::string Class, Title, File;
        TPointLL Location;
        int32_t X, Y, TransparentIndex;
        TMER MER;
    };
    std::vector<TWritten> written;
    for (int32_t i = 0; i < store.Count(); ++i) {
        const auto& map = dynamic_cast<TCustomMapObject&>(*store.GetObject(i));
        written.push_back({map.GetClassNameStr(), map.Title(), map.MapFilename(), map.GetLocation(), map.EarthUnitsPerXPixel(),
                           map.EarthUnitsPerYPixel(), map.TextureData().TransparentIndex(), map.GetMER()});
    }
    // Saving puts the layer on a reader of the file it wrote.
    ASSERT_TRUE(SaveLayerAsLYR(*layer, Write("maps.lyr", "")));
    // Taken from the layer again rather than through the fixture's store reference, because saving
    // swapped the layer's store.
    TEarthObjectStore& reader = layer->ObjectStore();
    ASSERT_NE(dynamic_cast<TEarthLYRReader*>(&reader), nullptr);
    ASSERT_EQ(reader.Count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        const TWritten& w = written[size_t(i)];
        auto& again = dynamic_cast<TCustomMapObject&>(*reader.GetObject(i));
        SCOPED_TRACE(w.Class);
        EXPECT_EQ(again.GetClassNameStr(), w.Class);
        EXPECT_EQ(again.Title(), w.Title);
        EXPECT_EQ(again.MapFilename(), w.File);
        EXPECT_EQ(again.GetLocation(), w.Location);
        EXPECT_EQ(again.EarthUnitsPerXPixel(), w.X);
        EXPECT_EQ(again.EarthUnitsPerYPixel(), w.Y);
        EXPECT_EQ(again.TextureData().TransparentIndex(), w.TransparentIndex);
        // Every read-back object also has its picture loaded.
        EXPECT_TRUE(again.TextureData().HasPicture());
        EXPECT_EQ(again.GetMER(), w.MER);
    }
    EXPECT_EQ(written[0].TransparentIndex, 12);
}

// Each file is both classified by MapObjectClassOf and opened as a layer. Extensions match
// regardless of case (IMG, DTE, Map), and for .img the chart's trailer decides between ADRG and
// ADRI. A .img file whose content is not a chart still classifies as TADRGMapObject and still
// gives a layer of one object.
TEST_F(MapObjectTest, MapFilesOpenAsLayersOfOneObjectByKind)
{
    const std::pair<std::string, std::string> cases[] = {
        {Write("a.img", Chart3(0)), "TADRGMapObject"},
        {Write("b.IMG", Chart3(1)), "TADRIMapObject"},
        {Write("c.dt1", ElevationFile({{2, 3}})), "TDTED1MapObject"},
        {Write("d.DTE", ElevationFile({{2, 3}})), "TDTED1MapObject"},
        {Write("e.Map", OwnMapFile(BitmapFile(4, 4), 0, 0, 3, -3)), "TOrvantaMapObject"},
        {Write("f.img", "not a chart"), "TADRGMapObject"},
    };
    for (const auto& [file, kind] : cases) {
        SCOPED_TRACE(file);
        // Checked before the next line dereferences the result.
        ASSERT_NE(MapObjectClassOf(file), nullptr);
        EXPECT_EQ(MapObjectClassOf(file)->Name, kind);
        const int32_t index = AddMapLayerFromFile(view, file);
        ASSERT_GE(index, 0);
        TEarthObjectStore& maps = view.LayerStore()->GetLayer(index)->ObjectStore();
        ASSERT_EQ(maps.Count(), 1);
        EXPECT_EQ(maps.GetObject(0)->GetClassNameStr(), kind);
    }
    const int32_t layers = view.LayerStore()->Count();
    EXPECT_EQ(MapObjectClassOf("roads.shp"), nullptr);
    // A .lyr file is not a map file: the call returns -1 and the layer count stays the same.
    EXPECT_EQ(AddMapLayerFromFile(view, Write("g.lyr", "")), -1);
    EXPECT_EQ(view.LayerStore()->Count(), layers);
}

// The picture is drawn through the projection's texture paths, on flat maps and on the globe.
TEST_F(MapObjectTest, AMapObjectDrawsItsPictureWhereItLies)
{
    TChart chart;
    chart.Tiles = {{20, 20}, {20, 20}};
    chart.Latitude = 20, chart.Longitude = -20, chart.PixelWidth = 666.6f * 60, chart.PixelHeight = 666.6f * 60;
    auto& map = Load<TADRGMapObject>(ChartFile(chart));
    ASSERT_EQ(map.GetMER(), (TMER{Deg(-20), Deg(0), Deg(40), Deg(20)}));
    // The same picture is checked under all three projections.
    for (const std::string projection : {"TCartesianPrj", "TMercatorPrj", "TSphericalPrj"}) {
        SCOPED_TRACE(projection);
        view.UseModel(projection, 1.0L / (EU_PER_DEGREE / 2));  // two pixels a degree about the centre
        const QImage picture = view.Paint();
        // Just north of the equator, 10 degrees west: tile 0's bottom lines; 10 degrees east: tile 1's.
        const QPoint west(100 - 20, 100 - 1), east(100 + 20, 100 - 1), south(100, 100 + 10);
        const auto colourAt = [&](QPoint P) { return QColor(picture.pixel(P)); };
        // Unpacks a ChartColor value with red in the low byte, green in the next and blue in the
        // third.
        const auto index = [&](int Tile, int Line, int X) {
            const uint32_t c = ChartColor(PixelValue(Tile, Line, X));
            return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
        };
        EXPECT_EQ(colourAt(west), index(0, 0, 10));
        // Columns map by (R - 1) / R: the tenth column or the one before.
        EXPECT_TRUE(colourAt(east) == index(1, 0, 10) || colourAt(east) == index(1, 0, 9));
        // Where no chart lies, the view shows its white background.
        EXPECT_EQ(colourAt(south), QColor(Qt::white));
    }
}

}  // namespace
