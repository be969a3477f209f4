#pragma once
// "OverView Window": a small textured globe that turns with the main view and shows the main view's area
// as a red frame; turning the small globe by hand turns the main view.
#include <QImage>
#include <QWidget>

#include "foundation/EarthUnits.h"

class TEarth5;

class TDlgEarthOverView : public QWidget {
public:
    explicit TDlgEarthOverView(QWidget* Parent = nullptr);

    // Takes the main view and shows the window at the top right of it.
    void Execute(TEarth5& Earth);
    // To run after every render of the main view while the window is visible: the small globe takes the
    // main view's centre unless the user is turning it, fits itself and repaints.
    void UpdateView();

    // The main view's area on the small globe.
    struct TFrame {
        TRect Rect;              // Right and Bottom one past the frame
        Extended Width = 0, Height = 0;  // before rounding
        // A frame this small also gets lines out to the edges, so that it can be found.
        bool Small() const { return Width < 10 || Height < 10; }
    };
    TFrame MainViewFrame() const;

    TEarth5* MEarth;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void ApplyViewSettings();
    // While the user turns the small globe, the main view follows it.
    void MEarthRender();
    void MEarthPaint();
    bool Turning() const { return isActiveWindow(); }

    TEarth5* FEarth = nullptr;
    QImage FEarthPicture;
};
