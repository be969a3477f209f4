// A layer with every object and presenter class, written to a layer file and read back.
#include <gtest/gtest.h>

#include <memory>

#include "model/BitmapObject.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthLayerStore.h"
#include "model/EarthPen.h"
#include "persistence/EarthLYRWriter.h"
#include "persistence/LayerFileFixture.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/ImagePresenter.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"
#include "presenters/PolygonThematicPresenter.h"
#include "presenters/ShapeFigures.h"

namespace {

TPointLL Deg(double Long, double Lat, int32_t Height = 0)
{
    // static_cast truncates toward zero, so degrees that are not whole units of EU_PER_DEGREE lose
    // their fraction.
    return TPointLL{static_cast<int32_t>(Long * EU_PER_DEGREE), static_cast<int32_t>(Lat * EU_PER_DEGREE), Height};
}

std::vector<std::vector<TPointLL>> Chains(const TGeoDataObject& Object)
{
    std::vector<std::vector<TPointLL>> chains;
    for (int32_t i = 0; i < Object.PointsGroups().Count(); ++i) {
        const TPointStore* chain = Object.PointsGroups().PeekGroup(i);
        std::vector<TPointLL> points;
        // A null group gives an empty point list rather than a crash.
        for (int32_t k = 0; chain && k < chain->Count(); ++k) points.push_back(chain->GetPoint(k));
        chains.push_back(points);
    }
    return chains;
}

// The fields common to all objects are compared first, then those of the geographic and bitmap
// classes; the reference dynamic_cast on Read throws if Read's class differs.
void ExpectSameObject(TEarthObject& Written, TEarthObject& Read)
{
    SCOPED_TRACE(Written.Title());
    EXPECT_EQ(Read.GetClassNameStr(), Written.GetClassNameStr());
    EXPECT_EQ(Read.Title(), Written.Title());
    EXPECT_EQ(Read.ID(), Written.ID());
    EXPECT_EQ(Read.GUID(), Written.GUID());
    EXPECT_EQ(Read.ZoomMin(), Written.ZoomMin());
    EXPECT_EQ(Read.ZoomMax(), Written.ZoomMax());
    EXPECT_EQ(Read.PresenterID(), Written.PresenterID());
    EXPECT_EQ(Read.Closed(), Written.Closed());
    if (auto* geo = dynamic_cast<TGeoDataObject*>(&Written)) {
        EXPECT_EQ(Chains(dynamic_cast<TGeoDataObject&>(Read)), Chains(*geo));
        EXPECT_EQ(Read.GetMER(), Written.GetMER());
    }
    if (auto* bitmap = dynamic_cast<TBitmapObject*>(&Written)) {
        auto& read = dynamic_cast<TBitmapObject&>(Read);
        EXPECT_EQ(read.GetLocation(), bitmap->GetLocation());
        EXPECT_EQ(read.EarthUnitsPerXPixel(), bitmap->EarthUnitsPerXPixel());
        EXPECT_EQ(read.EarthUnitsPerYPixel(), bitmap->EarthUnitsPerYPixel());
        EXPECT_EQ(read.BMPFilename(), bitmap->BMPFilename());
    }
}

void ExpectSamePen(const TEarthPen& A, const TEarthPen& B) { EXPECT_TRUE(A.Equals(B)); }

TEST_F(LayerFileTest, EveryObjectAndPresenterClassComesBackAsWritten)
{
    TEarthLayer& layer = NewLayer();
    TEarthPresenterStore& presenters = layer.Presenters();

    auto polygon = std::make_unique<TPolygonPresenter>(&FView, 3);
    polygon->SetName("Lakes \xC3\xA9");
    polygon->SetTitleAlignment(TTitleAlignment::taBottomRight);
    polygon->SetTitleOffset(-12);
    // Every font field is set away from its default so that a field lost in writing or reading
    // shows up.
    polygon->TitleFont().SetFont("Arial", clNavy, fsBold | fsItalic, 450, TEarthUnitTypes::Kilometer, 3);
    polygon->PolyPen().SetPen(clRed, psDashDot, TEarthUnitTypes::Meter, 250);
    polygon->PolyBrush().SetBrush(clAqua, bsPattern17);
    polygon->PolyBrush().SetBrushBkColor(clYellow);
    presenters.Add(std::move(polygon));
    auto polyline = std::make_unique<TPolylinePresenter>(&FView, 4);
    polyline->PolyPen().SetPen(clGreen, psDot, TEarthUnitTypes::Pixel, 3);
    presenters.Add(std::move(polyline));
    auto point = std::make_unique<TPointPresenter>(&FView, 5);
    point->SetPointType(ppDiamond);
    point->SetPointUnit(TEarthUnitTypes::NauticalMile);
    point->SetPointSize(9);
    point->SetMaxPointSize(40);
    point->SetSymbolIndex(-3);
    point->PointPen().SetPen(clPurple, psSolid, TEarthUnitTypes::Pixel, 2);
    point->PointBrush().SetBrush(clLime, bsCross);
    point->PointFont().SetFont("Symbol", clMaroon, fsUnderline, -900, TEarthUnitTypes::Pixel, 14);
    presenters.Add(std::move(point));
    // The global poly presenter, changed, is written like the others when an object uses it.
    auto& global = dynamic_cast<TPolyPresenter&>(*FView.LayerStore()->GlobalPresenters().FindByID(-2, false));
    global.PolyPen().SetPen(clOlive, psDash, TEarthUnitTypes::Foot, 7);

    std::vector<TEarthObject*> written;
    TGeoDataObject& lake = AddGeo(layer, {{Deg(1, 1), Deg(2, 1), Deg(2, 2), Deg(1, 2), Deg(1, 1)}}, 3);
    lake.SetTitle("Caf\xC3\xA9 \xE2\x82\xAC 1");
    lake.SetID(7);
    lake.SetGUID("{0A1B}");
    lake.SetZoomMin(100);
    lake.SetZoomMax(2000);
    lake.SetClosed(true);
    // Heights that are not whole minutes, on a chain off the minute grid.
    TGeoDataObject& road = AddGeo(layer, {{TPointLL{1, 2, 12345}, TPointLL{90001, -5, -7}, TPointLL{-3, 180000, 90000}}}, 4);
    road.SetTitle("road");
    auto* bitmap = new TBitmapObject(&layer.ObjectStore());
    bitmap->SetTitle("scan");
    bitmap->SetEarthUnitsPerXPixel(1234);
    bitmap->SetEarthUnitsPerYPixel(5678);
    bitmap->SetBMPFilename("Images\\missing.bmp");
    bitmap->SetLocation(Deg(-10, 50));
    std::vector<TPointLL> track;
    // 65536 points need the 32-bit point count.
    for (int32_t i = 0; i < 65536; ++i) track.push_back(TPointLL{(i % 200) * EU_PER_MINUTE, (i / 200) * EU_PER_MINUTE, 0});
    // -1 names a global point presenter; the file is expected to carry it as a TPointPresenter.
    TGeoDataObject& longTrack = AddGeo(layer, {track}, -1);
    longTrack.SetTitle("65536 points");
    std::vector<std::vector<TPointLL>> islands;
    // 2000 closed chains of three points each, all in one object.
    for (int32_t i = 0; i < 2000; ++i) islands.push_back({Deg(i * 0.01, 0), Deg(i * 0.01, 1), Deg(i * 0.01 + 0.005, 1)});
    TGeoDataObject& archipelago = AddGeo(layer, islands, -2);
    archipelago.SetTitle("islands");
    archipelago.SetClosed(true);
    TGeoDataObject& well = AddGeo(layer, {{Deg(-170.5, -45.25, 30)}}, 5);
    well.SetTitle("well");
    // Grouped by class in the file: the bitmap comes after every geographic object.
    written = {&lake, &road, &longTrack, &archipelago, &well, bitmap};

    const std::string name = Path("all.lyr");
    std::vector<std::string> warnings;
    TEarthLYRWriter writer(&layer);
    // Warnings go to this callback; none are expected for this layer.
    writer.OnWarning = [&](const std::string& w) { warnings.push_back(w); };
    EXPECT_TRUE(writer.WriteLayerFile(name));
    EXPECT_TRUE(warnings.empty());

    TEarthLYRReader& store = Open(name);
    ASSERT_TRUE(store.Active());
    // Objects are matched by position against written, which is ordered by class group.
    ASSERT_EQ(store.Count(), static_cast<int32_t>(written.size()));
    for (int32_t i = 0; i < store.Count(); ++i) ExpectSameObject(*written[static_cast<size_t>(i)], *store.GetObject(i));

    // Presenters: those the objects use, in class groups, from the global ones too.
    std::vector<std::pair<int32_t, std::string>> found;
    for (int32_t i = 0; i < store.Presenters().Count(); ++i)
        found.emplace_back(store.Presenters().GetPresenter(i)->PresenterID(), store.Presenters().GetPresenter(i)->GetClassNameStr());
    // Only presenters the objects use appear, grouped by class; within the TPointPresenter group
    // -1 comes before 5.
    EXPECT_EQ(found, (std::vector<std::pair<int32_t, std::string>>{
                         {3, "TPolygonPresenter"}, {4, "TPolylinePresenter"}, {-1, "TPointPresenter"}, {5, "TPointPresenter"}, {-2, "TPolyPresenter"}}));
    auto& lakes = dynamic_cast<TPolygonPresenter&>(*store.Presenters().FindByID(3, false));
    auto& lakesWritten = dynamic_cast<TPolygonPresenter&>(*layer.Presenters().FindByID(3, false));
    EXPECT_EQ(lakes.Name(), "Lakes \xC3\xA9");
    EXPECT_EQ(lakes.TitleAlignment(), TTitleAlignment::taBottomRight);
    EXPECT_EQ(lakes.TitleOffset(), -12);
    EXPECT_TRUE(lakes.TitleFont().Equals(lakesWritten.TitleFont()));
    ExpectSamePen(lakes.PolyPen(), lakesWritten.PolyPen());
    EXPECT_TRUE(lakes.PolyBrush().Equals(lakesWritten.PolyBrush()));
    EXPECT_EQ(lakes.PolyBrush().BrushBkColor(), clYellow);
    ExpectSamePen(dynamic_cast<TPolyPresenter&>(*store.Presenters().FindByID(4, false)).PolyPen(),
                  dynamic_cast<TPolyPresenter&>(*layer.Presenters().FindByID(4, false)).PolyPen());
    ExpectSamePen(dynamic_cast<TPolyPresenter&>(*store.Presenters().FindByID(-2, false)).PolyPen(), global.PolyPen());
    auto& symbol = dynamic_cast<TPointPresenter&>(*store.Presenters().FindByID(5, false));
    auto& symbolWritten = dynamic_cast<TPointPresenter&>(*layer.Presenters().FindByID(5, false));
    EXPECT_EQ(symbol.PointType(), ppDiamond);
    EXPECT_EQ(symbol.PointUnit(), TEarthUnitTypes::NauticalMile);
    EXPECT_EQ(symbol.PointSize(), 9);
    EXPECT_EQ(symbol.MaxPointSize(), 40);
    EXPECT_EQ(symbol.SymbolIndex(), -3);
    ExpectSamePen(symbol.PointPen(), symbolWritten.PointPen());
    EXPECT_TRUE(symbol.PointBrush().Equals(symbolWritten.PointBrush()));
    EXPECT_TRUE(symbol.PointFont().Equals(symbolWritten.PointFont()));

    // Written again from what was read, the file is the same.
    TEarthLayer& copy = *store.GetLayer(0);
    const std::string again = Path("again.lyr");
    TEarthLYRWriter(&copy).WriteLayerFile(again);
    EXPECT_EQ(Content(again), Content(name));
}

TEST_F(LayerFileTest, TitlesOutsideTheCodePageAreWrittenWithQuestionMarksAndAWarning)
{
    TEarthLayer& layer = NewLayer();
    AddGeo(layer, {{Deg(0, 0)}}).SetTitle("\xE4\xB8\x8A\xE6\xB5\xB7 Shanghai");
    std::vector<std::string> warnings;
    TEarthLYRWriter writer(&layer);
    writer.OnWarning = [&](const std::string& w) { warnings.push_back(w); };
    writer.WriteLayerFile(Path("a.lyr"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Shanghai"), std::string::npos);
    // Each of the two characters outside the code page becomes one question mark.
    EXPECT_EQ(Open(Path("a.lyr")).GetObject(0)->Title(), "?? Shanghai");
}

TEST_F(LayerFileTest, AnObjectWithoutChainsComesBackWithoutChainsNotAsAPointAtZero)
{
    TEarthLayer& layer = NewLayer();
    // No chains and, from AddGeo, an empty title.
    TGeoDataObject& bare = AddGeo(layer, {});
    AddGeo(layer, {{{90000, 90000, 0}}});
    ASSERT_EQ(bare.PointsGroups().Count(), 0);
    TEarthLYRWriter(&layer).WriteLayerFile(Path("a.lyr"));
    TEarthLYRReader& store = Open(Path("a.lyr"));
    auto& read = dynamic_cast<TGeoDataObject&>(*store.GetObject(0));
    EXPECT_EQ(Chains(read), (std::vector<std::vector<TPointLL>>{}));
    EXPECT_EQ(read.Title(), "");
    // It lies nowhere: the store's rectangle is the other object's alone.
    EXPECT_EQ(store.GetMER(), (TMER{90000 - 1, 90000 - 1, 1, 1}));
}

TEST_F(LayerFileTest, ObjectClassesComeBackGroupedInTheOrderTheyFirstOccur)
{
    TEarthLayer& layer = NewLayer();
    AddGeo(layer, {{Deg(1, 1)}}).SetTitle("A1");
    (new TBitmapObject(&layer.ObjectStore()))->SetTitle("B");
    AddGeo(layer, {{Deg(2, 2)}}).SetTitle("A2");
    TEarthLYRWriter(&layer).WriteLayerFile(Path("a.lyr"));
    TEarthLYRReader& store = Open(Path("a.lyr"));
    std::vector<std::string> titles;
    for (int32_t i = 0; i < store.Count(); ++i) titles.push_back(store.GetObject(i)->Title());
    // The bitmap was added between A1 and A2, yet both geographic objects come first because their
    // class occurs first.
    EXPECT_EQ(titles, (std::vector<std::string>{"A1", "A2", "B"}));
    // Two classes occur, so two class groups are read.
    EXPECT_EQ(store.Classes().size(), 2u);
}

TEST_F(LayerFileTest, SavingMakesTheLayerReadFromTheFileWritten)
{
    TEarthLayer& layer = NewLayer();
    AddGeo(layer, {{Deg(1, 1), Deg(3, 4)}}).SetTitle("x");
    const std::string name = Path("saved.lyr");
    // Saving also swaps the layer's object store for a reader on the saved file.
    EXPECT_TRUE(SaveLayerAsLYR(layer, name));
    auto* store = dynamic_cast<TEarthLYRReader*>(&layer.ObjectStore());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Active());
    // The store's name is the file name without its folder.
    EXPECT_EQ(store->Name(), "saved.lyr");
    EXPECT_EQ(store->GetObject(0)->Title(), "x");
}

TEST_F(LayerFileTest, SavingOverTheFileTheStoreReadsSucceedsAndTheStoreKeepsItsMapping)
{
    TEarthLayer& layer = NewLayer();
    AddGeo(layer, {{Deg(1, 1)}}).SetTitle("first");
    const std::string name = Path("self.lyr");
    SaveLayerAsLYR(layer, name);
    auto& store = dynamic_cast<TEarthLYRReader&>(layer.ObjectStore());
    // The change is made only on the object in memory.
    store.GetObject(0)->SetTitle("second");
    EXPECT_TRUE(SaveLayerAsLYR(layer, name));
    // The open store still reads the file it mapped; unloaded objects come back from it as they were.
    store.UnloadObject(0);
    EXPECT_EQ(store.GetObject(0)->Title(), "first");
    // A new reader on the same name sees the title the second save wrote.
    EXPECT_EQ(Open(name).GetObject(0)->Title(), "second");
}

}  // namespace

namespace {

TEST_F(LayerFileTest, ShapeImageAndThematicPresentersComeBackAsWritten)
{
    TEarthLayer& layer = NewLayer();
    auto dot = std::make_unique<TDotPresenter>(&FView, 1);
    dot->SetShapeUnit(TEarthUnitTypes::Kilometer);
    dot->SetShapeSizeX(12);
    dot->SetMaxShapeSizeX(30);
    dot->ShapePen().SetPen(clRed, psDot, TEarthUnitTypes::Pixel, 2);
    layer.Presenters().Add(std::move(dot));
    auto circle = std::make_unique<TCirclePresenter>(&FView, 2);
    circle->SetShapeSizeX(5);
    circle->SetShapeSizeY(9);
    circle->SetMaxShapeSizeY(50);
    circle->ShapeBrush().SetBrush(clLime, bsPattern3);
    layer.Presenters().Add(std::move(circle));
    auto image = std::make_unique<TImagePresenter>(&FView, 3);
    // A 3 by 2 image with one pixel different, so the pixel data and their positions are compared,
    // not just the size and a fill colour.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    picture.setPixel(1, 1, qRgb(200, 100, 0));
    image->SetImageOfKind(picture, pkBitmap);
    image->SetShapeUnit(TEarthUnitTypes::Meter);
    image->SetMaxSizeX(64);
    image->SetMaxSizeY(48);
    image->SetTransparentColor(clFuchsia);
    image->SetTransparent(true);
    layer.Presenters().Add(std::move(image));
    auto thematic = std::make_unique<TPolygonThematicPresenter>(&FView, 4);
    thematic->SetName("classes");
    layer.Presenters().Add(std::move(thematic));
    for (int32_t id = 1; id <= 4; ++id) AddGeo(layer, {{TPointLL{id * EU_PER_MINUTE, 0, 0}}}, id);
    TEarthLYRWriter(&layer).WriteLayerFile(Path("shapes.lyr"));

    TEarthLYRReader& store = Open(Path("shapes.lyr"));
    ASSERT_EQ(store.Presenters().Count(), 4);
    auto& dotRead = dynamic_cast<TDotPresenter&>(*store.Presenters().FindByID(1, false));
    EXPECT_EQ(dotRead.ShapeUnit(), TEarthUnitTypes::Kilometer);
    EXPECT_EQ(dotRead.ShapeSizeX(), 12);
    EXPECT_EQ(dotRead.MaxShapeSizeX(), 30);
    EXPECT_TRUE(dotRead.ShapePen().Equals(dynamic_cast<TDotPresenter&>(*layer.Presenters().FindByID(1, false)).ShapePen()));
    auto& circleRead = dynamic_cast<TCirclePresenter&>(*store.Presenters().FindByID(2, false));
    EXPECT_EQ(circleRead.ShapeSizeX(), 5);
    // Never set, so the round trip must keep it at 0.
    EXPECT_EQ(circleRead.MaxShapeSizeX(), 0);
    EXPECT_EQ(circleRead.ShapeSizeY(), 9);
    EXPECT_EQ(circleRead.MaxShapeSizeY(), 50);
    EXPECT_EQ(circleRead.ShapeBrush().BrushStyle(), bsPattern3);
    auto& imageRead = dynamic_cast<TImagePresenter&>(*store.Presenters().FindByID(3, false));
    // Converted first, so only pixels and size are compared and not the format the reader chose.
    EXPECT_EQ(imageRead.Image().convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(imageRead.ShapeUnit(), TEarthUnitTypes::Meter);
    EXPECT_EQ(imageRead.MaxSizeX(), 64);
    EXPECT_EQ(imageRead.MaxSizeY(), 48);
    EXPECT_TRUE(imageRead.Transparent());
    EXPECT_EQ(imageRead.TransparentColor(), clFuchsia);
    // For the thematic presenter only the class and the name are checked.
    EXPECT_EQ(store.Presenters().FindByID(4, false)->GetClassNameStr(), "TPolygonThematicPresenter");
    EXPECT_EQ(store.Presenters().FindByID(4, false)->Name(), "classes");
    // Written again from what was read, the file is the same.
    TEarthLYRWriter(store.GetLayer(0)).WriteLayerFile(Path("again.lyr"));
    // Writing the layer that was read must reproduce the first file byte for byte.
    EXPECT_EQ(Content(Path("again.lyr")), Content(Path("shapes.lyr")));
}

}  // namespace
