#!/bin/bash
# MIF files and E00 imports through tuvo info, convert and render: the bundled countries as MIF and as a
# shapefile give the same objects, titles by column number or name, E00 files with and without their arcs
# or texts turned into layer files, and refusals of projected or broken files in one line.
set -u
TUVO="$1"
DATA="$(cd "$(dirname "$0")/../../data" && pwd)"
FIXTURES="$(cd "$(dirname "$0")/../data" && pwd)"
source "$(dirname "$0")/common.bash"
cd "$out"

# The same countries from the two formats: count, order, titles, closed flags and every coordinate.
"$TUVO" info --json --title-column 0 "$DATA/countries_110m.mif" >mif.json || fail "info mif: exit status $?"
"$TUVO" info --json --title-column 0 "$DATA/countries_110m.shp" >shp.json || fail "info shp: exit status $?"
python3 - mif.json shp.json <<'PY' || fail "the MIF and the shapefile differ"
import json, sys
mif, shp = (json.load(open(name))[0] for name in sys.argv[1:3])
assert mif["store"] == "TEarthMIFReader" and len(mif["objects"]) == 177, (mif["store"], len(mif["objects"]))
assert mif["mer"] == shp["mer"], (mif["mer"], shp["mer"])
for a, b in zip(mif["objects"], shp["objects"]):
    for key in ("title", "id", "closed", "mer", "chains"):
        assert a[key] == b[key], (key, a["title"], b["title"])
assert any(o["title"] == "Côte d'Ivoire" or o["title"].startswith("C\u00f4te") for o in mif["objects"])
PY
# Column 0 is the default; a column by name; -1 is the whole MID line.
[ "$("$TUVO" info --objects "$DATA/countries_110m.mif")" = "$("$TUVO" info --objects --title-column 0 "$DATA/countries_110m.mif")" ] ||
    fail "the default title column is not 0"
"$TUVO" info --objects --title-column iso_a3 "$DATA/countries_110m.mif" | grep -q '^  0 TGeoDataObject "AFG" ' || fail "title by name"
"$TUVO" info --objects --title-column -1 "$DATA/countries_110m.mif" | grep -qF '"\"Afghanistan\",\"Afghanistan\",\"AFG\",4,' ||
    fail "whole MID line"

# Convert and render take MIF files like any other.
"$TUVO" convert "$DATA/countries_110m.mif" -o countries.lyr || fail "convert mif: exit status $?"
titles() { tail -n +2 | cut -d'"' -f2; }
[ "$("$TUVO" info --objects countries.lyr | titles)" = "$("$TUVO" info --objects "$DATA/countries_110m.mif" | titles)" ] ||
    fail "converted MIF objects differ"
"$TUVO" render --size 320x240 -o world.png "$DATA/countries_110m.mif" || fail "render mif: exit status $?"
[ -s world.png ] || fail "no picture"

# E00 files are imported: polygons and texts, either left out, compressed files, projected ones.
count() { "$TUVO" info "$@" | cut -d' ' -f3; }
[ "$(count "$FIXTURES/e00/degrees.e00")" = 4 ] || fail "degrees.e00: $(count "$FIXTURES/e00/degrees.e00") objects"
[ "$(count --no-arcs "$FIXTURES/e00/degrees.e00")" = 2 ] || fail "--no-arcs"
[ "$(count --no-text "$FIXTURES/e00/degrees.e00")" = 2 ] || fail "--no-text"
[ "$(count --no-arcs --no-text "$FIXTURES/e00/degrees.e00")" = 0 ] || fail "--no-arcs --no-text"
"$TUVO" info --objects "$FIXTURES/e00/packed.e00" | grep -q '^  0 TGeoDataObject "" 1 1$' || fail "packed.e00"
[ "$("$TUVO" info "$FIXTURES/e00/lambert.e00" | cut -d' ' -f5)" = 23.500000 ] || fail "lambert.e00 south edge"
"$TUVO" convert "$FIXTURES/e00/degrees.e00" -o degrees.lyr || fail "convert e00: exit status $?"
[ "$("$TUVO" info --objects degrees.lyr | titles)" = "$(printf '1\n2\nHarbour\nCape')" ] || fail "converted E00 objects"

# Errors: one line, exit status 2.
printf 'Version 300\nCoordSys Earth Projection 8, 104, "m", 0\nData\nPoint 1 1\n' >utm.mif
printf 'Version 300\nCoordSys Earth Projection 1, 104\nData\nPline 9\n0 0\n' >cut.mif
printf 'EXP  0\nARC  2\n         1         1\n' >cut.e00
printf 'EXP  3\n' >odd.e00
touch roads.nosuch
refuse "utm.mif: MIF Import only supports Lat/Long tables." info utm.mif
refuse "cut.mif line 4: point count 9 is more than the rest of the file holds" info cut.mif
refuse "cut.e00 line 3: '' is not a valid integer value" convert cut.e00 -o cut.lyr
refuse "unknown E00 packing" render -o x.png odd.e00
refuse "--title-column NOPE: no such column in" info --title-column NOPE "$DATA/countries_110m.mif"
refuse "cannot open roads.nosuch: no reader for this file type yet" info roads.nosuch
refuse "missing.e00: no such file" info missing.e00

finish "MIF and E00 files"
