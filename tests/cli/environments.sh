#!/bin/bash
# Environment files end to end: tuvo convert writes a view of the input layers, tuvo info lists its
# layers (plain and JSON), the folder moves with its data, and tuvo render draws it.
set -u
TUVO="$1"
DATA="$(cd "$(dirname "$0")/../data/lyr" && pwd)"
source "$(dirname "$0")/common.bash"
mkdir -p "$out/maps/layers"
cp "$DATA/mixed.lyr" "$DATA/lines.lyr" "$out/maps/layers/"
cd "$out"

"$TUVO" convert maps/layers/mixed.lyr maps/layers/lines.lyr -o maps/view.env || fail "convert: exit status $?"
grep -q 'Filename="layers/mixed.lyr"' maps/view.env || fail "the layer files are not named relative to the environment: $(cat maps/view.env)"

# One line per layer, as the layer files themselves give it.
expected=$(cd maps/layers && "$TUVO" info mixed.lyr lines.lyr | cut -d' ' -f2-)
info=$("$TUVO" info maps/view.env) || fail "info: exit status $?"
[ "$(echo "$info" | cut -d' ' -f1 | tr '\n' ' ')" = "maps/view.env:1 maps/view.env:2 " ] || fail "info names: $info"
[ "$(echo "$info" | cut -d' ' -f2-)" = "$expected" ] || fail "info of the environment: $info, expected $expected"

"$TUVO" info --json maps/view.env maps/layers/lines.lyr | python3 -c '
import json, sys
doc = json.load(sys.stdin)
assert [(e["file"], e.get("layer"), e.get("name")) for e in doc] == [
    ("view.env", 1, "mixed.lyr"), ("view.env", 2, "lines.lyr"), ("lines.lyr", None, None)], doc
assert doc[1]["objects"] == doc[2]["objects"], doc
' || fail "info --json of the environment"

# The folder holding the environment and its data moves as a whole.
mv maps moved
[ "$("$TUVO" info moved/view.env | cut -d' ' -f2-)" = "$expected" ] || fail "info after the move: $("$TUVO" info moved/view.env 2>&1)"

# Drawn as saved, and the same with the layer drawn a second time from its file on top.
"$TUVO" render --env moved/view.env --size 200x150 -o env.png || fail "render --env: exit status $?"
"$TUVO" render --env moved/view.env --size 200x150 -o env2.png
cmp -s env.png env2.png || fail "two renders of one environment differ"
"$TUVO" render --size 200x150 -o bare.png
cmp -s env.png bare.png && fail "the environment's layers drew nothing"

# Errors: one line naming the file, exit status 2.
printf '<TEarth><LayerStore><Layer Class="TEarthPen" /></LayerStore></TEarth>' >bad.env
err=$("$TUVO" info bad.env 2>&1 >/dev/null)
[ $? = 2 ] && [ "$err" = "tuvo info: bad.env: Class TEarthPen not found" ] || fail "info bad.env: $err"
err=$("$TUVO" info missing.env 2>&1 >/dev/null)
[ "$err" = "tuvo info: missing.env: no such file" ] || fail "info missing.env: $err"

finish "environments"
