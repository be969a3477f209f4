// The application engine through the main window's commands: opening layers of every kind, saving
// layers and environments, deleting and moving objects, and the presenter catalogue.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QTimer>

#include "ProgramFixture.h"
#include "app/EarthModule.h"
#include "model/GeoDataObject.h"
#include "presenters/EarthPresenterStore.h"

namespace {

class EarthEngineTest : public ProgramFixture {
protected:
    // The E00 import asks its options in a modal dialog: confirm it as soon as it shows.
    void ConfirmImportDialog()
    {
        // The timer is owned by confirmer, so it goes with the fixture if no dialog ever shows. It
        // polls every 5 ms and accepts the first modal dialog it finds, then removes itself.
        auto* poll = new QTimer(&confirmer);
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialog->accept();
                poll->deleteLater();
            }
        });
        poll->start(5);
    }
    QObject confirmer;
    // Layer names in store order, compared with the working-layer box.
    QStringList LayerNames() const
    {
        QStringList names;
        for (int32_t i = 0; i < Layers().Count(); ++i) names << QString::fromStdString(Layers().GetLayer(i)->Name());
        return names;
    }
    QStringList BoxItems() const
    {
        QStringList items;
        for (int i = 0; i < TuvoCADMainWin->WorkingLayerBox().count(); ++i) items << TuvoCADMainWin->WorkingLayerBox().itemText(i);
        return items;
    }
    // A closed square one degree a side, from Long to Long+1 degrees east and 0 to 1 degree north.
    // For Long 10 its corners are (10,0), (11,0), (11,1) and (10,1) degrees, times EU_PER_DEGREE.
    TGeoDataObject* Square(TEarthLayer& Layer, int32_t Long)
    {
        auto* object = new TGeoDataObject(&Layer.ObjectStore());
        TPointStore& chain = *object->PointsGroups().NewGroup();
        for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
            chain.AddPoint(PointLL((Long + x) * EU_PER_DEGREE, y * EU_PER_DEGREE));
        object->SetClosed(true);
        return object;
    }
};

TEST_F(EarthEngineTest, OpensFilesOfEveryKindAndTheLastBecomesTheWorkingLayer)
{
    // The .dbf and .mid are fetched but not passed in the answer. Only the four main files are
    // opened.
    Fixture("shp/countries.dbf");
    Fixture("mif/kinds.mid");
    const QStringList files{Fixture("shp/countries.shp"), Fixture("lyr/lines.lyr"), Fixture("mif/kinds.mif"),
                            Fixture("e00/degrees.e00")};
    // The four files are given as the answer with filter 0, all layer kinds.
    Answer(files, 0);
    ConfirmImportDialog();
    Action("ActionLayersOpen").trigger();

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].FilterIndex, 0);
    EXPECT_EQ(dialogs[0].Filters[0], "All Layers files (*.LYR *.lyr *.MIF *.mif *.SHP *.shp *.E00 *.e00 *.DAT *.dat)");
    EXPECT_EQ(dialogs[0].Kind, TFileDialogRequest::OpenMany);
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    ASSERT_EQ(Layers().Count(), 4);
    for (int32_t i = 0; i < 4; ++i) EXPECT_GT(Layers().GetLayer(i)->ObjectStore().Count(), 0) << i;
    // The last file opened, the E00, is layer 3. It becomes the working layer, and the box and the
    // window title follow it.
    EXPECT_EQ(Layers().SelectedLayer(), Layers().GetLayer(3));
    EXPECT_EQ(BoxItems(), LayerNames());
    EXPECT_EQ(TuvoCADMainWin->WorkingLayerBox().currentIndex(), 3);
    EXPECT_EQ(EarthWin->windowTitle(), "Earth Window  Working Layer : " + LayerNames()[3]);
}

TEST_F(EarthEngineTest, EachKindPreselectsItsFilterAndTheE00FilterSkipsOtherFiles)
{
    const struct {
        const char* Action;
        int FilterIndex;
    } kinds[] = {{"ActionFileOpenMIF", 1}, {"ActionFileOpenSHP", 2}, {"ActionFileOpenLYR", 3},
                 {"ActionFileOpenE00", 4}, {"ActionFileOpenDAT", 5}};
    // Five commands ask five dialogs, preselecting filters 1 to 5 in turn. dialogs[2] is the one
    // asked by the SHP command.
    for (const auto& kind : kinds) Action(kind.Action).trigger();
    ASSERT_EQ(dialogs.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(dialogs[i].FilterIndex, kinds[i].FilterIndex) << kinds[i].Action;
    EXPECT_EQ(dialogs[2].Filters[2], "ESRI Layer File (*.SHP *.shp)");

    Fixture("shp/countries.dbf");
    // Both a shapefile and an E00 file are answered under the E00 filter. Only the E00 becomes a
    // layer, named by its path without the extension.
    Answer({Fixture("shp/countries.shp"), Fixture("e00/degrees.e00")}, 4);
    ConfirmImportDialog();
    Action("ActionFileOpenE00").trigger();
    ASSERT_EQ(Layers().Count(), 1);
    EXPECT_EQ(LayerNames()[0], QFileInfo(dir.filePath("degrees")).filePath());
}

TEST_F(EarthEngineTest, ACancelledDialogStillMakesTheLastLayerWorkingAndChangesNothingWithoutLayers)
{
    // No answer is queued, so the dialog opens nothing. With no layers, nothing becomes working.
    Action("ActionLayersOpen").trigger();
    EXPECT_EQ(Layers().Count(), 0);
    EXPECT_EQ(Layers().SelectedLayer(), nullptr);

    Layers().NewLayer();
    Layers().NewLayer();
    Layers().SetSelectedLayer(Layers().GetLayer(0));
    // With two layers and the first one working, even a cancelled open makes the last layer
    // working.
    Action("ActionLayersOpen").trigger();
    EXPECT_EQ(Layers().Count(), 2);
    EXPECT_EQ(Layers().SelectedLayer(), Layers().GetLayer(1));
}

TEST_F(EarthEngineTest, AFileThatCannotBeReadIsReportedOnceAndAddsNoLayer)
{
    QFile bad(dir.filePath("broken.shp"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // 64 bytes of plain text under a .shp name.
    bad.write("this is no shapefile at all, only text that a reader must refuse", 64);
    bad.close();
    Answer({bad.fileName(), Fixture("lyr/lines.lyr")});
    Action("ActionLayersOpen").trigger();

    // The bad file gives one message that starts with its name and a newline. The .lyr after it
    // still opens as the only layer.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith("broken.shp\n")) << messages[0].toStdString();
    ASSERT_EQ(Layers().Count(), 1);
    EXPECT_EQ(LayerNames()[0], "lines.lyr");
}

TEST_F(EarthEngineTest, TheWorkingLayerIsSavedAsALayerFileAndReadFromItFromThenOn)
{
    Action("ActionLayerNew").trigger();
    TEarthLayer& layer = *Layers().SelectedLayer();
    Square(layer, 10);
    Square(layer, 20);
    const QString file = dir.filePath("drawn.lyr");
    Answer({file});
    // The save dialog suggests the layer's name and offers only the layer filter. After saving,
    // the layer no longer counts as changed.
    Action("ActionLayerSelSave").trigger();

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].Kind, TFileDialogRequest::Save);
    EXPECT_EQ(dialogs[0].FileName, QString::fromStdString(layer.Name()));
    EXPECT_EQ(dialogs[0].Filters, QStringList{"Layer files (*.lyr *.LYR)"});
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(layer.ChangedSinceMarked());

    Answer({file});
    // Opening the saved file adds a second layer with both squares.
    Action("ActionFileOpenLYR").trigger();
    ASSERT_EQ(Layers().Count(), 2);
    EXPECT_EQ(Layers().GetLayer(1)->ObjectStore().Count(), 2);
}

TEST_F(EarthEngineTest, AnEnvironmentIsSavedWithTheDrawnLayersAndLoadedBack)
{
    Answer({Fixture("lyr/lines.lyr")});
    Action("ActionLayersOpen").trigger();
    Action("ActionLayerNew").trigger();
    Square(*Layers().SelectedLayer(), 5);
    const QString environment = dir.filePath("view.env");
    Answer({environment});
    Action("ActionASaveEnvironment").trigger();
    ASSERT_EQ(dialogs.size(), 2u);
    // The environment's save dialog does not ask before overwriting.
    EXPECT_FALSE(dialogs[1].ConfirmOverwrite);
    EXPECT_TRUE(QFile::exists(environment));

    Action("ActionLayersClearAll").trigger();
    EXPECT_EQ(Layers().Count(), 0);
    Answer({environment});
    Action("ActionALoadEnvironment").trigger();
    // Reloading gives back the opened layer and the drawn one, whose single square was saved with
    // the environment. The drawn layer comes back unchanged.
    ASSERT_EQ(Layers().Count(), 2);
    EXPECT_GT(Layers().GetLayer(0)->ObjectStore().Count(), 0);
    EXPECT_EQ(Layers().GetLayer(1)->ObjectStore().Count(), 1);
    EXPECT_FALSE(Layers().GetLayer(1)->ChangedSinceMarked());
}

TEST_F(EarthEngineTest, DeletingRemovesEverySelectedObjectOfEveryLayer)
{
    Action("ActionLayerNew").trigger();
    Action("ActionLayerNew").trigger();
    TEarthLayer& first = *Layers().GetLayer(0);
    TEarthLayer& second = *Layers().GetLayer(1);
    TGeoDataObject* kept = Square(first, 0);
    // Three squares in two layers are selected, and one square is left unselected.
    for (TGeoDataObject* object : {Square(first, 10), Square(second, 20), Square(second, 30)}) object->SetSelected(true);
    // Deleting takes every selected object from every layer. The unselected square stays as the
    // first layer's only object.
    Engine().Objects().DeleteSelected();

    EXPECT_EQ(Layers().SelectedObjectCount(), 0);
    ASSERT_EQ(first.ObjectStore().Count(), 1);
    EXPECT_EQ(first.ObjectStore().GetObject(0), kept);
    EXPECT_EQ(second.ObjectStore().Count(), 0);
}

TEST_F(EarthEngineTest, MovingTheSelectedObjectStaysWithinItsOwnStore)
{
    Action("ActionLayerNew").trigger();
    Action("ActionLayerNew").trigger();
    // The working layer is the second one; the object moved lies in the first.
    TEarthLayer& first = *Layers().GetLayer(0);
    TGeoDataObject* objects[] = {Square(first, 0), Square(first, 10), Square(first, 20)};
    // The first layer's object 0 is selected while the second layer is working. The moves must act
    // on the object's own store.
    Layers().SetSelectedObject(objects[0]);

    Action("ActionObjectMoveDown").trigger();  // already first
    EXPECT_EQ(objects[0]->Index(), 0);
    // "Up" raises the index: 0 becomes 1, then 2. A third move leaves it at 2, the last place, and
    // the store is marked changed.
    Action("ActionObjectMoveUp").trigger();
    EXPECT_EQ(objects[0]->Index(), 1);
    EXPECT_EQ(first.ObjectStore().GetObject(0), objects[1]);
    Action("ActionObjectMoveUp").trigger();
    Action("ActionObjectMoveUp").trigger();  // already last
    EXPECT_EQ(objects[0]->Index(), 2);
    EXPECT_TRUE(first.ChangedSinceMarked());
}

TEST_F(EarthEngineTest, TheCatalogueGroupsItsClassesAndNamesNewPresentersAfterTheirCaption)
{
    QMenu& catalogue = Engine().Presenters().PopupMenu();
    QHash<QString, int> groups;
    int topLevel = 0;
    // Actions with a submenu count as groups, sized by their actions. Every other action counts as
    // top level.
    for (QAction* item : catalogue.actions()) {
        if (item->menu())
            groups[item->text()] = int(item->menu()->actions().size());
        else
            ++topLevel;
    }
    EXPECT_EQ(groups, (QHash<QString, int>{{"For Polylines", 1}, {"For Polygons", 2}, {"Basic Shapes", 12}}));
    EXPECT_EQ(topLevel, 3);

    Action("ActionLayerNew").trigger();
    TEarthPresenterStore& store = Layers().SelectedLayer()->Presenters();
    Layers().SetCurrentPresenterStore(&store);
    // Triggers the first catalogue action with that caption at any depth. FAIL only leaves the
    // lambda, so the test goes on.
    const auto click = [&](const QString& Caption) {
        for (QAction* item : catalogue.findChildren<QAction*>())
            if (item->text() == Caption) return item->trigger();
        FAIL() << Caption.toStdString();
    };
    click("Circle Presenter");
    click("Triangle Up Presenter");
    ASSERT_EQ(store.Count(), 2);
    // New presenters are named after their caption with the store's running number appended, and
    // get IDs from 1.
    EXPECT_EQ(store.GetPresenter(0)->Name(), "CirclePresenter1");
    EXPECT_EQ(store.GetPresenter(0)->PresenterID(), 1);
    EXPECT_EQ(store.GetPresenter(1)->Name(), "TriangleUp Presenter2");
    EXPECT_EQ(store.GetPresenter(1)->GetClassNameStr(), "TTriangleUpPresenter");

    // The stored-image presenter first asks for a picture, in the presenter-images folder.
    // Cancelling adds no presenter.
    click("Presenter with Stored Image");  // the picture dialog is cancelled
    EXPECT_EQ(store.Count(), 2);
    EXPECT_EQ(dialogs.back().Folder, ProgramSettings->DirForPresenterImages);
}

}  // namespace
