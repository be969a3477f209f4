#!/bin/bash
# Layers in a projected system, made with GDAL's own tool from a twin in longitude and latitude: a shapefile
# in UTM with its .prj, a GeoPackage and a MIF in Mercator metres give the twin's objects within one Earth
# unit; a MIF in a system that cannot be read is refused in one line.
set -u
TUVO="$1"
source "$(dirname "$0")/common.bash"
cd "$out"

command -v ogr2ogr >/dev/null || { fail "ogr2ogr (gdal-bin) is missing"; finish projected; }
cat >twin.geojson <<'JSON'
{"type": "FeatureCollection", "features": [
{"type": "Feature", "properties": {"name": "square"},
 "geometry": {"type": "Polygon", "coordinates": [[[15, 45], [16, 45], [16, 46], [15, 46], [15, 45]]]}},
{"type": "Feature", "properties": {"name": "lake"},
 "geometry": {"type": "Polygon", "coordinates": [[[13, 52], [14.5, 50.25], [17.125, 48], [13, 52]],
                                                 [[14, 50], [14.5, 50], [14.5, 49.5], [14, 50]]]}},
{"type": "Feature", "properties": {"name": "field"},
 "geometry": {"type": "Polygon", "coordinates": [[[14.5, 47.25], [14.75, 47.25], [14.5, 47.5], [14.5, 47.25]]]}}]}
JSON
ogr2ogr twin.shp twin.geojson || fail "ogr2ogr twin.shp"
ogr2ogr -t_srs EPSG:32633 utm.shp twin.geojson || fail "ogr2ogr utm.shp"
ogr2ogr -t_srs EPSG:3395 merc.gpkg twin.geojson || fail "ogr2ogr merc.gpkg"
ogr2ogr -f "MapInfo File" -dsco FORMAT=MIF -t_srs EPSG:3395 merc.mif twin.geojson || fail "ogr2ogr merc.mif"
[ -s utm.prj ] || fail "ogr2ogr wrote no utm.prj"

"$TUVO" info --json twin.shp utm.shp merc.gpkg merc.mif | python3 -c '
import json, sys
twin, *others = json.load(sys.stdin)
assert [o["title"] for o in twin["objects"]] == ["square", "lake", "field"], twin["objects"]
for other in others:
    assert len(other["objects"]) == 3, other["file"]
    for mine, theirs in zip(twin["objects"], other["objects"]):
        assert mine["closed"] == theirs["closed"], other["file"]
        # Writers may turn rings round or start them elsewhere: the points are compared in order of place.
        points = sorted(p for chain in theirs["chains"] for p in chain)
        expected = sorted(p for chain in mine["chains"] for p in chain)
        assert len(points) == len(expected), (other["file"], points)
        for p, q in zip(points, expected):
            assert abs(p[0] - q[0]) <= 1 and abs(p[1] - q[1]) <= 1, (other["file"], p, q)
' || fail "the projected layers do not land on their twin"

printf 'Version 300\nCoordSys Earth Projection 999, 104, "m", 0\nColumns 1\n  a Char(5)\nData\n\nPoint 1 1\n' >odd.mif
refuse "MIF Import only supports Lat/Long tables." info odd.mif
finish projected
