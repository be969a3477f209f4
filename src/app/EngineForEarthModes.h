#pragma once
// What clicks and keys on the Earth view mean: the mode machine of the view's editing tools (zoom by
// clicks, moving objects, drawing points, polylines, polygons and pictures into the working layer,
// inserting points, the measuring picks), the presenter menus of new objects, and the keyboard
// navigation that works in every mode.
#include <QPoint>
#include <Qt>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/EarthModule.h"
#include "foundation/EarthUnits.h"

class QAction;
class QMenu;
class QPainter;
class TEarth5;
class TPointStore;

enum TProgramModes : uint8_t {
    mdNormal, mdZoom, mdObjMove, mdSunrise, mdDistance, mdPolygon, mdAddPointObject, mdAddBmpObject,
    mdPolyline, mdInsertPointToObj
};

// The points clicked so far for a measurement or a chain being drawn.
class TWorkingPointsStore {
public:
    void Add(const TPointLL& Point) { FPoints.push_back(Point); }
    const TPointLL& Point(int32_t i) const { return FPoints.at(static_cast<size_t>(i)); }
    int32_t Count() const { return static_cast<int32_t>(FPoints.size()); }
    void Clear() { FPoints.clear(); }
    // A new chain of all the points in order.
    std::unique_ptr<TPointStore> MakeChain() const;

private:
    std::vector<TPointLL> FPoints;
};

class TEngineForEarthModes {
public:
    // Fills the three menus of new objects and enters the normal mode.
    explicit TEngineForEarthModes(TEarth5& Earth);
    ~TEngineForEarthModes();

    TProgramModes Mode() const { return FMode; }
    // Runs the entry of the mode; false (the mode unchanged) when its condition fails.
    bool SetMode(TProgramModes Value);
    TWorkingPointsStore& WorkingPoints() { return FWorkingPoints; }
    // The view's right-button menu: null while a mode uses the right button for itself.
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* Menu) { FPopupMenu = Menu; }
    // The presenters new objects get.
    int32_t PointPresenterID() const { return FPointPresenterID; }
    int32_t PolylinePresenterID() const { return FPolylinePresenterID; }
    int32_t PolygonPresenterID() const { return FPolygonPresenterID; }

    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void MouseMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    // '+' and '-' step the altitude, '8', '2', '4' and '6' pan north, south, west and east.
    void KeyPress(char Key);
    // End and Home jump far out and close in, the arrow keys pan; while a chain is drawn Return finishes
    // it and Escape drops it.
    void KeyDown(int Key, Qt::KeyboardModifiers Shift);
    // The altitude times Factor, rounded; left as it is when that would not fit 32 bits.
    void ZoomBy(Extended Factor);
    // The chain being drawn (or the distance being measured) and the line from its last point to the mouse,
    // over the view's picture.
    void PaintWorkingPoints(QPainter& Painter) const;

    // The click handler of the three menus of new objects.
    void PresenterMenuClick(const QAction& Item);

private:
    enum TMenuKind { mkPoint, mkPolyline, mkPolygon };
    struct TPresenterMenu {
        QMenu* Menu;
        TEarthImageList* Images;
        TEarthImageNames ImageNames;
        int32_t* PresenterID;
        TProgramModes Mode;
    };

    void BuildPointMenu();
    void BuildPolylineMenu();
    void BuildPolygonMenu();
    void AddMenuItem(TMenuKind Kind, const QString& ClassName, const QString& Caption, const QString& Group = {});
    void CloseTools();
    // The ground under a view pixel; false off the Earth.
    bool GroundAt(int32_t X, int32_t Y, TPointLL& Point) const;
    void AddWorkingPoint(const TPointLL& Point);
    void DistanceClick(const TPointLL& Point);
    void FinishChain(bool Closed);
    void AddPointObject(const TPointLL& Point);
    void AddBitmapObject(const TPointLL& Point);
    void InsertPointIntoSelected(const TPointLL& Point);

    TEarth5& FEarth;
    TProgramModes FMode = mdNormal;
    bool FMoving = false;
    std::string FModeFileName;
    TWorkingPointsStore FWorkingPoints;
    TPresenterMenu FMenus[3];
    int32_t FPointPresenterID = 0, FPolylinePresenterID = 0, FPolygonPresenterID = 0;
    QMenu* FPopupMenu = nullptr;
    int32_t FLastX = 0, FLastY = 0;
    QPoint FMouse{-1, -1};  // where the rubber band ends
};
