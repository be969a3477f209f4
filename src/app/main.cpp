// TuvoCAD desktop program: for now one window that hosts the Earth view, opened on the bundled world map.
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include "app/Earth5.h"
#include "app/WorldMap.h"
#include "projection/EarthProjection.h"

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
        if (const QString folder = BundledDataFolder(); !folder.isEmpty()) AddWorldMap(*view, folder);
    } catch (const std::exception& e) {
        QMessageBox::warning(nullptr, "Tuvo CAD/GIS", QString::fromStdString(e.what()));
    }
    window.setCentralWidget(view);
    window.resize(1024, 768);
    window.show();
    view->Projection().SetScaleFactor(0);  // the whole Earth
    return app.exec();
}
