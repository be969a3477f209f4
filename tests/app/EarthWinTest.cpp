// The Earth window: the status bar's texts, wheel and key navigation, dropped files and the error report.
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QWheelEvent>

#include "ProgramFixture.h"
#include "app/EngineForEarthModes.h"
#include "foundation/LLText.h"
#include "model/GeoDataObject.h"
#include "projection/EarthProjection.h"

namespace {

class EarthWinTest : public ProgramFixture {
protected:
    static int32_t Altitude() { return Earth().Projection().Altitude(); }
    // The assertion makes each case start from exactly the given altitude; as a fatal assertion
    // inside a helper it stops only the helper, not the test.
    static void SetAltitude(int32_t Value)
    {
        Earth().Projection().SetAltitude(Value);
        ASSERT_EQ(Altitude(), Value);
    }
    static void Wheel(int Delta)
    {
        const QPointF at(100, 100);
        // One vertical wheel step of the given angle delta at (100, 100); 120 is one ordinary
        // notch.
        QWheelEvent event(at, EarthWin->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(EarthWin, &event);
    }
};

TEST_F(EarthWinTest, TheMousePositionShowsTheGroundUnderItAndTheObjectThere)
{
    // The expected text is formatted with the same degree and minute format that this setting
    // selects.
    ProgramSettings->Unitsformat = TUnitsformat::UF_DDMM;
    // Away from the prime meridian, where the ring test splits a polygon.
    const QPoint centre(Earth().ClientWidth() / 2 + 80, Earth().ClientHeight() / 2);
    TPointLL ground;
    // The assertion guarantees the shifted centre pixel lies on the Earth, so ground is a real
    // position.
    ASSERT_TRUE(Earth().Projection().XYToLL(centre.x(), centre.y(), ground));
    const QString position = QString::fromStdString(LLToStr(ground.Long, DefaultLongFormat(TUnitsformat::UF_DDMM)) + " " +
                                                    LLToStr(ground.Lat, DefaultLatFormat(TUnitsformat::UF_DDMM)));
    QTest::mouseMove(&Earth(), centre);
    EXPECT_EQ(EarthWin->Panel(2)->text(), QString(" Mouse Pos: (%1,%2) ").arg(centre.x()).arg(centre.y()) + position);

    Action("ActionLayerNew").trigger();
    // A closed square two degrees wide around the ground point, so the mouse position falls inside
    // it.
    auto* athens = new TGeoDataObject(&Layers().SelectedLayer()->ObjectStore());
    TPointStore& outline = *athens->PointsGroups().NewGroup();
    for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
        outline.AddPoint(PointLL(ground.Long + dx * EU_PER_DEGREE, ground.Lat + dy * EU_PER_DEGREE));
    athens->SetClosed(true);
    athens->SetTitle("Athens");
    EarthWin->ShowMousePosition(centre.x(), centre.y());
    // The object under the pointer is named after the position, separated by " / ".
    EXPECT_TRUE(EarthWin->Panel(2)->text().endsWith(position + " / Athens")) << EarthWin->Panel(2)->text().toStdString();

    // Off the Earth there is no position, rather than the inverse's failure value.
    EarthWin->ShowMousePosition(0, 0);
    EXPECT_EQ(EarthWin->Panel(2)->text(), " Mouse Pos: (0,0) ");

    // While the left button drags, the text stays.
    QTest::mousePress(&Earth(), Qt::LeftButton, Qt::NoModifier, centre);
    // The move comes with the left button held, so the panel keeps the text it showed for (0,0).
    QMouseEvent drag(QEvent::MouseMove, QPointF(5, 5), Earth().mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Earth(), &drag);
    EXPECT_EQ(EarthWin->Panel(2)->text(), " Mouse Pos: (0,0) ");
}

// One notch up adds 6 per cent, 1000 to 1060, and one notch down takes 6 per cent, 1000 to 940.
TEST_F(EarthWinTest, TheWheelStepsTheAltitudeBySixPerCentAndNeverOverflows)
{
    SetAltitude(1000);
    Wheel(120);
    EXPECT_EQ(Altitude(), 1060);
    SetAltitude(1000);
    Wheel(-120);
    EXPECT_EQ(Altitude(), 940);
}

TEST_F(EarthWinTest, KeysStepTheAltitudeAndPanByAStepThatFollowsIt)
{
    const struct {
        int32_t From;
        char Key;
        int32_t To;
    } steps[] = {{499, '+', 509}, {500, '+', 600}, {4999, '+', 5999}, {5000, '+', 10000}, {600, '-', 500}};
    for (const auto& s : steps) {
        SetAltitude(s.From);
        QTest::keyClick(EarthWin, s.Key);
        EXPECT_EQ(Altitude(), s.To) << s.Key << " at " << s.From;
    }
    QTest::keyClick(EarthWin, Qt::Key_End);
    // End jumps to the highest altitude, 1000000, and Home to the lowest, 7.
    EXPECT_EQ(Altitude(), 1000000);
    QTest::keyClick(EarthWin, Qt::Key_Home);
    EXPECT_EQ(Altitude(), 7);

    // One degree north at 6000: the arrow and the '8' of the Move Up command alike.
    TEarthProjection& projection = Earth().Projection();
    SetAltitude(6000);
    projection.SetCenterLatitude(10);
    QTest::keyClick(EarthWin, Qt::Key_Up);
    EXPECT_NEAR(double(projection.CenterLatitude()), 11, 1e-3);
    Action("MoveUpButton").trigger();
    EXPECT_NEAR(double(projection.CenterLatitude()), 12, 1e-3);
    Action("MoveLeft1").trigger();
    // At altitude 120 a key step moves the centre by only a thousandth of a degree.
    SetAltitude(120);
    const double before = double(projection.CenterLatitude());
    QTest::keyClick(EarthWin, Qt::Key_Down);
    EXPECT_NEAR(double(projection.CenterLatitude()), before - 0.001, 1e-4);
}

TEST_F(EarthWinTest, DroppedLayerFilesOpenAndOtherFilesAreNamed)
{
    QMimeData data;
    // One file is a layer fixture that should open; the other, a text file, cannot be opened as a
    // layer.
    data.setUrls({QUrl::fromLocalFile(Fixture("lyr/lines.lyr")), QUrl::fromLocalFile(dir.filePath("notes.txt"))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Earth(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Earth(), &drop);
    // On failure the first message is printed to show what went wrong.
    ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? "" : messages[0].toStdString());
    ASSERT_EQ(Layers().Count(), 1);
    EXPECT_EQ(Layers().SelectedLayer(), Layers().GetLayer(0));
    // The text file is only named in a message that ends with its full path.
    EXPECT_TRUE(messages[0].endsWith(dir.filePath("notes.txt")));
}

TEST_F(EarthWinTest, AnErrorInAnEventHandlerIsReportedAndTheProgramGoesOn)
{
    // An exception thrown from a queued timer callback must reach the program's error report; the
    // wait runs the event loop so the callback fires.
    QTimer::singleShot(0, [] { throw std::runtime_error("the handler failed"); });
    QTest::qWait(20);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "the handler failed");
    // A working action afterwards shows the program carried on after the report.
    Action("ActionLayerNew").trigger();
    EXPECT_EQ(Layers().Count(), 1);
}

TEST_F(EarthWinTest, AMissingFileIsNamedAndSkipped)
{
    std::string name = "gone.shp";
    bool tryAgain = true;
    // The handler clears tryAgain so the load skips the file instead of asking again, and it
    // reports the name once.
    Earth().OnFileNotFound(&Earth(), name, tryAgain);
    EXPECT_FALSE(tryAgain);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "File with name : gone.shp NOT Found...");
}

}  // namespace
