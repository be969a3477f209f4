// TuvoCAD desktop program: for now one window that hosts the Earth view, opened on the bundled world map.
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMessageBox>

#include "app/Earth5.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/EarthPen.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"
#include "projection/EarthProjection.h"
#include "readers/AddLayerFromFile.h"
#include "readers/EarthDBFReader.h"
#include "readers/EarthSHPReader.h"

namespace {

constexpr TColor RGB(int R, int G, int B) { return R | G << 8 | B << 16; }

// The whole Earth in a window of 1024 x 768 pixels is an altitude of about 740,000 Earth units.
constexpr int32_t PLACES_ALTITUDE = 250000;

// The folder of the bundled map: "data" beside the program or one level up (the source tree of a build).
QString DataFolder()
{
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {program.filePath("data"), program.filePath("../data")})
        if (QDir(candidate).exists("countries_50m.shp")) return QDir(candidate).canonicalPath() + "/";
    return {};
}

// Opens one shapefile of the map titled by its NAME column and draws all its objects with Presenter.
TEarthLayer* AddMapLayer(TEarth5& View, const QString& File, std::unique_ptr<TEarthPresenter> Presenter)
{
    const int32_t index = AddLayerFromFile(View, File.toStdString(), [](TEarthFileReader& Reader) {
        const std::string table = TEarthSHPReader::TableFileName(Reader.FileName());
        if (!table.empty()) dynamic_cast<TEarthSHPReader&>(Reader).SetTitleColumn(TEarthDBFReader(table).FieldIndex("NAME"));
    });
    if (index < 0) return nullptr;
    TEarthLayer& layer = *View.LayerStore()->GetLayer(index);
    const int32_t id = Presenter->PresenterID();
    layer.Presenters().Add(std::move(Presenter));
    TEarthObjectStore& store = layer.ObjectStore();
    for (int32_t i = 0; i < store.Count(); ++i) store.SetObjectPresenterID(i, id);
    return &layer;
}

void AddWorldMap(TEarth5& View)
{
    const QString folder = DataFolder();
    if (folder.isEmpty()) return;

    auto countries = std::make_unique<TPolygonPresenter>(&View, 1);
    countries->PolyBrush().SetBrush(RGB(236, 226, 198), bsSolid);
    countries->PolyPen().SetPen(RGB(120, 110, 90), psSolid, TEarthUnitTypes::Pixel, 1);
    countries->SetTitleAlignment(TTitleAlignment::taCenter);
    countries->TitleFont().SetFont("DejaVu Sans", RGB(80, 70, 50), 0, 0, TEarthUnitTypes::Pixel, 9);
    AddMapLayer(View, folder + "countries_50m.shp", std::move(countries));

    auto coast = std::make_unique<TPolylinePresenter>(&View, 1);
    coast->PolyPen().SetPen(RGB(40, 90, 160), psSolid, TEarthUnitTypes::Pixel, 1);
    if (TEarthLayer* layer = AddMapLayer(View, folder + "coastline_50m.shp", std::move(coast))) layer->SetShowTitles(false);

    auto places = std::make_unique<TPointPresenter>(&View, 1);
    places->SetPointType(ppCircle);
    places->SetPointUnit(TEarthUnitTypes::Pixel);
    places->SetPointSize(5);
    places->PointBrush().SetBrush(RGB(200, 30, 30), bsSolid);
    places->PointPen().SetPen(RGB(90, 0, 0), psSolid, TEarthUnitTypes::Pixel, 1);
    places->SetTitleAlignment(TTitleAlignment::taRight);
    places->SetTitleOffset(4);
    places->TitleFont().SetFont("DejaVu Sans", RGB(0, 0, 0), 0, 0, TEarthUnitTypes::Pixel, 10);
    if (TEarthLayer* layer = AddMapLayer(View, folder + "places.shp", std::move(places))) {
        // Places come in once the view is zoomed to about a continent.
        layer->SetZoomUnits(TEarthUnitTypes::EarthUnit);
        layer->SetZoomMax(PLACES_ALTITUDE);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("TuvoCAD");
    QApplication::setApplicationVersion("Beta II 0.900");
    QMainWindow window;
    window.setWindowTitle("Tuvo CAD/GIS");
    auto* view = new TEarth5;
    view->SetEarthOptions(view->EarthOptions() | goInterruptable | goMultiSelect);
    try {
        AddWorldMap(*view);
    } catch (const std::exception& e) {
        QMessageBox::warning(nullptr, "Tuvo CAD/GIS", QString::fromStdString(e.what()));
    }
    window.setCentralWidget(view);
    window.resize(1024, 768);
    window.show();
    view->Projection().SetScaleFactor(0);  // the whole Earth
    return app.exec();
}
