#!/bin/bash
# Rasters read through GDAL, end to end: a grid in UTM metres and one in degrees, written here as text
# grids, open as layers of one map object placed where their files say, draw, survive an environment
# file, and files that are no rasters are refused in one line.
set -u
TUVO="$1"
source "$(dirname "$0")/common.bash"
cd "$out"

# 40 x 20 cells of 30 m in UTM zone 33 north, about 15 degrees east, 49.6 north; heights rising east.
grid() {
    local columns=$1 rows=$2 x=$3 y=$4 cell=$5
    printf 'ncols %s\nnrows %s\nxllcorner %s\nyllcorner %s\ncellsize %s\nNODATA_value -9999\n' "$columns" "$rows" "$x" "$y" "$cell"
    for ((r = 0; r < rows; r++)); do
        line=""
        for ((c = 0; c < columns; c++)); do line+="$((100 + 5 * c)) "; done
        echo "$line"
    done
}
grid 40 20 500000 5497000 30 >utm.asc
printf '%s' 'PROJCS["WGS_1984_UTM_Zone_33N",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",500000.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",15.0],PARAMETER["Scale_Factor",0.9996],PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]]' >utm.prj
# 10 x 5 cells of a tenth of a degree from 20 east, 40 north, with no coordinate system: degrees.
grid 10 5 20 39.5 0.1 >degrees.asc

"$TUVO" info --json utm.asc degrees.asc | python3 -c '
import json, sys
utm, degrees = json.load(sys.stdin)
EU = 5400000
for entry in (utm, degrees):
    assert len(entry["objects"]) == 1 and entry["objects"][0]["class"] == "TGDALMapObject", entry
# Within a warped pixel (some 0.0004 degrees) of the corners: 15 E 49.63096 N, 15.01662 E 49.62556 N.
west, south, width, height = (v / EU for v in utm["objects"][0]["mer"])
assert abs(west - 15) < 0.0004 and abs(south + height - 49.63096) < 0.0004, (west, south + height)
assert abs(west + width - 15.01662) < 0.0004 and abs(south - 49.62556) < 0.0004, (west + width, south)
assert degrees["objects"][0]["mer"] == [20 * EU, 39.5 * EU, EU, EU // 2], degrees["objects"][0]["mer"]
' || fail "the grids are not placed where their files say"

# Drawn where it lies, on a flat map and on the globe.
for projection in TCartesianPrj TSphericalPrj; do
    view=(--size 240x160 --projection $projection --center 15.008,49.628 --scale 0.001)
    "$TUVO" render "${view[@]}" -o grid.png utm.asc || fail "render utm.asc on $projection: exit status $?"
    "$TUVO" render "${view[@]}" -o bare.png || fail "render on $projection: exit status $?"
    cmp -s grid.png bare.png && fail "utm.asc on $projection: drawn nowhere"
done

# An environment keeps the layer, in a layer file beside it that names the raster, and opens it again.
"$TUVO" convert utm.asc -o view.env || fail "convert to an environment: exit status $?"
grep -q 'Filename="view-1.lyr"' view.env && grep -aq 'utm.asc' view-1.lyr || fail "the environment does not keep utm.asc"
"$TUVO" info --json view.env utm.asc | python3 -c '
import json, sys
env, grid = json.load(sys.stdin)
assert env["objects"] == grid["objects"], (env["objects"], grid["objects"])
' || fail "the environment does not bring the raster back"

# Files that are no rasters: one line that says what is wrong.
printf 'this is not a TIFF file at all' >words.tif
: >empty.tif
refuse "\`words.tif' not recognized as a supported file format" info words.tif
refuse "\`empty.tif' not recognized as a supported file format" render -o x.png empty.tif
[ ! -e x.png ] || fail "a refused render wrote its picture"
finish gdalraster
