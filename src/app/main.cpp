// TuvoCAD desktop program: for now one window that hosts the Earth view.
#include <QApplication>
#include <QMainWindow>

#include "app/Earth5.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/GeoDataObject.h"
#include "projection/EarthProjection.h"

namespace {

// Squares of ten degrees around the world, something to select until layers can be read from files.
void AddSampleLayer(TEarth5& View)
{
    TEarthLayer& layer = *View.LayerStore()->NewLayer();
    constexpr int32_t side = 10 * EU_PER_DEGREE;
    for (int32_t longitude = -150; longitude <= 150; longitude += 60)
        for (int32_t latitude : {-40, 20}) {
            auto* square = new TGeoDataObject(&layer.ObjectStore());
            TPointStore& chain = *square->PointsGroups().NewGroup();
            const int32_t west = longitude * EU_PER_DEGREE, south = latitude * EU_PER_DEGREE;
            for (const TPointLL& corner : {PointLL(west, south), PointLL(west + side, south),
                                           PointLL(west + side, south + side), PointLL(west, south + side)})
                chain.AddPoint(corner);
            square->SetClosed(true);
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
    AddSampleLayer(*view);
    window.setCentralWidget(view);
    window.resize(1024, 768);
    window.show();
    view->Projection().SetScaleFactor(0);  // the whole Earth
    return app.exec();
}
