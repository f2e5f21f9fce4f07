#!/usr/bin/env bash
# pellavin.com, the console companion: typed in cmd, "pellavin status" runs it before
# pellavin.exe (cmd takes .COM before .EXE, by PATHEXT, under both Wines as on Windows, and Wine
# runs a Windows program named .com as Windows does). It prints the action's lines in the console
# and returns its status; "pellavin WORDS" starts the guard, pellavin.exe, and returns at once.
# What it prints here goes to a file (the test's redirection), which it writes as it does a
# redirected output; a console window of its own cannot be read here.
#   A = (0, 0)-(1920, 1080), B = (1920, 0)-(3840, 1080)
# "logon" through it points the shortcut at pellavin.exe, never at the .com: a console would
# flash at each logon.
# usage: console.sh PELLAVIN_EXE PELLAVIN_COM LINK_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_COM=$(realpath "$2")
LINK_EXE=$(realpath "$3")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1080 1920 0"
start_wine
place_pellavin
cp "$PELLAVIN_COM" "$E2E_WORK/pellavin.com"

# typed NAME WANT_STATUS WORDS...: "cmd /c pellavin WORDS" in the folder of both files, its output
# in $E2E_WORK/said.
typed() {
    local name=$1 want=$2
    shift 2
    (cd "$E2E_WORK" && timeout 60 "$WINE" cmd /c pellavin "$@" >"$E2E_WORK/out" 2>/dev/null)
    local got=$?
    tr -d '\r' <"$E2E_WORK/out" >"$E2E_WORK/said"
    [ "$got" = "$want" ] && pass "$name: status $got" || fail "$name: status $got, want $want"
}
said() { # NAME: the output is exactly the lines on standard input
    if diff -u - "$E2E_WORK/said" >"$E2E_WORK/diff" 2>&1; then pass "$1"; else fail "$1: $(cat "$E2E_WORK/diff")"; fi
}
guards() { our_guards | wc -l; }

typed "status, none running" 1 status
said "status, none running: printed" <<EOF2
Pellavin is not running
at logon: no
EOF2

typed "nearest" 0 nearest
said "nearest: says with which words" <<EOF2
Pellavin started with: nearest
EOF2
wait_for 60 eval '[ "$(guards)" -eq 1 ]' && pass "nearest: the guard runs" ||
    fail "nearest: $(guards) guards run"
PELLAVIN_PID=$(our_guards | head -1)
wait_for 60 guard_window || fail "nearest: the guard made no window"

typed "status, running" 0 status
grep -q '^options .* nearest=true ' "$E2E_WORK/said" && pass "status: the guard's words" ||
    fail "status: $(head -3 "$E2E_WORK/said")"
grep -q '^at logon: no$' "$E2E_WORK/said" && pass "status: to the last line" ||
    fail "status: no at-logon line"

typed "a typo with an action" 0 status cornres
typed "stop" 0 stop
wait_for 30 eval '[ "$(guards)" -eq 0 ]' && pass "stop: the guard ended" || fail "stop: a guard still runs"
typed "stop, none running" 1 stop

cp "$LINK_EXE" "$E2E_WORK/link.exe"
typed "logon" 0 logon nearest
lnk=$(find "$WINEPREFIX/drive_c/users" -ipath '*/startup/pellavin.lnk' 2>/dev/null | head -1)
[ -n "$lnk" ] || die "logon: no shortcut"
(cd "$E2E_WORK" && "$WINE" link.exe "$("$WINE" winepath -w "$lnk" 2>/dev/null)" link.txt >/dev/null 2>&1) ||
    fail "logon: the shortcut could not be read back"
target=$(sed -n 1p "$E2E_WORK/link.txt" | tr -d '\r')
want=$("$WINE" winepath -w "$E2E_WORK/pellavin.exe" 2>/dev/null | tr -d '\r')
[ "${target,,}" = "${want,,}" ] && pass "logon: the shortcut points at pellavin.exe ($target)" ||
    fail "logon: the shortcut points at '$target', want '$want'"
wait_for 60 eval '[ "$(guards)" -eq 1 ]' && pass "logon: the guard runs now" || fail "logon: $(guards) guards run"
typed "logon off" 0 logon off
typed "stop after logon" 0 stop
finish
