#pragma once
// Rise, transit and set of the sun and the moon for a place and a UTC calendar day, and the moon's phase:
// the astronomy behind the moon and sun tool and `tuvo sun`. Positions come from libnova, brought from
// J2000 to the date; each crossing is found by iteration to under a second.
#include <cstdint>

enum class TSkyBody : uint8_t { Sun, Moon };

// What a body did that day. When it never crossed the horizon, the text says where it stayed; when it did,
// but not the way asked (a moon day without a moonrise), there is just no such event.
enum class TSkyEventKind : uint8_t { At, AlwaysAbove, AlwaysBelow, NotThisDay };

struct TSkyEvent {
    TSkyEventKind Kind = TSkyEventKind::NotThisDay;
    double Seconds = 0;  // after 00:00 UTC of the day, below 86400; for At only
};

struct TRiseTransitSet {
    TSkyEvent Rise, Transit, Set;
};

struct TCalendarDay {
    int Year = 2000, Month = 1, Day = 1;
};

// Rise and set of the centre at the standard geocentric altitudes (-0.8333 degrees for the sun, +0.125
// for the moon); the transit is the upper crossing of the meridian, whatever the altitude. The first event
// of each kind within the day counts. Longitude in degrees east, latitude north.
TRiseTransitSet RiseTransitSet(TSkyBody Body, const TCalendarDay& Day, double LongDegrees, double LatDegrees);

struct TMoonPhase {
    double IlluminatedFraction = 0;  // 0 new to 1 full
    bool Waxing = true;              // the lit part grows: the moon is less than half a turn east of the sun
};

// The phase at noon UTC of the day.
TMoonPhase MoonPhase(const TCalendarDay& Day);
