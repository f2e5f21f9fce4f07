#!/usr/bin/env bash
# The README's run command, as a new user runs it with no display: scripts/run.sh starts its own
# two-monitor desktop, pushes the pointer into the caught places and prints where Pellavin moved
# it. Checked for three sets of words, place by place.
#   A = (0, 0)-(1920, 1080), B = (1920, 200)-(3840, 1280)
# usage: run-demo.sh PELLAVIN_EXE       (the demo builds and runs its own)
set -u
repo=$(cd "$(dirname "$0")/../.." && pwd)
failures=0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

# demo WORDS EXPECTED...: each EXPECTED is "PLACE=RESULT", RESULT "X, Y" or "left".
demo() {
    local words=$1 out status line place want
    shift
    # shellcheck disable=SC2086
    out=$(env -u DISPLAY "$repo/scripts/run.sh" $words 2>"$errors")
    status=$?
    printf '%s\n' "$out" | sed "s/^/  [$words] /" >&2
    # What went wrong is on run.sh's standard error: the set-up's progress, and where a push found
    # the pointer when it was not where it was put.
    grep -v '^ok: ' "$errors" | grep -iE 'push:|fail|fatal|error' | sed "s/^/  [$words] stderr: /" >&2
    [ $status -eq 0 ] || { echo "FAIL: $words: run.sh ended with status $status" >&2; failures=$((failures + 1)); }
    for line in "$@"; do
        place=${line%%=*} want=${line#*=}
        [ "$want" = left ] && want="left where it is" || want="moved to ($want)"
        if printf '%s\n' "$out" | grep -F "$place " | grep -qF ": $want"; then
            echo "ok: $words: $place: $want" >&2
        else
            echo "FAIL: $words: $place: want \"$want\"" >&2
            failures=$((failures + 1))
        fi
    done
    printf '%s\n' "$out" | grep -q '^Stopped\.$' ||
        { echo "FAIL: $words: the demo did not stop" >&2; failures=$((failures + 1)); }
}

demo instant \
    "A's right edge, beside B=1920, 500" "B's left edge, beside A=1919, 700" \
    "B's top-left corner=1919, 199" "A's bottom-right corner=1920, 1080" \
    "A's right edge, above B=left" "B's bottom edge=left"
# A and B are of one size, so "scale" keeps the placement the user gave them: the crossings are
# those without the word, and a push above B goes onto B's nearest point.
demo "scale nearest" \
    "A's right edge, beside B=1920, 500" "B's left edge, beside A=1919, 700" \
    "B's top-left corner=1919, 199" "A's bottom-right corner=1920, 1080" \
    "A's right edge, above B=1920, 200" "B's bottom edge=left"
# The predicted point, on the middle of the edge crossed.
demo "midedge lag 300 snap" \
    "A's right edge, beside B=1923, 740" "B's left edge, beside A=1915, 540" \
    "B's top-left corner=1915, 540" "A's bottom-right corner=1923, 740" \
    "A's right edge, above B=left" "B's bottom edge=left"

[ $failures -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
echo "all cases passed" >&2
