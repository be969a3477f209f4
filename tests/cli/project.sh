#!/bin/bash
# tuvo project end to end: pixels for each model, the inverse back to within one pixel, and bad input.
set -u
TUVO="$1"
source "$(dirname "$0")/common.bash"

for class in TSphericalPrj TCartesianPrj TMercatorPrj TTestCartesianPrj; do
    forward=$(printf '0 0\n90 0\n0 90\n' | "$TUVO" project --projection "$class") || fail "$class: forward exit status $?"
    [ "$(echo "$forward" | grep -cE '^-?[0-9]+ -?[0-9]+ [01]$')" = 3 ] || fail "$class: forward output: $forward"
    inverse=$(echo "$forward" | cut -d' ' -f1,2 | "$TUVO" project --projection "$class" --inverse) ||
        fail "$class: inverse exit status $?"
    [ "$(echo "$inverse" | grep -cE '^-?[0-9]+\.[0-9]{9} -?[0-9]+\.[0-9]{9} [01]$')" = 3 ] ||
        fail "$class: inverse output: $inverse"
    # What the inverse could not place (it answers 180 180 0) goes back as a point of no interest.
    again=$(echo "$inverse" | awk '{ print ($3 == 1 ? $1 " " $2 : "0 0") }' | "$TUVO" project --projection "$class")
    # Every visible point comes back to within one pixel of where it was, unless rounding put its pixel just off
    # the Earth: on the globe's rim (radius 300 about 400, 300) or the flat map's edge (800 x 400 about the centre).
    paste -d' ' <(echo "$forward") <(echo "$inverse") <(echo "$again") | awk -v class="$class" '
        function abs(v) { return v < 0 ? -v : v }
        function rim(x, y) {
            if (class == "TSphericalPrj") return abs(sqrt((x - 400) ^ 2 + (y - 300) ^ 2) - 300) <= 1
            return abs(x) <= 1 || abs(x - 800) <= 1 || abs(y - 100) <= 1 || abs(y - 500) <= 1
        }
        $3 == 1 {
            dx = $1 - $7; dy = $2 - $8
            if ($6 != 1 && !rim($1, $2) || $6 == 1 && (dx * dx > 1 || dy * dy > 1)) {
                print class ": " $0 > "/dev/stderr"; bad = 1
            }
            visible++
        }
        END { exit bad || visible == 0 }' || fail "$class: round trip"
done

# Hand-worked pixels on the default 800 x 600 view. Globe radius 300: (0, 0) lies 300 sin 23.5 = 119.6 below the
# centre. Flat maps: 800 / 360 degrees is the fit, so 90 degrees are 200 pixels.
expect() {
    local got
    got=$(printf '%s\n' "$2" | "$TUVO" project $1)
    [ "$got" = "$3" ] || fail "project $1 <<< '$2': expected '$3', got '$got'"
}
expect "--projection TSphericalPrj" "0 0" "400 420 1"
expect "--projection TSphericalPrj" "180 0" "400 180 0"
expect "--projection TCartesianPrj" "90 0" "600 300 1"
expect "--projection TCartesianPrj" "0 90" "400 100 1"
expect "--projection TCartesianPrj" "450 0" "600 300 1"
expect "--projection TMercatorPrj" "-90 0" "200 300 1"
expect "--projection TCartesianPrj --size 1000x500 --scale 1e-6 --set XOrigin=500 --set YOrigin=250" "10 20" "554 142 1"
expect "--projection TCartesianPrj --set CentralMeridian=30" "30 0" "400 300 1"
expect "--projection TTestCartesianPrj --zrot 90" "90 0" "400 100 1"
expect "--projection TCartesianPrj --center 45,-30" "45 -30" "400 300 1"
expect "--center 45,-30" "45 -30" "400 300 1"
expect "--projection TCartesianPrj --inverse" "400 300" "0.000000000 0.000000000 1"
expect "--inverse" "0 0" "180.000000000 180.000000000 0"
expect "--projection TCartesianPrj" $'\n  \n0 0\n\n' "400 300 1"

# Bad input: exit status 2 and one line on standard error that names it.
refuse_input "0 0" "Class TNoSuchPrj not found" project --projection TNoSuchPrj
refuse_input "0 0" "Class TEarthRoot does not inherit from TProjectionModel" project --projection TEarthRoot
refuse_input "0 0" "unknown option --bogus" project --bogus
refuse_input "0 0" "--scale needs a value" project --scale
refuse_input "0 0" "invalid --size 800" project --size 800
refuse_input "0 0" "invalid --size 0x600" project --size 0x600
refuse_input "0 0" "invalid --center 10" project --center 10
refuse_input "0 0" "Unknown property Tilt" project --set Tilt=3
refuse_input "0 0" "Invalid value abc for XRotation" project --xrot abc
refuse_input $'0 0\nabc 1' "malformed input line 2: abc 1" project
refuse_input "1 2 3" "malformed input line 1: 1 2 3" project
refuse_input "1.5 2" "malformed input line 1: 1.5 2" project --inverse
refuse_input "0 0" "unknown command frobnicate" frobnicate
refuse_input "0 0" "unknown command frobnicate" help frobnicate
refuse_input "0 0" "invalid --scale 0: must be above 0" project --scale 0
refuse_input "0 0" "invalid --scale -1e-6: must be above 0" project --scale -1e-6
refuse_input "0 0" "invalid --scale abc: not a number" project --scale abc
refuse_input "0 0" "invalid --center 200,0: longitude beyond 180 degrees" project --center 200,0
refuse_input "0 0" "invalid --center 0,-95: latitude beyond 90 degrees" project --center 0,-95
refuse_input "0 95" "input line 1: latitude 95 beyond 90 degrees" project
refuse_input $'0 0\n541 0' "input line 2: longitude 541 beyond 540 degrees" project
refuse_input "nan 0" "malformed input line 1: nan 0" project
refuse_input "0 inf" "malformed input line 1: 0 inf" project

# Help: the list of commands, or one command's usage, on standard output with status 0.
for ask in --help -h help; do
    "$TUVO" $ask | grep -q "^  project " || fail "tuvo $ask does not list the commands"
done
"$TUVO" help render | grep -q "^usage: tuvo render" || fail "tuvo help render does not give its usage"

finish "tuvo project"
