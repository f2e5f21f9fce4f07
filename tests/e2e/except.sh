#!/usr/bin/env bash
# "except remote": with a window of remote.exe in front, Pellavin makes no crossing, and "sticky"
# holds nothing; with the same test window copied as other.exe in front, the crossings go ahead.
# status lists the name.
#   A = (0, 0)-(1920, 1080), B = (1920, 200)-(3840, 1280)
# usage: except.sh PELLAVIN_EXE TEST_WINDOW_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_WINDOW_EXE=$(realpath "$2")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1080 1920 200"
start_wine
# The test window as a program of that name, shown over A, with a caption and the pointer shown.
cp "$PELLAVIN_TEST_WINDOW_EXE" "$E2E_WORK/remote.exe"
cp "$PELLAVIN_TEST_WINDOW_EXE" "$E2E_WORK/other.exe"
PROGRAM_PID=
start_program() {
    local before
    before=$(titled_count Show)
    move 960 540
    (cd "$E2E_WORK" && exec "$WINE" "$1" show 0 0 1920 1080 >"$E2E_WORK/$1.out" 2>&1) &
    PROGRAM_PID=$!
    more_shown() { [ "$(titled_count Show)" -gt "$before" ]; }
    wait_for 45 more_shown || die "$1 did not come up: $(tail -3 "$E2E_WORK/$1.out")"
}
stop_program() {
    "$WINE" taskkill /im "$1" >/dev/null 2>&1
    wait_for 10 eval '! kill -0 $PROGRAM_PID 2>/dev/null'
}

start_pellavin except remote
(cd "$E2E_WORK" && "$WINE" pellavin.exe status >"$E2E_WORK/status.out" 2>/dev/null)
if tr -d '\r' <"$E2E_WORK/status.out" | grep -q "^except: remote (left alone while in front)$"; then
    pass "status lists the program"
else fail "status: $(tr -d '\r' <"$E2E_WORK/status.out" | tr '\n' '|')"; fi

start_program remote.exe
expect_stay "remote.exe in front: A's bottom-right corner is not freed" 1915 1075 1919 1079
expect_stay "remote.exe in front: B's top-left corner is not freed" 1925 205 1920 200
stop_program remote.exe
start_program other.exe
expect_jump "other.exe in front: A's bottom-right corner is freed" 1915 1075 1919 1079 1920 1080
expect_jump "other.exe in front: B's top-left corner is freed" 1925 205 1920 200 1919 199
stop_program other.exe
stop_pellavin || fail "pellavin.exe did not end"

# With sticky too: remote.exe in front, the side A and B share holds nothing, and Windows' own
# crossing goes across.
start_pellavin except remote sticky
start_program remote.exe
expect_jump "remote.exe in front: sticky holds nothing at the shared side" 1900 500 1925 500 1925 500
stop_program remote.exe
stop_pellavin || fail "pellavin.exe did not end"
finish
