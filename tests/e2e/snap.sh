#!/usr/bin/env bash
# "snap" under Wine: while a window is dragged (the system's move loop, entered as a drag of
# its title bar would), Pellavin leaves the pointer at the edge A shares with B; without the
# word it asks for the crossing. Wine itself refuses every other program's warp while a drag
# holds the pointer, so that request is read from Wine's cursor messages.
#   A = (0, 0)-(1920, 1080), B = (1920, 200)-(3840, 1280)
# usage: snap.sh PELLAVIN_EXE TEST_WINDOW_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_WINDOW_EXE=$(realpath "$2")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1080 1920 200"
start_wine
export PELLAVIN_WINEDEBUG=+cursor
log=$E2E_WORK/pellavin.log

# Wine's messages name X root coordinates; A lies at the root's origin.
seen_at() { [ "$(grep -c "pointer at ($1,$2)" "$log")" -ge "$3" ]; }
asked_for() { grep -qE "warp.* to $1, ?$2" "$log"; }

# drag_to FROM_X FROM_Y X Y: shows a window on A, grabs it, and drags it until the pointer
# comes from (FROM_X, FROM_Y) to (X, Y); answers once a few ticks have seen it there.
drag_to() {
    start_test_window drag 600 300 400 300
    move 800 400
    sleep 0.3
    xdotool mousedown 1
    wait_for 10 titled "Drag: moving" || { fail "the window is not being dragged"; return 1; }
    : >"$log"
    move 1500 500
    sleep 0.3
    move "$1" "$2"
    sleep 0.3
    move "$3" "$4"
    wait_for 10 seen_at "$3" "$4" 5 || fail "no tick saw the pointer at ($3, $4)"
}

drop() {
    xdotool mouseup 1
    wait_for 10 titled "Drag: still" || fail "the window was not dropped"
    stop_test_window
}

# B's top-left corner, whose diagonal crossing onto A is found on every tick that sees it.
start_pellavin snap
drag_to 1925 205 1920 200
if asked_for 1919 199 || ! pointer_is 1920 200; then
    fail "snap: a crossing was asked for while the window was dragged: $(grep -m1 warp "$log")"
else
    pass "snap: while the window is dragged, the pointer stays at B's corner"
fi
drop
if wait_for 2 pointer_not 1920 200; then
    fail "snap: dropping the window at the corner made a jump to $(pointer)"
else
    pass "snap: dropping the window at the corner makes no jump"
fi
expect_jump "snap: the corner crosses once the pointer moves again" 1925 205 1920 200 1919 199
expect_jump "snap: with the window dropped, the edge crosses again" 1915 500 1919 500 1920 500
stop_pellavin || fail "pellavin.exe did not end"

start_pellavin
drag_to 1915 500 1919 500
if wait_for 10 asked_for 1920 500; then
    pass "without snap: the crossing is asked for during the drag"
else
    fail "without snap: no crossing was asked for during the drag"
fi
drop
stop_pellavin || fail "pellavin.exe did not end"
finish
