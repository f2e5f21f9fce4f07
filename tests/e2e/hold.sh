#!/usr/bin/env bash
# "hold ctrl": while Ctrl is held, a push into a caught place stays caught; once it is let go,
# the next push frees it. Another key holds nothing. Wine sees the keys only while one of its
# own windows has the keyboard, so a test window in front covers A.
#   A = (0, 0)-(1920, 1080), B = (1920, 200)-(3840, 1280)
# usage: hold.sh PELLAVIN_EXE TEST_WINDOW_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_WINDOW_EXE=$(realpath "$2")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1080 1920 200"
start_wine
start_test_window show 0 0 1920 1080
xdotool search --onlyvisible --name '^Show$' windowfocus --sync >/dev/null 2>&1


start_pellavin hold ctrl
expect_jump "hold ctrl, no key down: A's right edge onto B" 1915 500 1919 500 1920 500
xdotool keydown ctrl
expect_stay "hold ctrl, Ctrl held: A's right edge stays caught" 1915 500 1919 500 2
xdotool keyup ctrl
expect_jump "hold ctrl, Ctrl let go: A's right edge onto B" 1915 500 1919 500 1920 500
xdotool keydown shift
expect_jump "hold ctrl, Shift held: A's right edge onto B all the same" 1915 600 1919 600 1920 600
xdotool keyup shift
stop_pellavin || fail "pellavin.exe did not end"

start_pellavin hold shift nearest
xdotool keydown shift
expect_stay "hold shift, Shift held: A's wall above B stays caught" 1915 100 1919 100 2
xdotool keyup shift
expect_jump "hold shift, Shift let go: A's wall onto B's corner" 1915 100 1919 100 1920 200
stop_pellavin || fail "pellavin.exe did not end"
stop_test_window
finish
