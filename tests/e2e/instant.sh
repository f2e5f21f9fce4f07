#!/usr/bin/env bash
# "instant" under Wine: no timer at rest; the mouse's own input wakes Pellavin. Wine turns
# pointer motion into input only over its own windows, so a test window covers the primary.
#   P = (0, 0)-(2560, 1440), the primary, covered
#   U = (2560, -1080)-(4480, 0), up-right of P, touching it only at P's top-right corner
#   L = (-1920, 360)-(0, 1440), left of P and 360 pixels lower
# usage: instant.sh PELLAVIN_EXE TEST_WINDOW_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_WINDOW_EXE=$(realpath "$2")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "2560 1440 1920 1080" "1920 1080 0 1440" "1920 1080 4480 0"
start_wine

# Nothing to hear the mouse by: the push is never seen, since no timer runs at rest. Two
# seconds is far longer than any timer Pellavin would run.
start_pellavin instant
expect_stay "instant, no cover: P's top-right corner is left alone" 2555 5 2559 0 2
expect_stay "instant, no cover: P's left edge is left alone" 5 800 0 800 2

start_test_window cover 0 0 2560 1440
expect_jump "instant: P's top-right corner, diagonally onto U" 2555 5 2559 0 2560 -1
expect_jump "instant: P's left edge onto L" 5 800 0 800 -1 800
expect_jump "instant: P's bottom-left corner, beside onto L" 5 1435 0 1439 -1 1438
expect_stay "instant: P's top edge leads nowhere" 1000 5 1000 0
expect_jump "instant: woken again after resting" 2555 5 2559 0 2560 -1
stop_pellavin || fail "pellavin.exe did not end"

start_pellavin midedge instant
expect_jump "midedge instant: the predicted point on U, centred vertically" 2555 5 2559 0 2563 -540
expect_jump "midedge instant: P's left edge onto the middle of L's edge" 5 800 0 800 -5 900
stop_pellavin || fail "pellavin.exe did not end"

start_pellavin instant nearest snap corners lag 100
expect_jump "instant with every other word: P's top-right corner onto U" 2555 5 2559 0 2560 -1
stop_pellavin || fail "pellavin.exe did not end"
stop_test_window
finish
