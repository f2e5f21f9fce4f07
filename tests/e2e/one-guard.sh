#!/usr/bin/env bash
# One guard a session: a new start replaces the running one, however many come at once, and
# every jump lands under Wine, also the second of two to the same point.
#   A = (0, 0)-(1920, 1080), the primary
#   B = (1920, 200)-(3840, 1280), right of A and 200 pixels lower
#   C = (1920, -1080)-(3840, 0), diagonally above-right of A: they touch only at a corner
# usage: one-guard.sh PELLAVIN_EXE
PELLAVIN_EXE=$(realpath "$1")
. "$(dirname "$0")/../../tools/virtual-desktop.sh"

start_desktop "1920 1080 0 1080" "1920 1080 1920 1280" "1920 1080 1920 0"
start_wine

guards() { pgrep -x pellavin.exe | sort | tr '\n' ' '; }
guard_count() { pgrep -x pellavin.exe | wc -l; }
one_guard() { [ "$(guard_count)" -eq 1 ]; }

# exit_status PID: waits for a start of the test's own to end and prints its exit status.
exit_status() { wait "$1"; echo $?; }

# A second start with other words ends the first cleanly, and its own words apply.
start_pellavin
first=$PELLAVIN_PID
expect_jump "the first start crosses a plain edge" 1915 500 1919 500 1920 500
launch_pellavin corners
second=$LAUNCHED_PID
if wait_for 30 pellavin_gone; then
    status=$(exit_status "$first")
    [ "$status" -eq 0 ] && pass "the first guard made way, exit status 0" ||
        fail "the first guard ended with status $status"
else
    fail "the first guard is still running beside the second"
fi
PELLAVIN_PID=$second
wait_for 30 pellavin_running || fail "the second start is not running"
expect_stay "the second start's words apply: corners leaves a plain edge alone" 1915 500 1919 500
expect_jump "the second start crosses at a corner" 1925 200 1920 200 1919 199
one_guard && pass "one guard runs" || fail "guards running: $(guards)"

# Three starts at once: exactly one keeps running, and it works.
launch_pellavin; a=$LAUNCHED_PID
launch_pellavin; b=$LAUNCHED_PID
launch_pellavin; c=$LAUNCHED_PID
settled() { one_guard && ! kill -0 "$second" 2>/dev/null; }
if wait_for 30 settled; then
    sleep 2 # were another to start late, it would show now
    one_guard && pass "three starts at once leave one guard: $(guards)" ||
        fail "guards running: $(guards)"
else
    fail "guards running after three starts: $(guards)"
fi
PELLAVIN_PID=$(pgrep -x pellavin.exe | head -1)
expect_jump "the guard left running crosses a plain edge" 1915 600 1919 600 1920 600

# Two more starts behind it, then a jump from A's corner onto C's: the pointer stays there,
# where two guards would throw it back and forth.
launch_pellavin; wait_for 30 settled_after "$PELLAVIN_PID" 2>/dev/null
