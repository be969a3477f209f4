#!/bin/bash
# tuvo help: the usage names the manual's page on the tool, and that page is the one built beside the program.
set -u
TUVO="$1"
source "$(dirname "$0")/common.bash"

usage=$("$TUVO" help) || fail "tuvo help: exit status $?"
page=$(echo "$usage" | sed -n 's/^manual: \([^ ]*\) .*/\1/p')
[ "$page" = "$(cd "$(dirname "$TUVO")" && pwd)/manual/command-line-tool.html" ] || fail "no manual page beside the program: '$usage'"
[ -f "$page" ] || fail "$page does not exist"
for command in convert info project render measure sun; do
    grep -q "tuvo $command" "$page" || fail "$page says nothing of tuvo $command"
done
# Without arguments the same usage goes to standard error, with status 2.
"$TUVO" 2>"$out/err" && fail "tuvo without a command succeeded"
grep -q "^manual: " "$out/err" || fail "tuvo without a command does not name the manual"
finish help
