// The view as an environment file: saved and loaded again to the same text, a hand-written file, the
// same file under a locale with a decimal comma, a folder moved with its data, what a failed load
// leaves, and the command-line tool drawing the view it loads (objects held in memory included, through
// the layer file written beside the environment) as the view itself drew it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

#include "EarthViewFixture.h"
#include "foundation/EarthException.h"
#include "foundation/MessageService.h"
#include "model/EarthBrush.h"
#include "model/EarthFileReader.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "persistence/GXML.h"
#include "persistence/SafeFileSave.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"

namespace {

std::string ReadFile(const std::string& Name)
{
    std::ifstream file(Name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A locale whose decimal separator is a comma, as the German one has.
struct TCommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class EarthEnvironment : public EarthViewFixture {
protected:
    EarthEnvironment()
    {
        // Every message the view reports goes into messages, so a test can check that none came;
        // the destructor puts the previous handler back.
        FOldHandler = SetMessageHandler([this](const std::string& Text) { messages.push_back(Text); });
        // The trailing slash lets file names be appended straight to root.
        root = folder.path().toStdString() + "/";
        QDir(folder.path()).mkpath("Data/Sub");
        // The data file has to exist, because the file reader's relative name is resolved against
        // the data directory. The temporary stream is closed at the end of the statement.
        std::ofstream(root + "Data/Sub/roads.dat") << "roads";
    }
    ~EarthEnvironment() override { SetMessageHandler(FOldHandler); }

    // Another view like the fixture's, shown at the same size.
    static void Show(TEarth5& View)
    {
        // Without scroll bars, the whole WIDTH by HEIGHT area belongs to the picture.
        View.SetScrollBars(ssNone);
        View.resize(WIDTH, HEIGHT);
        View.show();
        // The view must be exposed before it loads or draws anything.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&View));
    }

    // Layers of every kind of store, presenters of every class, a flat map turned off its defaults.
    void BuildView()
    {
        // The directory is stored with a trailing separator; the saved text expects root +
        // "Data/".
        view.SetDataDirectory(root + "Data");
        // This is saved as the attribute SurfaceColor="$00123456".
        view.SetSurfaceColor(0x123456);
        view.SetMaxTextHeight(40);
        view.SetMinTextHeight(7);
        TEarthProjection& p = view.Projection();
        p.SetProjectionClass("TMercatorPrj");
        p.SetSpheroid(TSpheroid::International1920);
        // Multiplying by 1.5 moves the scale off its default, so the round trip checks that the
        // scale is restored to fifteen significant digits.
        p.SetScaleFactor(p.ScaleFactor() * 1.5L);
        p.SetYRotation(-20);
        p.SetXOrigin(p.XOrigin() + 17);

        TEarthLayerStore& layers = *view.LayerStore();
        auto global = std::make_unique<TPolygonPresenter>(&view, -3);
        global->PolyBrush().SetBrush(clTeal, bsPattern3);
        layers.GlobalPresenters().Add(std::move(global));

        // A layer built on the view joins its layer store, which is why three layers come back
        // after loading.
        TEarthLayer* memory = new TEarthLayer(&view);
        // The quote, angle brackets and ampersand must be escaped as XML entities in the saved
        // Name attribute.
        memory->SetName("Sketch \"one\" <draft> & co");
        memory->SetShowTitles(false);
        memory->SetZoomUnits(TEarthUnitTypes::Kilometer);
        memory->SetZoomMax(900);
        // The square is held only in this layer's memory. Objects are not written to an
        // environment, so the loaded copy of this layer is empty.
        Square(*memory, 10, 20, 5);
        auto point = std::make_unique<TPointPresenter>(&view, 1);
        point->SetPointType(ppTriangleUp);
        point->SetPointSize(9);
        point->PointBrush().SetBrush(clFuchsia, bsSolid);
        memory->Presenters().Add(std::move(point));
        auto polyline = std::make_unique<TPolylinePresenter>(&view, 2);
        polyline->PolyPen().SetPen(clRed, psDot, TEarthUnitTypes::Pixel, 2);
        memory->Presenters().Add(std::move(polyline));
        auto poly = std::make_unique<TPolyPresenter>(&view, 3);
        poly->SetHidden(true);
        memory->Presenters().Add(std::move(poly));

        TEarthLayer* file = new TEarthLayer(&view);
        auto* reader = new TEarthFileReader(&view);
        // The name is relative to the data directory. After loading it reads as root +
        // "Data/Sub/roads.dat".
        reader->SetFileName("Sub/roads.dat");
        file->SetObjectStore(reader);
        file->SetAnimated(true);
        // The layer is hidden here; the rendering test makes it visible again.
        file->SetVisible(false);
        reader->Activate();

        // Leaving this layer without a store means only two of the three layers make a store when
        // loaded.
        new TEarthLayer(&view);  // no store at all
    }

    // The file's text is returned, so whole saves can be compared byte for byte.
    std::string Save(TEarth5& View, const std::string& Name)
    {
        View.SaveEnvironmentFile(root + Name);
        return ReadFile(root + Name);
    }

    QTemporaryDir folder;
    std::string root;
    std::vector<std::string> messages;

private:
    TMessageHandler FOldHandler;
};

TEST_F(EarthEnvironment, AViewSavedAndLoadedIntoAFreshOneSavesToTheSameText)
{
    BuildView();
    std::vector<TEarth5*> saves;
    // The same handler is used for every save, so each file carries the same Application element
    // and the texts can be equal.
    const TEarthEnvironmentEvent addApplication = [&](TEarth5* Sender, TGXML_Document& Document) {
        saves.push_back(Sender);
        Document.Root().AddElement("Application").AddAttribute("Window", "main");
    };
    view.OnSaveEnvironment = addApplication;
    const std::string text = Save(view, "view.env");
    // The handler fires exactly once per save, and the sender is the view being saved.
    EXPECT_EQ(saves, std::vector<TEarth5*>{&view});
    EXPECT_TRUE(view.EnvironmentFile().empty()) << "saving does not make the file the view's";
    // The TEarth element's attributes come in a fixed order and the line ends in CRLF, so this
    // text must match exactly.
    EXPECT_NE(text.find("<TEarth DataDirectory=\"" + root + "Data/\" SurfaceColor=\"$00123456\" SurfaceTextureName=\"\" "
                        "MaxTextHeight=\"40\" MinTextHeight=\"7\">\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<Objects Class=\"TEarthFileReader\" Filename=\"Sub/roads.dat\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("Name=\"Sketch &quot;one&quot; &lt;draft&gt; &amp; co\""), std::string::npos) << text;
    EXPECT_NE(text.find("<Application Window=\"main\" />"), std::string::npos);

    TEarth5 fresh;
    Show(fresh);
    std::vector<bool> loadingWhileStoresAreMade;
    // This fires for each store the load makes. Only the memory layer and the file layer have one,
    // so the expected vector is {true, true}.
    fresh.OnObjectSourceCreate = [&](TEarth5* Sender, TEarthObjectStore*) {
        loadingWhileStoresAreMade.push_back(Sender->IsLoading());
    };
    const TGXML_Element* application = nullptr;
    // The event comes after loading has finished and hands over the whole document, so the
    // application can read back its own element.
    fresh.OnLoadEnvironment = [&](TEarth5* Sender, TGXML_Document& Document) {
        EXPECT_FALSE(Sender->IsLoading());
        application = FindElement(&Document.Root(), "Application");
        EXPECT_EQ(ReadAttribute(application, "Window", ""), "main");
    };
    // Setting the environment file loads it at once.
    fresh.SetEnvironmentFile(root + "view.env");
    EXPECT_NE(application, nullptr) << "OnLoadEnvironment fired";
    EXPECT_EQ(loadingWhileStoresAreMade, (std::vector<bool>{true, true}));
    EXPECT_FALSE(fresh.IsLoading());
    EXPECT_EQ(fresh.EnvironmentFile(), root + "view.env");
    ASSERT_EQ(fresh.LayerStore()->Count(), 3);
    EXPECT_EQ(fresh.LayerStore()->GetLayer(0)->Name(), "Sketch \"one\" <draft> & co");
    EXPECT_EQ(fresh.LayerStore()->GetLayer(0)->ObjectStore().Count(), 0) << "objects are not part of an environment";
    EXPECT_EQ(dynamic_cast<TEarthFileReader&>(fresh.LayerStore()->GetLayer(1)->ObjectStore()).FileName(),
              root + "Data/Sub/roads.dat");
    // Fifteen significant digits.
    EXPECT_NEAR(double(fresh.Projection().ScaleFactor() / view.Projection().ScaleFactor()), 1.0, 1e-14);
    // Google Test only evaluates the streamed message when the check fails, so front() is reached
    // only when messages holds something.
    EXPECT_TRUE(messages.empty()) << messages.front();

    fresh.OnSaveEnvironment = addApplication;
    // Loading and saving again gives the same text, so no setting is lost or reformatted on the
    // way.
    EXPECT_EQ(Save(fresh, "again.env"), text);

    // The same file under a locale whose numbers have a decimal comma.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new TCommaNumbers));
    // Qt's default locale is switched as well, so neither library's number formatting may leak
    // into the file.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TEarth5 german;
    Show(german);
    german.SetEnvironmentFile(root + "view.env");
    german.OnSaveEnvironment = addApplication;
    const std::string germanText = Save(german, "german.env");
    // Both locales are restored before the check, so later tests run under the C locale.
    QLocale::setDefault(QLocale::c());
    std::locale::global(previous);
    EXPECT_EQ(germanText, text);
}

TEST_F(EarthEnvironment, AHandWrittenFileLoads)
{
    // TUVO_TEST_DATA is a string literal, so this is literal concatenation.
    const std::string fixture = TUVO_TEST_DATA "/env/golden.env";
    view.SetEnvironmentFile(fixture);
    EXPECT_EQ(view.EnvironmentFile(), fixture);
    // The data directory is kept exactly as written, backslashes included, even though no such
    // folder exists here.
    EXPECT_EQ(view.DataDirectory(), "C:\\Maps\\");
    EXPECT_EQ(view.SurfaceColor(), TColor(0xF0CAA6));
    EXPECT_EQ(view.MaxTextHeight(), 40);
    EXPECT_EQ(view.MinTextHeight(), 6);
    const TEarthProjection& p = view.Projection();
    EXPECT_EQ(p.ProjectionClass(), "TCartesianPrj");
    // An exact comparison: the text in the file must read back as exactly the same long double as
    // this literal.
    EXPECT_EQ(p.ScaleFactor(), 0.0000015L);
    EXPECT_EQ(p.CentralMeridian(), 10);
    EXPECT_EQ(p.YRotation(), 10);
    EXPECT_EQ(p.XOrigin(), 150);
    EXPECT_EQ(p.YOrigin(), 100);

    TEarthLayerStore& layers = *view.LayerStore();
    EXPECT_EQ(layers.GlobalPresenters().Count(), 2);
    ASSERT_EQ(layers.Count(), 2);
    TEarthLayer& coast = *layers.GetLayer(0);
    EXPECT_EQ(coast.Name(), "Coast");
    EXPECT_FALSE(coast.ShowTitles());
    EXPECT_EQ(coast.ZoomMax(), 5000);
    ASSERT_EQ(coast.Presenters().Count(), 1);
    const auto& land = dynamic_cast<const TPolygonPresenter&>(*coast.Presenters().GetPresenter(0));
    EXPECT_EQ(land.Name(), "Land");
    EXPECT_EQ(land.TitleAlignment(), TTitleAlignment::taCenter);
    EXPECT_EQ(land.TitleFont().FontColor(), TColor(0x123456));
    EXPECT_EQ(land.PolyBrush().BrushBkColor(), clWhite);
    EXPECT_EQ(land.PolyBrush().BrushStyle(), bsPattern3);
    EXPECT_EQ(dynamic_cast<TEarthFileReader&>(coast.ObjectStore()).GivenFileName(), "Sub/world.lyr");
    TEarthLayer& sketch = *layers.GetLayer(1);
    EXPECT_FALSE(sketch.Enabled());
    EXPECT_EQ(sketch.ZoomUnits(), TEarthUnitTypes::Kilometer);
    EXPECT_EQ(sketch.ZoomMin(), 10);

    // The file is only equal to its resave if it was written in the form the saver itself
    // produces.
    EXPECT_EQ(Save(view, "golden.env"), ReadFile(fixture)) << "written again in the very same form";
}

TEST_F(EarthEnvironment, AFolderMovedWithItsDataStillFindsTheData)
{
    BuildView();
    // The environment is saved inside the data folder, so both move together.
    view.SaveEnvironmentFile(root + "Data/view.env");
    std::filesystem::rename(root + "Data", root + "Moved");
    std::vector<std::string> notFound;
    TEarth5 moved;
    // The handler records any name that cannot be found; an empty list means every file was found
    // without help.
    moved.OnFileNotFound = [&](TEarth5*, std::string& Name, bool&) { notFound.push_back(Name); };
    moved.SetEnvironmentFile(root + "Moved/view.env");
    EXPECT_TRUE(notFound.empty());
    ASSERT_EQ(moved.LayerStore()->Count(), 3);
    // The reader's relative name now resolves in the moved folder, the one holding the
    // environment, and not in the saved data directory.
    EXPECT_EQ(dynamic_cast<TEarthFileReader&>(moved.LayerStore()->GetLayer(1)->ObjectStore()).FileName(),
              root + "Moved/Sub/roads.dat");
}

TEST_F(EarthEnvironment, WhatAFailedLoadLeaves)
{
    int loads = 0;
    view.OnLoadEnvironment = [&](TEarth5*, TGXML_Document&) { ++loads; };
    // This layer shows that a failed load still clears what was there before.
    new TEarthLayer(&view);
    // With the file missing, the layers are cleared, the file name stays empty and
    // OnLoadEnvironment does not fire.
    view.SetEnvironmentFile(root + "missing.env");
    EXPECT_TRUE(view.EnvironmentFile().empty());
    EXPECT_EQ(view.LayerStore()->Count(), 0);
    EXPECT_EQ(loads, 0);

    // No "TEarth" element: nothing to read, and the file is loaded all the same.
    std::ofstream(root + "empty.env") << "<Other />\r\n";
    view.SetEnvironmentFile(root + "empty.env");
    EXPECT_EQ(view.EnvironmentFile(), root + "empty.env");
    EXPECT_EQ(loads, 1);
    // Clear also forgets the environment file.
    view.Clear();
    EXPECT_TRUE(view.EnvironmentFile().empty());

    // A class nobody registered ends the load there; the layers before it stay.
    std::ofstream(root + "bad.env") << "<TEarth><LayerStore><GlobalPresenters />"
                                       "<Layer Class=\"TEarthLayer\" Name=\"Kept\" />"
                                       "<Layer Class=\"TNoSuchLayer\" />"
                                       "<Layer Class=\"TEarthLayer\" Name=\"Never\" /></LayerStore></TEarth>";
    try {
        // The exception leaves SetEnvironmentFile uncaught, so reaching the next line means the
        // unknown class was accepted.
        view.SetEnvironmentFile(root + "bad.env");
        ADD_FAILURE() << "an unknown class was loaded";
    } catch (const EClassNotFound& e) {
        EXPECT_STREQ(e.what(), "Class TNoSuchLayer not found");
    }
    // The loading flag is reset even though the load ended with a throw.
    EXPECT_FALSE(view.IsLoading());
    EXPECT_TRUE(view.EnvironmentFile().empty());
    EXPECT_EQ(loads, 1);
    // "Kept" was read before the unknown class and stays. "Never" comes after it and is not read.
    ASSERT_EQ(view.LayerStore()->Count(), 1);
    EXPECT_EQ(view.LayerStore()->GetLayer(0)->Name(), "Kept");
}

TEST_F(EarthEnvironment, AFailedSaveLeavesThePreviousFile)
{
    BuildView();
    // This text is the file that the failing saves must leave untouched.
    const std::string previous = Save(view, "view.env");
    view.SetSurfaceColor(clRed);
    // The throw comes from inside the save, after the document has been built and before anything
    // replaces the file.
    view.OnSaveEnvironment = [](TEarth5*, TGXML_Document&) { throw EEarthException("application refused"); };
    EXPECT_THROW(view.SaveEnvironmentFile(root + "view.env"), EEarthException);
    EXPECT_EQ(ReadFile(root + "view.env"), previous);
    QDir(folder.path()).mkdir("locked.env");  // a folder where the file should go: the rename fails
    view.OnSaveEnvironment = nullptr;
    // With the event cleared, the document is complete, and the failure comes only from the folder
    // in the way.
    EXPECT_THROW(view.SaveEnvironmentFile(root + "locked.env"), EFCreateError);
}

TEST_F(EarthEnvironment, TheCommandLineToolDrawsTheSavedViewAsTheViewDid)
{
    BuildView();
    // A tilt and a visible file layer give the tool more to draw than the defaults would.
    view.Projection().SetXRotation(35);
    view.LayerStore()->GetLayer(1)->SetVisible(true);
    QImage drawn(WIDTH, HEIGHT, QImage::Format_RGB32);
    // The canvas starts black, and the tool's picture must match it pixel for pixel.
    drawn.fill(Qt::black);
    view.RenderToCanvas(&drawn, TRect{0, 0, WIDTH, HEIGHT}, true);
    // The square held only in memory goes to a layer file beside the environment, which names it.
    view.SaveEnvironmentWithLayerFiles(root + "view.env");
    // The name is relative to the data directory root + "Data/", so "../" points to root, where
    // view.env itself lies.
    EXPECT_NE(ReadFile(root + "view.env").find("<Objects Class=\"TEarthLYRReader\" Filename=\"../view-1.lyr\" />"),
              std::string::npos);
    // Writing the layer file does not take the square out of the view's memory.
    EXPECT_EQ(view.LayerStore()->GetLayer(0)->ObjectStore().Count(), 1);

    QProcess tuvo;
    const QString picture = QString::fromStdString(root + "view.png");
    // TUVO_CLI names the tool. It is given the environment, the view's size and the output
    // picture.
    tuvo.start(TUVO_CLI, {"render", "--env", QString::fromStdString(root + "view.env"), "--size",
                          QString("%1x%2").arg(WIDTH).arg(HEIGHT), "-o", picture});
    // The wait is bounded at sixty seconds, so a hung tool fails the test instead of stalling it.
    ASSERT_TRUE(tuvo.waitForFinished(60000));
    // On failure, the tool's error output is shown.
    ASSERT_EQ(tuvo.exitCode(), 0) << tuvo.readAllStandardError().toStdString();
    // Converting to RGB32 gives both pictures the same pixel format, so pixel() values compare
    // directly.
    const QImage rendered = QImage(picture).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(rendered.size(), drawn.size());
    int differing = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) differing += rendered.pixel(x, y) != drawn.pixel(x, y);
    // Both pictures are kept only when they differ, for inspection.
    if (differing) {
        drawn.save(QString::fromStdString(root + "expected.png"));
        QFile::copy(picture, "/tmp/tuvo-env-render-actual.png");
        drawn.save("/tmp/tuvo-env-render-expected.png");
    }
    EXPECT_EQ(differing, 0) << "pixels differ; pictures in /tmp/tuvo-env-render-*.png";
}

}  // namespace
