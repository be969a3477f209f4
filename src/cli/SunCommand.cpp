/*
 * Implements tuvo sun. It reads one LON,LAT point and an optional --date, then prints the sun's
 * and the moon's rise, transit and set for that UTC day, followed by the moon's illuminated
 * fraction. The date defaults to today in UTC. The events come back as seconds after the day's UTC
 * midnight, which EventText rounds to the minute and formats.
 */
#include "cli/SunCommand.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>

#include "app/RiseTransitSet.h"
#include "cli/PointArgument.h"
#include "cli/ProjectionOptions.h"

namespace {

const char* const Usage =
    "usage: tuvo sun LON,LAT [--date YYYY-MM-DD]\n"
    "Prints, for the place (degrees, negative to the west and south) and the UTC calendar day of the date\n"
    "(today unless said otherwise; years 1000 to 3000), the sun's and the moon's rise, transit and set in UTC,\n"
    "to the minute, and the moon's illuminated fraction at noon UTC, one name and value a line:\n"
    "sun_rise, sun_transit, sun_set, moon_rise, moon_transit, moon_set, moon_fraction. A body that does not\n"
    "rise, cross the meridian or set that day has \"none\".\n";

QDate ParseDate(const std::string& Text)
{
    // The pattern demands exactly four, two and two digits. An impossible day such as 2023-02-30
    // passes the pattern but makes an invalid QDate and fails below.
    static const QRegularExpression Pattern("^(\\d{4})-(\\d{2})-(\\d{2})$");
    const QRegularExpressionMatch match = Pattern.match(QString::fromStdString(Text));
    const QDate date = match.hasMatch()
                           ? QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
                           : QDate();
    if (!date.isValid()) throw TUsageError("invalid date " + Text + ": expected YYYY-MM-DD");
    // The series behind the positions hold for some thousands of years around 2000.
    if (date.year() < 1000 || date.year() > 3000) throw TUsageError("date " + Text + " out of range: years 1000 to 3000");
    return date;
}

// To the nearest minute, which may be the next day's 00:00.
std::string EventText(const QDate& Day, const TSkyEvent& Event)
{
    // Every kind but At prints "none".
    if (Event.Kind != TSkyEventKind::At) return "none";
    const QDateTime midnight(Day, QTime(0, 0), QTimeZone::utc());
    // Seconds / 60 is rounded to whole minutes: 86 370 s is 1439.5 minutes, which rounds to 1440
    // and prints the next day's 00:00.
    const QDateTime at = midnight.addSecs(static_cast<qint64>(std::lround(Event.Seconds / 60)) * 60);
    return at.toString("yyyy-MM-ddTHH:mmZ").toStdString();
}

}  // namespace

int RunSunCommand(const std::vector<std::string>& Args, std::istream&, std::ostream& Out, std::ostream& Err)
{
    try {
        std::optional<TPointLL> point;
        // Today in UTC, taken once at the start; --date replaces it, and a second --date overrides
        // the first.
        QDate date = QDateTime::currentDateTimeUtc().date();
        for (size_t i = 0; i < Args.size(); ++i) {
            const std::string& arg = Args[i];
            if (arg == "--help") {
                Out << Usage;
                return 0;
            }
            if (arg == "--date") {
                if (i + 1 >= Args.size()) throw TUsageError("option --date needs a value");
                date = ParseDate(Args[++i]);
            } else if (IsOptionArgument(arg)) {
                throw TUsageError("unknown option " + arg);
            } else if (point) {
                // A second non-option argument is an error rather than a replacement for the first
                // point.
                throw TUsageError("expected one point, LON,LAT");
            } else {
                point = ParsePointArgument(arg);
            }
        }
        if (!point) throw TUsageError("expected a point, LON,LAT");
        const TCalendarDay day{date.year(), date.month(), date.day()};
        // RiseTransitSet takes degrees, so the point's Earth units are turned back into degrees.
        const double lon = EarthUnitsToDegrees(point->Long), lat = EarthUnitsToDegrees(point->Lat);
        // The sun comes first, then the moon, each giving its rise, transit and set lines, so the
        // output order is fixed.
        for (const auto& [body, name] : {std::pair{TSkyBody::Sun, "sun"}, {TSkyBody::Moon, "moon"}}) {
            const TRiseTransitSet events = RiseTransitSet(body, day, lon, lat);
            Out << name << "_rise " << EventText(date, events.Rise) << '\n';
            Out << name << "_transit " << EventText(date, events.Transit) << '\n';
            Out << name << "_set " << EventText(date, events.Set) << '\n';
        }
        char fraction[32];
        // MoonPhase is given only the day, not the place, and its fraction is printed to three
        // decimals.
        std::snprintf(fraction, sizeof fraction, "moon_fraction %.3f\n", MoonPhase(day).IlluminatedFraction);
        Out << fraction;
        return 0;
    } catch (const std::exception& e) {
        Err << "tuvo sun: " << e.what() << '\n';
        return 2;
    }
}
