#!/bin/bash
# Map files through tuvo info and render: each a layer of one map object of its kind, placed as its reader
# leaves it; files the readers refuse; a picture on the Earth's surface.
set -u
TUVO="$1"
DATA="$(cd "$(dirname "$0")/../../data" && pwd)"
MAPS="$(cd "$(dirname "$0")/../data/raster" && pwd)"
source "$(dirname "$0")/common.bash"
cd "$out"

# Class and rectangle of the one object, in Earth units.
object() { "$TUVO" info --json "$1" | grep -o '"class": "[A-Za-z0-9]*", .*"mer": \[[-0-9, ]*\]' | sed 's/"id".*"mer"/"mer"/'; }
expect_object() {
    local got
    got=$(object "$1")
    [ "$got" = "$2" ] || fail "$1: $got"
}
expect_object "$MAPS/adrg/three-tiles.img" '"class": "TADRGMapObject", "mer": [54000000, 269820000, 720000, 180000]'
expect_object "$MAPS/adrg/adri.img" '"class": "TADRIMapObject", "mer": [54000000, 269820000, 720000, 180000]'
expect_object "$MAPS/dted/three-strips.dt1" '"class": "TDTED1MapObject", "mer": [0, -270000, 720000, 270000]'
cp "$MAPS/dted/three-strips.dt1" cell.DTE
expect_object cell.DTE '"class": "TDTED1MapObject", "mer": [0, -270000, 720000, 270000]'
expect_object "$MAPS/map/own.map" '"class": "TOrvantaMapObject", "mer": [128295750, 205185000, 36000, 13500]'
line=$("$TUVO" info --objects "$MAPS/map/own.map" | sed -n 2p)
[ "$line" = "  0 TOrvantaMapObject \"$MAPS/map/own.map\" 0 0" ] || fail "own map object line: $line"

# Files the readers refuse, with the reader's message; a standard chart or elevation file among them.
printf 'DDF' > standard.img
head -c 300 "$MAPS/map/own.map" > short.map
printf 'UHL1' > standard.dt1
head -c 2000 "$MAPS/adrg/three-tiles.img" > cut.img
refuse "standard.img: Unsuppored ADRG file Format" info standard.img
refuse "cut.img: Unsuppored ADRG file Format" info cut.img
refuse "short.map: Image must be 256 colors" info short.map
refuse "standard.dt1: Unsuppored DTED file Format" render -o x.png standard.dt1
refuse "nowhere.dte: no such file" info nowhere.dte
[ ! -e x.png ] || fail "a refused render wrote its picture"

# Drawn over the bundled world: the picture changes where the chart lies.
"$TUVO" render --size 320x240 -o world.png "$DATA/countries_50m.shp" || fail "render world: exit status $?"
for case in "$MAPS/adrg/three-tiles.img 10.05,49.98" "$MAPS/map/own.map 23.76,38"; do
    set -- $case
    for projection in TMercatorPrj TSphericalPrj; do
        view=(--size 320x240 --projection $projection --center "$2" --scale 0.0001)
        "$TUVO" render "${view[@]}" -o map.png "$DATA/countries_50m.shp" "$1" || fail "render $1 on $projection: exit status $?"
        "$TUVO" render "${view[@]}" -o plain.png "$DATA/countries_50m.shp" || fail "render on $projection: exit status $?"
        cmp -s map.png plain.png && fail "$1 on $projection: drawn nowhere"
    done
done

# A picture on the surface, and files that hold none.
"$TUVO" render --size 320x240 --texture "$MAPS/bmp/five-by-three.bmp" -o textured.png || fail "texture: exit status $?"
"$TUVO" render --size 320x240 -o bare.png || fail "bare: exit status $?"
cmp -s textured.png bare.png && fail "the texture was not drawn"
refuse "standard.img" render --texture standard.img -o x.png
refuse "nowhere.png" render --texture nowhere.png -o x.png

finish raster
