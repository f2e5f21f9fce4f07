#!/usr/bin/env bash
# "status" asks the running guard and prints its lines where it was started from: on its
# output when that is a file or a pipe, nowhere when it is NUL, in a message box when there is no
# console. Only ASCII, whatever was typed. Exit status 0 when a guard answered, 1 when none runs.
#   A = (0, 0)-(1920, 1080), B = (1920, 200)-(3840, 1280)
# usage: status.sh PELLAVIN_EXE BOX_EXE
PELLAVIN_EXE=$(realpath "$1")
BOX_EXE=$(realpath "$2")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1080 1920 200"
start_wine
place_pellavin

# ask NAME WANT_STATUS: runs "pellavin.exe status" with its output to $E2E_WORK/status.out.
ask() {
    (cd "$E2E_WORK" && timeout 60 "$WINE" pellavin.exe status >"$E2E_WORK/status.out" 2>/dev/null)
    local got=$?
    tr -d '\r' <"$E2E_WORK/status.out" >"$E2E_WORK/status.txt"
    [ "$got" = "$2" ] && pass "$1: status $got" || fail "$1: status $got, want $2"
}
# expect_lines NAME FILE: FILE holds exactly the lines given on standard input.
expect_lines() {
    if diff -u - "$2" >"$E2E_WORK/diff" 2>&1; then
        pass "$1"
    else
        fail "$1: $(cat "$E2E_WORK/diff")"
    fi
}

ask "none running" 1
expect_lines "none running: it says so" "$E2E_WORK/status.txt" <<EOF2
Pellavin is not running
at logon: no
EOF2

start_pellavin cornres lag 30 /nearest "corn ers" José
version=$(sed -n 's/^project(Pellavin VERSION \([0-9.]*\).*/\1/p' "$E2E_REPO/CMakeLists.txt")
ask "running" 0
# The process number is Windows' own, which Wine does not share with Linux.
grep -q "^Pellavin $version running (process [0-9][0-9]*), active\$" "$E2E_WORK/status.txt" &&
    pass "running: its version and state" || fail "running: $(head -1 "$E2E_WORK/status.txt")"
tail -n +2 "$E2E_WORK/status.txt" >"$E2E_WORK/rest.txt"
expect_lines "running: its words, the typo and the monitors" "$E2E_WORK/rest.txt" <<EOF2
options corners=true midedge=false lag=30 nearest=true snap=false instant=false scale=false hold=none push=0 debug=false skip=none horizontal=false vertical=false wrap=false physical=false size=none align=none sticky=0 stay=false except=none
ignored: cornres Jos%00E9
monitors: 1 (0,0)-(1920,1080) primary; 2 (1920,200)-(3840,1280)
at logon: no
EOF2
LC_ALL=C grep -q '[^ -~]' "$E2E_WORK/status.txt" && fail "running: more than ASCII" ||
    pass "running: only ASCII"

# To NUL (here /dev/null, a character device as NUL is): nothing, and no message box.
(cd "$E2E_WORK" && timeout 60 "$WINE" pellavin.exe status >/dev/null 2>&1)
got=$?
[ "$got" = 0 ] && pass "to NUL: status 0, no box" || fail "to NUL: status $got"

(cd "$E2E_WORK" && "$WINE" pellavin.exe pause >/dev/null 2>&1)
ask "paused" 0
grep -q "^Pellavin $version running (process [0-9]*), paused\$" "$E2E_WORK/status.txt" &&
    pass "paused: it says so" || fail "paused: $(head -1 "$E2E_WORK/status.txt")"
(cd "$E2E_WORK" && "$WINE" pellavin.exe resume >/dev/null 2>&1)
ask "resumed" 0
grep -q "), active\$" "$E2E_WORK/status.txt" && pass "resumed: active again" ||
    fail "resumed: $(head -1 "$E2E_WORK/status.txt")"

# No console and no output to write to (as from a shortcut or Win+R): a message box with the
# same lines, closed with OK; the status is the same.
cp "$BOX_EXE" "$E2E_WORK/box.exe"
(cd "$E2E_WORK" && exec "$WINE" box.exe box.txt >/dev/null 2>&1) &
box=$!
(cd "$E2E_WORK" && timeout 90 "$WINE" pellavin.exe status >&- 2>&- </dev/null)
got=$?
[ "$got" = 0 ] && pass "no console: status 0 once the box is closed" || fail "no console: status $got"
reap "$box" 60 && pass "no console: a message box was shown and closed" || fail "no console: no message box"
tr -d '\r' <"$E2E_WORK/box.txt" >"$E2E_WORK/box-lines.txt" 2>/dev/null
printf '\n' >>"$E2E_WORK/box-lines.txt"
expect_lines "no console: the box holds the same lines" "$E2E_WORK/box-lines.txt" <"$E2E_WORK/status.txt"

# A guard that runs but does not answer (stopped): status 1, and it says so.
kill -STOP "$PELLAVIN_PID"
ask "a guard that does not answer" 1
kill -CONT "$PELLAVIN_PID"
expect_lines "a guard that does not answer: it says so" "$E2E_WORK/status.txt" <<EOF2
Pellavin runs but does not answer
EOF2

stop_pellavin
finish
