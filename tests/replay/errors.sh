#!/usr/bin/env bash
# Runs pellavin-replay on each row of errors.txt: bad input stops it at that line. The options
# line is not compared: these rows are about the script.
set -u
tool=$1 table=$2
fail=0 rows=0
while IFS= read -r row; do
    # A line without the separator is a comment; a script may start with "#" (a comment line).
    case "$row" in *' | '*) ;; *) continue ;; esac
    script=${row%% | *} rest=${row#* | }
    ticks=${rest%% | *} message=${rest#* | }
    rows=$((rows + 1))
    want_out=""
    [ "$ticks" = - ] || want_out=$(printf '%b' "$ticks")
    # On Windows the tool writes text with CR LF line ends.
    got_out=$(printf '%b\n' "$script" | "$tool" 2>/dev/null | tr -d '\r' | grep -v '^options ')
    got_err=$(printf '%b\n' "$script" | "$tool" 2>&1 >/dev/null | tr -d '\r')
    printf '%b\n' "$script" | "$tool" >/dev/null 2>&1
    status=$?
    if [ "$got_out" != "$want_out" ] || [ "$got_err" != "pellavin-replay: $message" ] ||
        [ "$status" != 2 ]; then
        printf 'FAIL: %s\n  want: %q, %q, status 2\n   got: %q, %q, status %s\n' "$script" \
            "$want_out" "pellavin-replay: $message" "$got_out" "$got_err" "$status"
        fail=1
    fi
done <"$table"
echo "$rows rows"
[ "$rows" -gt 0 ] || fail=1
exit $fail
