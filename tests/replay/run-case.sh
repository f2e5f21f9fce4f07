#!/usr/bin/env bash
# Runs pellavin-replay on one case file and compares what it prints.
# A case file has sections, each opened by a line "== NAME":
#   args    the tool's arguments, on one line (optional)
#   input   the script, given on standard input
#   stdout  what must be printed, exactly; the options line only when the case is about
#           the options (a case without one is not held to it)
#   stderr  what must be printed on standard error, exactly (optional: empty)
#   status  the exit status (optional: 0)
set -u
tool=$1 case=$2
section() { awk -v want="$1" '/^== /{on = ($2 == want); next} on' "$case"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
section input >"$work/input"
section stdout >"$work/want.out"
section stderr >"$work/want.err"
want_status=$(section status)
read -r -a args <<<"$(section args)"

"$tool" "${args[@]}" <"$work/input" >"$work/got.out" 2>"$work/got.err"
status=$?
# On Windows the tool writes text with CR LF line ends.
sed -i 's/\r$//' "$work/got.out" "$work/got.err"
grep -q '^options ' "$work/want.out" || sed -i '/^options /d' "$work/got.out"

fail=0
if ! diff -u "$work/want.out" "$work/got.out"; then echo "stdout differs"; fail=1; fi
if ! diff -u "$work/want.err" "$work/got.err"; then echo "stderr differs"; fail=1; fi
if [ "$status" != "${want_status:-0}" ]; then echo "status $status, want ${want_status:-0}"; fail=1; fi
exit $fail
