// The distance tool and the moon and sun tool: their reports, the shared place they open at, copying and
// printing, and the moon's picture.
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDateEdit>
#include <QProcess>

#include "ProgramFixture.h"
#include "app/DlgDistance.h"
#include "app/DlgMoonSunRise.h"
#include "app/MoonPicture.h"

namespace {

// The fixture holds one distance tool and one moon and sun tool. Lines splits a tool's report into
// its lines.
class MeasuringToolsTest : public ProgramFixture {
protected:
    static QStringList Lines(const TMeasuringTool& Tool) { return Tool.ReportText().split('\n'); }
    // Seconds after midnight of "Sun Rise :06:30:28  UTC".
    static int Seconds(const QString& Line)
    {
        // section(':', 1) keeps everything after the first colon, and the first eight characters
        // of that are the HH:mm:ss time. "Sun Rise :06:30:28  UTC" gives "06:30:28", which is
        // 23428 seconds.
        const QString time = Line.section(':', 1).left(8);
        return QTime::fromString(time, "HH:mm:ss").msecsSinceStartOfDay() / 1000;
    }
    TDlgDistance distance;
    TDlgMoonSunRise moonSun;
};

TEST_F(MeasuringToolsTest, TheDistanceToolAgreesWithTuvoMeasure)
{
    // When the tool opens, its report holds only the heading line.
    distance.Execute(Earth());
    EXPECT_EQ(distance.ReportText(), "           \"Distance Heading Action\"");
    struct TCase {
        double Lon0, Lat0, Lon1, Lat1;
    };
    // Due east once read -90: the heading is the bearing clockwise from north.
    for (const TCase& c : {TCase{0, 51.5, -74, 40.7}, {0, 0, 10, 0}, {0, 0, -10, 0}, {-58.4, -34.6, 151.2, -33.9}, {12, 45, 12, 45}}) {
        const QString from = QString("%1,%2").arg(c.Lon0).arg(c.Lat0), to = QString("%1,%2").arg(c.Lon1).arg(c.Lat1);
        SCOPED_TRACE((from + " " + to).toStdString());
        QProcess measure;
        // The command-line tool prints the heading and the distance separated by one space. Its
        // distance is compared with the tool's nautical miles times 1852, so it is read as metres.
        measure.start(TUVO_CLI, {"measure", from, to});
        ASSERT_TRUE(measure.waitForFinished());
        const QStringList answer = QString(measure.readAllStandardOutput()).split(' ');
        ASSERT_EQ(answer.size(), 2);

        // DegreesToPointLL takes latitude first, while the command-line argument was
        // longitude,latitude.
        distance.ShowDistance(DegreesToPointLL(c.Lat0, c.Lon0), DegreesToPointLL(c.Lat1, c.Lon1));
        EXPECT_NEAR(double(distance.Heading()), answer[0].toDouble(), 1e-6);
        EXPECT_NEAR(double(distance.Distance()) * 1852, answer[1].toDouble(), 1e-3);
        const QStringList lines = Lines(distance);
        ASSERT_GE(lines.size(), 5);
        // Each measurement adds a five-line block: a blank line, the From and To lines, then
        // heading and distance written with 15 significant digits.
        EXPECT_EQ(lines[lines.size() - 5], "");
        EXPECT_EQ(lines[lines.size() - 2], "Heading : " + QString::number(double(distance.Heading()), 'g', 15) + " Degrees");
        EXPECT_EQ(lines.last(), "Distance: " + QString::number(double(distance.Distance()), 'g', 15) + " NM");
    }
    // The report still ends with the last case, a point measured to itself, so the distance is 0.
    EXPECT_EQ(Lines(distance).last(), "Distance: 0 NM");
    // Southern and western points carry their letters.
    const QStringList lines = Lines(distance);
    EXPECT_TRUE(lines[lines.size() - 9].startsWith("From (58.")) << lines[lines.size() - 9].toStdString();
    EXPECT_TRUE(lines[lines.size() - 9].contains("W ") && lines[lines.size() - 9].endsWith("S )"));
    EXPECT_TRUE(lines[lines.size() - 8].startsWith("To   (151.") && lines[lines.size() - 8].contains("E "));

    // ClearAll drops every block and leaves only the heading line.
    distance.ClearAll();
    EXPECT_EQ(distance.ReportText(), "           \"Distance Heading Action\"");
}

TEST_F(MeasuringToolsTest, TheMoonAndSunToolReportsThePointForTheChosenDay)
{
    // The date picker starts on today's UTC date, and no point is shown yet.
    moonSun.Execute(Earth());
    EXPECT_EQ(moonSun.DatePicker().date(), QDateTime::currentDateTimeUtc().date());
    EXPECT_EQ(moonSun.LongField(), "No Map Point");
    EXPECT_EQ(moonSun.ReportText(), "           \"Moon and Sun Action\"");

    // London on a day without a moonrise, against the table made with python3-ephem.
    moonSun.DatePicker().setDate(QDate(2026, 3, 8));
    moonSun.ReportPoint(DegreesToPointLL(51.5074, -0.1278));
    EXPECT_TRUE(moonSun.LongField().endsWith("W ")) << moonSun.LongField().toStdString();
    EXPECT_TRUE(moonSun.LatField().startsWith("51.30.") && moonSun.LatField().endsWith("N "));
    QStringList lines = Lines(moonSun);
    // The ten lines are the heading, a blank line, the point, the date and six events.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "At Point (" + moonSun.LongField() + " " + moonSun.LatField() + ")");
    EXPECT_EQ(lines[3], "At Date  : " + QLocale().toString(QDate(2026, 3, 8), QLocale::ShortFormat));
    const std::pair<const char*, int> expected[] = {{"Sun Rise :", 6 * 3600 + 30 * 60 + 28},
                                                    {"Sun Top  :", 12 * 3600 + 11 * 60 + 14},
                                                    {"Sun Set  :", 17 * 3600 + 52 * 60 + 56},
                                                    {"Moon Rise :", -1},
                                                    {"Moon Top  :", 3 * 3600 + 28 * 60 + 55},
                                                    {"Moon Set  :", 7 * 3600 + 42 * 60 + 46}};
    for (int i = 0; i < 6; ++i) {
        const QString& line = lines[4 + i];
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(line.startsWith(expected[i].first));
        if (expected[i].second < 0) {
            EXPECT_EQ(line, QString(expected[i].first) + "none this day");
        } else {
            EXPECT_TRUE(line.endsWith(":00  UTC") || line.endsWith("  UTC"));
            EXPECT_NEAR(Seconds(line), expected[i].second, 120);
        }
    }

    // Closing the calendar on another day adds a block for the same point: the midnight sun at Tromso.
    moonSun.ReportPoint(DegreesToPointLL(69.6492, 18.9553));
    moonSun.DatePicker().setDate(QDate(2026, 6, 21));
    QWidget* calendar = moonSun.DatePicker().calendarWidget()->window();
    calendar->show();
    calendar->hide();
    lines = Lines(moonSun);
    ASSERT_EQ(lines.size(), 28);
    EXPECT_EQ(lines[20], lines[11]);
    EXPECT_EQ(lines[21], "At Date  : " + QLocale().toString(QDate(2026, 6, 21), QLocale::ShortFormat));
    EXPECT_EQ(lines[22], "Sun Rise :always above the horizon");
    EXPECT_EQ(lines[24], "Sun Set  :always above the horizon");
    EXPECT_NEAR(Seconds(lines[23]), 10 * 3600 + 45 * 60 + 59, 120);

    // The polar night.
    moonSun.DatePicker().setDate(QDate(2026, 12, 21));
    moonSun.ReportPoint(DegreesToPointLL(69.6492, 18.9553));
    EXPECT_EQ(Lines(moonSun)[31], "Sun Rise :always below the horizon");
    EXPECT_EQ(Lines(moonSun)[34], "Moon Rise :always above the horizon");
}

TEST_F(MeasuringToolsTest, BothToolsOpenWhereTheOtherWasLastClosed)
{
    distance.Execute(Earth());
    // The first tool opens at offset (6,44) inside the Earth window, mapped to screen coordinates.
    // After it is moved and hidden, the other tool opens at the place it was left.
    EXPECT_EQ(distance.pos(), Earth().window()->pos() + Earth().mapTo(Earth().window(), QPoint(6, 44)));
    distance.move(300, 200);
    distance.hide();
    moonSun.Execute(Earth());
    EXPECT_EQ(moonSun.pos(), QPoint(300, 200));
}

TEST_F(MeasuringToolsTest, TheReportCopiesAndPrintsWhole)
{
    distance.Execute(Earth());
    distance.ShowDistance(DegreesToPointLL(0, 0), DegreesToPointLL(1, 1));
    distance.CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), distance.ReportText());

    const QString pdf = dir.filePath("distance.pdf");
    // Print writes the PDF to the answered file name.
    Answer({pdf});
    distance.Print();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The document's title as Qt writes it: UTF-16 big-endian after a byte-order mark.
    QByteArray title("/Title (\xFE\xFF");
    // Each ASCII character of the title becomes a zero byte followed by that character.
    for (const char c : QByteArray("Distance from TuvoCAD")) title += QByteArray(1, '\0') + c;
    EXPECT_TRUE(bytes.contains(title + ")"));
}

TEST(MoonPictureTest, TheLitSideFollowsThePhaseAndTheLandingSiteIsMarked)
{
    // A pixel on row 32 counts as lit when its red and blue are both high. In a 64-pixel picture,
    // x 60 lies near the right limb and x 4 near the left.
    const auto lit = [](const QImage& Picture, int X) { return qRed(Picture.pixel(X, 32)) > 150 && qBlue(Picture.pixel(X, 32)) > 100; };
    // With the same first value, the waxing picture is expected to be lit on the right and the
    // waning one on the left.
    const QImage waxing = DrawMoonPhase({0.25, true}, 64), waning = DrawMoonPhase({0.25, false}, 64);
    EXPECT_TRUE(lit(waxing, 60));
    EXPECT_FALSE(lit(waxing, 4));
    EXPECT_TRUE(lit(waning, 4));
    EXPECT_FALSE(lit(waning, 60));
    // The value 1 is expected to be lit at both edges, and the value 0 is expected to be dark on
    // both sides of the centre.
    const QImage full = DrawMoonPhase({1, true}, 64), fresh = DrawMoonPhase({0, true}, 64);
    EXPECT_TRUE(lit(full, 4) && lit(full, 60));
    EXPECT_FALSE(lit(fresh, 20) || lit(fresh, 44));
    // Right of the centre, on the equator: Tranquility Base.
    const QRgb site = fresh.pixel(32 + 12 + 3, 31);
    EXPECT_GT(qRed(site), 2 * qGreen(site)) << std::hex << site;
    EXPECT_EQ(qRed(full.pixel(0, 0)), 0);
}

}  // namespace
