// The main window: commands enabled as the view's state allows, zoom commands, printing, the question
// before edited layers are lost, and the window places kept in the settings.
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QSettings>

#include "ProgramFixture.h"
#include "app/DlgEarthOverView.h"
#include "app/DlgFindObjectByTitle.h"
#include "app/DlgGotoGeoPoint.h"
#include "app/EarthModule.h"
#include "app/ToolsWin.h"
#include "model/GeoDataObject.h"
#include "raster/ADRGMapObject.h"
#include "projection/EarthProjection.h"

namespace {

// Enabled looks up a command by its object name through the fixture's Action. Point constructs a
// geo object on a layer's store at 10 degrees east and 10 degrees north, and the tests use it to
// add an object to the layer.
class MainWinTest : public ProgramFixture {
protected:
    static bool Enabled(const char* Name) { return Action(Name).isEnabled(); }
    static TGeoDataObject* Point(TEarthLayer& Layer)
    {
        auto* object = new TGeoDataObject(&Layer.ObjectStore());
        object->SetLocation(PointLL(10 * EU_PER_DEGREE, 10 * EU_PER_DEGREE));
        return object;
    }
};

// These are the commands that need a working layer, so they are switched on and off together. The
// explore commands are checked as a separate group.
constexpr const char* WORKING_LAYER_ACTIONS[] = {"ActionLayerSelDelete", "ActionLayerSelMoveUp",
                                                 "ActionLayerSelMoveDown", "ActionLayerSelSave"};
constexpr const char* EXPLORE_WORKING_LAYER_ACTIONS[] = {"ActionLayerSelExplore", "ActionLayerSelExplorePresenters",
                                                         "ActionLayerSelExplorerObjects",
                                                         "ActionLayerSelExplorePresentersOfObjects"};

TEST_F(MainWinTest, LayerCommandsFollowTheWorkingLayer)
{
    // With no layers, every such command is off and the box shows only its placeholder.
    for (const char* name : WORKING_LAYER_ACTIONS) EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_EQ(TuvoCADMainWin->WorkingLayerBox().currentText(), "");
    EXPECT_EQ(TuvoCADMainWin->WorkingLayerBox().placeholderText(), "No Selected Layer");

    // After two new layers the box lists both, and the newer one, at index 1, is the working
    // layer.
    Action("ActionLayerNew").trigger();
    Action("ActionLayerNew").trigger();
    for (const char* name : WORKING_LAYER_ACTIONS) EXPECT_TRUE(Enabled(name)) << name;
    for (const char* name : EXPLORE_WORKING_LAYER_ACTIONS) EXPECT_TRUE(Enabled(name)) << name;
    QComboBox& box = TuvoCADMainWin->WorkingLayerBox();
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.currentIndex(), 1);

    // Choosing in the box makes that layer the working one.
    box.setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, because Qt sends that signal only for a
    // user's choice, so the test emits it by hand.
    emit box.activated(0);
    EXPECT_EQ(Layers().SelectedLayer(), Layers().GetLayer(0));
    EXPECT_EQ(EarthWin->windowTitle(), "Earth Window  Working Layer : NewLayer0");

    // Deleting the working layer leaves one layer but none selected. The commands then go off, the
    // box has no current item and the title loses its layer part.
    Action("ActionLayerSelDelete").trigger();
    EXPECT_EQ(Layers().Count(), 1);
    EXPECT_EQ(Layers().SelectedLayer(), nullptr);
    for (const char* name : WORKING_LAYER_ACTIONS) EXPECT_FALSE(Enabled(name)) << name;
    for (const char* name : EXPLORE_WORKING_LAYER_ACTIONS) EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(EarthWin->windowTitle(), "Earth Window");
}

TEST_F(MainWinTest, ObjectCommandsFollowTheSelectedObject)
{
    Action("ActionLayerNew").trigger();
    TGeoDataObject* object = Point(*Layers().SelectedLayer());
    EXPECT_FALSE(Enabled("ActionObjectDelete"));

    Layers().SetSelectedObject(object);
    // Status panel 1 shows the selected object's title after "S.Obj:".
    EXPECT_EQ(EarthWin->Panel(1)->text().toStdString(), "S.Obj:" + object->Title());
    for (const char* name : {"ActionObjectDelete", "ActionObjectMoveUp", "ActionObjectMoveDown", "ActionObjectExplore",
                             "ActionObjectViewGroups", "ActionObjectViewPoints"})
        EXPECT_TRUE(Enabled(name)) << name;
    EXPECT_FALSE(Enabled("ActionObjectViewPresenter"));  // and no explorer to show it yet

    // Clearing the selection puts back the panel's text for no object and turns the object
    // commands off.
    Layers().SetSelectedObject(nullptr);
    EXPECT_EQ(EarthWin->Panel(1)->text(), "NO Selected Object");
    EXPECT_FALSE(Enabled("ActionObjectDelete"));
}

// Each case sets an altitude, fires one zoom command and checks the result. ZoomIn1 and ZoomOut1
// change the altitude by 20% (1000 gives 800 or 1200). ZoomInButton takes 5000 to 4000.
TEST_F(MainWinTest, ZoomCommandsStepTheAltitudeWithinItsRange)
{
    TEarthProjection& projection = Earth().Projection();
    const struct {
        const char* Action;
        int32_t From, To;
    } cases[] = {
        {"ZoomIn1", 1000, 800},
        {"ZoomIn1", 2, 2},  // 1.6 rounds back to 2
        {"ZoomOut1", 1000, 1200},
        {"ZoomInButton", 5000, 4000},
    };
    for (const auto& c : cases) {
        projection.SetAltitude(c.From);
        ASSERT_EQ(projection.Altitude(), c.From);
        Action(c.Action).trigger();
        EXPECT_EQ(projection.Altitude(), c.To) << c.Action << " from " << c.From;
    }
    // Setting 0 and reading it back gives whatever altitude the projection settles on for 0.
    // ZoomtoScreen1 is expected to return to that value from 1000.
    projection.SetAltitude(0);
    const int32_t whole = projection.Altitude();
    projection.SetAltitude(1000);
    Action("ZoomtoScreen1").trigger();
    EXPECT_EQ(projection.Altitude(), whole);
}

TEST_F(MainWinTest, EditedLayersAreOfferedForSavingBeforeTheProgramCloses)
{
    // The open command is expected to load the answered lines.lyr as layer 0. The new empty layer
    // that follows raises no question on closing.
    Answer({Fixture("lyr/lines.lyr")});
    Action("ActionLayersOpen").trigger();
    Action("ActionLayerNew").trigger();  // empty: never asked about
    TEarthLayer& opened = *Layers().GetLayer(0);

    // Unchanged: closing asks nothing.
    EXPECT_TRUE(TuvoCADMainWin->SaveChangedLayers());
    EXPECT_TRUE(messages.empty());
    // Moving an object counts as an edit, so closing after this asks about this layer.
    opened.ObjectStore().MoveObject(0, 1);

    // reply is the button chosen in the question. Cancel refuses the close, and exactly one
    // question is asked, naming the layer.
    reply = QMessageBox::Cancel;
    EXPECT_FALSE(TuvoCADMainWin->close());
    EXPECT_TRUE(TuvoCADMainWin->isVisible());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].toStdString(), "Save changes to " + opened.Name() + "?");

    // Save whose dialog is cancelled keeps the program open too.
    reply = QMessageBox::Save;
    EXPECT_FALSE(TuvoCADMainWin->close());

    // With a file name answered, Save writes the layer there, clears its mark and lets the window
    // close.
    const QString saved = dir.filePath("saved.lyr");
    Answer({saved});
    EXPECT_TRUE(TuvoCADMainWin->close());
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(opened.ChangedSinceMarked());
}

// A new layer holding one point counts as edited. Discard closes after a single question and opens
// no file dialog, so nothing is written.
TEST_F(MainWinTest, DiscardClosesWithoutWriting)
{
    Action("ActionLayerNew").trigger();
    Point(*Layers().SelectedLayer());
    reply = QMessageBox::Discard;
    EXPECT_TRUE(TuvoCADMainWin->close());
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MainWinTest, ClosingWritesWhereTheWindowsWereLeftAndTheNextStartTakesThem)
{
    // The places set here are written on close to the settings file in IniFormat, in one group per
    // window, alongside groups for the three explorer dialogs.
    EarthWin->move(40, 50);
    EarthWin->resize(500, 400);
    ToolsWin->move(300, 60);
    ToolsWin->resize(104, 284);
    const QString file = ProgramSettings->SettingsFileName();
    ASSERT_TRUE(TuvoCADMainWin->close());
    {
        const QSettings settings(file, QSettings::IniFormat);
        EXPECT_EQ(settings.childGroups(), (QStringList{"DlgEarthDataExplorer", "DlgEarthOptionsExplorer", "DlgProgramOptionsExplorer", "EarthWin", "ToolsWin", "TuvoCADMainWin"}));
        EXPECT_EQ(settings.value("EarthWin/PosX").toInt(), 40);
        EXPECT_EQ(settings.value("EarthWin/PosW").toInt(), 500);
        EXPECT_EQ(settings.value("EarthWin/PosH").toInt(), 400);
    }
    // Destroying and rebuilding the forms stands for a new start, and showing the main window
    // reads the saved places back.
    forms.reset();
    forms = std::make_unique<TTuvoCADForms>();
    TuvoCADMainWin->show();
    EXPECT_EQ(EarthWin->pos(), QPoint(40, 50));
    EXPECT_EQ(EarthWin->size(), QSize(500, 400));
    // The tools window comes back where it was, always narrow.
    EXPECT_EQ(ToolsWin->pos(), QPoint(300, 60));
    // The tools window keeps its saved position and height of 284, but its width is expected to be
    // 40 whatever was saved (104 here).
    EXPECT_EQ(ToolsWin->size(), QSize(40, 284));
}

TEST_F(MainWinTest, PrintingRendersTheViewOntoThePage)
{
    // print writes the view to a PDF at screen resolution in the test's temporary directory and
    // returns the file's bytes. A file that cannot be opened is reported by name.
    const auto print = [&](const QString& Name) {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(Name));
        TuvoCADMainWin->PrintEarth(printer);
        QFile pdf(dir.filePath(Name));
        EXPECT_TRUE(pdf.open(QIODevice::ReadOnly)) << Name.toStdString();
        return pdf.readAll();
    };
    const QByteArray bare = print("bare.pdf");
    Action("ActionLayerNew").trigger();
    // Forty points spread over longitude and latitude give the second page something to draw, so
    // its file is expected to be larger than the bare one.
    for (int i = 0; i < 40; ++i) {
        auto* object = new TGeoDataObject(&Layers().SelectedLayer()->ObjectStore());
        object->SetLocation(PointLL(i * 4 * EU_PER_DEGREE, i * EU_PER_DEGREE));
    }
    const QByteArray drawn = print("drawn.pdf");
    EXPECT_TRUE(bare.startsWith("%PDF-"));
    EXPECT_TRUE(drawn.startsWith("%PDF-"));
    // The page carries the picture of the view: more layers, more drawing.
    EXPECT_GT(drawn.size(), bare.size());
}

}  // namespace

namespace {

TEST_F(MainWinTest, TheFileNamedOnTheCommandLineOpens)
{
    Fixture("shp/countries.dbf");
    // The command line is passed as an argument list with the program name first, and the second
    // entry names the file to open. The layer takes the file's base name.
    TuvoCADMainWin->OpenCommandLineFile({"tuvocad", Fixture("shp/countries.shp")});
    ASSERT_EQ(Layers().Count(), 1);
    EXPECT_EQ(Layers().SelectedLayer(), Layers().GetLayer(0));
    EXPECT_EQ(TuvoCADMainWin->WorkingLayerBox().currentText(), "countries.shp");

    // An environment, whatever the letter case of its extension.
    const QString environment = dir.filePath("view.env");
    // The current layer is saved with an environment file and then cleared, so the one layer that
    // comes back can only come from reopening the environment.
    Earth().SaveEnvironmentWithLayerFiles(environment.toStdString());
    Layers().Clear();
    TuvoCADMainWin->OpenCommandLineFile({"tuvocad", environment});
    EXPECT_EQ(Layers().Count(), 1);
    EXPECT_EQ(Earth().EnvironmentFile(), environment.toStdString());

    // A file that is neither a layer nor an environment is passed over, adding no layer and
    // showing no message.
    TuvoCADMainWin->OpenCommandLineFile({"tuvocad", dir.filePath("notes.txt")});
    EXPECT_EQ(Layers().Count(), 1);
    EXPECT_TRUE(messages.empty());

    // A layer file that is not there: one message, no layer.
    TuvoCADMainWin->OpenCommandLineFile({"tuvocad", dir.filePath("missing.shp")});
    EXPECT_EQ(Layers().Count(), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "File with name : " + dir.filePath("missing.shp") + " NOT Found...");
}

TEST_F(MainWinTest, MapFilesBecomeMapObjectsOfTheWorkingLayer)
{
    // Two ADRI files answered in one dialog each become a map object in the working layer. The
    // second is a copy of the first under another name.
    Action("ActionLayerNew").trigger();
    const QString adri = Fixture("raster/adrg/adri.img");
    QFile::copy(adri, dir.filePath("second.img"));
    Answer({adri, dir.filePath("second.img")});
    TuvoCADMainWin->MapMenuClick(mfADRI);
    TEarthObjectStore& store = Layers().SelectedLayer()->ObjectStore();
    ASSERT_EQ(store.Count(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        auto* map = dynamic_cast<TADRIMapObject*>(store.GetObject(i));
        ASSERT_NE(map, nullptr) << i;
        EXPECT_EQ(map->EarthUnitsPerPixel(), 360000);
    }
    // The last file dialog offered a single ADRI filter that matches every file.
    EXPECT_EQ(dialogs.back().Filters, QStringList{"ADRI Map file (*)"});

    // With the view's pixel (200, 100) off the Earth, a DTED cell goes to the view's centre.
    Earth().Projection().SetAltitude(3000000);
    TPointLL off;
    ASSERT_FALSE(Earth().Projection().XYToLL(200, 100, off));
    Answer({Fixture("raster/dted/three-strips.dt1")});
    TuvoCADMainWin->MapMenuClick(mfDTED);
    ASSERT_EQ(store.Count(), 3);
    TPointLL centre;
    ASSERT_TRUE(Earth().Projection().XYToLL(Earth().CanvasWidth() / 2, Earth().CanvasHeight() / 2, centre));
    EXPECT_EQ(store.GetObject(2)->GetLocation().Lat, centre.Lat);
}

}  // namespace

namespace {

TEST_F(MainWinTest, TheNavigationCommandsOpenTheirWindows)
{
    // Casting to QWidget* lets the three dialog types share one pair type.
    const std::pair<const char*, QWidget*> commands[] = {{"ActionEarthGotoPoint", (QWidget*)DlgGotoGeoPoint},
                                                         {"ActionEarthFindObjectbyTitle", (QWidget*)DlgFindObjectByTitle},
                                                         {"ActionAOpenOverView", (QWidget*)DlgEarthOverView}};
    Action("ActionLayerNew").trigger();  // finding needs a layer to look in
    // Each command must be enabled, and its window must start hidden and be visible after the
    // command fires.
    for (const auto& [name, window] : commands) {
        ASSERT_TRUE(Enabled(name)) << name;
        EXPECT_FALSE(window->isVisible()) << name;
        Action(name).trigger();
        EXPECT_TRUE(window->isVisible()) << name;
    }
}

}  // namespace
