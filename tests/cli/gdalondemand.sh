#!/bin/bash
# GDAL is loaded only for a file the engine's own readers do not take: help, the bundled shapefile (with its
# longitude and latitude ".prj"), the MIF file, a layer file and an environment run without it; a GeoJSON
# loads it and is read. The dynamic loader's own log tells which libraries a run loaded.
set -u
TUVO="$1"
DATA="$(cd "$(dirname "$0")/../../data" && pwd)"
source "$(dirname "$0")/common.bash"
cd "$out"

# loaded ARGS...: runs tuvo ARGS, which must succeed, its output kept in run.txt; true when it loaded GDAL.
run=0
loaded() {
    run=$((run + 1))
    mkdir "log$run"
    LD_DEBUG=files LD_DEBUG_OUTPUT="log$run/ld" "$TUVO" "$@" >run.txt 2>&1 || fail "$*: exit status $?"
    cat "log$run"/ld.* | grep -q "file=libgdal"
}

world="$DATA/countries_110m.shp"
loaded convert "$world" -o world.lyr && fail "convert to .lyr loaded GDAL"
loaded convert world.lyr "$DATA/countries_110m.mif" -o world.env && fail "convert to .env loaded GDAL"
for args in help "info $world" "info world.lyr" "info $DATA/countries_110m.mif" \
    "render --size 320x160 --projection TMercatorPrj -o shp.png $world" "render --size 320x160 -o env.png --env world.env"; do
    # shellcheck disable=SC2086
    loaded $args && fail "$args loaded GDAL"
done
grep -q "Afghanistan" <("$TUVO" info --objects "$world") || fail "info $world names no country"

cat >two.geojson <<'JSON'
{"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"name":"Ost"},"geometry":{"type":"Point","coordinates":[5,6]}},
{"type":"Feature","properties":{"name":"West"},"geometry":{"type":"Point","coordinates":[-5,6]}}]}
JSON
loaded info --objects two.geojson || fail "info two.geojson did not load GDAL"
grep -q "West" run.txt || fail "info two.geojson: $(cat run.txt)"

finish gdalondemand
