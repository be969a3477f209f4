// A layer tells whether it was edited since it was opened or saved: objects added, removed, moved in
// the list or changed, and presenters added, while loading, selecting and drawing are no edits.
#include <QTemporaryDir>

#include "EarthViewFixture.h"
#include "persistence/EarthLYRWriter.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PointPresenter.h"
#include "readers/AddLayerFromFile.h"

namespace {

using LayerChangesTest = EarthViewFixture;

// The layer comes from a real shapefile, so it starts marked unchanged. Each edit below is checked
// on its own because the mark is reset after it.
TEST_F(LayerChangesTest, EditsCountAndLoadingSelectingOrDrawingDoNot)
{
    const int32_t index = AddLayerFromFile(view, TUVO_TEST_DATA "/shp/countries.shp");
    ASSERT_GE(index, 0);
    TEarthLayer& layer = *view.LayerStore()->GetLayer(index);
    TEarthObjectStore& store = layer.ObjectStore();
    ASSERT_GT(store.Count(), 2);
    EXPECT_FALSE(layer.ChangedSinceMarked());

    // Selecting an object, drawing, discarding the loaded objects and reading one back in are all
    // expected to leave the mark clear.
    store.GetObject(1)->SetSelected(true);
    Shown();
    store.DiscardObjects();
    store.GetObject(0);
    EXPECT_FALSE(layer.ChangedSinceMarked());

    // The lambdas run in order on the same store, so each one works on what the earlier ones left,
    // such as the object moved to index 0.
    const std::function<void()> edits[] = {
        [&] { store.MoveObject(0, 1); },
        [&] { store.GetObject(0)->SetPresenterID(7); },
        [&] {
            auto& object = dynamic_cast<TGeoDataObject&>(*store.GetObject(0));
            object.PointsGroups().GetGroup(0)->AddPoint(PointLL(0, 0));
            object.Invalidate();
        },
        [&] { layer.Presenters().Add(std::make_unique<TPointPresenter>(&view, 0)); },
        [&] { store.Presenters().Add(std::make_unique<TPointPresenter>(&view, 0)); },
        [&] { Square(layer, 10, 10, 1); },
        [&] {
            TEarthObject* object = store.GetObject(store.Count() - 1);
            store.RemoveObject(object);
            delete object;
        },
    };
    // The index goes into the failure message, so a failing edit can be told apart from the
    // others.
    for (size_t i = 0; i < std::size(edits); ++i) {
        edits[i]();
        EXPECT_TRUE(layer.ChangedSinceMarked()) << "edit " << i;
        layer.MarkUnchanged();
    }

    // This added square sets the mark again, and saving as a layer file is then expected to clear
    // it.
    Square(layer, 20, 10, 1);
    QTemporaryDir dir;
    SaveLayerAsLYR(layer, dir.filePath("saved.lyr").toStdString());
    EXPECT_FALSE(layer.ChangedSinceMarked());
}

}  // namespace
