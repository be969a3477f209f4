#!/usr/bin/python3
# Writes reference.txt: rise, transit and set of the sun and the moon in UTC, and the moon's illuminated
# fraction at noon UTC, from Debian's python3-ephem. Run once by hand (/usr/bin/python3 make-reference.py);
# the output is committed.
#
# Rise and set are the crossings of the centre's geocentric altitude with the standard horizons (-0.8333
# degrees for the sun, +0.125 for the moon), found here on ephem's apparent geocentric positions and
# apparent sidereal time by a one-minute scan and bisection to a tenth of a second; the transit is the upper
# crossing of the meridian. The first event of each kind within the UTC day counts. "above" / "below": the
# body did not cross the horizon that day; "none": it crossed, but not that way.
#   LON LAT DATE SUN_RISE SUN_TRANSIT SUN_SET MOON_RISE MOON_TRANSIT MOON_SET MOON_FRACTION
import datetime
import math
import os

import ephem

HORIZON = {"sun": -0.8333, "moon": 0.125}


def sky(body, observer, when):
    """Geocentric altitude above the body's horizon and hour angle, both in degrees."""
    observer.date = when
    body.compute(ephem.Date(when))
    ra, dec = body.g_ra, body.g_dec
    hour = math.degrees(observer.sidereal_time() - ra)
    hour = (hour + 180) % 360 - 180
    lat = observer.lat
    alt = math.degrees(math.asin(math.sin(lat) * math.sin(dec) + math.cos(lat) * math.cos(dec) * math.cos(math.radians(hour))))
    return alt - HORIZON[body.name.lower()], hour


def first_crossing(f, start, samples, step, found):
    """The first time the value f(t) crosses as found(before, after) says, to a tenth of a second."""
    before = f(start)
    for i in range(1, samples + 1):
        t = start + i * step
        after = f(t)
        if found(before, after):
            lo, hi = t - step, t
            while (hi - lo) * 86400 > 0.1:
                mid = (lo + hi) / 2
                if found(before, f(mid)):
                    hi = mid
                else:
                    lo, before = mid, f(mid)
            return hi
        before = after
    return None


def day_events(body, lon, lat, date):
    observer = ephem.Observer()
    observer.lon, observer.lat = str(lon), str(lat)
    observer.pressure = 0
    start = ephem.Date(date)
    step = ephem.minute
    samples = 24 * 60
    alt = lambda t: sky(body, observer, t)[0]
    hour = lambda t: sky(body, observer, t)[1]
    rise = first_crossing(alt, start, samples, step, lambda a, b: a <= 0 < b)
    set_ = first_crossing(alt, start, samples, step, lambda a, b: a > 0 >= b)
    transit = first_crossing(hour, start, samples, step, lambda a, b: a < 0 <= b and b - a < 90)

    def text(t, other):
        if t is not None and t < start + 1:
            return ephem.Date(t).datetime().strftime("%H:%M:%S")
        if other is None or other >= start + 1:
            return "above" if alt(start) > 0 else "below"
        return "none"

    return text(rise, set_), (ephem.Date(transit).datetime().strftime("%H:%M:%S")
                              if transit is not None and transit < start + 1 else "none"), text(set_, rise)


def check_sun(lon, lat, date, rise):
    """The scan agrees with ephem's own sunrise (topocentric, but the sun's parallax is 9 arc seconds)."""
    if rise in ("above", "below", "none"):
        return
    observer = ephem.Observer()
    observer.lon, observer.lat = str(lon), str(lat)
    observer.pressure, observer.horizon, observer.date = 0, "-0:50", ephem.Date(date)
    own = observer.next_rising(ephem.Sun(), use_center=True).datetime().strftime("%H:%M:%S")
    gap = abs((datetime.datetime.strptime(own, "%H:%M:%S") - datetime.datetime.strptime(rise, "%H:%M:%S")).total_seconds())
    assert gap < 5, (lon, lat, date, own, rise)


def row(lon, lat, date):
    sun = day_events(ephem.Sun(), lon, lat, date)
    check_sun(lon, lat, date, sun[0])
    moon = ephem.Moon()
    moon.compute(ephem.Date(date) + 0.5)
    fraction = moon.moon_phase
    return f"{lon} {lat} {date} {' '.join(sun)} {' '.join(day_events(ephem.Moon(), lon, lat, date))} {fraction:.4f}"


def days(first, count):
    d = datetime.date.fromisoformat(first)
    return [(d + datetime.timedelta(days=i)).isoformat() for i in range(count)]


cases = []
# A whole lunar month at one place holds a day without a moonrise and one without a moonset.
cases += [(-0.1278, 51.5074, d) for d in days("2026-03-01", 31)]
# Both hemispheres, the tropics, the date line's far side, and dates decades away.
cases += [(151.2093, -33.8688, d) for d in ("2026-01-15", "2026-06-21", "2026-09-23")]
cases += [(-78.4678, -0.1807, d) for d in ("2026-04-10", "2026-11-02")]
cases += [(174.7633, -36.8485, d) for d in ("2026-02-28", "2026-07-04")]
cases += [(-95.0890, 29.5502, "1969-07-20"), (139.6917, 35.6895, "2049-12-31")]
# High latitudes: the midnight sun, the polar night, and a moon that stays up or down all day.
cases += [(18.9553, 69.6492, d) for d in ("2026-06-21", "2026-12-21", "2026-03-20")]
cases += [(15.6267, 78.2232, d) for d in days("2026-01-05", 15)]
cases += [(166.6667, -77.8500, d) for d in ("2026-01-10", "2026-07-10")]

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference.txt"), "w") as out:
    out.write("# made by make-reference.py with python3-ephem " + ephem.__version__ + "\n")
    out.write("# LON LAT DATE SUN_RISE SUN_TRANSIT SUN_SET MOON_RISE MOON_TRANSIT MOON_SET MOON_FRACTION\n")
    for lon, lat, date in cases:
        out.write(row(lon, lat, date) + "\n")
