// Turning the globe and zooming to a dragged rectangle with the mouse.
#include <QTest>

#include "EarthViewFixture.h"

namespace {

class EarthNavigationTest : public EarthViewFixture {
protected:
    EarthNavigationTest()
    {
        // Each zoom report is recorded with its sender, so a test can check both who reported and
        // in what order.
        view.OnZoomed = [this](TEarthMoveSender Sender) { zoomSenders.push_back(Sender); };
    }
    // A press, one move and a release, all with no modifier.
    void Drag(Qt::MouseButton Button, QPoint From, QPoint To)
    {
        QTest::mousePress(&view, Button, {}, From);
        QTest::mouseMove(&view, To);
        QTest::mouseRelease(&view, Button, {}, To);
    }

    std::vector<TEarthMoveSender> zoomSenders;
};

TEST_F(EarthNavigationTest, ALeftDragTurnsTheGlobeSoThatTheGrabbedPointFollowsTheMouse)
{
    TEarthProjection& p = view.Projection();
    p.SetXRotation(0);  // the equator runs straight across the view's centre
    const QPoint centre(WIDTH / 2, HEIGHT / 2);
    // This is the geographic point under the view's centre, (200, 150) on the 400 by 300 view.
    const TPointLL grabbed = PointAt(centre);

    QTest::mousePress(&view, Qt::LeftButton, {}, centre);
    // The pointer moves 60 pixels east from the press and stays on the same row.
    QTest::mouseMove(&view, QPoint(260, 150));
    EXPECT_LT(p.YRotation(), 0);  // eastward drag: the globe spins east
    const TPointLL under = PointAt(QPoint(260, 150));
    // The point under the pointer must be the one grabbed at the press, to within two units.
    EXPECT_NEAR(under.Long, grabbed.Long, 2);
    EXPECT_NEAR(under.Lat, grabbed.Lat, 2);

    // Upwards: the latitude under the pointer goes to the grabbed one.
    const TPointLL before = PointAt(QPoint(260, 120));
    const Extended xRotation = p.XRotation();
    QTest::mouseMove(&view, QPoint(260, 120));
    // Moving 30 pixels up raises the tilt by the latitude gap, converted to degrees by
    // EU_PER_DEGREE. That is exactly what brings the grabbed latitude under the pointer.
    EXPECT_NEAR(double(p.XRotation()), double(xRotation + (grabbed.Lat - before.Lat) / Extended(EU_PER_DEGREE)), 1e-9);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(260, 120));

    // After the release the mouse turns nothing.
    const Extended yRotation = p.YRotation();
    QTest::mouseMove(&view, QPoint(300, 150));
    EXPECT_EQ(p.YRotation(), yRotation);
}

TEST_F(EarthNavigationTest, NoRotationFromOffTheEarthFromAModifiedPressOrWithoutARotateButton)
{
    TEarthProjection& p = view.Projection();
    const Extended x = p.XRotation(), y = p.YRotation();
    // A drag that starts where no Earth is shown turns nothing.
    Drag(Qt::LeftButton, QPoint(3, 3), QPoint(200, 150));  // the corner shows no Earth
    // A press with Shift held does not start a rotation either.
    QTest::mousePress(&view, Qt::LeftButton, Qt::ShiftModifier, QPoint(200, 150));
    QTest::mouseMove(&view, QPoint(250, 180));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::ShiftModifier, QPoint(250, 180));
    // With no rotate button, a plain left drag is ignored too.
    view.SetMouseRotateButton(mzbNone);
    Drag(Qt::LeftButton, QPoint(200, 150), QPoint(250, 180));
    EXPECT_EQ(p.XRotation(), x);
    EXPECT_EQ(p.YRotation(), y);
}

TEST_F(EarthNavigationTest, ARightDragOf100By50OnA400By300ViewZoomsFourTimesOntoTheRectangle)
{
    TEarthProjection& p = view.Projection();
    const Extended scale = p.ScaleFactor();
    // (150, 125) is the centre of the rectangle from (100, 100) to (200, 150).
    const TPointLL middle = PointAt(QPoint(150, 125));  // the rectangle's centre

    Drag(Qt::RightButton, QPoint(100, 100), QPoint(200, 150));

    EXPECT_NEAR(double(p.ScaleFactor() / scale), 4.0, 1e-6);  // min(300 / 50, 400 / 100)
    // Pixel takes degrees, so the EU coordinates are divided by EU_PER_DEGREE.
    const QPoint now = Pixel(middle.Long / Extended(EU_PER_DEGREE), middle.Lat / Extended(EU_PER_DEGREE));
    EXPECT_NEAR(now.x(), WIDTH / 2, 1);
    EXPECT_NEAR(now.y(), HEIGHT / 2, 1);
    // The extent in EU is the view's size in pixels divided by the new scale, then rounded.
    EXPECT_EQ(view.ViewExtent(), (TRect{0, 0, RoundClamp32(WIDTH / p.ScaleFactor()), RoundClamp32(HEIGHT / p.ScaleFactor())}));
    // The projection reports its scale change, then the view its zoom.
    ASSERT_EQ(zoomSenders.size(), 2u);
    EXPECT_EQ(std::get<TEarthProjection*>(zoomSenders[0]), &p);
    EXPECT_EQ(std::get<TEarth5*>(zoomSenders[1]), &view);
    // A zoom marks the view as needing a new picture.
    EXPECT_TRUE(view.RenderNeeded());
}

TEST_F(EarthNavigationTest, SmallOrBackwardDragsDoNotZoom)
{
    struct Case {
        QPoint From, To;
        bool Zooms;
    };
    // Both sides must be at least ten pixels, and the drag must go down and to the right.
    const Case cases[] = {
        {{100, 100}, {109, 150}, false},  // 9 wide
        {{100, 100}, {150, 109}, false},  // 9 high
        {{100, 100}, {110, 110}, true},   // 10 x 10
        {{200, 150}, {100, 100}, false},  // up and to the left
        {{100, 100}, {100, 100}, false},  // a click
    };
    for (const Case& c : cases) {
        // Each case is compared with the scale read back after this reset, so earlier cases cannot
        // affect later ones.
        view.Projection().SetScaleFactor(0);
        const Extended scale = view.Projection().ScaleFactor();
        Drag(Qt::RightButton, c.From, c.To);
        EXPECT_EQ(view.Projection().ScaleFactor() != scale, c.Zooms) << c.From.x() << "," << c.From.y() << " to "
                                                                     << c.To.x() << "," << c.To.y();
    }
}

TEST_F(EarthNavigationTest, TheDraggedRectangleShowsOverThePictureAndGoesWithTheDrag)
{
    // The picture is drawn first, so anything the drag changes can be seen against it.
    view.Paint();
    const QImage picture = Shown();
    QTest::mousePress(&view, Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseMove(&view, QPoint(105, 160));  // too narrow to zoom
    const QImage dragging = Shown();
    // The outline runs from the press to a pixel short of the mouse, dotted.
    int onOutline = 0, elsewhere = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            // The press is at (100, 100) and the mouse at (105, 160), so the outline spans x 100
            // to 104 and y 100 to 159.
            const bool inside = x >= 100 && x <= 104 && y >= 100 && y <= 159;
            const bool outline = inside && (x == 100 || x == 104 || y == 100 || y == 159);
            (outline ? onOutline : elsewhere) += dragging.pixel(x, y) != picture.pixel(x, y);
        }
    // A 5 by 60 outline has 2·5 + 2·60 − 4 = 126 pixels. A dot on every other one changes at least
    // 60.
    EXPECT_GE(onOutline, 60);  // every other pixel of 126
    EXPECT_EQ(elsewhere, 0);
    QTest::mouseRelease(&view, Qt::RightButton, {}, QPoint(105, 160));
    // The rectangle is 5 wide, under the ten needed, so the release does not zoom. It only removes
    // the outline.
    EXPECT_TRUE(Shown() == picture);
}

TEST_F(EarthNavigationTest, AnyPressDuringAZoomDragCancelsItAndAZoomButtonOfNoneDisablesIt)
{
    const Extended scale = view.Projection().ScaleFactor();
    QTest::mousePress(&view, Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseMove(&view, QPoint(200, 150));
    // A second press while the zoom drag is running cancels it, so the later right release zooms
    // nothing.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseRelease(&view, Qt::RightButton, {}, QPoint(200, 150));
    EXPECT_EQ(view.Projection().ScaleFactor(), scale);

    int downs = 0, ups = 0;
    // With zooming off, the press and release still reach the application, once each.
    view.OnMouseDown = [&](TEarth5*, const QMouseEvent&) { ++downs; };
    view.OnMouseUp = [&](TEarth5*, const QMouseEvent&) { ++ups; };
    view.SetMouseZoomButton(mzbNone);
    Drag(Qt::RightButton, QPoint(100, 100), QPoint(200, 150));
    EXPECT_EQ(view.Projection().ScaleFactor(), scale);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(EarthNavigationTest, AZoomLimitedByMaxZoomStillCentresTheRectangle)
{
    TEarthProjection& p = view.Projection();
    const Extended scale = p.ScaleFactor();
    // The drag would zoom four times, but the maximum allows only twice the current scale.
    p.SetFloatProperty(piMaxZoom, 2 * scale);
    const TPointLL middle = PointAt(QPoint(150, 125));

    Drag(Qt::RightButton, QPoint(100, 100), QPoint(200, 150));

    // The capped zoom still moves the rectangle's centre to the middle of the view.
    EXPECT_NEAR(double(p.ScaleFactor() / scale), 2.0, 1e-12);
    const QPoint now = Pixel(middle.Long / Extended(EU_PER_DEGREE), middle.Lat / Extended(EU_PER_DEGREE));
    EXPECT_NEAR(now.x(), WIDTH / 2, 1);
    EXPECT_NEAR(now.y(), HEIGHT / 2, 1);
}

TEST_F(EarthNavigationTest, CenterOnObjectAndScrollBy)
{
    UseFlatMap();
    TEarthLayer& layer = *view.LayerStore()->NewLayer();
    // The square starts at longitude 40, latitude 10 with a side of 10, so its centre is at (45,
    // 15).
    TGeoDataObject* square = Square(layer, 40, 10, 10);
    int panned = 0;
    // Only pans reported with the view as sender are counted.
    view.OnPanned = [&](TEarthMoveSender Sender) { panned += std::holds_alternative<TEarth5*>(Sender); };

    view.CenterOnObject(square);
    const QPoint centre = Pixel(45, 15);
    EXPECT_NEAR(centre.x(), WIDTH / 2, 1);
    EXPECT_NEAR(centre.y(), HEIGHT / 2, 1);
    // A null object leaves the view where it was.
    view.CenterOnObject(nullptr);
    EXPECT_EQ(Pixel(45, 15), centre);

    TEarthProjection& p = view.Projection();
    const int32_t x = p.XOrigin(), y = p.YOrigin();
    // Each degree is EU_PER_DEGREE units. At scale s, moving 10 degrees east shifts the X origin
    // by Round(10·EU_PER_DEGREE·s) pixels.
    view.ScrollBy(10 * EU_PER_DEGREE, -5 * EU_PER_DEGREE);  // 10 degrees east, 5 south
    EXPECT_EQ(p.XOrigin(), x - Round(10 * EU_PER_DEGREE * p.ScaleFactor()));
    EXPECT_EQ(p.YOrigin(), y + Round(5 * EU_PER_DEGREE * p.ScaleFactor()));
    // Together, the two centring calls and two scrolls produce a single pan reported by the view.
    view.ScrollBy(0, 0);
    EXPECT_EQ(panned, 1);
}

}  // namespace
