# Sourced by the command-line tests once TUVO is set: failure counting, a scratch folder that goes at the
# end, and the check that a bad command line is refused in one line.
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# refuse_input INPUT PATTERN ARGS...: tuvo ARGS, given INPUT on standard input, exits with status 2 after one
# line on standard error that holds PATTERN.
refuse_input() {
    local input="$1" pattern="$2"
    shift 2
    local err status
    err=$(printf '%s\n' "$input" | "$TUVO" "$@" 2>&1 >/dev/null)
    status=$?
    [ "$status" = 2 ] || fail "$*: exit status $status"
    [ "$(echo "$err" | wc -l)" = 1 ] || fail "$*: more than one line: $err"
    echo "$err" | grep -qF -- "$pattern" || fail "$*: '$err' does not name '$pattern'"
}
# refuse PATTERN ARGS...: the same with nothing on standard input.
refuse() {
    local pattern="$1"
    shift
    refuse_input "" "$pattern" "$@"
}

# Ends the script: status 1 when anything failed.
finish() {
    [ "$failures" = 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
    echo "$1: all checks passed"
}
