#include "app/RiseTransitSet.h"

#include <libnova/dynamical_time.h>
#include <libnova/julian_day.h>
#include <libnova/lunar.h>
#include <libnova/precession.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double SECONDS_PER_DAY = 86400;
// Samples a day apart by this; a body that rises and sets again within it (a grazing moon near the pole)
// can be missed, as the sampled day of any table would miss it.
constexpr double SAMPLE_SECONDS = 300;
constexpr int SAMPLES = static_cast<int>(SECONDS_PER_DAY / SAMPLE_SECONDS);
constexpr double RADIANS = std::numbers::pi / 180;

double Horizon(TSkyBody Body) { return Body == TSkyBody::Sun ? -0.8333 : 0.125; }

double JulianDay(const TCalendarDay& Day)
{
    ln_date date{Day.Year, Day.Month, Day.Day, 0, 0, 0.0};
    return ln_get_julian_day(&date);
}

// The body's place in the sky of one observer at one moment.
struct TSkyPlace {
    double Altitude;   // above the body's own horizon, degrees
    double HourAngle;  // -180..180 degrees, west positive
};

// A libnova position costs up to a millisecond, and a day's search asks for hundreds: positions are taken
// every two hours from two hours before the day to two hours after it and interpolated (cubic, far below
// an arc second off for the moon), while the earth's turning is computed at each moment.
constexpr double NODE_SECONDS = 7200;
constexpr int NODES = static_cast<int>(SECONDS_PER_DAY / NODE_SECONDS) + 3;
// The moon's series cut where its terms fall below this (about an arc second off, at a hundredth of the cost).
constexpr double MOON_PRECISION = 1e-6;

class TObserverSky {
public:
    TObserverSky(TSkyBody Body, double StartJD, double LongDegrees, double LatDegrees)
        : FHorizon(Horizon(Body)), FStart(StartJD), FLong(LongDegrees), FSinLat(std::sin(LatDegrees * RADIANS)),
          FCosLat(std::cos(LatDegrees * RADIANS))
    {
        for (int i = 0; i < NODES; ++i) {
            // libnova's positions are for J2000 and its series run on dynamical time.
            const double jde = ln_get_jde(StartJD + (i - 1) * NODE_SECONDS / SECONDS_PER_DAY);
            ln_equ_posn j2000{}, ofDate{};
            if (Body == TSkyBody::Sun)
                ln_get_solar_equ_coords(jde, &j2000);
            else
                ln_get_lunar_equ_coords_prec(jde, &j2000, MOON_PRECISION);
            ln_get_equ_prec(&j2000, jde, &ofDate);
            // Right ascensions run on through 360 so that they interpolate.
            if (i > 0) ofDate.ra = FRa[i - 1] + std::remainder(ofDate.ra - FRa[i - 1], 360.0);
            FRa[i] = ofDate.ra;
            FDec[i] = ofDate.dec;
        }
    }

    // Seconds after the day's start, within the day.
    TSkyPlace At(double Seconds) const
    {
        // Lagrange through the four nodes around the moment.
        const int first = std::clamp(static_cast<int>(Seconds / NODE_SECONDS), 0, NODES - 4);
        const double x = Seconds / NODE_SECONDS + 1 - first;  // 1..2 between the middle nodes
        double ra = 0, dec = 0;
        for (int j = 0; j < 4; ++j) {
            double weight = 1;
            for (int k = 0; k < 4; ++k)
                if (k != j) weight *= (x - k) / (j - k);
            ra += weight * FRa[first + j];
            dec += weight * FDec[first + j];
        }
        const double jd = FStart + Seconds / SECONDS_PER_DAY;
        const double hour = std::remainder(ln_get_mean_sidereal_time(jd) * 15 + FLong - ra, 360.0);
        const double sinAlt = FSinLat * std::sin(dec * RADIANS) + FCosLat * std::cos(dec * RADIANS) * std::cos(hour * RADIANS);
        return {std::asin(std::clamp(sinAlt, -1.0, 1.0)) / RADIANS - FHorizon, hour};
    }

private:
    double FHorizon, FStart, FLong, FSinLat, FCosLat;
    std::array<double, NODES> FRa{}, FDec{};
};

bool Above(const TSkyPlace& P) { return P.Altitude > 0; }
bool Rises(const TSkyPlace& A, const TSkyPlace& B) { return !Above(A) && Above(B); }
bool Sets(const TSkyPlace& A, const TSkyPlace& B) { return Above(A) && !Above(B); }
// West of the meridian after east of it; the jump from +180 to -180 on the far side is no transit.
bool Transits(const TSkyPlace& A, const TSkyPlace& B) { return A.HourAngle < 0 && B.HourAngle >= 0 && B.HourAngle - A.HourAngle < 90; }

using TCrossing = bool (*)(const TSkyPlace&, const TSkyPlace&);

class TSkyDay {
public:
    TSkyDay(TSkyBody Body, const TCalendarDay& Day, double LongDegrees, double LatDegrees)
        : FSky(Body, JulianDay(Day), LongDegrees, LatDegrees)
    {
        for (int i = 0; i <= SAMPLES; ++i) FSamples[i] = Place(i * SAMPLE_SECONDS);
    }

    // Seconds of the first crossing within the day, or a negative value.
    double First(TCrossing Crosses) const
    {
        for (int i = 0; i < SAMPLES; ++i) {
            if (!Crosses(FSamples[i], FSamples[i + 1])) continue;
            // Bisection keeps the crossing between the two ends.
            double early = i * SAMPLE_SECONDS, late = early + SAMPLE_SECONDS;
            const TSkyPlace before = FSamples[i];
            while (late - early > 0.25) {
                const double middle = (early + late) / 2;
                if (Crosses(before, Place(middle)))
                    late = middle;
                else
                    early = middle;
            }
            const double at = (early + late) / 2;
            if (at < SECONDS_PER_DAY) return at;
        }
        return -1;
    }

    TSkyEvent Event(TCrossing Crosses, TCrossing Opposite) const
    {
        const double at = First(Crosses);
        if (at >= 0) return {TSkyEventKind::At, at};
        if (First(Opposite) >= 0) return {TSkyEventKind::NotThisDay, 0};
        return {Above(FSamples[0]) ? TSkyEventKind::AlwaysAbove : TSkyEventKind::AlwaysBelow, 0};
    }

    TSkyEvent Transit() const
    {
        const double at = First(Transits);
        return at >= 0 ? TSkyEvent{TSkyEventKind::At, at} : TSkyEvent{};
    }

private:
    TSkyPlace Place(double Seconds) const { return FSky.At(Seconds); }

    TObserverSky FSky;
    std::array<TSkyPlace, SAMPLES + 1> FSamples;
};

}  // namespace

TRiseTransitSet RiseTransitSet(TSkyBody Body, const TCalendarDay& Day, double LongDegrees, double LatDegrees)
{
    const TSkyDay day(Body, Day, LongDegrees, LatDegrees);
    return {day.Event(Rises, Sets), day.Transit(), day.Event(Sets, Rises)};
}

TMoonPhase MoonPhase(const TCalendarDay& Day)
{
    const double jde = ln_get_jde(JulianDay(Day) + 0.5);
    ln_lnlat_posn moon{}, sun{};
    ln_get_lunar_ecl_coords(jde, &moon, 0);
    ln_get_solar_ecl_coords(jde, &sun);
    return {ln_get_lunar_disk(jde), std::remainder(moon.lng - sun.lng, 360.0) > 0};
}
