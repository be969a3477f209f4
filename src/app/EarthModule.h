#pragma once
// The application's shared file dialogs and the four popup menus of presenters and new objects with
// their pictures: the layer between the menus and the Earth view for everything that asks for files.
#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <string>

class QAction;
class QMenu;
class QWidget;
class TEarth5;
class TEarthLayer;

using TEarthImageList = QList<QIcon>;
// A class name and the index of its picture in an image list.
using TEarthImageNames = QHash<QString, int>;

// The kinds of layer files the open dialog offers.
enum TLayerFileKind : int { lfAll, lfE00, lfLYR, lfSHP, lfMIF, lfDAT };
// The kinds of map files placed as map objects.
enum TMapFileKind : int { mfOrvanta, mfADRG, mfADRI, mfDTED, mfGDAL };

class TEarthModule : public QObject {
public:
    explicit TEarthModule(QObject* Parent = nullptr);
    ~TEarthModule() override;

    QMenu* PopupMenuForPresenters;
    QMenu* PopupMenuForPointObject;
    QMenu* PopupMenuForPolyline;
    QMenu* PopupMenuForPolygon;
    TEarthImageList ImagesForPresenters, ImagesForPointObject, ImagesForPolyline, ImagesForPolygon;

    // The layer open dialog preset to the kind; each chosen file is opened as a new layer (an E00 file
    // through its import). A file that cannot be read is reported and adds no layer; the others still
    // open. False when the dialog was cancelled.
    bool OpenLayerFiles(TEarth5& View, int Kind);
    // Opens one file as the dialog would; false when its extension names no layer file or it failed
    // (the failure is reported).
    bool OpenLayerFile(TEarth5& View, const QString& FileName);
    // "Open Database Table": the connection text and table asked for, then OpenDatabaseLayers; false when
    // the dialog was cancelled or nothing opened.
    bool OpenDatabaseTable(TEarth5& View);
    // The table of the database source ("PG:...") as a new layer, or with no table one layer per table
    // with geometry; a failure is reported (without the password) and adds no layer.
    bool OpenDatabaseLayers(TEarth5& View, const std::string& Source, const std::string& Table);
    // Asks for a layer file and writes the layer to it; false for no layer or a cancelled dialog.
    bool SaveLayerDialog(TEarthLayer* Layer);
    void LoadEnvironment(TEarth5& View);
    // Layers that only memory holds are written to layer files beside the environment, so that the
    // environment can bring them back.
    void SaveEnvironment(TEarth5& View);
    // Map objects of the kind in Layer, one per chosen file; true when the dialog was confirmed.
    bool OpenMapFiles(TEarth5& View, TEarthLayer* Layer, int MapKind);
    // The picture dialog: the chosen file, or empty when cancelled.
    QString OpenPicture(const QString& Folder, const QString& FileName = {});

    // The open dialog's filter: indexes 1 all, 2 MIF, 3 SHP, 4 LYR, 5 E00, 6 DAT.
    static const char* const LAYER_FILTER;
    // LAYER_FILTER followed by 7, the vector formats read through GDAL, and 8, its raster formats.
    static QString LayerFilter();
};

// The picture dialogs' filter: every format the platform reads, then all files.
QString PictureFilter();

// ".MIF", ".SHP", ".LYR", ".E00" or ".DAT", in any letter case: what the layer readers and the E00
// import take; or, unless it names a map file, a file GDAL reads vector data from (by its content or an
// extension of one of its vector formats).
bool IsLayerFileName(const QString& FileName);

// A menu item for a class (an empty name: none) with its caption, at the top level or under the group's
// top-level item (found by caption regardless of case and accelerator marks, created when missing). Its
// picture is the class's icon, added to Images and recorded in Names; a class without an icon gives an
// item without a picture.
QAction* AddCatalogueItem(QMenu& Menu, TEarthImageList& Images, TEarthImageNames& Names, const QString& ClassName,
                          const QString& Caption, const QString& Group = {});
// The 16 x 16 picture of a presenter class; null when the program has none.
QIcon PresenterClassIcon(const QString& ClassName);
