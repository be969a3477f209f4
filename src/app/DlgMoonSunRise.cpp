/*
 * Implements the moon and sun measuring tool. Each reported map point appends a block to the
 * report with the sun's and moon's rise, transit and set for the date in the picker, and the moon
 * picture follows that date. ReportPoint keeps the last point, so whenever the calendar popup
 * hides, the event filter appends a block for the same point with the date now in the picker.
 * Execute resets the date to today's UTC date and starts a report with a fresh heading.
 * RiseTransitSet gives each event as seconds of the UTC day, and EventText turns it into text.
 */
#include "app/DlgMoonSunRise.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

#include "app/MeasuringText.h"
#include "app/MoonPicture.h"
#include "app/RiseTransitSet.h"

namespace {

const QString HeadingWords = "Moon and Sun Action";

TCalendarDay CalendarDay(const QDate& Date) { return {Date.year(), Date.month(), Date.day()}; }

QString EventText(const TSkyEvent& Event)
{
    switch (Event.Kind) {
    case TSkyEventKind::At: {
        // QTime::addSecs wraps at midnight, so a rounded value of 86400 is capped to show 23:59:59
        // instead of 00:00:00; for example 86399.6 rounds to 86400 and is capped to 86399.
        const int seconds = std::min(static_cast<int>(std::lround(Event.Seconds)), 86399);
        return QTime(0, 0).addSecs(seconds).toString("HH:mm:ss") + "  UTC";
    }
    case TSkyEventKind::AlwaysAbove: return "always above the horizon";
    case TSkyEventKind::AlwaysBelow: return "always below the horizon";
    // NotThisDay leaves the switch and reads "none this day".
    case TSkyEventKind::NotThisDay: break;
    }
    return "none this day";
}

QLineEdit* PointField(QWidget* Parent)
{
    // The field stays read-only and disabled; it shows "No Map Point" until the first ReportPoint.
    auto* field = new QLineEdit("No Map Point", Parent);
    field->setReadOnly(true);
    field->setEnabled(false);
    return field;
}

}  // namespace

TDlgMoonSunRise::TDlgMoonSunRise(QWidget* Parent)
    : TMeasuringTool("Moon and Sun Tool", "Moon and Sun from TuvoCAD", Parent), FLong(PointField(this)),
      FLat(PointField(this)), FDate(new QDateEdit(this)), FMoon(new TMoonPicture(this))
{
    setObjectName("DlgMoonSunRise");
    setProperty("HelpContext", 30090);
    FDate->setCalendarPopup(true);
    // This is the UTC date, which can differ from the local date near midnight.
    FDate->setDate(QDateTime::currentDateTimeUtc().date());
    // A new day picked from the calendar adds a block for the same point.
    FDate->calendarWidget()->window()->installEventFilter(this);

    auto* fields = new QGridLayout;
    fields->setContentsMargins(2, 2, 2, 2);
    fields->addWidget(new QLabel("Lon :", this), 0, 0);
    fields->addWidget(FLong, 0, 1);
    fields->addWidget(new QLabel("Lat :", this), 1, 0);
    fields->addWidget(FLat, 1, 1);
    fields->addWidget(new QLabel("Date :", this), 2, 0);
    fields->addWidget(FDate, 2, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addWidget(FMoon, 0, Qt::AlignCenter);
    Layout().insertLayout(1, top);

    Report().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Report().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The picture starts on the same day as the picker.
    FMoon->SetDay(CalendarDay(FDate->date()));
    resize(219, 266);
}

QString TDlgMoonSunRise::LongField() const { return FLong->text(); }
QString TDlgMoonSunRise::LatField() const { return FLat->text(); }

void TDlgMoonSunRise::Execute(TEarth5& Earth)
{
    ShowBeside(Earth);
    FDate->setDate(QDateTime::currentDateTimeUtc().date());
    FMoon->SetDay(CalendarDay(FDate->date()));
    ClearAll();
    AddLine(ReportHeading(HeadingWords));
}

void TDlgMoonSunRise::ReportPoint(const TPointLL& Point)
{
    FPoint = Point;
    FHasPoint = true;
    const QString lon = LongText(Point.Long), lat = LatText(Point.Lat);
    FLong->setText(lon);
    FLat->setText(lat);
    const QDate date = FDate->date();
    const TCalendarDay day = CalendarDay(date);
    FMoon->SetDay(day);

    // RiseTransitSet takes degrees, so the point's earth units are converted first.
    const double lonDegrees = EarthUnitsToDegrees(Point.Long), latDegrees = EarthUnitsToDegrees(Point.Lat);
    const TRiseTransitSet sun = RiseTransitSet(TSkyBody::Sun, day, lonDegrees, latDegrees);
    const TRiseTransitSet moon = RiseTransitSet(TSkyBody::Moon, day, lonDegrees, latDegrees);
    // An empty line separates each block from the one before it.
    AddLine({});
    AddLine("At Point (" + lon + " " + lat + ")");
    // The date is shown in the user's locale short format.
    AddLine("At Date  : " + QLocale().toString(date, QLocale::ShortFormat));
    AddLine("Sun Rise :" + EventText(sun.Rise));
    AddLine("Sun Top  :" + EventText(sun.Transit));
    AddLine("Sun Set  :" + EventText(sun.Set));
    AddLine("Moon Rise :" + EventText(moon.Rise));
    AddLine("Moon Top  :" + EventText(moon.Transit));
    AddLine("Moon Set  :" + EventText(moon.Set));
}

bool TDlgMoonSunRise::eventFilter(QObject* Watched, QEvent* Event)
{
    // The filter is installed only on the calendar popup window. Before any point has been
    // reported it does nothing, and it never consumes the event: the base class still sees it.
    if (Event->type() == QEvent::Hide && FHasPoint) ReportPoint(FPoint);
    return TMeasuringTool::eventFilter(Watched, Event);
}
