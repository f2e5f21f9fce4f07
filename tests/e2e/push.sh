#!/usr/bin/env bash
# "push 60": at A's wall above B and at B's wall below A ("nearest"), a short push of the mouse
# stays caught and a long one crosses, also one that slides along the wall as it pushes. (At a corner, this X server moves a pointer pushed into
# dead space onto the nearest monitor itself under Wine 8: the unit tests show corners.) The pushes are relative moves sent as input, 5 counts each,
# which Wine neither speeds up nor turns into a place; over a cover window, so that the raw input
# is heard. Whether Pellavin crossed is read from Wine's cursor messages (its warps), since the
# pushes go on moving the pointer after it crossed.
#   A = (0, 0)-(1920, 1080), B = (1920, 200)-(3840, 1280)
# usage: push.sh PELLAVIN_EXE TEST_WINDOW_EXE TEST_PUSH_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_WINDOW_EXE=$(realpath "$2")
PELLAVIN_TEST_PUSH_EXE=$(realpath "$3")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1080 1920 200"
start_wine
export PELLAVIN_WINEDEBUG=+cursor
cp "$PELLAVIN_TEST_PUSH_EXE" "$E2E_WORK/test-push.exe"

start_test_window cover 1920 200 1920 1080
start_test_window cover 0 0 1920 1080
start_pellavin push 60 nearest

# 4 moves of 5 counts: 20 of 60. 40 moves: 200, with room for Wine 8's reports, which run ahead.
expect_push "push 60: a short push at A's wall stays caught" 1915 100 1919 100 5 0 4 1920 200 no
expect_push "push 60: a long push at A's wall crosses onto B" 1915 100 1919 100 5 0 40 1920 200 yes
expect_push "push 60: a short push at B's wall below A stays caught" 1925 1100 1920 1100 -5 0 4 1919 1079 no
expect_push "push 60: a long push at B's wall below A crosses onto A" 1925 1100 1920 1100 -5 0 40 1919 1079 yes
# Each move 1 px down the wall as well: the pointer slides, the push goes on.
expect_push "push 60: a long push sliding down A's wall crosses onto B" 1915 100 1919 100 5 1 40 1920 200 yes
stop_pellavin || fail "pellavin.exe did not end"
close_test_windows
finish
