#!/usr/bin/env bash
# A pointer the user cannot see is left where it is: a program in the foreground that hides
# it (as a game that reads the mouse itself does), or takes it away with SetCursor(NULL) (as
# many game frameworks do), keeps it at A's corner; the same window with the pointer shown lets
# it cross.
#   A = (0, 0)-(1920, 1080), B = (1920, 200)-(3840, 1280)
# usage: hidden-pointer.sh PELLAVIN_EXE TEST_WINDOW_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_WINDOW_EXE=$(realpath "$2")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1080 1920 200"
start_wine
start_pellavin

start_test_window hide 0 0 1920 1080
# Every push is seen by a tick (a second's room, ten ticks), and none may cross.
expect_stay "hidden: A's bottom-right corner is not freed" 1915 1075 1919 1079
expect_stay "hidden: A's right edge beside B is not freed" 1915 500 1919 500
expect_stay "hidden: B's top-left corner is not freed" 1925 205 1920 200
stop_test_window

start_test_window take 0 0 1920 1080
expect_stay "taken away: A's bottom-right corner is not freed" 1915 1075 1919 1079
expect_stay "taken away: A's right edge beside B is not freed" 1915 500 1919 500
expect_stay "taken away: B's top-left corner is not freed" 1925 205 1920 200
stop_test_window

start_test_window show 0 0 1920 1080
expect_jump "shown: A's bottom-right corner is freed" 1915 1075 1919 1079 1920 1080
expect_jump "shown: B's top-left corner is freed" 1925 205 1920 200 1919 199
stop_test_window
stop_pellavin || fail "pellavin.exe did not end"
finish
