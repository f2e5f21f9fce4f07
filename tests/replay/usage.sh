#!/usr/bin/env bash
# The replay tool's arguments: a FILE, standard input, --calls, and what it refuses.
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
# The tool's output without the CR that Windows puts before each LF.
out() { "$@" | tr -d '\r'; }
check() { # what, want, got
    if [ "$2" != "$3" ]; then printf '%s:\n want: %q\n  got: %q\n' "$1" "$2" "$3"; fail=1; fi
}

printf 'monitor 0 0 10 10\ntick 9 5 0\n' >"$work/script"
check "reads FILE" $'options corners=false midedge=false lag=0 nearest=false snap=false instant=false scale=false hold=none push=0 debug=false skip=none horizontal=false vertical=false wrap=false\nnone' "$(out "$tool" "$work/script")"
check "--calls with FILE" \
    $'options corners=false midedge=false lag=0 nearest=false snap=false instant=false scale=false hold=none push=0 debug=false skip=none horizontal=false vertical=false wrap=false\nnone calls cursor=1 monitor=2 info=1 clock=0 list=0 drag=0 shown=0 clip=0 window=0' \
    "$(out "$tool" --calls "$work/script")"
check "reads standard input" $'options corners=false midedge=false lag=0 nearest=false snap=false instant=false scale=false hold=none push=0 debug=false skip=none horizontal=false vertical=false wrap=false\nnone' \
    "$(out "$tool" <"$work/script")"
check "empty input" "options corners=false midedge=false lag=0 nearest=false snap=false instant=false scale=false hold=none push=0 debug=false skip=none horizontal=false vertical=false wrap=false" "$(out "$tool" </dev/null)"

"$tool" "$work/missing" >"$work/out" 2>"$work/err"
check "unreadable FILE status" 2 $?
check "unreadable FILE message" 1 "$(grep -c "missing" "$work/err")"
check "unreadable FILE output" "" "$(cat "$work/out")"

"$tool" "$work" >"$work/out" 2>"$work/err"
check "directory as FILE status" 2 $?

# --trace reads only what follows "pellavin: " on each line, wherever a viewer put it.
printf 'x\t[12] pellavin: monitor 0 0 10 10\r\nother line\npellavin: tick 9 5 0\n' >"$work/trace"
check "--trace" $'options corners=false midedge=false lag=0 nearest=false snap=false instant=false scale=false hold=none push=0 debug=false skip=none horizontal=false vertical=false wrap=false\nnone' \
    "$(out "$tool" --trace "$work/trace")"

for bad in "--verbose" "a b" "--calls --calls" "--trace --trace"; do
    # shellcheck disable=SC2086
    "$tool" $bad </dev/null >/dev/null 2>"$work/err"
    check "refuses '$bad'" 2 $?
    check "usage for '$bad'" 1 "$(grep -c "^usage: pellavin-replay \[--calls\] \[--trace\] \[FILE\]" "$work/err")"
done
exit $fail
