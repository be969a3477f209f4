#!/bin/bash
# tuvo measure end to end: bearings and distances against an independent geodesic library, and bad input.
set -u
TUVO="$1"
source "$(dirname "$0")/common.bash"
# The distance within a metre of the reference; the bearing is the great circle's.
close() {
    local got="$1" bearing="$2" metres="$3"
    echo "$got" | awk -v b="$bearing" -v m="$metres" '{ d = $2 - m; e = $1 - b; exit !(NF == 2 && d * d < 1 && e * e < 1e-10) }' ||
        fail "expected about '$bearing $metres', got '$got'"
}
close "$("$TUVO" measure 0,51.5 -74,40.7)" 288.397951 5594408.320
close "$("$TUVO" measure 0,0 0,1)" 0.000000 110574.389
close "$("$TUVO" measure 0,0 10,0)" 90.000000 1113194.908
close "$("$TUVO" measure 0,0 -10,0)" 270.000000 1113194.908
[ "$("$TUVO" measure 0,0 0,1)" = "0.000000 110574.389" ] || fail "north is 0.000000, not -0"
[ "$("$TUVO" measure 0,0 0,1 --spheroid Clarke1866)" != "$("$TUVO" measure 0,0 0,1)" ] || fail "the spheroid changes nothing"

refuse "expected two points" measure 0,0
refuse "invalid point 0;0" measure 0,0 "0;0"
refuse "invalid point 0,95: longitude beyond 180 or latitude beyond 90 degrees" measure 0,0 0,95
refuse "unknown spheroid Moon" measure 0,0 1,1 --spheroid Moon
refuse "unknown option --far" measure 0,0 1,1 --far

finish "tuvo measure"
