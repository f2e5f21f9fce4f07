#!/usr/bin/env bash
# pellavin.exe under Wine on two monitors: B right of A and 200 pixels lower.
#   A = (0, 0)-(1920, 1080), B = (1920, 200)-(3840, 1280)
# usage: two-monitors.sh PELLAVIN_EXE
PELLAVIN_EXE=$(realpath "$1")
. "$(dirname "$0")/../../tools/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1080 1920 200"
start_wine

start_pellavin
expect_jump "right edge of A onto B" 1915 500 1919 500 1920 500
expect_jump "left edge of B onto A" 1925 700 1920 700 1919 700
expect_jump "B's top-left corner, diagonally onto A" 1925 200 1920 200 1919 199
expect_stay "A's right edge above B leads nowhere" 1915 100 1919 100
expect_stay "A's bottom edge leads nowhere" 1000 1070 1000 1079
expect_jump "still polling after the edges that lead nowhere" 1915 600 1919 600 1920 600
stop_pellavin || fail "pellavin.exe did not end"

start_pellavin corners
expect_stay "corners: a plain edge is left alone" 1915 500 1919 500
expect_jump "corners: B's top-left corner still crosses" 1925 200 1920 200 1919 199
stop_pellavin || fail "pellavin.exe did not end"

start_pellavin midedge
expect_jump "midedge: the predicted point on B, centred vertically" 1905 500 1915 500 1925 740
expect_jump "midedge: A's right edge onto the middle of B's left edge" 1919 290 1919 300 1920 740
stop_pellavin || fail "pellavin.exe did not end"

start_pellavin_minimised
expect_jump "started minimised: a plain edge still crosses" 1915 500 1919 500 1920 500
stop_pellavin || fail "pellavin.exe did not end"

start_pellavin lag 3000
expect_jump "lag: the first jump" 1915 500 1919 500 1920 500
first=$(date +%s%N)
# B's top-left corner: its diagonal crossing is found on every tick, held back until the
# cool-down has passed, then performed without the pointer being moved again.
push 1925 200 1920 200
if wait_for 30 pointer_not 1920 200; then
    held_ms=$((($(date +%s%N) - first) / 1000000))
    if ! pointer_is 1919 199; then
        fail "lag: the held jump landed at $(pointer)"
    elif [ $held_ms -lt 2500 ]; then
        fail "lag: the second jump came after $held_ms ms, inside the cool-down"
    else
        pass "lag: the second jump was held for $held_ms ms, then performed"
    fi
else
    fail "lag: the held jump never came"
fi

expect_nothing_mapped
pellavin_running && pass "still running after the cases" || fail "pellavin.exe ended by itself"
stop_pellavin && pass "ended from outside" || fail "pellavin.exe did not end"
finish
