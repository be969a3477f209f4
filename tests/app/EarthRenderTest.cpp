// The render cycle: what a paint draws and raises, interruption of a long render by a drag, errors inside
// a render, and rendering into another picture.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <stdexcept>
#include <tuple>

#include "EarthViewFixture.h"
#include "projection/PointBuffer.h"
#include "view/EarthGrid.h"

namespace {

// Counts three events raised by the view: OnRender, OnPaint and each object handed to
// OnObjectRender. The tests tell a full render from a plain copy of the kept picture by comparing
// these counts after Paint or repaint.
class EarthRenderTest : public EarthViewFixture {
protected:
    EarthRenderTest()
    {
        view.OnRender = [this](TEarth5*) { ++renders; };
        view.OnPaint = [this](TEarth5*) { ++paints; };
        view.OnObjectRender = [this](TEarth5*, TEarthObject*, TEarthObjectStateSet) { ++objectsDrawn; };
    }
    // Count squares of a degree, all on the side of the globe that faces the view.
    TEarthLayer& ManySquares(int Count)
    {
        TEarthLayer& layer = *view.LayerStore()->NewLayer();
        // Longitudes run through -20 .. 19 and latitudes through 5 .. 34, so squares repeat after
        // 1200; for example, i = 45 gives the square at (-15, 6).
        for (int i = 0; i < Count; ++i) Square(layer, -20 + i % 40, 5 + i / 40 % 30, 1);
        return layer;
    }
    // Input that arrives while the view renders: it is only delivered once the render lets events in.
    void PostMouse(QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons)
    {
        // A posted event waits in the queue rather than being sent at once, so it reaches the view
        // only when the running render processes events.
        QCoreApplication::postEvent(&view, new QMouseEvent(Type, At, view.mapToGlobal(At), Qt::LeftButton, Buttons, {}));
    }

    // Each test gets a new fixture, so every count starts at zero.
    int renders = 0, paints = 0, objectsDrawn = 0;
};

TEST_F(EarthRenderTest, APaintRendersOnceAndAPlainRepaintOnlyCopiesThePicture)
{
    ManySquares(10);
    view.Paint();
    EXPECT_EQ(objectsDrawn, 10);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(paints, 1);
    // The render asked for nothing new, so nothing more is rendered.
    EXPECT_FALSE(view.RenderNeeded());
    // repaint raises OnPaint again without rendering; the Paint after it does the same, which
    // brings paints to 3 while renders stays at 1.
    view.repaint();
    view.Paint();
    EXPECT_EQ(objectsDrawn, 10);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(paints, 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EarthRenderTest, WithoutTheDoubleBufferEveryPaintRendersTheSamePicture)
{
    view.OnObjectRender = nullptr;  // the objects draw themselves
    ManySquares(10);
    view.Paint();
    const QImage buffered = Shown();
    // Leaving out goDoubleBuffered turns off the kept picture, so grabbing the window renders once
    // and the repaint renders again, for two more renders.
    view.SetEarthOptions(goCache3DPoints);
    const int before = renders;
    const QImage direct = Shown();
    view.repaint();
    EXPECT_EQ(renders, before + 2);
    EXPECT_TRUE(direct == buffered);
    EXPECT_FALSE(view.RenderNeeded());
}

TEST_F(EarthRenderTest, ARenderOfGridLayersAndScaleBarLeavesNothingStale)
{
    // The surface, grid in front and behind, a transparent globe's far side, the scale bar and objects
    // drawn by themselves: none of it may ask for another render, or the view would render for ever.
    view.OnObjectRender = nullptr;
    ManySquares(30);
    // Two option sets times two grid modes make four paints; renders reaching exactly 4 shows that
    // each paint rendered once and that none asked for a follow-up.
    for (TEarthOptionsSet options : {goCache3DPoints | goDoubleBuffered, goDoubleBuffered | goTransparentEarth}) {
        for (TGridDraw mode : {gdInFront, gdBehind}) {
            view.SetEarthOptions(options);
            view.Grid().SetDrawMode(mode);
            view.Paint();
            EXPECT_FALSE(view.RenderNeeded()) << int(options) << " " << int(mode);
        }
    }
    EXPECT_EQ(renders, 4);
}

TEST_F(EarthRenderTest, ARedrawWhileRenderingIsKeptForTheNextRender)
{
    ManySquares(3);
    view.OnObjectRender = [this](TEarth5* Sender, TEarthObject*, TEarthObjectStateSet) {
        // The check sees the count before the increment, so Redraw is called while the second of
        // the three squares is drawn.
        if (objectsDrawn++ == 1) Sender->Redraw();
    };
    view.Paint();
    EXPECT_EQ(renders, 1);
    EXPECT_TRUE(view.RenderNeeded());
    view.Paint();
    EXPECT_EQ(renders, 2);
    EXPECT_FALSE(view.RenderNeeded());
}

TEST_F(EarthRenderTest, ADragInterruptsALongRenderWhichThenRendersAgain)
{
    // The fixture's default options are kept, and goInterruptable is added to them.
    view.SetEarthOptions(view.EarthOptions() | goInterruptable);
    ManySquares(1000);
    const Extended yRotation = view.Projection().YRotation();
    // The press and move are posted before the paint, so the drag can only arrive from inside the
    // render.
    PostMouse(QEvent::MouseButtonPress, QPoint(200, 150), Qt::LeftButton);
    PostMouse(QEvent::MouseMove, QPoint(210, 150), Qt::LeftButton);

    view.Paint();
    // The first check, after the first object, let the drag in; the render stopped there.
    EXPECT_NE(view.Projection().YRotation(), yRotation);
    EXPECT_TRUE(view.InterruptRequested());
    EXPECT_EQ(objectsDrawn, 1);
    // An interrupted render raises neither OnRender nor OnPaint.
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(view.RenderNeeded());

    // Releasing the button ends the drag; the next paint draws all 1000 squares again, after the
    // one drawn before the interrupt.
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(210, 150));
    view.Paint();
    EXPECT_FALSE(view.InterruptRequested());
    EXPECT_EQ(objectsDrawn, 1 + 1000);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(view.RenderNeeded());
}

TEST_F(EarthRenderTest, WithoutInterruptableADragDuringARenderWaitsForItsEnd)
{
    ManySquares(1000);
    PostMouse(QEvent::MouseButtonPress, QPoint(200, 150), Qt::LeftButton);
    PostMouse(QEvent::MouseMove, QPoint(210, 150), Qt::LeftButton);
    view.Paint();
    EXPECT_FALSE(view.InterruptRequested());
    EXPECT_EQ(objectsDrawn, 1000);
    EXPECT_EQ(renders, 1);
    // The turn arrived during the render: another render follows.
    EXPECT_TRUE(view.RenderNeeded());
    // Releases the button that the posted press holds down.
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(210, 150));
}

TEST_F(EarthRenderTest, APlainRepaintDuringAnInterruptingDragStillRaisesOnPaint)
{
    // Nothing renders while the rectangle is dragged: each repaint that shows it is a paint of its own.
    view.SetEarthOptions(view.EarthOptions() | goInterruptable);
    view.Paint();
    ASSERT_EQ(paints, 1);
    // A right-button press and move drag a rectangle; the repaint that shows it raises OnPaint
    // without a render.
    QTest::mousePress(&view, Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseMove(&view, QPoint(105, 160));
    view.repaint();
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(renders, 1);
    EXPECT_FALSE(view.RenderNeeded());
    QTest::mouseRelease(&view, Qt::RightButton, {}, QPoint(105, 160));
}

TEST_F(EarthRenderTest, ANewSizeDuringARenderCutsItShortAndTakesEffectAfterIt)
{
    ManySquares(600);
    view.OnObjectRender = [this](TEarth5* Sender, TEarthObject*, TEarthObjectStateSet) {
        // The check sees the count before the increment, so the view is resized only while the
        // first object is drawn.
        if (objectsDrawn++ == 0) Sender->resize(320, 200);
        EXPECT_EQ(Sender->Canvas().Width(), WIDTH);  // the bitmap being drawn stays
    };
    view.Paint();
    EXPECT_EQ(view.Canvas().Width(), 320);
    EXPECT_EQ(view.Canvas().Height(), 200);
    EXPECT_EQ(view.Canvas().Bitmap().size(), QSize(320, 200));
    // A render cut short by the resize raises no OnRender; the next paint renders at the new size.
    EXPECT_EQ(renders, 0);
    EXPECT_TRUE(view.RenderNeeded());
    view.Paint();
    EXPECT_EQ(renders, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EarthRenderTest, AnErrorInARenderIsReportedAndTheViewStaysUsable)
{
    ManySquares(5);
    // Every object throws; errors holding a single entry shows that one error was reported for the
    // whole render.
    view.OnObjectRender = [](TEarth5*, TEarthObject*, TEarthObjectStateSet) { throw std::runtime_error("no ink"); };
    view.Paint();
    EXPECT_EQ(errors, (std::vector<std::string>{"no ink"}));
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(paints, 1);  // the closing steps still ran
    // The failed render leaves nothing pending, so Redraw is needed before the next paint will
    // render at all.
    EXPECT_FALSE(view.RenderNeeded());

    view.OnObjectRender = nullptr;
    view.Redraw();
    view.Paint();
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(errors.size(), 1u);

    // Nor may an error leave a mouse handler.
    view.OnMouseDown = [](TEarth5*, const QMouseEvent&) { throw std::runtime_error("busy"); };
    // A click raises OnMouseDown; its error is reported through the same OnProgress path, so the
    // view does not throw.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(errors.back(), "busy");
}

// --- Rendering into another picture ------------------------------------------------------------------

class EarthRenderToCanvasTest : public EarthRenderTest {
protected:
    // The window picture has objects drawn by themselves, one of them selected, plus an animated
    // layer. OnRender and OnPaint each fill a rectangle of their own colour, so the picture shows
    // whether both steps ran.
    EarthRenderToCanvasTest()
    {
        view.OnObjectRender = nullptr;  // the objects draw themselves
        TEarthLayer& still = *view.LayerStore()->NewLayer();
        Square(still, -30, 0, 20);
        Square(still, 10, 30, 15)->SetSelected(true);
        TEarthLayer& animated = *view.LayerStore()->NewLayer();
        Square(animated, 0, -20, 10);
        animated.SetAnimated(true);
        view.OnRender = [](TEarth5* Sender) { Sender->Canvas().Painter().fillRect(10, 10, 30, 20, Qt::green); };
        view.OnPaint = [](TEarth5* Sender) { Sender->Canvas().Painter().fillRect(50, 10, 30, 20, Qt::magenta); };
        view.Paint();
        shown = Shown();
    }
    QImage Rendered(QSize Size, const TRect& Rect, bool Buffered)
    {
        // White shows which pixels RenderToCanvas left untouched.
        QImage picture(Size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        view.RenderToCanvas(&picture, Rect, Buffered);
        return picture;
    }

    QImage shown;
};

TEST_F(EarthRenderToCanvasTest, APictureOfTheClientSizeIsWhatTheWindowShowsAnimatedLayersIncluded)
{
    ASSERT_EQ(shown.size(), QSize(WIDTH, HEIGHT));
    ASSERT_EQ(shown.pixel(20, 20), QColor(Qt::green).rgb());
    ASSERT_EQ(shown.pixel(60, 20), QColor(Qt::magenta).rgb());
    // The buffered and the direct path must both give the same pixels as the window.
    for (bool buffered : {true, false})
        EXPECT_TRUE(Rendered(QSize(WIDTH, HEIGHT), TRect{0, 0, WIDTH, HEIGHT}, buffered) == shown) << buffered;
}

TEST_F(EarthRenderToCanvasTest, ThePictureLandsAtTheRectanglesCornerAndTheViewIsLeftAsItWas)
{
    const TEarthViewState state = view.GetViewState();
    const TRect extent = view.ViewExtent();
    for (bool buffered : {true, false}) {
        // The picture is 70 pixels wider and 90 taller than the view, so the rectangle at (50, 60)
        // leaves a white margin of 20 pixels on the right and 30 below.
        const QImage picture = Rendered(QSize(WIDTH + 70, HEIGHT + 90), TRect{50, 60, 50 + WIDTH, 60 + HEIGHT}, buffered);
        EXPECT_TRUE(picture.copy(50, 60, WIDTH, HEIGHT) == shown) << buffered;
        // One pixel before the rectangle's top-left corner, and one pixel past its bottom-right
        // corner, must stay white.
        EXPECT_EQ(picture.pixel(49, 59), QColor(Qt::white).rgb()) << buffered;
        EXPECT_EQ(picture.pixel(WIDTH + 50, HEIGHT + 60), QColor(Qt::white).rgb()) << buffered;
    }
    const TEarthViewState after = view.GetViewState();
    EXPECT_EQ(after.ScaleFactor, state.ScaleFactor);
    EXPECT_EQ(std::make_tuple(after.XOrigin, after.YOrigin, after.XRotation, after.YRotation),
              std::make_tuple(state.XOrigin, state.YOrigin, state.XRotation, state.YRotation));
    EXPECT_EQ(view.ViewExtent(), extent);
    EXPECT_EQ(view.Canvas().Width(), WIDTH);
    // The options are back to the fixture's defaults after both kinds of picture.
    EXPECT_EQ(view.EarthOptions(), goCache3DPoints | goDoubleBuffered);
}

TEST_F(EarthRenderToCanvasTest, AChainLongerThanTheDevicePointsGrewToIsGivenBackAfterThePaint)
{
    auto* line = new TGeoDataObject(&view.LayerStore()->NewLayer()->ObjectStore());
    TPointStore& chain = *line->PointsGroups().NewGroup();
    // The chain has more points than the buffer starts with, so drawing it must grow the buffer.
    const int32_t points = TDevicePointBuffer::INITIAL_CAPACITY + 1000;
    // The points zigzag between latitudes 0 and 1 degree, 300 earth units apart in longitude.
    for (int32_t i = 0; i < points; ++i) chain.AddPoint(PointLL(i * 300, (i % 2) * EU_PER_DEGREE));
    int32_t grownTo = 0;
    // OnRender runs after the objects are drawn, so it sees the grown capacity before it is given
    // back.
    view.OnRender = [&](TEarth5*) { grownTo = PointBuffer().Capacity(); };
    for (const bool picture : {true, false}) {
        grownTo = 0;
        if (picture)
            Rendered(QSize(WIDTH, HEIGHT), TRect{0, 0, WIDTH, HEIGHT}, true);
        else
            view.Paint();
        EXPECT_GE(grownTo, points) << picture;
        EXPECT_EQ(PointBuffer().Capacity(), TDevicePointBuffer::INITIAL_CAPACITY) << picture;
    }
}

TEST_F(EarthRenderToCanvasTest, AnInterruptedWindowRenderDoesNotCutAPictureShort)
{
    view.SetEarthOptions(view.EarthOptions() | goInterruptable);
    QTest::mousePress(&view, Qt::RightButton, {}, QPoint(100, 100));
    // The press and move are sent at once, not posted, so the flag is already set before the
    // picture is rendered.
    QTest::mouseMove(&view, QPoint(150, 150));  // a zoom drag asks the running render to stop
    ASSERT_TRUE(view.InterruptRequested());
    EXPECT_TRUE(Rendered(QSize(WIDTH, HEIGHT), TRect{0, 0, WIDTH, HEIGHT}, true) == shown);
    // Rendering the picture leaves the window's pending interrupt in place.
    EXPECT_TRUE(view.InterruptRequested());
    QTest::mouseRelease(&view, Qt::RightButton, {}, QPoint(100, 100));
}

}  // namespace
