/*
 * Builds the bundled world map: it finds the data folder near the program, then adds countries,
 * coastline and places layers from shapefiles, each with its own presenter. AddMapLayer loads a
 * file, attaches the presenter, points every object at it and clears the edited mark. A failed
 * load only skips that one layer.
 */
#include "app/WorldMap.h"

#include <QCoreApplication>
#include <QDir>

#include "app/Earth5.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/EarthPen.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"
#include "readers/AddLayerFromFile.h"
#include "readers/EarthDBFReader.h"
#include "readers/EarthSHPReader.h"

namespace {

// The whole Earth in a window of 1024 x 768 pixels is an altitude of about 740,000 Earth units.
constexpr int32_t PLACES_ALTITUDE = 250000;

}  // namespace

QString BundledDataFolder()
{
    // Looks beside the executable first, then one folder up, and knows the folder by
    // countries_50m.shp. It returns the canonical path with a trailing slash, so file names can be
    // appended, or empty when neither folder has the file.
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {program.filePath("data"), program.filePath("../data")})
        if (QDir(candidate).exists("countries_50m.shp")) return QDir(candidate).canonicalPath() + "/";
    return {};
}

TEarthLayer* AddMapLayer(TEarth5& View, const QString& File, std::unique_ptr<TEarthPresenter> Presenter)
{
    // Runs on the reader before it reads: when the shapefile has a table, titles come from its
    // NAME column.
    const int32_t index = AddLayerFromFile(View, File.toStdString(), [](TEarthFileReader& Reader) {
        const std::string table = TEarthSHPReader::TableFileName(Reader.FileName());
        if (!table.empty()) dynamic_cast<TEarthSHPReader&>(Reader).SetTitleColumn(TEarthDBFReader(table).FieldIndex("NAME"));
    });
    // On a failed load, null is returned and the presenter is destroyed with its unique_ptr.
    if (index < 0) return nullptr;
    TEarthLayer& layer = *View.LayerStore()->GetLayer(index);
    // The ID is read before the move, which leaves Presenter empty.
    const int32_t id = Presenter->PresenterID();
    layer.Presenters().Add(std::move(Presenter));
    TEarthObjectStore& store = layer.ObjectStore();
    for (int32_t i = 0; i < store.Count(); ++i) store.SetObjectPresenterID(i, id);
    // The presenter and IDs set here must not count as an edit, or closing would ask to save the
    // bundled map.
    layer.MarkUnchanged();
    return &layer;
}

void AddWorldMap(TEarth5& View, const QString& Folder)
{
    auto countries = std::make_unique<TPolygonPresenter>(&View, 1);
    countries->PolyBrush().SetBrush(RGBColor(236, 226, 198), bsSolid);
    countries->PolyPen().SetPen(RGBColor(120, 110, 90), psSolid, TEarthUnitTypes::Pixel, 1);
    countries->SetTitleAlignment(TTitleAlignment::taCenter);
    countries->TitleFont().SetFont("DejaVu Sans", RGBColor(80, 70, 50), 0, 0, TEarthUnitTypes::Pixel, 9);
    // The result is unchecked: a missing countries file only means no countries layer.
    AddMapLayer(View, Folder + "countries_50m.shp", std::move(countries));

    auto coast = std::make_unique<TPolylinePresenter>(&View, 1);
    coast->PolyPen().SetPen(RGBColor(40, 90, 160), psSolid, TEarthUnitTypes::Pixel, 1);
    // The coastline layer shows no titles.
    if (TEarthLayer* layer = AddMapLayer(View, Folder + "coastline_50m.shp", std::move(coast))) layer->SetShowTitles(false);

    auto places = std::make_unique<TPointPresenter>(&View, 1);
    places->SetPointType(ppCircle);
    places->SetPointUnit(TEarthUnitTypes::Pixel);
    places->SetPointSize(5);
    places->PointBrush().SetBrush(RGBColor(200, 30, 30), bsSolid);
    places->PointPen().SetPen(RGBColor(90, 0, 0), psSolid, TEarthUnitTypes::Pixel, 1);
    places->SetTitleAlignment(TTitleAlignment::taRight);
    places->SetTitleOffset(4);
    places->TitleFont().SetFont("DejaVu Sans", RGBColor(0, 0, 0), 0, 0, TEarthUnitTypes::Pixel, 10);
    if (TEarthLayer* layer = AddMapLayer(View, Folder + "places.shp", std::move(places))) {
        // Places come in once the view is zoomed to about a continent.
        layer->SetZoomUnits(TEarthUnitTypes::EarthUnit);
        layer->SetZoomMax(PLACES_ALTITUDE);
    }
}

