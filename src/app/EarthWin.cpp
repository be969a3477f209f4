/*
 * Builds the Earth window: a TEarth5 view above a status bar of three text panels, with a progress
 * bar that stays hidden until a pmStart message. The constructor configures the view and then
 * attaches handlers to its events. These handlers update the panels and the caption, refresh the
 * main window's actions and overview, and pass mouse input to the engine's edit modes. Keys, the
 * wheel and dropped files arrive through the window's own event overrides. Many handlers return at
 * once while the window is hidden, and each use of the engine first checks that there is one.
 */
#include "app/EarthWin.h"

#include "explorers/DlgEarthDataExplorer.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/AppForms.h"
#include "app/Earth5.h"
#include "app/GlobeViewSettings.h"
#include "app/EarthEngine.h"
#include "app/EngineForEarthModes.h"
#include "app/ProgramSettings.h"
#include "app/TuvoCADMainWin.h"
#include "app/UserDialogs.h"
#include "explorers/DlgEarthDataExplorer.h"
#include "foundation/LLText.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "presenters/EarthPresenterStore.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"
#include "view/EarthGrid.h"
#include "view/EarthScaleShower.h"

namespace {

// The engine comes from the main window, so with no main window there is none; every caller in
// this file checks the result for null before using it.
TEarthEngine* Engine() { return TuvoCADMainWin ? TuvoCADMainWin->EarthEngine() : nullptr; }

}  // namespace

TEarthWin::TEarthWin(QWidget* Parent) : QWidget(Parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("EarthWin");
    setProperty("HelpContext", 30040);
    setWindowTitle("Earth Window");
    resize(552, 567);
    setAcceptDrops(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Earth = new TEarth5(this);
    Earth->setObjectName("Earth");
    Earth->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(Earth, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(true);
    const char* texts[] = {"alt", "NO Selected Object", ""};
    for (int i = 0; i < 3; ++i) {
        FPanels[i] = new QLabel(texts[i], StatusBar1);
        // At least the panels' widths; longer texts widen them rather than being cut.
        FPanels[i]->setMinimumWidth(i == 0 ? 85 : 150);
        // Panel 0 shows the altitude, 1 the selected object and 2 the mouse position; only the
        // last gets stretch 1, so it takes up the rest of the bar's width.
        StatusBar1->addWidget(FPanels[i], i == 2 ? 1 : 0);
    }
    // As a permanent widget the progress bar stays at the right end and remains visible while
    // showMessage texts cover the normal panels.
    FProgress = new QProgressBar(StatusBar1);
    FProgress->setMaximumWidth(160);
    FProgress->setTextVisible(true);
    FProgress->hide();
    StatusBar1->addPermanentWidget(FProgress);
    layout->addWidget(StatusBar1);
    ApplyViewSettings();
    ConnectViewEvents();
}

void TEarthWin::ApplyViewSettings()
{
    TEarth5& earth = *Earth;
    earth.SetEarthOptions(goCache3DPoints | goDoubleBuffered | goMultiSelect);
    ApplyGlobeViewSettings(earth, 8.3489436752e-7L, 264, 252);
    earth.Grid().SetDrawMode(gdInFront);
    TEarthScaleShower& scale = earth.ScaleShower();
    scale.SetVisible(true);
    scale.SetFont(QFont("Arial", 8));
    scale.SetFontColor(Qt::red);
    earth.SetColor(RGBColor(0, 0, 83));
    earth.SetSurfaceColor(RGBColor(128, 128, 255));
    earth.SetMouseZoomButton(mzbNone);
}

void TEarthWin::ConnectViewEvents()
{
    TEarth5& earth = *Earth;
    earth.OnLayersChange = [this](TEarth5*) { EarthLayersChange(); };
    earth.OnSelectedLayerChange = [this](TEarth5*) { EarthSelectedLayerChange(); };
    earth.OnObjectSelectChange = [this](TCustomEarth5*, TEarthObject* Object) { EarthObjectSelectChange(Object); };
    // This event also fires inside RenderToCanvas, so renders into other devices refresh the
    // altitude panel and the overview too.
    earth.OnRender = [this](TEarth5*) {
        if (!isVisible()) return;
        ShowAltitude();
        if (TuvoCADMainWin) TuvoCADMainWin->RefreshOverView();
    };
    // Every missing file gets its own message box, and TryFilename is always left false.
    earth.OnFileNotFound = [](TEarth5*, std::string& Filename, bool& TryFilename) {
        ShowMessage({QMessageBox::NoIcon, QString::fromStdString("File with name : " + Filename + " NOT Found..."),
                     QMessageBox::Ok});
        TryFilename = false;
    };
    // One handler serves all three mouse events; EarthMouse tells them apart by the event's type.
    earth.OnMouseDown = earth.OnMouseMove = earth.OnMouseUp = [this](TEarth5*, const QMouseEvent& Event) {
        EarthMouse(Event);
    };
    // OnPaint fires last in a render, after the layer pass, so the working points are drawn with
    // the canvas's painter on top of everything rendered; without an engine nothing is added.
    earth.OnPaint = [this](TEarth5*) {
        if (TEarthEngine* engine = Engine(); engine && isVisible()) engine->Modes().PaintWorkingPoints(Earth->Canvas().Painter());
    };
    earth.OnProgress = [this](TEarth5*, TProgressMessage MsgType, const std::string& MsgText, bool&) {
        EarthProgress(MsgType, MsgText);
    };
    // A visible explorer shows the store that changed.
    earth.OnObjectStoreChange = [](TEarth5*, TEarthObjectStore* Store) {
        if (DlgEarthDataExplorer && DlgEarthDataExplorer->isVisible()) DlgEarthDataExplorer->ExploreItem(Store);
    };
    earth.OnPresenterStoreChange = [](TEarth5*, TEarthPresenterStore* Store) {
        if (DlgEarthDataExplorer && DlgEarthDataExplorer->isVisible()) DlgEarthDataExplorer->ExploreItem(Store);
    };
}

void TEarthWin::ShowAltitude()
{
    FPanels[0]->setText("Alt: " + QString::number(Earth->Projection().Altitude()) + " Km");
}

void TEarthWin::ShowMousePosition(int32_t X, int32_t Y)
{
    QString text;
    TPointLL point;
    // Off the Earth there is no position to show.
    if (Earth->Projection().XYToLL(X, Y, point)) {
        // Without ProgramSettings the units format falls back to UF_DDMMSS.
        const TUnitsformat format = ProgramSettings ? ProgramSettings->Unitsformat : TUnitsformat::UF_DDMMSS;
        text = QString::fromStdString(LLToStr(point.Long, DefaultLongFormat(format)) + " " +
                                      LLToStr(point.Lat, DefaultLatFormat(format)));
        // The title of the object under the pointer is appended only when the point lies on the
        // Earth.
        if (const TEarthObject* object = Earth->LayerStore()->ObjectAtXY(X, Y))
            text += " / " + QString::fromStdString(object->Title());
    }
    // The pixel coordinates always appear; off the Earth the text after them is empty.
    FPanels[2]->setText(QString(" Mouse Pos: (%1,%2) %3").arg(X).arg(Y).arg(text));
}

void TEarthWin::EarthMouse(const QMouseEvent& Event)
{
    if (!isVisible()) return;
    TEarthEngine* engine = Engine();
    const QPoint at = Event.position().toPoint();
    switch (Event.type()) {
    case QEvent::MouseButtonPress:
    // A double click reaches the modes as one more press of its button.
    case QEvent::MouseButtonDblClick:
        if (engine) engine->Modes().MouseDown(Event.button(), Event.modifiers(), at.x(), at.y());
        break;
    case QEvent::MouseMove:
        // While the left button drags, the position stays as it was.
        if (!(Event.buttons() & Qt::LeftButton)) ShowMousePosition(at.x(), at.y());
        if (engine) engine->Modes().MouseMove(Event.modifiers(), at.x(), at.y());
        break;
    case QEvent::MouseButtonRelease:
        if (engine) engine->Modes().MouseUp(Event.button(), Event.modifiers(), at.x(), at.y());
        break;
    default: break;
    }
}

void TEarthWin::EarthObjectSelectChange(TEarthObject* EarthObject)
{
    if (!isVisible()) return;
    // Clearing the selection puts back the panel's initial text.
    FPanels[1]->setText(EarthObject ? "S.Obj:" + QString::fromStdString(EarthObject->Title()) : "NO Selected Object");
    if (TuvoCADMainWin) TuvoCADMainWin->UpdateObjectActions();
}

void TEarthWin::EarthSelectedLayerChange()
{
    if (!isVisible()) return;
    if (TuvoCADMainWin) TuvoCADMainWin->UpdateLayerActions();
    if (TEarthEngine* engine = Engine()) engine->Layers().LayersChanged();
    const TEarthLayer* layer = Earth->LayerStore()->SelectedLayer();
    // The caption names the working layer; with no selected layer it returns to the plain title.
    setWindowTitle(layer ? "Earth Window  Working Layer : " + QString::fromStdString(layer->Name()) : "Earth Window");
}

void TEarthWin::EarthLayersChange()
{
    if (!isVisible()) return;
    if (TuvoCADMainWin) TuvoCADMainWin->UpdateLayerActions();
    if (TEarthEngine* engine = Engine()) engine->Layers().LayersChanged();
}

void TEarthWin::EarthProgress(int MsgType, const std::string& MsgText)
{
    const QString text = QString::fromStdString(MsgText);
    switch (MsgType) {
    case pmStart:
        // A range of 0..0 makes the bar show a busy indicator until the first pmPercent message
        // sets 0..100.
        FProgress->setRange(0, 0);
        FProgress->setFormat(text);
        FProgress->show();
        StatusBar1->showMessage(text);
        break;
    case pmPercent:
        FProgress->setRange(0, 100);
        // The message text carries the percentage; a text that is not a number gives 0.
        FProgress->setValue(text.toInt());
        FProgress->setFormat("%p%");
        break;
    case pmEnd:
        FProgress->hide();
        StatusBar1->clearMessage();
        break;
    case pmError: ShowErrorReport(text, this); break;
    // Any other message type shows in the status bar for ten seconds (10000 ms).
    default: StatusBar1->showMessage(text, 10000); break;
    }
}

void TEarthWin::FormMouseWheel(int WheelDelta)
{
    TEarthProjection& projection = Earth->Projection();
    const int64_t altitude = projection.Altitude();
    // Each step changes the altitude by WheelDelta/2000 of itself: at altitude 1000 a delta of 120
    // adds 60, giving 1060, and a delta of -120 gives 940.
    const int64_t next = altitude + int64_t(Round(Extended(altitude) * WheelDelta / 2000));
    // Far out the altitude would leave 32 bits; close in it must stay a distance.
    if (next < INT32_MAX && next > 0) projection.SetAltitude(int32_t(next));
}

void TEarthWin::wheelEvent(QWheelEvent* Event)
{
    if (isVisible() && Event->angleDelta().y() != 0) FormMouseWheel(Event->angleDelta().y());
    // Ignoring the event even after zooming lets Qt pass it on to the parent widget as well.
    Event->ignore();
}

void TEarthWin::keyPressEvent(QKeyEvent* Event)
{
    TEarthEngine* engine = Engine();
    // Without an engine the key gets QWidget's default handling.
    if (!engine) return QWidget::keyPressEvent(Event);
    engine->Modes().KeyDown(Event->key(), Event->modifiers());
    // Only a single ASCII character goes on as a key press; empty, longer or non-ASCII texts reach
    // KeyDown alone.
    if (const QString text = Event->text(); text.size() == 1 && text[0].unicode() < 128)
        engine->Modes().KeyPress(char(text[0].unicode()));
}

void TEarthWin::dragEnterEvent(QDragEnterEvent* Event)
{
    // Drags without URLs are not accepted and so cannot be dropped here.
    if (Event->mimeData()->hasUrls()) Event->acceptProposedAction();
}

void TEarthWin::dropEvent(QDropEvent* Event)
{
    TEarthEngine* engine = Engine();
    if (!engine) return;
    // The drop is accepted before the files are examined, even when all of them are refused.
    Event->acceptProposedAction();
    QStringList refused;
    for (const QUrl& url : Event->mimeData()->urls()) {
        const QString file = url.toLocalFile();
        if (TEngineForEarthLayers::IsLayerFile(file))
            engine->Layers().OpenLayerFile(file);
        else
            refused << (file.isEmpty() ? url.toString() : file);
    }
    if (!refused.isEmpty())
        ShowMessage({QMessageBox::Warning, "Not a layer file (*.LYR, *.SHP, *.MIF, *.E00, *.DAT):\n" + refused.join('\n'),
                     QMessageBox::Ok},
                    this);
}
