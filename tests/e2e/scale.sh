#!/usr/bin/env bash
# "scale" under Wine on the three-head desktop: a crossing the X server makes between the primary
# and the monitor on its left, which share a side but not a size, is put at the same relative
# place, both ways; a push against the stretch with nothing beyond lands on the mapped row; the
# corner onto the monitor up-right, which shares no side, frees as before; a pointer put far
# onto the other monitor stays. Without the word the
# X server's crossing stands. A test window covers the primary: Wine passes mouse input on only
# over its own windows.
#   P = (0, 0)-(2560, 1440), the primary, covered
#   L = (-1920, 360)-(0, 1440), left of P: 1080 rows, bottom-aligned
#   U = (2560, -1080)-(4480, 0), up-right of P, touching it only at P's top-right corner
# usage: scale.sh PELLAVIN_EXE TEST_WINDOW_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_WINDOW_EXE=$(realpath "$2")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "2560 1440 1920 1080" "1920 1080 0 1440" "1920 1080 4480 0"
start_wine
start_test_window cover 0 0 2560 1440
COVER_P=$TEST_WINDOW_PID
# The crossing onto L is input over L: Wine passes it on only with a window of its own there.
start_test_window cover -1920 360 1920 1080
COVER_L=$TEST_WINDOW_PID

# Each crossing rests at its first place (a tick sees it there), then the X server puts it on the
# other monitor, as a push across would.
start_pellavin scale
expect_jump "scale: P's row 720 onto L's row 900" 100 720 -50 720 -50 900
expect_jump "scale: L's row 900 back onto P's row 720" -50 900 50 900 50 720
expect_jump "scale: a push at P's row 100 onto L's first column at row 435" 5 100 0 100 -1 435
expect_jump "scale: P's top-right corner onto U, as before" 2555 5 2559 0 2560 -1
# Only the mouse's own step across is put right: a pointer put far onto L (as on a dialog's
# button) stays where it was put. (A drag across, with xdotool's button held, cannot show the
# rule under Wine: the 1.4 build left that crossing alone too. The unit and replay tests do.)
expect_stay "scale: a pointer put far onto L stays there" 1280 700 -960 500 2
stop_pellavin || fail "pellavin.exe did not end"

start_pellavin
move 100 720
sleep 0.3
move -50 720
# Two seconds: twenty ticks of the 100 ms timer.
if wait_for 2 pointer_not -50 720; then fail "without scale: the crossing moved to $(pointer)"; else pass "without scale: the X server's crossing stands"; fi
stop_pellavin || fail "pellavin.exe did not end"
stop_test_window
TEST_WINDOW_PID=$COVER_P
stop_test_window
finish
