// TuvoCAD desktop program.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("TuvoCAD");
    QApplication::setApplicationVersion("Beta II 0.900");
    QMainWindow window;
    window.setWindowTitle("Tuvo CAD/GIS");
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
