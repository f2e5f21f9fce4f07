#!/usr/bin/env bash
# A pointer confined to a window (as a strategy game keeps it, to scroll at the window's edges)
# is left where it is, with "nearest" too; once the window is gone, it crosses again. Under Wine
# a jump to a point outside the clip moves nothing at all, where Windows would slide the pointer
# along the clip's edge, so this guards against the guard breaking, not against the slide.
#   A = (0, 0)-(1920, 1080), B = (1920, 200)-(3840, 1280)
# usage: confined.sh PELLAVIN_EXE TEST_WINDOW_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_WINDOW_EXE=$(realpath "$2")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1080 1920 200"
start_wine
start_pellavin nearest

start_test_window clip 0 0 1920 1080
expect_stay "confined: A's right edge beside B is not freed" 1915 500 1919 500
expect_stay "confined: A's wall above B is not freed" 1915 100 1919 100
expect_stay "confined: A's bottom-right corner is not freed" 1915 1075 1919 1079
# Closed, as a game is: it frees the pointer. (Under Wine 10 a clip outlasts a program that is
# killed.)
close_test_windows

expect_jump "free again: A's right edge onto B" 1915 500 1919 500 1920 500
expect_jump "free again: A's wall onto B's corner" 1915 100 1919 100 1920 200
stop_pellavin || fail "pellavin.exe did not end"
finish
