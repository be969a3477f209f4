#!/bin/bash
# tuvo info and tuvo convert end to end on the layer files the persistence tests keep in tests/data/lyr:
# the lines and the JSON document, the meta-data option, merging with renumbered presenters, and errors.
set -u
TUVO="$1"
DATA="$(cd "$(dirname "$0")/../data/lyr" && pwd)"
source "$(dirname "$0")/common.bash"
cp "$DATA/mixed.lyr" "$DATA/lines.lyr" "$out/"
cd "$out"

# Plain: one line per file, --objects a line per object after it.
info=$("$TUVO" info mixed.lyr lines.lyr) || fail "info: exit status $?"
[ "$(echo "$info" | sed -n 1p)" = "mixed.lyr TEarthLYRReader 5 -170.000000 -1.000000 180.000000 45.000000 3" ] ||
    fail "info line: $(echo "$info" | sed -n 1p)"
[ "$(echo "$info" | wc -l)" = 2 ] || fail "info lines: $info"
objects=$("$TUVO" info --objects mixed.lyr)
[ "$(echo "$objects" | sed -n 2p)" = '  0 TGeoDataObject "Lake Ä" 2 7' ] || fail "object line: $(echo "$objects" | sed -n 2p)"
[ "$(echo "$objects" | wc -l)" = 6 ] || fail "object lines: $objects"

# A .DAT file is a layer file too.
cp lines.lyr LINES.DAT
[ "$("$TUVO" info LINES.DAT | cut -d' ' -f2,3)" = "TEarthLYRReader 2" ] || fail "info LINES.DAT: $("$TUVO" info LINES.DAT 2>&1)"

# JSON: one document; a file reads the same from its meta-data file as from a fresh scan, and only
# --md with-file leaves one behind.
fresh=$("$TUVO" info --json mixed.lyr) || fail "json: exit status $?"
ls *.md >/dev/null 2>&1 && fail "a command that only reads left a meta-data file"
echo "$fresh" | python3 -c '
import json, sys
doc = json.load(sys.stdin)
assert len(doc) == 1, doc
f = doc[0]
assert f["file"] == "mixed.lyr" and f["store"] == "TEarthLYRReader", f
assert [p["id"] for p in f["presenters"]] == [1, 2, 3], f["presenters"]
assert [o["title"] for o in f["objects"]] == ["Lake \u00c4", "Road \"7\"", "Well", "Dateline", "Scan"], f["objects"]
road = f["objects"][1]
assert road["chains"] == [[[12345, 6789, 15], [5400001, 7, 90001], [16200000, -5, 0]]], road
assert f["objects"][0]["closed"] is True and f["objects"][0]["id"] == 11
' || fail "json content: $fresh"
first=$("$TUVO" info --json --md with-file mixed.lyr)
[ -f mixed.lyr.md ] || fail "--md with-file wrote no mixed.lyr.md"
again=$("$TUVO" info --json --md with-file mixed.lyr)
[ "$first" = "$fresh" ] || fail "json differs when the meta-data file is written"
[ "$again" = "$fresh" ] || fail "json differs when read from the meta-data file: $again"

# Convert: both layers in one file; presenter 1 of lines.lyr gets a new number, and its objects with it.
"$TUVO" convert mixed.lyr lines.lyr -o both.lyr || fail "convert: exit status $?"
"$TUVO" info --json both.lyr | python3 -c '
import json, sys
f = json.load(sys.stdin)[0]
presenters = {p["id"]: p["class"] for p in f["presenters"]}
assert len(presenters) == len(f["presenters"]), f["presenters"]
objects = {o["title"]: o for o in f["objects"]}
assert len(f["objects"]) == 7, f["objects"]
assert presenters[objects["Lake \u00c4"]["presenter"]] == "TPolygonPresenter", presenters
track = objects["Track"]["presenter"]
assert track not in (1, 2, 3) and presenters[track] == "TPolylinePresenter", (track, presenters)
assert presenters[objects["Peak"]["presenter"]] == "TPointPresenter"
assert objects["Road \"7\""]["chains"] == [[[12345, 6789, 15], [5400001, 7, 90001], [16200000, -5, 0]]]
' || fail "converted content"

# Errors: one line naming the file and what is wrong, exit status 2, nothing half-written left.
printf 'garbage' > bad.lyr
head -c 100 mixed.lyr > cut.lyr
refuse "missing.lyr: no such file" info missing.lyr
refuse "invalid --md sideways" info --md sideways mixed.lyr
refuse "bad.lyr" info bad.lyr
refuse "world.shp" info world.shp
before=$(cksum < both.lyr)
refuse "missing -o OUT.lyr" convert mixed.lyr
refuse "cut.lyr" convert mixed.lyr cut.lyr -o both.lyr
refuse "nowhere/x.lyr" convert mixed.lyr -o nowhere/x.lyr
refuse "invalid --md x" project --md x
refuse "invalid --md x" measure 0,0 1,1 --md x
refuse "invalid --md x" render --md x -o x.png
[ "$(cksum < both.lyr)" = "$before" ] || fail "a failed convert changed both.lyr"
[ "$(ls -A | grep -c '^\.')" = 0 ] || fail "temporary files left: $(ls -A)"

exit $((failures > 0))
