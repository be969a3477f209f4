// The go-to-point dialog, the find dialog and the overview window, driven as a user would, over the
// program's own Earth window.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <algorithm>
#include <cmath>

#include "ProgramFixture.h"
#include "app/DlgEarthOverView.h"
#include "app/DlgFindObjectByTitle.h"
#include "app/DlgGotoGeoPoint.h"
#include "app/EditMask.h"
#include "foundation/LLText.h"
#include "model/GeoDataObject.h"
#include "projection/EarthProjection.h"

namespace {

// These scale typed degrees, minutes and seconds into earth units in the expected values below.
constexpr int32_t DEG = EU_PER_DEGREE, MIN = 90000, SEC = 1500;

// The pixel of a point on View.
QPoint PixelOf(TEarth5& View, int32_t Long, int32_t Lat)
{
    TPoint p;
    // LLToXY fails for a point the view does not show, and the failure names the point.
    EXPECT_TRUE(View.Projection().LLToXY(Long, Lat, p)) << Long << "," << Lat;
    return QPoint(p.x, p.y);
}

// The point sits at the view's centre pixel, give or take one.
void ExpectCentred(TEarth5& View, int32_t Long, int32_t Lat)
{
    const QPoint p = PixelOf(View, Long, Lat);
    // The slack of one pixel allows for the integer halving of the client width and height.
    EXPECT_LE(std::abs(p.x() - View.ClientWidth() / 2), 1) << p.x() << " of " << View.ClientWidth();
    EXPECT_LE(std::abs(p.y() - View.ClientHeight() / 2), 1) << p.y() << " of " << View.ClientHeight();
}

// The cases show the rules of the translation. A leading "!" is dropped, "<>" becomes "!", 9 and 0
// swap, and C becomes X. L, l, A, a become A, a, N, n. Each literal is escaped on its own ("’’"
// gives "\’\’"), "_" gives an escaped space, the ";1;_" tail is dropped, and letters Qt would read
// as mask characters are escaped.
TEST(EditMask, ClassicMasksBecomeQtMasksWithEveryLiteralEscaped)
{
    const struct {
        const char* Classic;
        const char* Qt;
    } cases[] = {
        {"!990\\°00\\’00\\’’\\,00\\ >C", "009\\°99\\’99\\’\\’\\,99\\ >X"},
        {"!90\\°00\\’\\,00\\ >C", "09\\°99\\’\\,99\\ >X"},
        {"(000)_000-0000;1;_", "\\(999\\)\\ 999\\-9999"},
        {"<>LlAaCc#", "!AaNnXx#"},
        {"<l>L", "<a>A"},
        {"HB09", "\\H\\B90"},  // letters Qt reads as mask characters stay literals
        {"", ""},
    };
    // fromUtf8 is needed because the expected masks hold degree and quote signs outside ASCII.
    for (const auto& c : cases) EXPECT_EQ(QtInputMask(c.Classic), QString::fromUtf8(c.Qt)) << c.Classic;
}

TEST(EditMask, AShortFirstNumberIsShownRightAligned)
{
    // In the DDMMSS longitude mask the degree field is three digits wide, so a shorter degree is
    // padded with leading spaces: "5°03’" becomes "  5°03’".
    const QString mask = QtInputMask(LongEditMask(TUnitsformat::UF_DDMMSS));
    EXPECT_EQ(AlignToInputMask("5°03’", mask), "  5°03’");
    EXPECT_EQ(AlignToInputMask("23°03’", mask), " 23°03’");
    EXPECT_EQ(AlignToInputMask("123°03’", mask), "123°03’");
    EXPECT_EQ(AlignToInputMask("-5°", mask), "-5°");  // not a number first: as it is
}

class NavigationToolsTest : public ProgramFixture {
protected:
    // Place adds a closed 2 by 2 degree square titled Title, with its south-west corner at the
    // given whole degrees.
    static TGeoDataObject* Place(TEarthLayer& Layer, const std::string& Title, int32_t LongDegrees, int32_t LatDegrees)
    {
        auto* object = new TGeoDataObject(&Layer.ObjectStore());
        TPointStore& outline = *object->PointsGroups().NewGroup();
        for (const auto& [dx, dy] : {std::pair{0, 0}, {2, 0}, {2, 2}, {0, 2}})
            outline.AddPoint(PointLL((LongDegrees + dx) * DEG, (LatDegrees + dy) * DEG));
        object->SetClosed(true);
        object->SetTitle(Title);
        return object;
    }
    static void ExpectCentredOn(TEarthObject* Object)
    {
        // The object counts as centred when the middle of its bounding rectangle (GetMER) sits at
        // the view's centre pixel.
        const TMER m = Object->GetMER();
        ExpectCentred(Earth(), m.Long + m.Width / 2, m.Lat + m.Height / 2);
    }
};

// --- Go to Earth Point -----------------------------------------------------------------------------

TEST_F(NavigationToolsTest, GoToCentresTheViewOnTheTypedPointInEitherFormatAndKeepsTheText)
{
    TDlgGotoGeoPoint dialog;
    dialog.Execute(Earth());
    ASSERT_TRUE(dialog.isVisible());
    Earth().Projection().SetAltitude(5000);
    // Each case picks a format (index 0 is DDMMSS, 1 is DDMM), types keys into both masked fields,
    // presses Go To and checks the centring and the fields' text. Hemisphere letters may be typed
    // in either case, and the fields show them in upper case.
    const struct {
        int Format;
        const char *LongKeys, *LatKeys;  // digits and hemisphere as typed into the masked fields
        const char *LongText, *LatText;  // what the fields then hold
        int32_t Long, Lat;
    } cases[] = {
        {0, "023433000e", "37581200n", "023°43’30’’,00 E", "37°58’12’’,00 N", 23 * DEG + 43 * MIN + 30 * SEC,
         37 * DEG + 58 * MIN + 12 * SEC},
        {0, "074003003W", "40420000N", "074°00’30’’,03 W", "40°42’00’’,00 N", -(74 * DEG + 30 * SEC + 3 * 250),
         40 * DEG + 42 * MIN},
        {1, "1511200E", "335200S", "151°12’,00 E", "33°52’,00 S", 151 * DEG + 12 * MIN, -(33 * DEG + 52 * MIN)},
        {1, "0030500w", "510305n", "003°05’,00 W", "51°03’,05 N", -(3 * DEG + 5 * MIN), 51 * DEG + 3 * MIN + 5 * 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.LongText);
        dialog.FormatBox->setCurrentIndex(c.Format);
        for (const auto& [edit, keys] : {std::pair{dialog.LongEdit, c.LongKeys}, {dialog.LatEdit, c.LatKeys}}) {
            // Clearing the field and moving the cursor to 0 makes keyClicks fill the mask from its
            // first position.
            edit->clear();
            edit->setCursorPosition(0);
            QTest::keyClicks(edit, keys);
        }
        QTest::mouseClick(dialog.GoToButton, Qt::LeftButton);
        ExpectCentred(Earth(), c.Long, c.Lat);
        EXPECT_EQ(dialog.LongEdit->text(), QString::fromUtf8(c.LongText));
        EXPECT_EQ(dialog.LatEdit->text(), QString::fromUtf8(c.LatText));
        // The centre labels show the new centre, to the pixel.
        const TUnitsformat format = dialog.Format();
        // One pixel in earth units is the reciprocal of the scale factor, rounded up. The centre
        // labels may be off by that much plus 250.
        const int32_t pixel = int32_t(std::ceil(1 / Earth().Projection().ScaleFactor()));
        EXPECT_NEAR(StrToLL(dialog.CenterLongValue->text().toStdString(), DefaultLongFormat(format)), c.Long, pixel + 250);
        EXPECT_NEAR(StrToLL(dialog.CenterLatValue->text().toStdString(), DefaultLatFormat(format)), c.Lat, pixel + 250);
    }
}

TEST_F(NavigationToolsTest, ChoosingAFormatRefillsTheFieldsWithTheCentreInThatFormat)
{
    TDlgGotoGeoPoint dialog;
    // A new dialog starts in the DDMMSS format.
    EXPECT_EQ(dialog.FormatBox->currentText(), "DDMMSS");
    Earth().Projection().SetAltitude(5000);
    Earth().CenterOn(-(5 * DEG + 30 * MIN), 7 * DEG);
    dialog.Execute(Earth());
    TPointLL centre;
    // The expected text comes from the ground under the actual centre pixel, not from the
    // requested point, since centring may land a pixel away.
    ASSERT_TRUE(Earth().Projection().XYToLL(Earth().ClientWidth() / 2, Earth().ClientHeight() / 2, centre));
    for (const TUnitsformat format : {TUnitsformat::UF_DDMMSS, TUnitsformat::UF_DDMM}) {
        // The format values double as combo indexes. Choosing one resets both masks and writes the
        // centre into the fields and labels in that format.
        dialog.FormatBox->setCurrentIndex(int(format));
        const QString longText = QString::fromStdString(LLToStr(centre.Long, DefaultLongFormat(format)));
        EXPECT_EQ(dialog.LongEdit->inputMask(), QtInputMask(LongEditMask(format)));
        EXPECT_EQ(dialog.LatEdit->inputMask(), QtInputMask(LatEditMask(format)));
        EXPECT_EQ(dialog.CenterLongValue->text(), longText);
        EXPECT_EQ(dialog.LongEdit->text(), longText);  // a one-digit degree fits the three-digit field
        EXPECT_EQ(dialog.LatEdit->text(), QString::fromStdString(LLToStr(centre.Lat, DefaultLatFormat(format))));
    }
    // Refresh copies the centre over whatever was typed.
    dialog.LongEdit->clear();
    // The second action of the dialog's toolbar is Refresh.
    dialog.findChild<QToolBar*>()->actions().at(1)->trigger();
    EXPECT_EQ(dialog.LongEdit->text(), dialog.CenterLongValue->text());
}

TEST(GotoGeoPoint, TheCentreLabelsRoundHalvesToEven)
{
    TEarth5 view;
    view.SetScrollBars(ssNone);
    // With no scroll bars, the client is the full 544 by 521. Half of 521 is 260.5, which the
    // label rounds to the even 260. Half of 544 is exactly 272.
    view.resize(544, 521);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    TDlgGotoGeoPoint dialog;
    dialog.Execute(view);
    EXPECT_EQ(dialog.CenterXValue->text(), "272 of 544 Pixels");
    EXPECT_EQ(dialog.CenterYValue->text(), "260 of 521 Pixels");
}

// --- Find Object by Title --------------------------------------------------------------------------

TEST_F(NavigationToolsTest, FindStepsThroughEqualTitlesInLayerOrderThenSaysThereIsNoOther)
{
    TDlgFindObjectByTitle dialog;
    // With no layers, opening the dialog only shows a message and leaves the dialog hidden.
    Layers().Clear();
    dialog.Execute(Earth());
    EXPECT_EQ(messages, std::vector<QString>{"Please Load a Layer First..."});
    EXPECT_FALSE(dialog.isVisible());
    messages.clear();

    TEarthLayer& first = *Layers().NewLayer();
    TEarthLayer& second = *Layers().NewLayer();
    TEarthLayer& third = *Layers().NewLayer();
    // Matching ignores letter case, so "athens" finds the two "Athens" and the "ATHENS" in layer
    // order, skipping Sparta and Thebes.
    TGeoDataObject* athens1 = Place(first, "Athens", 23, 37);
    Place(first, "Sparta", 22, 37);
    TGeoDataObject* athens2 = Place(first, "ATHENS", -84, 33);
    Place(second, "Thebes", 32, 25);
    TGeoDataObject* athens3 = Place(third, "Athens", -82, 39);
    Earth().Projection().SetAltitude(20000);

    dialog.Execute(Earth());
    ASSERT_TRUE(dialog.isVisible());
    QTest::mouseClick(dialog.FindButton, Qt::LeftButton);  // nothing typed: nothing happens
    EXPECT_EQ(Layers().SelectedObject(), nullptr);
    EXPECT_TRUE(messages.empty());

    dialog.TitleEdit->setText("athens");
    // Each click selects the next match, marks it selected and centres the view on its square.
    for (TGeoDataObject* expected : {athens1, athens2, athens3}) {
        QTest::mouseClick(dialog.FindButton, Qt::LeftButton);
        ASSERT_EQ(Layers().SelectedObject(), expected) << expected->Title();
        EXPECT_TRUE(expected->Selected());
        ExpectCentredOn(expected);
    }
    const QString none = "No Other Object with Title \"athens\" Found...";
    // Past the last match, a message is shown and the last match stays selected. A further click
    // only repeats the message, so the search does not wrap.
    QTest::mouseClick(dialog.FindButton, Qt::LeftButton);
    EXPECT_EQ(messages, std::vector<QString>{none});
    EXPECT_EQ(Layers().SelectedObject(), athens3);
    QTest::mouseClick(dialog.FindButton, Qt::LeftButton);
    EXPECT_EQ(messages, (std::vector<QString>{none, none}));

    // Opening the dialog again starts from the first layer.
    dialog.Execute(Earth());
    // This first click after reopening selects the first match with no new message, so the count
    // stays at two.
    QTest::mouseClick(dialog.FindButton, Qt::LeftButton);
    EXPECT_EQ(Layers().SelectedObject(), athens1);
    EXPECT_EQ(messages.size(), 2u);
}

// --- OverView Window -------------------------------------------------------------------------------

class OverViewTest : public NavigationToolsTest {
protected:
    // The constructor chains onto the Earth view's OnRender handler so the overview updates after
    // each main render while it is visible. It then opens the overview and gives focus back to the
    // Earth window before waiting for both views to settle.
    OverViewTest()
    {
        // As the main window's RefreshOverView does after every render of the main view.
        TEarthNotifyEvent earthRender = Earth().OnRender;
        // The earlier handler is captured by value and called first, so whatever it did keeps
        // happening.
        Earth().OnRender = [this, earthRender](TEarth5* Sender) {
            if (earthRender) earthRender(Sender);
            if (overview.isVisible()) overview.UpdateView();
        };
        overview.Execute(Earth());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&overview));
        // Back to the Earth window, as the user is when working with the main view.
        EarthWin->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(EarthWin));
        Settle();
    }
    // Until both views have rendered what their changes asked for (each render may ask the other for one).
    void Settle()
    {
        // qWaitFor polls until neither view still needs a render, up to its default timeout.
        // Events are then processed once more.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Earth().RenderNeeded() && !overview.MEarth->RenderNeeded(); }));
        QCoreApplication::processEvents();
    }
    static TEarthProjection& Main() { return Earth().Projection(); }
    TEarthProjection& Small() { return overview.MEarth->Projection(); }
    void ExpectSameCentre(TEarthProjection& A, TEarthProjection& B, double Tolerance = 1)
    {
        EXPECT_NEAR(double(A.CenterLatitude()), double(B.CenterLatitude()), Tolerance);
        EXPECT_NEAR(double(A.CenterLongitude()), double(B.CenterLongitude()), Tolerance);
    }
    // Points of the main view show inside the frame, where the frame's scale puts them.
    void ExpectFrameMatchesMainView()
    {
        const TDlgEarthOverView::TFrame frame = overview.MainViewFrame();
        // k is the ratio of the two scale factors, that is, how many small-view pixels one
        // main-view pixel spans. Main pixel (x,y) should show at the frame's top-left plus
        // (x,y)*k, within two pixels.
        const Extended k = Small().ScaleFactor() / Main().ScaleFactor();
        const int32_t w = Earth().ClientWidth(), h = Earth().ClientHeight();
        for (const QPoint& at : {QPoint(w / 2, h / 2), QPoint(w / 4, h / 3), QPoint(3 * w / 4, 2 * h / 3)}) {
            TPointLL ground;
            // Sample pixels that show no Earth in the main view are skipped.
            if (!Main().XYToLL(at.x(), at.y(), ground)) continue;
            const QPoint shown = PixelOf(*overview.MEarth, ground.Long, ground.Lat);
            EXPECT_NEAR(shown.x(), frame.Rect.Left + at.x() * k, 2) << at.x() << "," << at.y();
            EXPECT_NEAR(shown.y(), frame.Rect.Top + at.y() * k, 2) << at.x() << "," << at.y();
        }
    }
    QImage Shown() { return overview.MEarth->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Red picks out strongly red pixels, the colour the frame checks look for.
    static bool Red(QRgb Pixel) { return qRed(Pixel) > 200 && qGreen(Pixel) < 60 && qBlue(Pixel) < 60; }

    TDlgEarthOverView overview;
};

TEST_F(OverViewTest, TheFrameFollowsTheMainViewAsItTurnsAndZooms)
{
    EXPECT_EQ(overview.windowTitle(), "OverView Window");
    EXPECT_TRUE(overview.windowFlags() & Qt::WindowStaysOnTopHint);
    // The views run from altitude 0 up to a close one at 2000. Only the close one is expected to
    // give a small frame.
    const struct {
        int32_t Long, Lat, Altitude;
        bool Small;
    } views[] = {
        {0, 0, 0, false},
        {23 * DEG, 38 * DEG, 400000, false},
        {-74 * DEG, 40 * DEG, 150000, false},
        {139 * DEG, 35 * DEG, 2000, true},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.Altitude);
        Main().SetAltitude(v.Altitude);
        Earth().CenterOn(v.Long, v.Lat);
        Settle();
        ExpectSameCentre(Main(), Small());
        ExpectFrameMatchesMainView();
        const TDlgEarthOverView::TFrame frame = overview.MainViewFrame();
        EXPECT_EQ(frame.Small(), v.Small);
        // The frame is drawn, and a tiny one has lines out to the edges of the small globe.
        const QImage shown = Shown();
        // The frame's corner is checked for red only for a full frame whose corner lies inside the
        // picture.
        if (!frame.Small() && shown.rect().contains(frame.Rect.Left, frame.Rect.Top)) {
            EXPECT_TRUE(Red(shown.pixel(frame.Rect.Left, frame.Rect.Top)));
        }
        // For a small frame, lines run out to the edges. The pixel at x 1 on the frame's middle
        // row and the pixel near the bottom on its middle column are red only in that case.
        const int midY = int(std::lround(frame.Rect.Top + frame.Height / 2));
        const int midX = int(std::lround(frame.Rect.Left + frame.Width / 2));
        EXPECT_EQ(Red(shown.pixel(1, midY)), v.Small);
        EXPECT_EQ(Red(shown.pixel(midX, shown.height() - 2)), v.Small);
    }
}

TEST_F(OverViewTest, AMainViewWhoseCentreShowsNoEarthLeavesTheSmallGlobeWhereItWas)
{
    Main().SetAltitude(0);
    Earth().CenterOn(30 * DEG, 10 * DEG);
    Settle();
    const double lat = double(Small().CenterLatitude()), lon = double(Small().CenterLongitude());
    // Half a view to the right: the fitted globe's edge passes the centre.
    Earth().ScrollBy(int32_t(std::lround(Earth().ClientWidth() / 2 / double(Main().ScaleFactor()))), 0);
    Settle();
    ASSERT_EQ(Main().CenterLongitude(), 2147483647.0L);
    EXPECT_NEAR(double(Small().CenterLatitude()), lat, 1);
    EXPECT_NEAR(double(Small().CenterLongitude()), lon, 1);
}

TEST_F(OverViewTest, DraggingTheSmallGlobeTurnsTheMainViewAndZoomingTheMainViewTurnsItBack)
{
    Main().SetAltitude(300000);
    Earth().CenterOn(10 * DEG, 45 * DEG);
    Settle();
    // The overview is activated so that the small globe takes the drag.
    overview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&overview));
    const double before = double(Main().CenterLongitude());

    TEarth5& small = *overview.MEarth;
    const QPoint from(small.ClientWidth() / 2, small.ClientHeight() / 2), to = from + QPoint(-40, 0);
    QTest::mousePress(&small, Qt::LeftButton, Qt::NoModifier, from);
    // The move is built by hand with the left button held, because QTest's mouseMove carries no
    // buttons.
    QMouseEvent drag(QEvent::MouseMove, QPointF(to), small.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&small, &drag);
    QTest::mouseRelease(&small, Qt::LeftButton, Qt::NoModifier, to);
    Settle();
    EXPECT_GT(double(Main().CenterLongitude()) - before, 10);  // dragged west: the globe turns east
    ExpectSameCentre(Main(), Small());

    // While the small globe has the focus it keeps its own centre.
    const double kept = double(Small().CenterLongitude());
    Earth().CenterOn(-100 * DEG, 30 * DEG);
    Settle();
    EXPECT_NEAR(double(Small().CenterLongitude()), kept, 1);

    // Giving focus back to the Earth window does not by itself recentre the small globe.
    EarthWin->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(EarthWin));
    EXPECT_NEAR(double(Small().CenterLongitude()), kept, 1);  // only a render of the main view brings it back
    // Changing the main altitude makes the main view render, which brings the small globe back to
    // the main centre at -100 degrees.
    Main().SetAltitude(200000);
    Settle();
    ExpectSameCentre(Main(), Small());
    EXPECT_NEAR(double(Small().CenterLongitude()), -100, 1);
}

}  // namespace
