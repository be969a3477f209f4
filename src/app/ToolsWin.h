#pragma once
// "Tools": the column of toggle buttons that chooses the edit mode. The insert buttons of points,
// polylines, polygons and map objects only open their menus; the menu item chosen sets the mode, and the
// mode engine presses the button of whatever mode it enters, so the pressed button is the mode in force.
#include <QWidget>

#include "app/EngineForEarthModes.h"

class QButtonGroup;
class QMenu;
class QToolBar;
class QToolButton;

class TToolsWin : public QWidget {
public:
    explicit TToolsWin(QWidget* Parent = nullptr);

    QToolButton* ButtonModeNormal;
    QToolButton* ButtonModeInsertPointObject;
    QToolButton* ButtonModeInsertPolyline;
    QToolButton* ButtonModeInsertPolygon;
    QToolButton* ButtonModeInsertBmp;
    QToolButton* ButtonModeInsertMap;
    QToolButton* ButtonMoveObject;
    QToolButton* ButtonModeObjInsert;
    QToolButton* ButtonModeZoom;
    QToolButton* ButtonModeSunrise;
    QToolButton* ButtonModeDistance;

    // Shows the mode's button pressed and releases the others.
    void PressModeButton(TProgramModes Mode);

private:
    // Id: the mode the button stands for in the group.
    QToolButton* AddButton(const char* Name, const char* Hint, const char* Icon, int Id);
    // A button that sets the mode when pressed.
    QToolButton* AddModeButton(const char* Name, const char* Hint, const char* Icon, TProgramModes Mode);
    // A button that drops its menu down and sets nothing itself.
    QToolButton* AddMenuButton(const char* Name, const char* Hint, const char* Icon, QMenu* Menu, int Id);
    void ButtonModeNormalClick();
    void SetMode(TProgramModes Mode);
    // A press that entered no mode (a refused mode, a menu closed without a choice) is taken back.
    void ShowModeInForce();

    QToolBar* FToolBar;
    QButtonGroup* FGroup;
};
