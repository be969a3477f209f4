#!/bin/bash
# Shapefiles through tuvo info, convert and render: the bundled countries titled by a column given by name
# or number, the coordinate correction, command-line values winning over a meta-data file, and refusals.
set -u
TUVO="$1"
DATA="$(cd "$(dirname "$0")/../../data" && pwd)"
source "$(dirname "$0")/common.bash"
cp "$DATA"/places.* "$out/"
cd "$out"

# The countries, each with its name (Windows-1252 text comes out as UTF-8).
countries=$("$TUVO" info --objects --title-column NAME "$DATA/countries_50m.shp") || fail "info countries: exit status $?"
echo "$countries" | sed -n 1p | grep -q "countries_50m.shp TEarthSHPReader 241 " || fail "countries line: $(echo "$countries" | sed -n 1p)"
[ "$(echo "$countries" | wc -l)" = 242 ] || fail "countries: $(echo "$countries" | wc -l) lines"
echo "$countries" | grep -q ' "France" ' || fail "no France"
echo "$countries" | grep -q ' "São Tomé and Principe" \| "São Tomé and Príncipe" ' || fail "no São Tomé: $(echo "$countries" | grep -i tom)"
# By number: NAME is the first column.
[ "$("$TUVO" info --objects --title-column 0 "$DATA/countries_50m.shp")" = "$countries" ] || fail "column 0 differs from NAME"

# The correction: X / 10 + 5.
plain=$("$TUVO" info places.shp | cut -d' ' -f4-7)
moved=$("$TUVO" info --divisor 10,10 --shift 5,-5 places.shp | cut -d' ' -f4-7)
[ "$plain" = "-175.220565 -53.164986 178.441707 77.483473" ] || fail "places rectangle: $plain"
[ "$moved" = "-12.522057 -10.316499 22.844171 2.748347" ] || fail "corrected rectangle: $moved"

# A meta-data file made with a divisor of 10 is taken when nothing is said, and loses to --divisor.
"$TUVO" info --md with-file --divisor 10,10 places.shp >/dev/null || fail "info with-file"
[ -f places.shp.md ] || fail "no meta-data file written"
[ "$("$TUVO" info --md with-file places.shp | cut -d' ' -f4-7)" = "$("$TUVO" info --divisor 10,10 places.shp | cut -d' ' -f4-7)" ] ||
    fail "the meta-data file's divisor was not taken"
[ "$("$TUVO" info --md with-file --divisor 1,1 places.shp | cut -d' ' -f4-7)" = "$plain" ] || fail "--divisor lost to the meta-data file"
titled=$("$TUVO" info --md with-file --objects --title-column NAMEASCII places.shp | sed -n 2p)
echo "$titled" | grep -q '^  0 TGeoDataObject "[A-Za-z]' || fail "--title-column lost to the meta-data file: $titled"

# Convert keeps the titles and the chains (the writer drops repeated points, so point counts may shrink);
# render draws the countries and the coastline.
"$TUVO" convert --title-column NAME "$DATA/countries_50m.shp" -o countries.lyr || fail "convert: exit status $?"
titles() { tail -n +2 | sed 's/ [0-9]*$//'; }
[ "$("$TUVO" info --objects countries.lyr | titles)" = "$(echo "$countries" | titles)" ] || fail "converted objects differ"
"$TUVO" render --size 320x240 -o world.png "$DATA/countries_50m.shp" "$DATA/coastline_50m.shp" || fail "render: exit status $?"
[ -s world.png ] || fail "no picture"

# Errors: one line, exit status 2.
head -c 300 places.shp > cut.shp
touch roads.nosuch
refuse "invalid --divisor 0,1: a divisor must not be 0" info --divisor 0,1 places.shp
refuse "invalid --shift x,1 (X,Y)" info --shift x,1 places.shp
refuse "invalid --divisor 3 (X,Y)" info --divisor 3 places.shp
refuse "--title-column NOPE: no such column in" info --title-column NOPE places.shp
refuse "Record 8 in cut.shp: record header past the end of the file" info cut.shp
refuse "cannot open roads.nosuch: no reader for this file type yet" info roads.nosuch

[ "$failures" = 0 ] || exit 1
echo "shapefiles: all checks passed"
