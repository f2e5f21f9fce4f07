#!/usr/bin/env bash
# "sticky 100": at the side A shares with B, where Windows itself crosses, the pointer stays on A
# until the mouse has pressed on out by 100 counts of its reports, then goes across at Windows'
# place, or at "physical"'s. "stop" leaves no confinement of Pellavin's behind, and a killed
# Pellavin's goes when another window comes to the front.
# The mouse is the X server's relative motion (xdotool), over cover windows so that the raw input
# is heard. Wine 8 confines it as Windows does (an X grab); Wine 10 lets the X server cross and
# Pellavin puts the pointer back at once: either way it stays on A. test-push.exe reads the
# confinement.
#   A = (0, 0)-(1920, 1080), B = (1920, 0)-(3840, 1080)
# usage: sticky.sh PELLAVIN_EXE TEST_WINDOW_EXE TEST_PUSH_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_WINDOW_EXE=$(realpath "$2")
PELLAVIN_TEST_PUSH_EXE=$(realpath "$3")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1080 1920 0"
start_wine
export PELLAVIN_WINEDEBUG=+cursor
. "$(dirname "$0")/lib/confine.sh"
FREE="0 0 3840 1080" # Windows' and Wine's answer for a pointer confined to nothing

start_test_window cover 1920 0 1920 1080
start_test_window cover 0 0 1920 1080

# near_side X Y: the pointer comes to (X, Y) near A's right side, and the guard confines it.
near_side() {
    move $(($1 - 100)) "$2"
    wait_for 2 pointer_is $(($1 - 100)) "$2" || log "the pointer is at $(pointer)"
    mouse 1 1 0 # a report, for the guard to hear
    wait_for 5 clip_is 0 0 1920 1080 || fail "near A's right side: confined to $(clip), want A"
    move "$1" "$2"
}
on_b() { local p; p=$(pointer); [ "${p%% *}" -ge 1920 ]; }

start_pellavin sticky 100
near_side 1900 500
# 8 reports of 4 (the X server speeds up only moves of more than 4): 19 pixels to the side, then
# about 13 counts past it, short of 100. (Wine 10 reports in each the distance the X pointer has
# gone past the confinement, so its counts grow faster: 1, 5, 9 ...; still short.)
: >"$E2E_WORK/pellavin.log"
mouse 8 4 0
if wait_for 1 placed_not 1919 500; then fail "sticky: the pointer went to $(placed) before the count"
else pass "sticky: the shared side holds the pointer before the count"; fi
# 30 reports more: about 133 counts, past 100. Across on the same row.
mouse 30 4 0
if wait_for 5 on_b && [ "$(pointer | cut -d' ' -f2)" = 500 ]; then
    pass "sticky: across at Windows' place once the count is reached"
else fail "sticky: not across on row 500; pointer at $(pointer)"; fi

# Stopped while confining: nothing left.
move 2600 500
mouse 1 1 0
wait_for 5 clip_is $FREE || fail "away from the sides: still confined to $(clip)"
move 1800 800
near_side 1900 800
stop_pellavin || fail "pellavin.exe did not end"
if clip_is $FREE; then pass "stop frees Pellavin's confinement"; else
    fail "stop left the pointer confined to $(clip)"; fi

# With "physical": across at its place. A 24" and a 27" of these pixels, tops level.
start_pellavin sticky 100 physical size 1 531x299 size 2 597x336 align top
near_side 1900 500
: >"$E2E_WORK/pellavin.log"
mouse 8 4 0
if wait_for 1 placed_not 1919 500; then fail "sticky physical: the pointer went to $(placed) before the count"
else pass "sticky physical: held before the count"; fi
mouse 30 4 0
# Row 500 of A (299 mm over 1080 rows) lies 138.6 mm down: row 445 of B (336 mm).
if wait_for 5 asked_for "19[2-9][0-9]" 445; then pass "sticky physical: across at physical's place"
else fail "sticky physical: no crossing to row 445: $(grep -m1 warp "$E2E_WORK/pellavin.log")"; fi

# Killed while confining (as by Task Manager): its confinement stays until another window comes
# to the front, as on Windows.
move 2600 500
mouse 1 1 0
wait_for 5 clip_is $FREE || fail "away from the sides: still confined to $(clip)"
move 1800 600
near_side 1900 600
kill -9 "$PELLAVIN_PID"
wait_for 10 pellavin_gone || fail "pellavin.exe was not killed"
log "after a kill: confined to $(clip)"
start_test_window show 200 200 400 300
if wait_for 10 clip_is $FREE; then pass "a killed Pellavin's confinement goes with another window in front"
else fail "a killed Pellavin's confinement stayed: $(clip)"; fi
close_test_windows
finish
