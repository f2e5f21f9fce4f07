#!/usr/bin/env bash
# No crossing leaves the monitor a full-screen window covers: with a window in front that covers A
# and has no caption, the pointer shown, pushes at A's corner, its edge beside B and its wall above
# B ("nearest") stay caught; the same window with a caption lets them cross, and so does A once
# the full-screen window is gone. Windows with no caption that are no full-screen window leave
# them free too: one of the class of Windows 11's task switchers, one with a sizing frame
# maximised by ShowWindow, a tool window, and one with the NonRudeHWND property.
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

# Wine 8 settles a maximised window with a frame on exactly its monitor once the X server has
# placed it (Windows and Wine 10 leave the frame past the monitor's sides): a maximised window
# exactly its monitor is full screen, as a borderless game is, so there it keeps the crossings.
row=300
for mode in xaml maxed tool nonrude; do
    start_test_window "$mode" 0 0 1920 1080
    free=yes
    if [ "$mode" = maxed ]; then
        settled() { [ "$(grep -c '^now:' "$E2E_WORK/test-window-maxed.out")" -ge 2 ]; }
        wait_for 20 settled || fail "the maximised window printed no rectangle"
        log "$(head -1 "$E2E_WORK/test-window-maxed.out")"
        log "$(grep '^now:' "$E2E_WORK/test-window-maxed.out" | tail -1)"
        grep '^now:' "$E2E_WORK/test-window-maxed.out" | tail -1 |
            grep -q '(0,0)-(1920,1080)' && free=no
    fi
    if [ $free = yes ]; then
        expect_jump "$mode, covering A: A's right edge onto B" 1915 $row 1919 $row 1920 $row
        expect_jump "$mode, covering A: A's bottom-right corner" 1915 1075 1919 1079 1920 1080
    else
        expect_stay "$mode, exactly A: A's right edge is not freed" 1915 $row 1919 $row
    fi
    stop_test_window
    row=$((row + 100))
done
start_test_window full 0 0 1920 1080
expect_stay "a plain popup covering A again: A's right edge is not freed" 1915 900 1919 900
stop_test_window
stop_pellavin || fail "pellavin.exe did not end"
finish
