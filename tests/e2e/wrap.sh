#!/usr/bin/env bash
# "wrap push 40" on the three-head desktop: at the desktop's right outer edge a short push (a
# scroll bar at the edge) stays, a long one wraps onto the left outer edge; the same back from
# the left. The pushes are relative moves sent as input, over cover windows, so that the raw input
# is heard; whether Pellavin wrapped is read from Wine's cursor messages.
#   P = (0, 0)-(1920, 1080), the primary; L = (-1280, 100)-(0, 1124), left of P and 100 pixels
#   lower; U = (320, -1080)-(2240, 0), above P and 320 pixels to the right
# usage: wrap.sh PELLAVIN_EXE TEST_WINDOW_EXE TEST_PUSH_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_WINDOW_EXE=$(realpath "$2")
PELLAVIN_TEST_PUSH_EXE=$(realpath "$3")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 1280 1080" "1280 1024 0 1180" "1920 1080 1600 0"
start_wine
export PELLAVIN_WINEDEBUG=+cursor
cp "$PELLAVIN_TEST_PUSH_EXE" "$E2E_WORK/test-push.exe"

start_test_window cover 0 0 1920 1080
start_test_window cover -1280 100 1280 1024
start_pellavin wrap push 40

# 4 moves of 5 counts: 20 of 40. 40 moves: 200, with room for Wine 8's reports, which run ahead.
expect_push "wrap push 40: a short push at P's right outer edge stays" 1915 500 1919 500 5 0 4 -1280 500 no
expect_push "wrap push 40: a long push there wraps onto L's left edge" 1915 500 1919 500 5 0 40 -1280 500 yes
expect_push "wrap push 40: a short push at L's left outer edge stays" -1270 600 -1280 600 -5 0 4 1919 600 no
expect_push "wrap push 40: a long push there wraps onto P's right edge" -1270 600 -1280 600 -5 0 40 1919 600 yes
stop_pellavin || fail "pellavin.exe did not end"
close_test_windows
finish
