/*
 * Runs the application's file and database dialogs and turns what the user picks into layers or
 * map objects of an Earth view, and builds the presenter and new-object popup menus with their
 * icons. Each opening path goes through AddLayersReported: it counts the layers before the call,
 * and when the call throws it deletes every layer added after that count and shows the error, so a
 * file or source that fails adds no layers. The filter indexes that the layer dialog uses follow
 * LAYER_FILTER, and the map dialog's filters follow the order of TMapFileKind. Loading and saving
 * the environment are passed on to the view's SetEnvironmentFile and
 * SaveEnvironmentWithLayerFiles.
 */
#include "app/EarthModule.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <functional>

#include "app/AppForms.h"
#include "app/DlgOpenDatabaseTable.h"
#include "app/E00ImportDialog.h"
#include "app/Earth5.h"
#include "app/ProgramSettings.h"
#include "app/UserDialogs.h"
#include "explorers/DlgEarthDataExplorer.h"
#include "foundation/DatabaseSource.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "persistence/EarthLYRWriter.h"
#include "projection/EarthProjection.h"
#include "raster/ADRGMapObject.h"
#include "raster/DTED1MapObject.h"
#include "raster/GDALMapObject.h"
#include "raster/MapLayerFromFile.h"
#include "raster/OrvantaMapObject.h"
#include "readers/AddLayerFromFile.h"
#include "readers/EarthOGRReader.h"

// The text is a list of entries in "caption|patterns" form; the order of the entries fixes the
// indexes that KIND_FILTER and E00_FILTER refer to.
const char* const TEarthModule::LAYER_FILTER =
    "All Layers files|*.LYR;*.MIF;*.SHP;*.E00;*.DAT|MapInfo Layer File     (*.MIF)|*.MIF|ESRI Layer File         "
    "(*.SHP)|*.SHP|TuvoCAD Layer File   (*.LYR)|*.LYR|ArcInfo Layer File      (*.E00)|*.E00|Gis Data File"
    "             (*.DAT)|*.DAT";

namespace {

// Joins extensions into one filter pattern: {"tif", "png"} gives "*.tif;*.png".
QString Patterns(const std::vector<std::string>& Extensions)
{
    QStringList patterns;
    for (const std::string& extension : Extensions) patterns << "*." + QString::fromStdString(extension);
    return patterns.join(';');
}

}  // namespace

QString TEarthModule::LayerFilter()
{
    // Appends the GDAL vector and raster entries as filter entries 7 and 8, after the six of
    // LAYER_FILTER.
    return QString(LAYER_FILTER) + "|All GDAL vector formats|" + Patterns(TEarthOGRReader::Extensions()) +
           "|All GDAL raster formats|" + Patterns(TGDALMapObject::Extensions());
}

namespace {

// The filter entry (counted from 1) each layer-file kind preselects.
constexpr int KIND_FILTER[] = {1, 5, 4, 3, 2, 6};
// The E00 entry's position, counted from 1, in the filter list of the layer dialog.
constexpr int E00_FILTER = 5;

bool HasExtension(const QString& FileName, const char* Extension)
{
    // Compares only the part after the last dot, ignoring case: "a.b.e00" matches "E00".
    return QFileInfo(FileName).suffix().compare(Extension, Qt::CaseInsensitive) == 0;
}

// Runs Add, which answers whether it opened anything; a source that fails leaves no half-made layer behind
// and is reported under Title.
bool AddLayersReported(TEarth5& View, const QString& Title, const std::function<bool()>& Add)
{
    TEarthLayerStore& layers = *View.LayerStore();
    // Layers added by Add are exactly those from this index on, because they are appended at the
    // end of the store.
    const int32_t before = layers.Count();
    try {
        // Returns Add's answer unchanged when it does not throw.
        return Add();
    } catch (const std::exception& e) {
        while (layers.Count() > before) layers.DeleteLayer(layers.GetLayer(layers.Count() - 1));
        // A message that begins with the title says it once.
        const QString message = QString::fromStdString(e.what());
        // For example a message "x.shp: bad header" under the title "x.shp" is shown as it is; any
        // other message is shown under a line with the title.
        ShowErrorReport(message.startsWith(Title) ? message : QString("%1\n%2").arg(Title, message));
        return false;
    }
}

// Opens one layer file.
bool OpenOneLayerFile(TEarth5& View, const QString& FileName)
{
    // The title is the file name without its folder.
    return AddLayersReported(View, QFileInfo(FileName).fileName(), [&] {
        if (HasExtension(FileName, "E00"))
            ImportE00WithDialog(View, FileName.toStdString(), QApplication::activeWindow());
        else if (AddLayerFromFile(View, FileName.toStdString()) < 0)
            return false;  // the view has said that the file is not there
        // An E00 file counts as opened once its import dialog returns without throwing.
        return true;
    });
}

struct TMapKind {
    QString Filter;
    const TEarthClassInfo* Class;
};

const TMapKind& MapKindOf(int MapKind)
{
    // Built once, on the first call. The entries follow TMapFileKind, so a kind is used directly
    // as an index; callers must pass a kind in range, as OpenMapFiles checks.
    static const TMapKind kinds[] = {
        {"Orvanta Map file (*.Map)|*.Map", &TOrvantaMapObject::ClassInfoData},
        {"ADRG Map file (*.*)|*.*", &TADRGMapObject::ClassInfoData},
        {"ADRI Map file (*.*)|*.*", &TADRIMapObject::ClassInfoData},
        {"DTED Map file (*.*)|*.*", &TDTED1MapObject::ClassInfoData},
        {"GDAL raster files|" + Patterns(TGDALMapObject::Extensions()) + "|All files|*.*", &TGDALMapObject::ClassInfoData},
    };
    // No bounds check here; a kind outside mfOrvanta..mfGDAL reads past the table.
    return kinds[MapKind];
}

}  // namespace

QString PictureFilter()
{
    QStringList patterns;
    // One pattern for each format name the image reader reports, such as "*.png".
    for (const QByteArray& format : QImageReader::supportedImageFormats()) patterns << "*." + QString(format);
    return "Pictures|" + patterns.join(';') + "|All files|*.*";
}

TEarthModule::TEarthModule(QObject* Parent)
    : QObject(Parent),
      PopupMenuForPresenters(new QMenu),
      PopupMenuForPointObject(new QMenu),
      PopupMenuForPolyline(new QMenu),
      PopupMenuForPolygon(new QMenu)
{
    // The object name lets code elsewhere find this module by name among the children of its
    // parent.
    setObjectName("EarthModule");
}

TEarthModule::~TEarthModule()
{
    // The menus are created without a parent, so the module deletes them itself.
    delete PopupMenuForPresenters;
    delete PopupMenuForPointObject;
    delete PopupMenuForPolyline;
    delete PopupMenuForPolygon;
}

bool TEarthModule::OpenLayerFiles(TEarth5& View, int Kind)
{
    TFileDialogRequest request;
    request.Kind = TFileDialogRequest::OpenMany;
    request.Caption = "Open Layer from File";
    request.Folder = ProgramSettings->DirForLayers;
    request.Filters = QtFileFilters(LayerFilter());
    // The dialog's index counts from 0 while KIND_FILTER counts from 1; lfSHP gives entry 3, that
    // is index 2. A kind out of range selects the first entry, "All Layers files".
    request.FilterIndex = (Kind >= lfAll && Kind <= lfDAT ? KIND_FILTER[Kind] : 1) - 1;
    const TFileDialogAnswer answer = RunFileDialog(request);
    if (answer.Files.isEmpty()) return false;
    // Layers pour in: the explorer rebuilds once afterwards, not at every one.
    const TExplorerBusy busy(DlgEarthDataExplorer);
    // When the user picked the E00 entry, chosen files with another extension are skipped.
    const bool onlyE00 = answer.FilterIndex + 1 == E00_FILTER;
    for (const QString& file : answer.Files) {
        // Lets the window take events between files, because each file may take long to open.
        QApplication::processEvents();
        if (onlyE00 && !HasExtension(file, "E00")) continue;
        // The result is not checked: a file that fails has already been reported, and the
        // remaining files still open.
        OpenOneLayerFile(View, file);
    }
    // True as soon as any file was chosen, even if none of them opened.
    return true;
}

bool TEarthModule::OpenDatabaseTable(TEarth5& View)
{
    // The dialog offers the last connection text again; it holds no password unless one was typed in it.
    static QString lastConnection;
    TDlgOpenDatabaseTable dialog(QApplication::activeWindow());
    dialog.ConnectionEdit->setText(lastConnection);
    if (dialog.exec() != QDialog::Accepted) return false;
    lastConnection = dialog.ConnectionEdit->text();
    // The source and the table come from the dialog after it was accepted.
    return OpenDatabaseLayers(View, dialog.Source(), dialog.Table());
}

bool TEarthModule::OpenDatabaseLayers(TEarth5& View, const std::string& Source, const std::string& Table)
{
    const TExplorerBusy busy(DlgEarthDataExplorer);
    // The error title is SourceTitle of the source, not the raw source text.
    return AddLayersReported(View, QString::fromStdString(SourceTitle(Source)), [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            AddLayerFromFile(View, Source, [&](TEarthFileReader& Reader) {
                // The table name is given only to a GDAL/OGR reader and only when one was given;
                // other readers, or an empty table, keep the reader's own choice of layers.
                if (auto* source = dynamic_cast<TEarthOGRReader*>(&Reader); source && !Table.empty()) source->SetLayerName(Table);
            });
        } catch (...) {
            // Restores the cursor before rethrowing, so AddLayersReported can still remove the
            // layers and report the error without the wait cursor staying on.
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        // Reaching here counts as success, whatever AddLayerFromFile returned.
        return true;
    });
}

bool IsLayerFileName(const QString& FileName)
{
    const std::string name = FileName.toStdString();
    const TEarthClassInfo* map = MapObjectClassOf(name);
    // A file that names a map class is a layer file only when that class is the GDAL one; GDAL
    // vector content is checked only for files that name no map class.
    return LayerReaderClaims(name) || HasExtension(FileName, "E00") || map == &TGDALMapObject::ClassInfoData ||
           (!map && TEarthOGRReader::Recognises(name));
}

bool TEarthModule::OpenLayerFile(TEarth5& View, const QString& FileName)
{
    // Rejects files by name alone, before anything opens or reports.
    if (!IsLayerFileName(FileName)) return false;
    // The same path as a file picked in the dialog, failure report included.
    return OpenOneLayerFile(View, FileName);
}

bool TEarthModule::SaveLayerDialog(TEarthLayer* Layer)
{
    if (!Layer) return false;
    TFileDialogRequest request;
    request.Kind = TFileDialogRequest::Save;
    request.Caption = "Save Working Layer to File";
    request.Folder = ProgramSettings->DirForLayers;
    // The layer's name is offered as the file name.
    request.FileName = QString::fromStdString(Layer->Name());
    request.Filters = QtFileFilters("Layer files (*.lyr)|*.lyr");
    // A name typed without an extension gets ".lyr".
    request.DefaultSuffix = "lyr";
    const TFileDialogAnswer answer = RunFileDialog(request);
    if (answer.Files.isEmpty()) return false;
    // Only the first chosen name is used.
    SaveLayerAsLYR(*Layer, answer.Files.first().toStdString());
    return true;
}

void TEarthModule::LoadEnvironment(TEarth5& View)
{
    TFileDialogRequest request;
    request.Caption = "Load  Earth View from File";
    request.Folder = ProgramSettings->DirEarthViews;
    request.Filters = QtFileFilters("Environment file (*.ENV)|*.ENV");
    request.DefaultSuffix = "ENV";
    const TFileDialogAnswer answer = RunFileDialog(request);
    // An empty list means the dialog was cancelled, and the view is left as it is.
    if (!answer.Files.isEmpty()) View.SetEnvironmentFile(answer.Files.first().toStdString());
}

void TEarthModule::SaveEnvironment(TEarth5& View)
{
    TFileDialogRequest request;
    request.Kind = TFileDialogRequest::Save;
    request.Caption = "Save  Earth View to File";
    request.Folder = ProgramSettings->DirEarthViews;
    request.Filters = QtFileFilters("Environment file (*.ENV)|*.ENV");
    request.DefaultSuffix = "ENV";
    // The dialog does not ask before an existing environment file is replaced.
    request.ConfirmOverwrite = false;
    const TFileDialogAnswer answer = RunFileDialog(request);
    // Also writes the layer files of layers held only in memory, before the environment itself.
    if (!answer.Files.isEmpty()) View.SaveEnvironmentWithLayerFiles(answer.Files.first().toStdString());
}

bool TEarthModule::OpenMapFiles(TEarth5& View, TEarthLayer* Layer, int MapKind)
{
    // Also keeps MapKindOf's table lookup inside its bounds.
    if (!Layer || MapKind < mfOrvanta || MapKind > mfGDAL) return false;
    // DTED cells without a place of their own go where the view looks.
    TPointLL place;
    TEarthProjection& projection = View.Projection();
    // Uses the point under pixel (200, 100), or the centre of the canvas when that pixel is off
    // the globe; when neither is on it, the default point is used.
    if (!projection.XYToLL(200, 100, place) && !projection.XYToLL(View.CanvasWidth() / 2, View.CanvasHeight() / 2, place))
        place = TPointLL{};
    // Picks the dialog filter and the class of map object to create for the kind.
    const TMapKind& kind = MapKindOf(MapKind);
    TFileDialogRequest request;
    request.Kind = TFileDialogRequest::OpenMany;
    request.Caption = "Insert Map Object";
    request.Filters = QtFileFilters(kind.Filter);
    const TFileDialogAnswer answer = RunFileDialog(request);
    if (answer.Files.isEmpty()) return false;
    const TExplorerBusy busy(DlgEarthDataExplorer);
    for (const QString& file : answer.Files) {
        QApplication::processEvents();
        // A new map object is made for each chosen file, in the layer's own object store.
        TCustomMapObject* map = &NewMapObject(Layer->ObjectStore(), *kind.Class, file.toStdString());
        // A file GDAL read instead places itself.
        if (dynamic_cast<TGDALMapObject*>(map)) continue;
        // ADRI and DTED objects get 360000 Earth units per pixel; the other kinds keep what their
        // object sets.
        if (MapKind == mfADRI || MapKind == mfDTED) map->SetEarthUnitsPerPixel(360000);
        if (MapKind == mfDTED) map->SetLocation(place);
    }
    // True once files were chosen; the objects are created whether or not their files read well.
    return true;
}

QString TEarthModule::OpenPicture(const QString& Folder, const QString& FileName)
{
    TFileDialogRequest request;
    request.Caption = "Open Picture";
    request.Folder = Folder;
    request.FileName = FileName;
    request.Filters = QtFileFilters(PictureFilter());
    const TFileDialogAnswer answer = RunFileDialog(request);
    // Only the first chosen file is returned.
    return answer.Files.isEmpty() ? QString() : answer.Files.first();
}

QIcon PresenterClassIcon(const QString& ClassName)
{
    // Looked up among the program's resources by the class name in upper case: "Foo" gives
    // ":/icons/presenters/FOO.svg".
    const QString file = ":/icons/presenters/" + ClassName.toUpper() + ".svg";
    return QFile::exists(file) ? QIcon(file) : QIcon();
}

QAction* AddCatalogueItem(QMenu& Menu, TEarthImageList& Images, TEarthImageNames& Names, const QString& ClassName,
                          const QString& Caption, const QString& Group)
{
    QMenu* parent = &Menu;
    if (!Group.isEmpty()) {
        // Drops the '&' accelerator marks so that "&Roads" and "roads" are taken as the same
        // group.
        const auto plain = [](QString Text) { return Text.remove('&'); };
        parent = nullptr;
        for (QAction* item : Menu.actions())
            if (item->menu() && plain(item->text()).compare(plain(Group), Qt::CaseInsensitive) == 0) parent = item->menu();
        if (!parent) parent = Menu.addMenu(Group);
    }
    QAction* item = parent->addAction(Caption);
    item->setData(ClassName);
    // An item with no class name gets no icon and leaves the lists untouched.
    if (ClassName.isEmpty()) return item;
    const QIcon icon = PresenterClassIcon(ClassName);
    if (icon.isNull()) return item;
    Images << icon;
    // The name maps to the icon's index in Images, that is its size minus one after the icon is
    // appended; a name seen again is mapped to the new index.
    Names.insert(ClassName, int(Images.size() - 1));
    item->setIcon(icon);
    return item;
}
