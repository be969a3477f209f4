#!/bin/bash
# tuvo render --thematic: four countries classed by population, the legend with its counts, a text column
# giving no data, and the refusals.
set -u
TUVO="$1"
source "$(dirname "$0")/common.bash"
SHP="$(cd "$(dirname "$0")/../data/shp" && pwd)"

# Albania 3.6 M and the Emirates 4.8 M fall in the first class, Angola 12.8 M in the second; Afghanistan's
# 28.4 M lies above every break and takes the no-data colour, as does every object of a column of names.
legend=$("$TUVO" render --size 300x200 --thematic POP_EST:5e6,2e7 -o "$out/pop.png" "$SHP/countries.shp") ||
    fail "thematic render: exit status $?"
expected='thematic POP_EST of '"$SHP"'/countries.shp
<= 5e+06 #ffffb2 2
<= 2e+07 #bd0026 1
no data #c8c8c8 1'
[ "$legend" = "$expected" ] || fail "legend: $legend"
names=$("$TUVO" render --size 300x200 --thematic 0:1,2,3 -o "$out/names.png" "$SHP/countries.shp" | tail -n 1)
[ "$names" = "no data #c8c8c8 4" ] || fail "a column of names: $names"
"$TUVO" render --size 300x200 -o "$out/plain.png" "$SHP/countries.shp" || fail "plain render"
cmp -s "$out/pop.png" "$out/plain.png" && fail "the thematic map looks like the plain one"
cmp -s "$out/pop.png" "$out/names.png" && fail "the classes changed nothing in the picture"

refuse "invalid --thematic POP_EST (COLUMN:BREAK,BREAK,...)" render --thematic POP_EST -o "$out/x.png" "$SHP/countries.shp"
refuse "invalid --thematic POP_EST:1,x: each break is a number" render --thematic POP_EST:1,x -o "$out/x.png" "$SHP/countries.shp"
refuse "--thematic POP: no such column" render --thematic POP:1 -o "$out/x.png" "$SHP/countries.shp"
refuse "--thematic 99: no such column in $SHP/countries.shp" render --thematic 99:1 -o "$out/x.png" "$SHP/countries.shp"
refuse "--thematic needs a shapefile with a table: $SHP/kinds.shp" render --thematic 0:1 -o "$out/x.png" "$SHP/kinds.shp"
refuse "--thematic needs a shapefile to draw" render --thematic 0:1 -o "$out/x.png"
[ -e "$out/x.png" ] && fail "a refused render wrote a picture"
finish thematic
