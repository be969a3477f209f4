// The explorer's inspector and data report pages.
#include <QEvent>
#include <algorithm>
#include <string>
#include <QLabel>
#include <QVBoxLayout>

#include "app/Earth5.h"
#include "explorers/DlgEarthDataExplorer.h"
#include "explorers/ExplorerTreeModel.h"
#include "explorers/PropertyInspector.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/EarthObjectStore.h"
#include "model/GeoDataObject.h"
#include "presenters/EarthPresenterStore.h"

namespace {

// Totals for the report page, each starting at zero. They are 64-bit because points are summed
// over every object of every layer.
struct TDataReport {
    int64_t Layers = 0, Presenters = 0, Objects = 0, Points = 0;
};

// Every object is loaded through its store, so the cache unloads as the count goes on; a chain is only
// looked at, never made.
TDataReport CountData(TEarth5& Earth)
{
    TDataReport report;
    TEarthLayerStore& layers = *Earth.LayerStore();
    report.Layers = layers.Count();
    int64_t total = 0;
    // First pass only counts layers, presenters and objects. It gives the second pass the total
    // that its percentages are taken against.
    for (int32_t l = 0; l < layers.Count(); ++l) {
        TEarthLayer* layer = layers.GetLayer(l);
        report.Presenters += layer->Presenters().Count();
        if (layer->HasObjectStore()) total += layer->ObjectStore().Count();
    }
    report.Objects = total;
    Earth.Progress(pmStart, "Counting points");
    int64_t done = 0;
    int lastPercent = -1;
    for (int32_t l = 0; l < layers.Count(); ++l) {
        TEarthLayer* layer = layers.GetLayer(l);
        if (!layer->HasObjectStore()) continue;
        TEarthObjectStore& store = layer->ObjectStore();
        // done counts objects across all layers, so the percentage runs over the whole count
        // rather than restarting for each layer.
        for (int32_t i = 0; i < store.Count(); ++i, ++done) {
            // Only TGeoDataObject objects add points, and only the size of their first point group
            // (group 0). Objects with no first group add nothing.
            if (const auto* object = dynamic_cast<const TGeoDataObject*>(store.GetObject(i)))
                if (const TPointStore* first = object->PointsGroups().PeekGroup(0)) report.Points += first->Count();
            // max keeps the division off zero when there are no objects. done is taken before the
            // current object counts, so with total 400 and done 100 this gives 25, and the value
            // never reaches 100 here; pmEnd closes the progress.
            const int percent = static_cast<int>(done * 100 / std::max<int64_t>(total, 1));
            // Progress is sent only when the whole percentage changes, so there are at most 100
            // calls however many objects there are.
            if (percent != lastPercent) {
                lastPercent = percent;
                Earth.Progress(pmPercent, std::to_string(percent));
            }
        }
    }
    Earth.Progress(pmEnd, "");
    return report;
}

}  // namespace

// The label is kept in FReport for FillDataReport to fill. Its text is selectable so the figures
// can be copied.
QWidget* TDlgEarthDataExplorer::MakeReportPage()
{
    auto* page = new QWidget;
    page->setObjectName("DataReport");
    auto* layout = new QVBoxLayout(page);
    FReport = new QLabel;
    FReport->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FReport->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(FReport);
    return page;
}

void TDlgEarthDataExplorer::FillDataReport()
{
    // Skipped while busy or before Execute has set a view, because the count loads every object.
    if (FBusy || !FEarth) return;
    const TDataReport report = CountData(*FEarth);
    // The cache size is read after the count, so it shows the cache as the count left it.
    FReport->setText(QString("Memory used : %1 Bytes\nLayers: %2\nPresenters: %3\nObjects: %4\nPoints: %5")
                         .arg(FEarth->CacheUsed())
                         .arg(report.Layers)
                         .arg(report.Presenters)
                         .arg(report.Objects)
                         .arg(report.Points));
}

QWidget* TDlgEarthDataExplorer::MakeInspectorPage()
{
    FInspector = new TPropertyInspector;
    FInspector->setObjectName("Inspector");
    FInspector->SetDivider(106);
    // Any edit in the inspector redraws the view, when there is one.
    connect(FInspector, &TPropertyInspector::Modified, this, [this] {
        if (FEarth) FEarth->Redraw();
    });
    // A title or name edit renames the current tree node in place instead of rebuilding the tree.
    // It does nothing before a tree model exists.
    connect(FInspector, &TPropertyInspector::TitleOrNameEdited, this, [this](const QString& Text) {
        if (QStandardItem* node = FTreeModel ? FTreeModel->itemFromIndex(FTree->currentIndex()) : nullptr) node->setText(Text);
    });
    // What the inspector shows may be deleted or unloaded by others at any time: it is looked for again
    // before every paint and every rebuild, and the inspector is emptied when it has gone.
    FInspector->viewport()->installEventFilter(this);
    return FInspector;
}

// The inspector is cleared first, so it never keeps the old item while FInspected is looked up
// again. It stays empty when FItems is not set or the item no longer resolves.
void TDlgEarthDataExplorer::Inspect()
{
    FInspector->Inspect(nullptr);
    if (TEarthRoot* item = FItems ? FItems->Persistent(FInspected) : nullptr) FInspector->Inspect(item);
}

// Empties the inspector when what it shows is no longer what FInspected resolves to, or when
// FItems is missing.
void TDlgEarthDataExplorer::DropGoneInspection()
{
    if (FInspector->Inspected() && (!FItems || FItems->Persistent(FInspected) != FInspector->Inspected()))
        FInspector->Inspect(nullptr);
}

bool TDlgEarthDataExplorer::eventFilter(QObject* Watched, QEvent* Event)
{
    // Only paints of the inspector's viewport are checked. Every event still goes on to QWidget's
    // filter, so none is swallowed.
    if (Event->type() == QEvent::Paint && Watched == FInspector->viewport()) DropGoneInspection();
    return QWidget::eventFilter(Watched, Event);
}
