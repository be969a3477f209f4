#!/bin/bash
# tuvo sun end to end: days from the table made with python3-ephem (tests/data/astro), the output's form,
# and bad input.
set -u
TUVO="$1"
source "$(dirname "$0")/common.bash"
reference="$(dirname "$0")/../data/astro/reference.txt"
names=(sun_rise sun_transit sun_set moon_rise moon_transit moon_set)

# check LON LAT DATE: every line within two minutes of the table's time, or "none" where the body stays
# above or below or has no such event that day.
check() {
    local lon="$1" lat="$2" date="$3" row got
    row=$(awk -v lon="$lon" -v lat="$lat" -v d="$date" '$1 == lon && $2 == lat && $3 == d' "$reference")
    [ -n "$row" ] || { fail "no reference row for $lon $lat $date"; return; }
    got=$("$TUVO" sun "$lon,$lat" --date "$date") || { fail "tuvo sun $lon,$lat --date $date: exit status $?"; return; }
    [ "$(echo "$got" | wc -l)" = 7 ] || fail "$lon,$lat $date: expected 7 lines, got: $got"
    read -r -a fields <<<"$row"
    local i expected line
    for i in 0 1 2 3 4 5; do
        expected=${fields[$((i + 3))]}
        line=$(echo "$got" | grep "^${names[$i]} ")
        if [[ $expected == *:* ]]; then
            echo "$line" | awk -v d="$date" -v t="$expected" '{
                split(t, r, ":"); want = r[1] * 60 + r[2] + r[3] / 60
                ok = length($2) == 17 && substr($2, 11, 1) == "T" && substr($2, 14, 1) == ":" && substr($2, 17) == "Z"
                have = substr($2, 12, 2) * 60 + substr($2, 15, 2); if (substr($2, 1, 10) != d) have += 1440
                exit !(ok && (have - want) ^ 2 <= 4) }' ||
                fail "$lon,$lat $date: '$line', the table has $expected"
        else
            [ "$line" = "${names[$i]} none" ] || fail "$lon,$lat $date: '$line', the table has $expected"
        fi
    done
    echo "$got" | awk -v f="${fields[9]}" '/^moon_fraction / { d = $2 - f; exit !(d * d < 0.005 ^ 2) }' ||
        fail "$lon,$lat $date: fraction $(echo "$got" | grep fraction), the table has ${fields[9]}"
}

check -0.1278 51.5074 2026-03-08   # no moonrise
check -0.1278 51.5074 2026-03-23   # no moonset
check -0.1278 51.5074 2026-03-03   # no transit of the moon
check 151.2093 -33.8688 2026-06-21 # the UTC day holds the evening before the local one
check 18.9553 69.6492 2026-06-21   # the midnight sun
check 18.9553 69.6492 2026-12-21   # the polar night, and a moon that stays up
check 166.6667 -77.85 2026-07-10
check -95.089 29.5502 1969-07-20
[ "$("$TUVO" sun 0,0 --date 2026-03-20 | cut -d' ' -f1 | tr '\n' ' ')" = "${names[*]} moon_fraction " ] ||
    fail "the names are not in their order"
"$TUVO" sun 0,0 | grep -q "^sun_transit $(date -u +%F)T" || fail "without --date the day is not today (UTC)"

refuse "expected a point" sun
refuse "expected a point" sun --date 2026-01-01
refuse "expected one point" sun 0,0 1,1
refuse "invalid point 0;0" sun "0;0"
refuse "longitude beyond 180 or latitude beyond 90 degrees" sun 181,0
refuse "invalid date 2026-02-30" sun 0,0 --date 2026-02-30
refuse "invalid date 26-1-1" sun 0,0 --date 26-1-1
refuse "out of range" sun 0,0 --date 0999-12-31
refuse "option --date needs a value" sun 0,0 --date
refuse "unknown option --moon" sun 0,0 --moon

finish "tuvo sun"
