#!/bin/bash
# tuvo render end to end: a globe and a Mercator map as PNG pictures of the asked size, the timing line,
# and the one-line errors.
set -u
TUVO="$1"
source "$(dirname "$0")/common.bash"

# Width and height from the PNG header: the signature, then the IHDR chunk with two big-endian 32-bit numbers.
png_size() {
    [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "not a PNG"; return; }
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }'
}

expect_picture() {
    local name="$1" size="$2"
    shift 2
    local err
    err=$("$TUVO" render "$@" -o "$out/$name.png" 2>&1 >/dev/null) || fail "$name: exit status $?: $err"
    [ -f "$out/$name.png" ] || { fail "$name: no picture"; return; }
    [ "$(png_size "$out/$name.png")" = "$size" ] || fail "$name: size $(png_size "$out/$name.png"), expected $size"
}
expect_picture globe 800x600
expect_picture mercator 640x320 --projection TMercatorPrj --size 640x320
expect_picture turned 300x200 --size 300x200 --xrot 60 --yrot -45 --center 10,20
# A globe and a map are different pictures; the same settings give the same picture.
cmp -s "$out/globe.png" "$out/mercator.png" && fail "the globe and the Mercator map are the same picture"
expect_picture globe2 800x600
cmp -s "$out/globe.png" "$out/globe2.png" || fail "two renders of the same view differ"

# --timing: exactly one line on standard error, the render's milliseconds.
timing=$("$TUVO" render --timing --size 200x100 -o "$out/timed.png" 2>&1 >/dev/null)
echo "$timing" | grep -qxE 'render: [0-9]+ ms' || fail "timing line: '$timing'"

# Bad input: exit status 2 and one line on standard error that names it.
touch "$out/world.nosuch" "$out/world.shp"
refuse "cannot open $out/world.nosuch: no reader for this file type yet" render -o "$out/x.png" "$out/world.nosuch"
refuse "Invalid SHP file $out/world.shp" render -o "$out/x.png" "$out/world.shp"
refuse "cannot open nowhere.shp: No such file or directory" render -o "$out/x.png" nowhere.shp
refuse "cannot open $out/view.env: No such file or directory" render --env "$out/view.env" -o "$out/x.png"
printf '<TEarth>\r\n <LayerStore>\r\n  <Layer Class="TNoSuchLayer" />\r\n </LayerStore>\r\n</TEarth>\r\n' >"$out/bad.env"
refuse "Class TNoSuchLayer not found" render --env "$out/bad.env" -o "$out/x.png"
refuse "missing -o OUT.png" render
refuse "option -o needs a value" render -o
refuse "invalid --size 0x10" render --size 0x10 -o "$out/x.png"
refuse "invalid --size 1x2147483647: too large for a picture" render --size 1x2147483647 -o "$out/x.png"
refuse "invalid --scale 0: must be above 0" render --scale 0 -o "$out/x.png"
refuse "Class TNoSuchPrj not found" render --projection TNoSuchPrj -o "$out/x.png"
refuse "unknown option --bogus" render --bogus -o "$out/x.png"
refuse "cannot write $out/no/such/folder/x.png" render -o "$out/no/such/folder/x.png"
[ -e "$out/x.png" ] && fail "a refused render wrote a picture"

"$TUVO" render --help | grep -q "loads an environment file" || fail "--help does not tell of environment files"
"$TUVO" render --help | grep -q "drawn as layers" || fail "--help does not say that layer files are drawn"

# A layer file is drawn on top of the Earth: the picture changes, and no meta-data file is left behind.
cp "$(dirname "$0")/../data/lyr/mixed.lyr" "$out/"
expect_picture layer 400x300 --size 400x300 --projection TCartesianPrj "$out/mixed.lyr"
expect_picture nolayer 400x300 --size 400x300 --projection TCartesianPrj
cmp -s "$out/layer.png" "$out/nolayer.png" && fail "the layer file changed nothing in the picture"
ls "$out"/*.md >/dev/null 2>&1 && fail "render left a meta-data file"

# An environment: the view as saved, in the size asked for; a projection option changes it afterwards.
fixture="$(dirname "$0")/../data/env/golden.env"
expect_picture env 300x200 --env "$fixture" --size 300x200
expect_picture env2 300x200 --size 300x200 --env "$fixture"
cmp -s "$out/env.png" "$out/env2.png" || fail "two renders of the same environment differ"
expect_picture envglobe 300x200 --env "$fixture" --size 300x200 --projection TSphericalPrj
cmp -s "$out/env.png" "$out/envglobe.png" && fail "--projection after --env changed nothing"

finish "tuvo render"
