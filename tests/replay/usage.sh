#!/usr/bin/env bash
# The replay tool's arguments: a FILE, standard input, --calls, and what it refuses.
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
# The tool's output without the CR that Windows puts before each LF, and without the options
# line, which only the cases about the options hold (every run must print one first).
out() {
    "$@" | tr -d '\r' >"$work/all"
    head -n 1 "$work/all" | grep -q '^options corners=' || echo "no options line first"
    sed 1d "$work/all"
}
check() { # what, want, got
    if [ "$2" != "$3" ]; then printf '%s:\n want: %q\n  got: %q\n' "$1" "$2" "$3"; fail=1; fi
}

printf 'monitor 0 0 10 10\ntick 9 5 0\n' >"$work/script"
check "reads FILE" "none" "$(out "$tool" "$work/script")"
check "--calls with FILE" \
    "none calls cursor=1 monitor=2 info=1 clock=0 list=0 drag=0 shown=0 clip=0 window=0" \
    "$(out "$tool" --calls "$work/script")"
check "reads standard input" "none" "$(out "$tool" <"$work/script")"
check "empty input" "" "$(out "$tool" </dev/null)"

"$tool" "$work/missing" >"$work/out" 2>"$work/err"
check "unreadable FILE status" 2 $?
check "unreadable FILE message" 1 "$(grep -c "missing" "$work/err")"
check "unreadable FILE output" "" "$(cat "$work/out")"

"$tool" "$work" >"$work/out" 2>"$work/err"
check "directory as FILE status" 2 $?

# --trace reads only what follows "pellavin: " on each line, wherever a viewer put it, from the
# first cmdline on: what a viewer caught before it is skipped, and so is the header written again
# after a rest.
printf 'x\t[12] pellavin: tick 3 3 0\r\n[11] pellavin: cmdline pellavin.exe\r\n' >"$work/trace"
printf 'x\t[12] pellavin: monitor 0 0 10 10\r\nother line\npellavin: tick 9 5 0\n' >>"$work/trace"
printf 'pellavin: cmdline pellavin.exe\npellavin: monitor 0 0 10 10\npellavin: # monitors: 1\n' >>"$work/trace"
printf 'pellavin: place 9 5\npellavin: tick 9 6 2000\n' >>"$work/trace"
check "--trace" $'none\nnone' "$(out "$tool" --trace "$work/trace")"

# A trace with no header before its first tick (the viewer started after Pellavin, and the mouse
# never rested since) says what to do, and fails.
for trace in 'pellavin: monitor 0 0 10 10\npellavin: tick 9 5 0\n' \
    'pellavin: cmdline pellavin.exe\npellavin: tick 9 5 0\npellavin: monitor 0 0 10 10\n' ''; do
    printf "$trace" >"$work/trace"
    "$tool" --trace "$work/trace" >"$work/out" 2>"$work/err"
    check "no header: status" 2 $?
    check "no header: message" 1 "$(grep -c "start the viewer first, then move the mouse" "$work/err")"
    check "no header: output" "" "$(cat "$work/out")"
done

# A trace as Notepad saves it: UTF-16 with its byte-order mark ("Unicode"), either byte order, or
# UTF-8 with one. Another encoding is named, not taken for a trace without a header.
printf 'pellavin: cmdline pellavin.exe\r\npellavin: monitor 0 0 10 10\r\npellavin: tick 9 5 0\r\n' >"$work/utf8"
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$work/utf8"; } >"$work/utf16le"
{ printf '\xfe\xff'; iconv -f UTF-8 -t UTF-16BE "$work/utf8"; } >"$work/utf16be"
{ printf '\xef\xbb\xbf'; cat "$work/utf8"; } >"$work/utf8bom"
for saved in utf16le utf16be utf8bom; do
    check "--trace from $saved" "none" "$(out "$tool" --trace "$work/$saved")"
done
iconv -f UTF-8 -t UTF-16LE "$work/utf8" >"$work/nobom"
iconv -f UTF-8 -t UTF-32 "$work/utf8" >"$work/utf32"
for saved in nobom:"UTF-16 without a byte-order mark" utf32:"UTF-32"; do
    "$tool" --trace "$work/${saved%%:*}" >"$work/out" 2>"$work/err"
    check "$saved: status" 2 $?
    check "$saved: message" 1 "$(grep -c "is ${saved#*:}: save it as UTF-8 or as UTF-16" "$work/err")"
done

for bad in "--verbose" "a b" "--calls --calls" "--trace --trace"; do
    # shellcheck disable=SC2086
    "$tool" $bad </dev/null >/dev/null 2>"$work/err"
    check "refuses '$bad'" 2 $?
    check "usage for '$bad'" 1 "$(grep -c "^usage: pellavin-replay \[--calls\] \[--trace\] \[FILE\]" "$work/err")"
done
exit $fail
