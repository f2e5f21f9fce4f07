#!/usr/bin/env bash
# "logon WORDS" makes (or replaces) the shortcut Pellavin.lnk in the user's Startup folder,
# pointing at the running file with those words, and starts Pellavin with them now: the one
# running makes way. The shortcut, started as the shell starts it at logon, starts Pellavin
# with those words. "logon off" removes it and leaves the running one alone. "status" says
# which words start it at logon, or that none do.
#   A = (0, 0)-(1920, 1080), B = (1920, 200)-(3840, 1280)
# usage: logon.sh PELLAVIN_EXE LINK_EXE REPLAY_TOOL
PELLAVIN_EXE=$(realpath "$1")
LINK_EXE=$(realpath "$2")
REPLAY=$(realpath "$3")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1080 1920 200"
start_wine
place_pellavin
cp "$LINK_EXE" "$E2E_WORK/link.exe"

# The shortcut's file in this prefix, when there is one.
shortcut() { find "$WINEPREFIX/drive_c/users" -ipath '*/startup/pellavin.lnk' 2>/dev/null | head -1; }
# status_says NAME LINE: "pellavin.exe status" prints that line.
status_says() {
    (cd "$E2E_WORK" && timeout 60 "$WINE" pellavin.exe status >"$E2E_WORK/status.out" 2>/dev/null)
    tr -d '\r' <"$E2E_WORK/status.out" >"$E2E_WORK/status.txt"
    grep -qxF "$2" "$E2E_WORK/status.txt" && pass "$1" || fail "$1: $(cat "$E2E_WORK/status.txt")"
}
# the_guard: this prefix's one guard, as PELLAVIN_PID, once there is exactly one.
the_guard() {
    local guards
    guards=$(our_guards)
    [ "$(echo "$guards" | grep -c .)" = 1 ] && PELLAVIN_PID=$guards && guard_window
}
words='corners lag 300'
options_of_words=$(printf 'cmdline pellavin.exe %s\n' "$words" | "$REPLAY" | head -1)

status_says "none made: status says so" "at logon: no"

start_pellavin nearest
first=$PELLAVIN_PID
(cd "$E2E_WORK" && timeout 60 "$WINE" pellavin.exe logon $words >/dev/null 2>&1)
got=$?
[ "$got" = 0 ] && pass "logon: status 0" || fail "logon: status $got"
lnk=$(shortcut)
[ -n "$lnk" ] && pass "logon: Pellavin.lnk is in the Startup folder" || die "logon: no shortcut"
(cd "$E2E_WORK" && "$WINE" link.exe "$("$WINE" winepath -w "$lnk" 2>/dev/null)" link.txt >/dev/null 2>&1) ||
    fail "the shortcut could not be read back"
target=$(sed -n 1p "$E2E_WORK/link.txt" | tr -d '\r')
want=$("$WINE" winepath -w "$E2E_WORK/pellavin.exe" 2>/dev/null | tr -d '\r')
[ "${target,,}" = "${want,,}" ] && pass "the shortcut points at the running file ($target)" ||
    fail "the shortcut points at '$target', want '$want'"
[ "$(sed -n 2p "$E2E_WORK/link.txt" | tr -d '\r')" = "$words" ] && pass "the shortcut holds the words" ||
    fail "the shortcut holds '$(sed -n 2p "$E2E_WORK/link.txt")'"
wait_for 30 eval "! kill -0 $first 2>/dev/null" && pass "logon: the one running made way" ||
    fail "logon: the one running stayed"
wait_for 60 the_guard && pass "logon: Pellavin runs now" || fail "logon: none runs now"
status_says "logon: it runs with the words" "$options_of_words"
status_says "logon: status names them" "at logon: $words"

# At logon, the shell starts the shortcut.
stop_pellavin
(cd "$E2E_WORK" && "$WINE" start "$("$WINE" winepath -w "$lnk" 2>/dev/null)" >/dev/null 2>&1)
wait_for 60 the_guard && pass "the shortcut starts Pellavin" || fail "the shortcut started nothing"
status_says "started by the shortcut, with its words" "$options_of_words"

(cd "$E2E_WORK" && timeout 60 "$WINE" pellavin.exe logon off >/dev/null 2>&1)
got=$?
[ "$got" = 0 ] && pass "logon off: status 0" || fail "logon off: status $got"
[ -z "$(shortcut)" ] && pass "logon off: the shortcut is gone" || fail "logon off: the shortcut stayed"
pellavin_running && pass "logon off: the running one stays" || fail "logon off: the running one ended"
status_says "logon off: status says none" "at logon: no"
(cd "$E2E_WORK" && timeout 60 "$WINE" pellavin.exe logon off >/dev/null 2>&1)
got=$?
[ "$got" = 0 ] && pass "logon off again: status 0, nothing to remove" || fail "logon off again: status $got"

stop_pellavin
finish
