#pragma once
// The window of the one interactive Earth view: it shows altitude, selected object and mouse position
// in its status bar, keeps its caption on the working layer, zooms with the wheel, opens dropped files,
// and hands mouse and keys to the edit modes and store changes to the windows that show them.
#include <QWidget>
#include <string>

class QLabel;
class QMouseEvent;
class QProgressBar;
class QStatusBar;
class TEarth5;
class TEarthObject;

class TEarthWin : public QWidget {
public:
    explicit TEarthWin(QWidget* Parent = nullptr);

    TEarth5* Earth;
    QStatusBar* StatusBar1;
    // The three panels: altitude, selected object, mouse position.
    QLabel* Panel(int Index) const { return FPanels[Index]; }

    void ShowAltitude();
    void ShowMousePosition(int32_t X, int32_t Y);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    void ApplyViewSettings();
    void ConnectViewEvents();
    void FormMouseWheel(int WheelDelta);
    void EarthSelectedLayerChange();
    void EarthLayersChange();
    void EarthObjectSelectChange(TEarthObject* EarthObject);
    void EarthMouse(const QMouseEvent& Event);
    void EarthProgress(int MsgType, const std::string& MsgText);

    QLabel* FPanels[3];
    QProgressBar* FProgress;
};
