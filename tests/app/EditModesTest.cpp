// The edit modes driven by clicks and keys on the Earth window: drawing chains and points into the
// working layer, moving objects, inserting points, zooming by clicks, and the presenters new objects get.
#include <QMenu>

#include "ProgramFixture.h"
#include "app/EarthModule.h"
#include "app/EngineForEarthModes.h"
#include "model/BitmapObject.h"
#include "model/GeoDataObject.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PolyPresenter.h"
#include "projection/EarthProjection.h"

namespace {

class EditModesTest : public ProgramFixture {
protected:
    // Each test starts with a new layer, which becomes the selected working layer that the chain
    // modes draw into.
    EditModesTest() { Action("ActionLayerNew").trigger(); }

    static TEngineForEarthModes& Modes() { return Engine().Modes(); }
    static TEarthObjectStore& Working() { return Layers().SelectedLayer()->ObjectStore(); }
    static void Choose(QMenu* Menu, const QString& Caption)
    {
        // Triggers the first menu item whose caption matches exactly; when none matches, the test
        // fails naming the caption.
        for (QAction* item : Menu->findChildren<QAction*>())
            if (item->text() == Caption) return item->trigger();
        FAIL() << Caption.toStdString();
    }
    static QPoint Centre() { return QPoint(Earth().ClientWidth() / 2, Earth().ClientHeight() / 2); }
    static TPointLL Ground(const QPoint& Pixel)
    {
        TPointLL p;
        // A non-fatal check, so a pixel off the Earth marks the test failed but still returns the
        // unfilled point.
        EXPECT_TRUE(Earth().Projection().XYToLL(Pixel.x(), Pixel.y(), p));
        return p;
    }
    static void Click(const QPoint& At, Qt::MouseButton Button = Qt::LeftButton)
    {
        QTest::mouseClick(&Earth(), Button, Qt::NoModifier, At);
    }
    static std::vector<TPointLL> Points(TEarthObject* Object)
    {
        std::vector<TPointLL> points;
        // Reads group 0 only; the reference cast throws std::bad_cast if the object is no geo data
        // object.
        TPointStore& chain = *dynamic_cast<TGeoDataObject&>(*Object).PointsGroups().GetGroup(0);
        for (int32_t i = 0; i < chain.Count(); ++i) points.push_back(chain.GetPoint(i));
        return points;
    }
};

TEST_F(EditModesTest, APolygonOfThreeClicksIsClosedByACopyOfItsFirstPoint)
{
    Choose(EarthModule->PopupMenuForPolygon, "Polygon WithOut Presenter");
    ASSERT_EQ(Modes().Mode(), mdPolygon);
    const QPoint c = Centre();
    const QPoint clicks[] = {c + QPoint(-30, -20), c + QPoint(30, -20), c + QPoint(0, 30)};
    for (const QPoint& at : clicks) Click(at);
    Click(QPoint(1, 1));  // off the Earth: no point
    // Only the three clicks on the Earth were collected.
    EXPECT_EQ(Modes().WorkingPoints().Count(), 3);
    // The right click finishes the polygon; it is stored closed, with the first point copied to
    // the end, making four points.
    Click(c, Qt::RightButton);

    ASSERT_EQ(Working().Count(), 1);
    auto* polygon = dynamic_cast<TGeoDataObject*>(Working().GetObject(0));
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(polygon->Closed());
    // The "WithOut Presenter" item leaves the object with presenter ID 0.
    EXPECT_EQ(polygon->PresenterID(), 0);
    const std::vector<TPointLL> expected{Ground(clicks[0]), Ground(clicks[1]), Ground(clicks[2]), Ground(clicks[0])};
    EXPECT_EQ(Points(polygon), expected);
    // The mode stays ready for the next polygon, with its working points emptied.
    EXPECT_EQ(Modes().Mode(), mdPolygon);
    EXPECT_EQ(Modes().WorkingPoints().Count(), 0);
}

TEST_F(EditModesTest, APolylineIsFinishedWithReturnAndDroppedWithEscape)
{
    Choose(EarthModule->PopupMenuForPolyline, "Simple Polyline Presenter");
    const QPoint c = Centre();
    Click(c);
    Click(c + QPoint(40, 10));
    QTest::keyClick(EarthWin, Qt::Key_Return);
    ASSERT_EQ(Working().Count(), 1);
    auto* line = dynamic_cast<TGeoDataObject*>(Working().GetObject(0));
    EXPECT_FALSE(line->Closed());
    EXPECT_EQ(Points(line), (std::vector<TPointLL>{Ground(c), Ground(c + QPoint(40, 10))}));
    // The new presenter went to the store of the working layer's objects, named after its class.
    ASSERT_EQ(Working().Presenters().Count(), 1);
    EXPECT_EQ(Working().Presenters().GetPresenter(0)->Name(), "PolylinePresenter0");
    // The object takes ID 1, while its presenter sits at index 0 of the store.
    EXPECT_EQ(line->PresenterID(), 1);

    // An unfinished chain of one point is dropped by Escape: the working points empty and no
    // object is added.
    Click(c + QPoint(-40, 0));
    QTest::keyClick(EarthWin, Qt::Key_Escape);
    EXPECT_EQ(Modes().WorkingPoints().Count(), 0);
    EXPECT_EQ(Working().Count(), 1);
}

TEST_F(EditModesTest, WithLastTakesTheLastPresenterByPlaceWhateverItsNumber)
{
    TEarthPresenterStore& store = Working().Presenters();
    // Two presenters with IDs 1 and 5; "With Last" takes the last one by position, so 5.
    store.Add(std::make_unique<TPolygonPresenter>(&Earth(), 1));
    store.Add(std::make_unique<TPolygonPresenter>(&Earth(), 5));
    Choose(EarthModule->PopupMenuForPolygon, "Polygon With Last Presenter");
    EXPECT_EQ(Modes().PolygonPresenterID(), 5);
    Choose(EarthModule->PopupMenuForPolygon, "Polygon WithOut Presenter");
    EXPECT_EQ(Modes().PolygonPresenterID(), 0);

    // Choosing this item adds a third presenter, at index 2, named CirclePresenter2, with ID 3
    // although ID 5 is already taken.
    Choose(EarthModule->PopupMenuForPointObject, "Point With Circle Presenter");
    ASSERT_EQ(store.Count(), 3);
    EXPECT_EQ(store.GetPresenter(2)->Name(), "CirclePresenter2");
    EXPECT_EQ(Modes().PointPresenterID(), 3);
    Click(Centre());
    ASSERT_EQ(Working().Count(), 1);
    EXPECT_EQ(Working().GetObject(0)->PresenterID(), 3);
    EXPECT_EQ(Working().GetObject(0)->GetLocation().Long, Ground(Centre()).Long);
    // A right click ends the point mode and returns to the normal mode.
    Click(Centre(), Qt::RightButton);
    EXPECT_EQ(Modes().Mode(), mdNormal);
}

TEST_F(EditModesTest, DraggingMovesTheSelectedObjectsByTheGroundOffsetAndIgnoresTheSky)
{
    auto* object = new TGeoDataObject(&Working());
    object->SetLocation(Ground(Centre()));
    Layers().SetSelectedObject(object);
    // Moving works on the selected object, so it must be selected before the mode starts.
    ASSERT_TRUE(Modes().SetMode(mdObjMove));
    const QPoint from = Centre(), to = Centre() + QPoint(25, 15);
    QTest::mousePress(&Earth(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), Earth().mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&Earth(), &move);
    const TPointLL moved = object->GetLocation();
    // The object moves by the ground offset between the press pixel and the current pixel, in
    // longitude and latitude alike.
    EXPECT_EQ(moved.Long - Ground(from).Long, Ground(to).Long - Ground(from).Long);
    EXPECT_EQ(moved.Lat - Ground(from).Lat, Ground(to).Lat - Ground(from).Lat);
    // Out into space the object stays where it was.
    QMouseEvent off(QEvent::MouseMove, QPointF(1, 1), Earth().mapToGlobal(QPointF(1, 1)), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&Earth(), &off);
    EXPECT_EQ(object->GetLocation(), moved);
    // Releasing the button ends the drag so no later event moves the object.
    QTest::mouseRelease(&Earth(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
}

TEST_F(EditModesTest, PointsAreInsertedIntoTheSelectedObjectsLastChain)
{
    auto* line = new TGeoDataObject(&Working());
    line->PointsGroups().NewGroup()->AddPoint(Ground(Centre()));
    TPointStore& last = *line->PointsGroups().NewGroup();
    Layers().SetSelectedObject(line);
    ASSERT_TRUE(Modes().SetMode(mdInsertPointToObj));
    // The click off the Earth that follows adds no point.
    Click(Centre() + QPoint(10, 10));
    Click(QPoint(1, 1));
    ASSERT_EQ(last.Count(), 1);
    EXPECT_EQ(last.GetPoint(0), Ground(Centre() + QPoint(10, 10)));
    // The first chain keeps its single point; inserts go only into the last chain.
    EXPECT_EQ(line->PointsGroups().GetGroup(0)->Count(), 1);
}

TEST_F(EditModesTest, ClickZoomCentresAndStepsTheAltitude)
{
    TEarthProjection& projection = Earth().Projection();
    ASSERT_TRUE(Modes().SetMode(mdZoom));
    const QPoint at = Centre() + QPoint(30, -20);
    projection.SetAltitude(100);
    const TPointLL target = Ground(at);
    // A left click centres on the clicked ground and lowers the altitude by a fifth, 100 to 80.
    Click(at);
    EXPECT_EQ(projection.Altitude(), 80);
    const TPointLL centre = Ground(Centre());
    // The centre may miss the target by up to two units.
    EXPECT_NEAR(centre.Long, target.Long, 2);
    EXPECT_NEAR(centre.Lat, target.Lat, 2);
    projection.SetAltitude(100);
    Click(Centre(), Qt::RightButton);
    // A right click raises the altitude by a fifth, 100 to 120.
    EXPECT_EQ(projection.Altitude(), 120);
    Click(Centre(), Qt::MiddleButton);
    // Setting zero reads back as the whole-Earth altitude, which the middle click is expected to
    // restore.
    projection.SetAltitude(0);
    const int32_t whole = projection.Altitude();
    projection.SetAltitude(100);
    Click(Centre(), Qt::MiddleButton);
    EXPECT_EQ(projection.Altitude(), whole);
}

TEST_F(EditModesTest, ABitmapObjectTakesThePictureChosenOnEntryAndEndsTheMode)
{
    EXPECT_FALSE(Modes().SetMode(mdAddBmpObject));  // the picture dialog was cancelled
    EXPECT_EQ(Modes().Mode(), mdNormal);
    const QString picture = Fixture("raster/bmp/five-by-three.bmp");
    // Queues the file that the next file dialog returns.
    Answer({picture});
    ASSERT_TRUE(Modes().SetMode(mdAddBmpObject));
    // The picture dialog opens in the folder for general images.
    EXPECT_EQ(dialogs.back().Folder, ProgramSettings->DirForGeneralImages);
    Click(Centre());
    ASSERT_EQ(Working().Count(), 1);
    auto* bitmap = dynamic_cast<TBitmapObject*>(Working().GetObject(0));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Title(), picture.toStdString());
    // The new bitmap object is expected to cover 360000 earth units per pixel.
    EXPECT_EQ(bitmap->EarthUnitsPerPixel(), 360000);
    // A single placement ends the mode.
    EXPECT_EQ(Modes().Mode(), mdNormal);
}

TEST_F(EditModesTest, ChainModesNeedAWorkingLayer)
{
    Action("ActionLayerSelDelete").trigger();
    Action("ActionLayerSelDelete").trigger();
    // After both deletions no layer is selected, so the chain modes have nowhere to put their
    // points.
    ASSERT_EQ(Layers().SelectedLayer(), nullptr);
    EXPECT_FALSE(Modes().SetMode(mdPolygon));
    EXPECT_FALSE(Modes().SetMode(mdPolyline));
    EXPECT_EQ(Modes().Mode(), mdNormal);
}

}  // namespace
