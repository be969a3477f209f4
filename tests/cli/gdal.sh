#!/bin/bash
# Formats read and written through GDAL, end to end: the bundled world converted to a GeoPackage and to
# GeoJSON reads back as the same objects and draws the same picture as the shapefile; a source of several
# layers gives an entry per layer and an environment that reopens each; bad files are refused in one line.
set -u
TUVO="$1"
DATA="$(cd "$(dirname "$0")/../../data" && pwd)"
source "$(dirname "$0")/common.bash"
cd "$out"

world="$DATA/countries_50m.shp"
for format in gpkg geojson; do
    "$TUVO" convert "$world" -o world.$format || fail "convert to $format: exit status $?"
done
"$TUVO" info --json "$world" world.gpkg world.geojson | python3 -c '
import json, sys
shp, gpkg, geojson = json.load(sys.stdin)
assert (gpkg["store"], gpkg["layer"], gpkg["name"]) == ("TEarthOGRReader", 1, "world"), gpkg["name"]
def objects(entry): return [(o["title"], o["closed"], o["mer"], o["chains"]) for o in entry["objects"]]
assert len(shp["objects"]) > 200 and any(len(o["chains"]) > 1 for o in shp["objects"])
assert objects(gpkg) == objects(shp), "GeoPackage"
assert objects(geojson) == objects(shp), "GeoJSON"
' || fail "the converted world differs from the shapefile"

for source in "$world" world.gpkg; do
    "$TUVO" render --size 640x320 --projection TMercatorPrj -o "$(basename "$source").png" "$source" ||
        fail "render $source: exit status $?"
done
cmp -s countries_50m.shp.png world.gpkg.png || fail "the GeoPackage draws another picture than the shapefile"

# KML keeps each folder as a layer of its own.
cat >two.kml <<'KML'
<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document>
<Folder><name>roads</name>
<Placemark><name>A1</name><LineString><coordinates>0,0 1,1 2,1</coordinates></LineString></Placemark>
</Folder>
<Folder><name>towns</name>
<Placemark><name>Ost</name><Point><coordinates>5,6,100</coordinates></Point></Placemark>
<Placemark><name>West</name><Point><coordinates>-5,6</coordinates></Point></Placemark>
</Folder>
</Document></kml>
KML
lines=$("$TUVO" info two.kml) || fail "info two.kml: exit status $?"
[ "$(echo "$lines" | cut -d' ' -f1-3 | tr '\n' ' ')" = "two.kml:roads TEarthOGRReader 1 two.kml:towns TEarthOGRReader 2 " ] ||
    fail "info two.kml: $lines"
"$TUVO" convert two.kml -o view.env || fail "convert two.kml to an environment: exit status $?"
"$TUVO" info --json view.env two.kml | python3 -c '
import json, sys
doc = json.load(sys.stdin)
assert [(e["file"], e["layer"], e["name"]) for e in doc] == [
    ("view.env", 1, "roads"), ("view.env", 2, "towns"), ("two.kml", 1, "roads"), ("two.kml", 2, "towns")], doc
assert doc[0]["objects"] == doc[2]["objects"] and doc[1]["objects"] == doc[3]["objects"]
assert [o["title"] for o in doc[3]["objects"]] == ["Ost", "West"]
' || fail "the environment does not reopen each layer of two.kml"

# Bad files: one line that says what is wrong.
head -c 300 world.geojson >cut.geojson
printf 'not a database at all, only some text that is long enough to be looked at' >fake.gpkg
refuse "fake.gpkg' not recognized as a supported file format" info fake.gpkg
refuse "cut.geojson" info cut.geojson
refuse "--title-column nosuch: no such field in world.gpkg" info --title-column nosuch world.gpkg
finish gdal
