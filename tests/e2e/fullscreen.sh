#!/usr/bin/env bash
# No crossing leaves the monitor a full-screen window covers: with a window in front that covers A
# and has no caption, the pointer shown, pushes at A's corner, its edge beside B and its wall above
# B ("nearest") stay caught; the same window with a caption lets them cross, and so does A once
# the full-screen window is gone.
#   A = (0, 0)-(1920, 1080), B = (1920, 200)-(3840, 1280)
# usage: fullscreen.sh PELLAVIN_EXE TEST_WINDOW_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_WINDOW_EXE=$(realpath "$2")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1080 1920 200"
start_wine
start_pellavin nearest

start_test_window full 0 0 1920 1080
expect_stay "full screen: A's bottom-right corner is not freed" 1915 1075 1919 1079
expect_stay "full screen: A's right edge beside B is not freed" 1915 500 1919 500
expect_stay "full screen: A's wall above B is not freed" 1915 100 1919 100
# B is not covered: its crossings onto A go ahead.
expect_jump "full screen on A: B's top-left corner onto A" 1925 205 1920 200 1919 199
stop_test_window

start_test_window show 0 0 1920 1080
expect_jump "with a caption: A's bottom-right corner is freed" 1915 1075 1919 1079 1920 1080
expect_jump "with a caption: A's right edge onto B" 1915 600 1919 600 1920 600
expect_jump "with a caption: A's wall onto B's corner" 1915 100 1919 100 1920 200
stop_test_window

start_test_window full 0 0 1920 1080
expect_stay "full screen again: A's right edge is not freed" 1915 700 1919 700
stop_test_window
expect_jump "the window gone: A's right edge onto B" 1915 800 1919 800 1920 800
stop_pellavin || fail "pellavin.exe did not end"
finish
