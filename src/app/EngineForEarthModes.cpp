/*
 * Turns mouse clicks, drags and keys on the Earth view into actions that depend on the current
 * mode, and builds the three presenter menus for new points, polylines and polygons. SetMode
 * checks a mode's condition, closes the tool dialogs and applies that mode's MODE_VIEWS row
 * (cursor, select and rotate buttons, right-button menu); MouseDown then dispatches on FMode.
 * Clicked ground points collect in FWorkingPoints until FinishChain turns them into a geo object
 * in the selected layer, or DistanceClick hands each pair to the distance dialog. A presenter menu
 * click stores a presenter id in the field that menu points at and then enters the menu's mode, so
 * the objects placed afterwards carry that id.
 */
#include "app/EngineForEarthModes.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <cstdint>

#include "app/AppForms.h"
#include "app/DlgDistance.h"
#include "app/DlgMoonSunRise.h"
#include "app/Earth5.h"
#include "app/ProgramSettings.h"
#include "app/ToolsWin.h"
#include "explorers/DlgEarthDataExplorer.h"
#include "model/BitmapObject.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/GeoDataObject.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/ImagePresenter.h"
#include "projection/EarthProjection.h"

namespace {

// One row of the key stepping: Altitude is what '+' and '-' add or take away, PanDegrees what one
// pan key moves the centre by.
struct TKeyStep {
    int32_t Altitude;
    Extended PanDegrees;
};

// The closer the view, the finer the step.
TKeyStep KeyStepAt(int32_t Altitude)
{
    // Each bound is exclusive: altitude 100 already takes the second row. At altitude 750 the row
    // is {100, 0.01}, so '+' goes to 850 and '8' moves the centre 0.01 degrees north.
    if (Altitude < 100) return {10, 0.0001L};
    if (Altitude < 500) return {10, 0.001L};
    if (Altitude < 1000) return {100, 0.01L};
    if (Altitude < 5000) return {1000, 0.1L};
    return {5000, 1};
}

// A centre off the Earth reads as the largest integer and cannot be stepped from.
constexpr Extended NO_CENTRE = 2147483647;

// Adds the deltas to the current centre, latitude first, with no clamping here; a zero delta
// leaves that axis untouched, and an axis whose centre reads NO_CENTRE is never set.
void Pan(TEarthProjection& Projection, Extended DLong, Extended DLat)
{
    if (DLat != 0) {
        const Extended lat = Projection.CenterLatitude();
        if (lat != NO_CENTRE) Projection.SetCenterLatitude(lat + DLat);
    }
    if (DLong != 0) {
        const Extended lon = Projection.CenterLongitude();
        if (lon != NO_CENTRE) Projection.SetCenterLongitude(lon + DLong);
    }
}

// The altitude only while it fits 32 bits.
void SetAltitudeGuarded(TEarthProjection& Projection, int64_t Altitude)
{
    // The bound is strict, so INT32_MAX itself is refused too; for example 2,000,000,000 zoomed by
    // 1.2 gives 2,400,000,000 and the altitude stays as it was.
    if (Altitude < INT32_MAX) Projection.SetAltitude(int32_t(Altitude));
}

// Falls back to the cross cursor when the resource icon cannot be loaded; otherwise the icon is
// drawn at 24 by 24 pixels.
QCursor ZoomCursor()
{
    const QIcon icon(":/icons/actions/ZoomIn.svg");
    if (icon.isNull()) return QCursor(Qt::CrossCursor);
    // The magnifier's glass is in the icon's upper left.
    return QCursor(icon.pixmap(24, 24), 9, 9);
}

// One row per mode, looked up as MODE_VIEWS[mode], so the table's rows must stay in the order of
// TProgramModes.
struct TModeView {
    bool PopupNone;
    Qt::CursorShape Cursor;  // Qt::BitmapCursor: the zoom cursor
    TEarthMouseButton Select, Rotate;
};

// How the view behaves in each mode: whether its right-button menu goes, the cursor, and the buttons
// that select and turn the globe (the zoom button is never used).
constexpr TModeView MODE_VIEWS[] = {
    /* mdNormal */ {false, Qt::ArrowCursor, mzbLeft, mzbLeft},
    /* mdZoom */ {true, Qt::BitmapCursor, mzbNone, mzbLeft},
    /* mdObjMove */ {false, Qt::SizeAllCursor, mzbLeft, mzbNone},
    /* mdSunrise */ {false, Qt::CrossCursor, mzbNone, mzbNone},
    /* mdDistance */ {false, Qt::CrossCursor, mzbNone, mzbNone},
    /* mdPolygon */ {true, Qt::CrossCursor, mzbNone, mzbRight},
    /* mdAddPointObject */ {true, Qt::CrossCursor, mzbNone, mzbLeft},
    /* mdAddBmpObject */ {true, Qt::CrossCursor, mzbNone, mzbLeft},
    /* mdPolyline */ {true, Qt::CrossCursor, mzbNone, mzbRight},
    /* mdInsertPointToObj */ {false, Qt::CrossCursor, mzbNone, mzbNone},
};

}  // namespace

// Copies the points in order, leaving this store unchanged; the caller owns the returned chain.
std::unique_ptr<TPointStore> TWorkingPointsStore::MakeChain() const
{
    auto chain = std::make_unique<TPointStore>();
    for (const TPointLL& point : FPoints) chain->AddPoint(point);
    return chain;
}

// FMenus is indexed by TMenuKind, so its rows must stay in the order point, polyline, polygon;
// each row points at the presenter id field its clicks fill and names the mode its clicks enter.
TEngineForEarthModes::TEngineForEarthModes(TEarth5& Earth)
    : FEarth(Earth),
      FMenus{{EarthModule->PopupMenuForPointObject, &EarthModule->ImagesForPointObject, {}, &FPointPresenterID,
              mdAddPointObject},
             {EarthModule->PopupMenuForPolyline, &EarthModule->ImagesForPolyline, {}, &FPolylinePresenterID, mdPolyline},
             {EarthModule->PopupMenuForPolygon, &EarthModule->ImagesForPolygon, {}, &FPolygonPresenterID, mdPolygon}}
{
    // Entering mdNormal here sets the cursor and the mouse buttons before any event arrives.
    SetMode(mdNormal);
    BuildPointMenu();
    BuildPolylineMenu();
    BuildPolygonMenu();
}

TEngineForEarthModes::~TEngineForEarthModes() = default;

// --- The three menus of new objects -----------------------------------------------------------------

void TEngineForEarthModes::AddMenuItem(TMenuKind Kind, const QString& ClassName, const QString& Caption,
                                       const QString& Group)
{
    TPresenterMenu& menu = FMenus[Kind];
    QAction* item = AddCatalogueItem(*menu.Menu, *menu.Images, menu.ImageNames, ClassName, Caption, Group);
    // Items without a class are told apart by their place: -1 "WithOut", -2 "With Last".
    if (ClassName.isEmpty()) item->setData(-int(menu.Menu->actions().size()));
    // The connection's context is the item, so it ends when the item is destroyed;
    // PresenterMenuClick reads string data as a class to create and these negative numbers as the
    // two class-less choices.
    QObject::connect(item, &QAction::triggered, item, [this, item] { PresenterMenuClick(*item); });
}

void TEngineForEarthModes::BuildPointMenu()
{
    AddMenuItem(mkPoint, {}, "Point WithOut Presenter");
    AddMenuItem(mkPoint, {}, "Point With Last Presenter");
    AddMenuItem(mkPoint, "TPointPresenter", "Point With Point MultiPresenter");
    AddMenuItem(mkPoint, "TImagePresenter", "Point With Stored Image Presenter");
    AddMenuItem(mkPoint, "TDotPresenter", "Point With A Dot Presenter");
    // Pairs of presenter class and the word shown in its caption, all placed under the "Basic
    // Shapes" group.
    static const char* const shapes[][2] = {
        {"TCirclePresenter", "Circle"},           {"TOvalPresenter", "Oval"},
        {"TSquarePresenter", "Square"},           {"TRoundSquarePresenter", "RoundSquare"},
        {"TRectPresenter", "Rect"},               {"TRoundRectPresenter", "RoundRect"},
        {"TDiamondPresenter", "Diamond"},         {"TExagonPresenter", "Exagon"},
        {"TTriangleUpPresenter", "Triangle Up"},  {"TTriangleDownPresenter", "Triangle Down"},
        {"TTriangleRightPresenter", "Triangle Right"}, {"TTriangleLeftPresenter", "Triangle Left"},
    };
    for (const auto& shape : shapes)
        AddMenuItem(mkPoint, shape[0], QString("Point With %1 Presenter").arg(shape[1]), "Basic Shapes");
}

void TEngineForEarthModes::BuildPolylineMenu()
{
    AddMenuItem(mkPolyline, {}, "Polyline WithOut Presenter");
    AddMenuItem(mkPolyline, {}, "Polyline With Last Presenter");
    AddMenuItem(mkPolyline, "TPolylinePresenter", "Simple Polyline Presenter");
}

void TEngineForEarthModes::BuildPolygonMenu()
{
    AddMenuItem(mkPolygon, {}, "Polygon WithOut Presenter");
    AddMenuItem(mkPolygon, {}, "Polygon With Last Presenter");
    AddMenuItem(mkPolygon, "TPolygonPresenter", "Simple Polygon Presenter");
    AddMenuItem(mkPolygon, "TPolygonThematicPresenter", "Thematic Polygon Presenter");
}

// Does nothing without a selected layer; the menu that owns the clicked item decides which id
// field is written and which mode follows.
void TEngineForEarthModes::PresenterMenuClick(const QAction& Item)
{
    TEarthLayer* layer = FEarth.LayerStore()->SelectedLayer();
    if (!layer) return;
    const TPresenterMenu* menu = nullptr;
    for (const TPresenterMenu& m : FMenus)
        if (m.Menu->findChildren<QAction*>().contains(&Item)) menu = &m;
    if (!menu) return;
    TEarthPresenterStore& store = layer->ObjectStore().Presenters();
    int32_t& id = *menu->PresenterID;
    // The id is reset first, so "WithOut" (-1) leaves 0, and "With Last" on an empty store leaves
    // 0 as well.
    id = 0;
    const QVariant data = Item.data();
    if (data.typeId() == QMetaType::QString) {
        // The count is taken before the add: with 3 presenters in the store, "TDotPresenter" gets
        // ID 4 and the name "DotPresenter3", the class name without its first letter plus the old
        // count.
        const int32_t n = store.Count();
        std::unique_ptr<TEarthPresenter> presenter(
            dynamic_cast<TEarthPresenter*>(FindEarthClass(data.toString().toStdString())->Create(&store)));
        // When the created object is not a presenter, the function returns with the id at 0 and
        // the mode unchanged.
        if (!presenter) return;
        presenter->SetPresenterID(n + 1);
        presenter->SetName(data.toString().mid(1).toStdString() + std::to_string(n));
        // The image pointer is taken before ownership moves into the store, and it is used after
        // the move to set the picture.
        auto* image = dynamic_cast<TImagePresenter*>(presenter.get());
        id = store.Add(std::move(presenter));
        if (image && menu->Mode == mdAddPointObject) {
            const QString file = EarthModule->OpenPicture(ProgramSettings->DirForPresenterImages);
            // When the picture dialog is cancelled, the view goes back to normal mode, while the
            // presenter just added stays in the store and the id stays set.
            if (file.isEmpty()) {
                SetMode(mdNormal);
                return;
            }
            image->SetImageName(file.toStdString());
        }
    } else if (data.toInt() == -2 && store.Count() > 0) {
        // The last presenter by place: numbers need not run 1 .. count.
        id = store.GetPresenter(store.Count() - 1)->PresenterID();
    }
    SetMode(menu->Mode);
}

// --- Modes ------------------------------------------------------------------------------------------

void TEngineForEarthModes::CloseTools()
{
    FEarth.Redraw();
    if (DlgMoonSunRise) DlgMoonSunRise->hide();
    if (DlgDistance) DlgDistance->hide();
}

bool TEngineForEarthModes::SetMode(TProgramModes Value)
{
    // Only polygons and polylines need a selected layer to begin; the picture mode first asks for
    // a file and refuses when none is chosen.
    const bool working = FEarth.LayerStore()->SelectedLayer() != nullptr;
    switch (Value) {
    case mdPolygon:
    case mdPolyline:
        if (!working) return false;
        break;
    case mdAddBmpObject: {
        // This runs before the file dialog, so a cancelled pick still leaves the tools closed and
        // FModeFileName empty while the previous mode stays.
        CloseTools();
        FModeFileName.clear();
        const QString file = EarthModule->OpenPicture(ProgramSettings->DirForGeneralImages);
        if (file.isEmpty()) return false;
        FModeFileName = file.toStdString();
        break;
    }
    default: break;
    }
    CloseTools();
    const TModeView& view = MODE_VIEWS[Value];
    // Modes whose PopupNone is false leave FPopupMenu as it was; getting a menu back after a
    // PopupNone mode takes a SetPopupMenu call.
    if (view.PopupNone) FPopupMenu = nullptr;
    FEarth.setCursor(view.Cursor == Qt::BitmapCursor ? ZoomCursor() : QCursor(view.Cursor));
    // No mode zooms with a mouse button; mdZoom does its zooming in MouseDown instead.
    FEarth.SetMouseZoomButton(mzbNone);
    FEarth.SetMouseSelectButton(view.Select);
    FEarth.SetMouseRotateButton(view.Rotate);
    // Only these modes start from an empty chain; in the other modes leftover points stay stored
    // but are neither painted nor extended.
    if (Value == mdDistance || Value == mdPolygon || Value == mdPolyline) FWorkingPoints.Clear();
    FMoving = false;
    FMode = Value;
    // FMode is already the new mode when the measuring dialogs are started.
    if (Value == mdSunrise && DlgMoonSunRise) DlgMoonSunRise->Execute(FEarth);
    if (Value == mdDistance && DlgDistance) DlgDistance->Execute(FEarth);
    // Keeps the tools window's mode buttons in step with the mode, whether the change came from
    // there or from here.
    if (ToolsWin) ToolsWin->PressModeButton(Value);
    FEarth.update();
    return true;
}

bool TEngineForEarthModes::GroundAt(int32_t X, int32_t Y, TPointLL& Point) const
{
    return FEarth.Projection().XYToLL(X, Y, Point);
}

void TEngineForEarthModes::ZoomBy(Extended Factor)
{
    TEarthProjection& projection = FEarth.Projection();
    // Example: altitude 1000 with factor 0.8 becomes 800, and with 1.2 it becomes 1200.
    SetAltitudeGuarded(projection, Round(projection.Altitude() * Factor));
}

void TEngineForEarthModes::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int32_t X, int32_t Y)
{
    TEarthProjection& projection = FEarth.Projection();
    // The middle button puts the altitude to 0 in every mode, and the click still goes on to the
    // mode's own handling below.
    if (Button == Qt::MiddleButton) projection.SetAltitude(0);
    // The press position is where a drag of objects measures its first step from.
    FLastX = X;
    FLastY = Y;
    const bool left = Button == Qt::LeftButton, right = Button == Qt::RightButton;
    // Clicks off the Earth carry no point; those that need none still act.
    TPointLL p;
    const bool onEarth = GroundAt(X, Y, p);
    switch (FMode) {
    case mdZoom:
        // The view is centred on the clicked point first; the left button then zooms in (times
        // 0.8) and the right button zooms out (times 1.2).
        if ((left || right) && onEarth) {
            FEarth.CenterOn(p.Long, p.Lat);
            ZoomBy(left ? 0.8L : 1.2L);
        }
        break;
    case mdObjMove:
        // A drag only starts while at least one object is selected; MouseMove does the moving and
        // MouseUp ends it.
        if (FEarth.LayerStore()->SelectedObjectCount() > 0) FMoving = true;
        break;
    case mdSunrise:
        if (left && onEarth && DlgMoonSunRise) DlgMoonSunRise->ReportPoint(p);
        break;
    case mdDistance:
        if (left && onEarth) DistanceClick(p);
        break;
    case mdPolygon:
    case mdPolyline:
        if (left && onEarth) AddWorkingPoint(p);
        // The right button finishes the chain: closed in polygon mode, open in polyline mode.
        if (right) FinishChain(FMode == mdPolygon);
        break;
    case mdAddPointObject:
        if (left && onEarth) AddPointObject(p);
        if (right) SetMode(mdNormal);
        break;
    case mdAddBmpObject:
        if (left && onEarth) AddBitmapObject(p);
        // A right click cancels the chosen picture; a left click on the Earth places it. Either
        // way the mode ends after one use.
        if (right) FModeFileName.clear();
        if ((left && onEarth) || right) SetMode(mdNormal);
        break;
    case mdInsertPointToObj:
        if (left && onEarth) InsertPointIntoSelected(p);
        if (right) SetMode(mdNormal);
        break;
    default: break;
    }
}

void TEngineForEarthModes::MouseMove(Qt::KeyboardModifiers, int32_t X, int32_t Y)
{
    // The ground points under the previous and the current mouse position give the step, which is
    // applied to every selected object.
    if (FMode == mdObjMove && FMoving) {
        TPointLL from, to;
        if (GroundAt(FLastX, FLastY, from) && GroundAt(X, Y, to)) {
            TEarthLayerStore& layers = *FEarth.LayerStore();
            // The longitude difference is taken in 64 bits so that the subtraction cannot
            // overflow, then clamped to 32 bits and passed through NormalizeLong.
            const int32_t dLong = NormalizeLong(Clamp32(int64_t(to.Long) - from.Long));
            const int32_t dLat = Clamp32(int64_t(to.Lat) - from.Lat);
            // Counting the selection walks every layer's objects: once per move is enough.
            const int32_t count = layers.SelectedObjectCount();
            for (int32_t i = 0; i < count; ++i)
                if (TEarthObject* object = layers.GetSelectedObject(i)) object->MoveBy(dLong, dLat);
        }
    }
    // The last position is updated even when one of the two points is off the Earth, so the part
    // of a drag that passes over empty space moves nothing.
    FLastX = X;
    FLastY = Y;
    // The rubber band follows the mouse only while a chain or a measurement has at least one
    // point.
    if (FWorkingPoints.Count() > 0 && (FMode == mdPolygon || FMode == mdPolyline || FMode == mdDistance)) {
        FMouse = QPoint(X, Y);
        FEarth.update();
    }
}

void TEngineForEarthModes::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t)
{
    // A release ends the drag with any mouse button.
    if (FMode == mdObjMove) FMoving = false;
}

void TEngineForEarthModes::KeyPress(char Key)
{
    TEarthProjection& projection = FEarth.Projection();
    const int32_t altitude = projection.Altitude();
    // The step is chosen from the altitude before the key acts. At 3000 the row is {1000, 0.1}:
    // '+' goes to 4000 and '4' moves the centre 0.1 degrees west.
    const TKeyStep step = KeyStepAt(altitude);
    switch (Key) {
    case '+': SetAltitudeGuarded(projection, int64_t(altitude) + step.Altitude); break;
    // Unlike '+', the step down is not checked against any bound.
    case '-': projection.SetAltitude(altitude - step.Altitude); break;
    case '8': Pan(projection, 0, step.PanDegrees); break;
    case '2': Pan(projection, 0, -step.PanDegrees); break;
    case '4': Pan(projection, -step.PanDegrees, 0); break;
    case '6': Pan(projection, step.PanDegrees, 0); break;
    default: break;
    }
}

void TEngineForEarthModes::KeyDown(int Key, Qt::KeyboardModifiers)
{
    TEarthProjection& projection = FEarth.Projection();
    // The arrow keys use the same pan step as the digit keys of KeyPress.
    const Extended pan = KeyStepAt(projection.Altitude()).PanDegrees;
    const bool drawing = FMode == mdPolygon || FMode == mdPolyline;
    switch (Key) {
    case Qt::Key_End: projection.SetAltitude(1000000); break;
    case Qt::Key_Home: projection.SetAltitude(7); break;
    case Qt::Key_Left: Pan(projection, -pan, 0); break;
    case Qt::Key_Right: Pan(projection, pan, 0); break;
    case Qt::Key_Up: Pan(projection, 0, pan); break;
    case Qt::Key_Down: Pan(projection, 0, -pan); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (drawing) FinishChain(FMode == mdPolygon);
        break;
    case Qt::Key_Escape:
        // Escape drops the chain being drawn, but the drawing mode stays on for a new chain.
        if (drawing) {
            FWorkingPoints.Clear();
            FEarth.update();
        }
        break;
    default: break;
    }
}

// --- Drawing new objects ----------------------------------------------------------------------------

void TEngineForEarthModes::AddWorkingPoint(const TPointLL& Point)
{
    FWorkingPoints.Add(Point);
    // The rubber band starts at the clicked pixel, so its length is zero until the mouse moves.
    FMouse = QPoint(FLastX, FLastY);
    FEarth.update();
}

void TEngineForEarthModes::DistanceClick(const TPointLL& Point)
{
    // The first click only stores a point. The second one stores its point too, then reports the
    // pair and clears the store, so the third click begins a new measurement.
    if (FWorkingPoints.Count() < 2) AddWorkingPoint(Point);
    if (FWorkingPoints.Count() < 2) return;
    // Every two clicks are one measurement.
    if (DlgDistance) DlgDistance->ShowDistance(FWorkingPoints.Point(0), FWorkingPoints.Point(1));
    FWorkingPoints.Clear();
    FEarth.update();
}

void TEngineForEarthModes::FinishChain(bool Closed)
{
    TEarthLayer* layer = FEarth.LayerStore()->SelectedLayer();
    // Without a layer the clicked points are kept. A closed chain needs at least one point, and an
    // open one is not checked here.
    if (!layer || (Closed && FWorkingPoints.Count() == 0)) return;
    // The ring is closed by a copy of its first point.
    if (Closed) FWorkingPoints.Add(FWorkingPoints.Point(0));
    auto* object = new TGeoDataObject(&layer->ObjectStore());
    object->SetClosed(Closed);
    // The chain is handed to the new object's groups as a raw pointer, and the working points are
    // cleared only after that copy is made.
    object->PointsGroups().AddGroup(FWorkingPoints.MakeChain().release());
    FWorkingPoints.Clear();
    // The presenter is the one picked last in the polygon or polyline menu, or 0 when none was
    // picked.
    object->SetPresenterID(Closed ? FPolygonPresenterID : FPolylinePresenterID);
    object->Invalidate();
}

void TEngineForEarthModes::AddPointObject(const TPointLL& Point)
{
    TEarthLayer* layer = FEarth.LayerStore()->SelectedLayer();
    if (!layer) return;
    auto* object = new TGeoDataObject(&layer->ObjectStore());
    object->SetLocation(Point);
    object->SetPresenterID(FPointPresenterID);
    object->Invalidate();
}

void TEngineForEarthModes::AddBitmapObject(const TPointLL& Point)
{
    TEarthLayer* layer = FEarth.LayerStore()->SelectedLayer();
    // Nothing is placed without a layer or without the file name chosen on entering the mode; the
    // file path also becomes the object's title.
    if (!layer || FModeFileName.empty()) return;
    auto* object = new TBitmapObject(&layer->ObjectStore());
    object->SetBMPFilename(FModeFileName);
    object->SetTitle(FModeFileName);
    object->SetEarthUnitsPerPixel(360000);
    object->SetLocation(Point);
}

void TEngineForEarthModes::InsertPointIntoSelected(const TPointLL& Point)
{
    auto* object = dynamic_cast<TGeoDataObject*>(FEarth.LayerStore()->SelectedObject());
    if (!object) return;
    TGroupsStore& groups = object->PointsGroups();
    // A selected object without groups gets a new empty group, even when the explorer branch below
    // ends up taking the point.
    TPointStore* chain = groups.Count() > 0 ? groups.GetGroup(groups.Count() - 1) : groups.NewGroup();
    // With the explorer's points page up, the point goes before the row it shows as current.
    TDlgEarthDataExplorer* explorer =
        DlgEarthDataExplorer && DlgEarthDataExplorer->isVisible() ? DlgEarthDataExplorer : nullptr;
    // The explorer counts only while it is visible and shows its points page; then the point goes
    // into the chain it shows, not into the object's last group.
    TPointStore* shown = explorer && explorer->Page() == TDlgEarthDataExplorer::pgPoints ? explorer->CurrentChain() : nullptr;
    int row = -1;
    if (shown) {
        // With no current row (-1) the point is inserted at row 0.
        row = std::max(explorer->CurrentPointRow(), 0);
        shown->InsertPoint(row, Point);
        shown->Drop3DCache();
    } else {
        chain->AddPoint(Point);
    }
    object->Invalidate();
    if (explorer) {
        // The grid is refilled from the changed chain, and the current row is set again so the new
        // point is the one selected.
        explorer->FillPointsGrid();
        if (row >= 0) explorer->SetCurrentPointRow(row);
    }
}

void TEngineForEarthModes::PaintWorkingPoints(QPainter& Painter) const
{
    // Points are drawn only in the modes that collect them, matching the rubber band tracking of
    // MouseMove.
    if (FWorkingPoints.Count() == 0 || (FMode != mdPolygon && FMode != mdPolyline && FMode != mdDistance)) return;
    TEarthProjection& projection = FEarth.Projection();
    Painter.save();
    Painter.setPen(FEarth.SelectedPen());
    QPolygon line;
    for (int32_t i = 0; i < FWorkingPoints.Count(); ++i) {
        TPoint p;
        const TPointLL& point = FWorkingPoints.Point(i);
        // Each stored ground point is projected to a view pixel so the chain follows any change of
        // the view.
        projection.LLToXY(point.Long, point.Lat, p);
        line << QPoint(p.x, p.y);
    }
    // FMouse starts at (-1, -1), which adds no rubber band until a click or a move sets a real
    // position.
    if (FMouse.x() >= 0) line << FMouse;
    // save() and restore() around the drawing keep the selected pen from leaking into the rest of
    // the view's painting.
    Painter.drawPolyline(line);
    Painter.restore();
}
